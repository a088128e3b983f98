/// A PDF document being built in memory. Including this brings in everything needed to draw on it.
#pragma once

#include "pdf/drawing/fonts.h"
#include "pdf/drawing/image.h"
#include "pdf/drawing/pages.h"
#include "pdf/drawing/resources.h"
#include "pdf/objects/errors.h"
#include "pdf/objects/output.h"
#include "pdf/objects/string_value.h"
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

    PdfPages get_Pages() { return GetPages(); }
    PdfPages GetPages() { return PdfPages(*this); }
    PdfFonts get_Fonts() { return PdfFonts(*this); }

    /// Makes an image of a photo's raw pixels; see PdfImage::Open. The path is not used.
    PdfImage OpenImageHelper(std::string_view path, ByteView pixels, ParamArgument options, bool bRGBA);
    PdfImage OpenImage(ByteView pixels, bool bRGBA) { return OpenImageHelper({}, pixels, {}, bRGBA); }

    /// The title is kept for the caller and not written into the file.
    const std::string& get_Title() const { return m_bstrTitle; }
    void set_Title(std::string title) { m_bstrTitle = std::move(title); }
    const std::string& get_Producer() const { return m_bstrProducer; }
    void set_Producer(std::string producer);

    PdfIndirectObj& AddNewIndirectObject(enumIndirectType type);
    /// The object read from a file under these numbers, or null.
    PdfIndirectObj* FindExistingIndirectObj(int32_t objNum, int32_t genNum) const;
    /// Takes the object out of the file, and with it the references made to it in memory and its entry in /Kids.
    void RemoveIndirectObject(PdfIndirectObj* object);

    /// The whole file. A document is saved only once.
    Bytes SaveToMemory();
    /// Numbers the new objects and writes the whole file.
    void Dump(PdfOutput& output);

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
    bool m_bInfoSet = false; ///< The trailer refers to m_pInfoObj.

    std::string m_bstrTitle;
    std::string m_bstrProducer;
    std::string m_bstrVersion = "1.3";
    PdfString m_objID;
    PdfString m_objID2;
    PdfXRef m_objXRef; ///< The table written with the file.
    bool m_bSaved = false;

    ResourceNames m_listFontNames;
    ResourceNames m_listXObjectNames;
    std::string m_szFontID = "F0"; ///< The resource name of the font used last.
    float m_fDefaultFontSize = 10;

    // The file that an opened document continues.
    bool m_bExisting = false;
    PdfXRef m_objExistingXRef;
    std::unique_ptr<PdfDict> m_pTrailer;
    int32_t m_dwLastXrefPos = 0;

    // Handed to the output and named in the trailer. The engine itself encrypts nothing.
    bool m_bEncrypted = false;
    std::optional<PdfStream> m_pKey;
    PdfIndirectObj* m_pEncDict = nullptr;

private:
    static constexpr size_t kInitialOutputSize = 65536;

    void CheckNotSaved() const;

    std::vector<std::unique_ptr<PdfIndirectObj>> m_removedObjects;
};

} // namespace pdf
