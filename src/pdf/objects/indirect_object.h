/// A numbered top-level object of a PDF file: a dictionary, perhaps with a stream, or a single value.
#pragma once

#include "pdf/objects/containers.h"
#include "pdf/objects/values.h"

namespace pdf {

/// The role of an indirect object. It decides whether the object has a stream.
enum class enumIndirectType : int32_t
{
    pdfIndirectPage = 1,
    pdfIndirectPageRoot = 2,
    pdfIndirectCatalog = 3,
    pdfIndirectContents = 4,
    pdfIndirectInfo = 5,
    pdfIndirectFont = 6,
    pdfIndirectImage = 7,
    pdfIndirectInt = 8,
    pdfIndirectEncDict = 9,
    pdfIndirectFontDescriptor = 10,
    pdfIndirectFontFile = 11,
    pdfIndirectCIDSystemInfo = 12,
    pdfIndirectToUnicode = 13,
    pdfIndirectAnnot = 14,
    pdfIndirectOutline = 15,
    pdfIndirectOutlineItem = 16,
    pdfIndirectResource = 17,
    pdfIndirectPages = 18,
    pdfIndirectXObject = 19,
    pdfIndirectFilespec = 20,
    pdfIndirectEmbeddedFile = 21,
    pdfIndirectArray = 22,
    pdfIndirectDict = 23,
    pdfIndirectAction = 24,
    pdfIndirectStream = 25,
    pdfIndirectForm = 26,
    pdfIndirectField = 27,
    pdfIndirectSignature = 28,
    pdfIndirectColorSpace = 29,
    pdfIndirectFunction = 30,
};
using enum enumIndirectType;

/// References point at it, so it stays where it was made.
class PdfIndirectObj
{
public:
    explicit PdfIndirectObj(enumIndirectType type = {});
    PdfIndirectObj(const PdfIndirectObj&) = delete;
    PdfIndirectObj& operator=(const PdfIndirectObj&) = delete;

    // These change an attribute in place, add it if it is missing, and leave one of another kind alone.
    void AddInt(const std::string& name, int32_t value);
    void AddNumber(const std::string& name, float value);
    void AddName(const std::string& name, const std::string& value);
    void AddReference(const std::string& name, const PdfIndirectObj* target);
    void ChangeInt(const std::string& name, int32_t changeBy);

    // These return the attribute, adding it empty if it is missing. One of another kind throws std::bad_cast.
    PdfDict& AddDict(const std::string& name);
    PdfArray& AddArray(const std::string& name);

    // These replace an attribute of the same name.
    void AddBool(const std::string& name, bool value);
    void AddDate(const std::string& name, DateTime value);
    void AddString(const std::string& name, std::string_view text);
    void AddString(const std::string& name, const PdfStream& bytes);
    void AddArrayOfRef(const std::string& name, std::span<const PdfIndirectObj* const> targets);

    /// Removes every PdfReference to `target`, however deeply nested, and marks this object modified if there was one.
    void RemoveReferencesTo(const PdfIndirectObj& target);

    ObjectId Id() const { return {m_nObjNumber, m_nGenNumber}; }

    /// Sets /Length and writes the object, with drawing commands compressed; the commands in memory stay as they are.
    void WriteOut(PdfOutput& output);

    bool m_bEncryptable = true;
    bool m_bExisting = false; ///< Read from a file, so it keeps its numbers.
    bool m_bModified = true;  ///< Saving writes it.
    bool m_bDeleted = false;  ///< Saving records its number as free.
    enumIndirectType m_nType;
    int32_t m_nObjNumber = 0; ///< A new object gets its number when the document is saved.
    int32_t m_nGenNumber = 0;
    PdfDict m_objAttributes{true};
    PdfStream m_objStream;
    std::unique_ptr<PdfObject> m_pSimpleValue; ///< The value of an object that is not a dictionary.
    PdfArray* m_pParentArrayOfKids = nullptr;  ///< For a page or a node read from a file, the /Kids that list it.

private:
    bool HasStream() const;
    bool CompressesWhenWritten() const;
};

} // namespace pdf
