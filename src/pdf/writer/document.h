/// A PDF document, built in memory or opened from a file. Including this brings in everything needed to draw on it.
#pragma once

#include "pdf/drawing/fonts.h"
#include "pdf/drawing/image.h"
#include "pdf/drawing/pages.h"
#include "pdf/drawing/resources.h"
#include "pdf/objects/errors.h"
#include "pdf/objects/output.h"
#include "pdf/objects/string_value.h"
#include "pdf/reader/input.h"
#include "pdf/writer/manager.h"
#include "pdf/writer/xref.h"

namespace pdf {

/// Owns every object, page and font that it hands out; they stay valid as long as it lives, even once removed.
/// For one thread at a time.
class PdfDocument
{
public:
    PdfDocument() = default;
    PdfDocument(const PdfDocument&) = delete;
    PdfDocument& operator=(const PdfDocument&) = delete;

    /// Makes the catalog, the page root and the information object. `id` is in hexadecimal; without it one is made up.
    void Init(std::optional<std::string_view> id = std::nullopt);

    /// In place of Init: continues the file with these bytes. Saving appends what has changed to them.
    void Open(Bytes file);
    /// Closes the reader. The file stays in memory, so the document can still be used.
    void Close();
    void Dispose() { Close(); }

    // get_Pages and get_Fonts read the page tree of an opened file first; GetPages does not.
    PdfPages get_Pages();
    PdfPages GetPages() { return PdfPages(*this); }
    PdfFonts get_Fonts();

    /// Makes an image of a photo's raw pixels; see PdfImage::Open. The path is not used.
    PdfImage OpenImageHelper(std::string_view path, ByteView pixels, ParamArgument options, bool bRGBA);
    PdfImage OpenImage(ByteView pixels, bool bRGBA) { return OpenImageHelper({}, pixels, {}, bRGBA); }
    /// The pixels of the twelve photos of an opened report, empty for any that is missing; nothing unless the document
    /// was opened and has a report's seven pages.
    std::optional<std::vector<Bytes>> ExtractImages();

    /// The title is kept for the caller and not written into the file.
    const std::string& get_Title() const { return m_bstrTitle; }
    void set_Title(std::string title) { m_bstrTitle = std::move(title); }
    const std::string& get_Producer() const { return m_bstrProducer; }
    void set_Producer(std::string producer);

    PdfIndirectObj& AddNewIndirectObject(enumIndirectType type);
    /// Takes a copy of a value read from the opened file, unless an object with these numbers is registered already.
    PdfIndirectObj& AddExistingIndirectObject(enumIndirectType type, ObjectId id, const PdfObject& value);
    /// The object read from a file under these numbers, or null.
    PdfIndirectObj* FindExistingIndirectObj(int32_t objNum, int32_t genNum) const;
    /// Takes the object out of the file, and with it the references made to it in memory and its entry in /Kids.
    void RemoveIndirectObject(PdfIndirectObj* object);

    /// The whole file. A document is saved only once.
    Bytes SaveToMemory();
    /// Writes the file and gives its name, which without `overwrite` is made unique if it is taken.
    std::string Save(const std::filesystem::path& path, bool overwrite = true);
    /// Numbers the new objects and writes the whole file.
    void Dump(PdfOutput& output);
    /// The part of Dump that copies the opened file.
    void DumpExistingFile(PdfOutput& output) const;
    /// The part of Dump that writes a cross-reference stream, as the object `objNumber`, in place of table and trailer.
    void DumpCompressedXRef(PdfOutput& output, int32_t objNumber);
    /// m_bstrVersion, or a later one if the file needs it.
    std::string VersionToWrite() const;

    /// Throws std::logic_error before Init.
    PdfIndirectObj& PageRoot() const;

    const PdfManager* m_pManager = nullptr; ///< Set by the creator; not owned.

    std::vector<std::unique_ptr<PdfIndirectObj>> m_ptrIndirectObjects; ///< In the order of numbering and writing.
    std::vector<std::unique_ptr<PdfPage>> m_ptrPages;
    std::vector<std::unique_ptr<PdfPage>> m_removedPages;
    std::vector<std::unique_ptr<PdfFont>> m_ptrFonts;
    PdfIndirectObj* m_pCatalogObj = nullptr;
    PdfIndirectObj* m_pPageRootObj = nullptr;
    PdfIndirectObj* m_pInfoObj = nullptr;
    PdfIndirectObj* m_pNamesObj = nullptr; ///< The name dictionary of an opened file.
    bool m_bInfoSet = false;               ///< The trailer refers to m_pInfoObj.

    // The document information. Only set_Producer writes any of it into the file.
    std::string m_bstrTitle;
    std::string m_bstrAuthor;
    std::string m_bstrSubject;
    std::string m_bstrKeywords;
    std::string m_bstrCreator;
    std::string m_bstrProducer;
    DateTime m_dtCreationDate = kEarliestDate;
    DateTime m_dtModDate = kEarliestDate;

    std::string m_bstrVersion = "1.3";
    PdfString m_objID;
    PdfString m_objID2;
    PdfXRef m_objXRef;              ///< The table written with the file.
    bool m_bCompressedXRef = false; ///< Write the table as a stream. PdfInput cannot read such a file.
    bool m_bSaved = false;

    // Set by Save.
    std::filesystem::path m_bstrSavedPath;
    std::string m_bstrFilename;
    std::string m_bstrOriginalFilename; ///< The name that was asked for.

    ResourceNames m_listFontNames;
    ResourceNames m_listXObjectNames;
    std::string m_szFontID = "F0"; ///< The resource name of the font used last.
    float m_fDefaultFontSize = 10;

    // The file that an opened document continues.
    bool m_bExisting = false;
    Bytes m_pBinaryDoc;
    std::filesystem::path m_bstrPath; ///< Where saving finds the file if m_pBinaryDoc is empty.
    bool m_bIsMac = false;            ///< Saving drops a MacBinary header of m_nMacBinarySize bytes.
    size_t m_nMacBinarySize = 0;
    std::unique_ptr<PdfInput> m_pInput;
    std::string m_bstrOriginalVersion;
    std::map<ObjectId, PdfIndirectObj*> m_ptrIndirectObjectLocations; ///< The objects read from it so far.
    PdfXRef m_objExistingXRef;
    std::unique_ptr<PdfDict> m_pTrailer;
    int32_t m_dwLastXrefPos = 0;

    // Handed to the output and named in the trailer. The engine itself encrypts nothing.
    bool m_bEncrypted = false;
    std::optional<PdfStream> m_pKey;
    PdfIndirectObj* m_pEncDict = nullptr;

private:
    static constexpr size_t kInitialOutputSize = 65536;

    void ReadPages();
    void CheckCanSave() const;

    std::vector<std::unique_ptr<PdfIndirectObj>> m_removedObjects;
};

} // namespace pdf
