/// One page of a document.
#pragma once

#include "pdf/drawing/canvas.h"
#include "pdf/drawing/rect.h"
#include "pdf/objects/indirect_object.h"

namespace pdf {

class PdfPage
{
public:
    /// A US Letter page that is not yet part of the document; PdfPages adds pages.
    PdfPage(PdfDocument& document, PdfIndirectObj& pageObject);
    PdfPage(const PdfPage&) = delete;
    PdfPage& operator=(const PdfPage&) = delete;

    /// Always the same canvas. The first call adds its contents stream after any that the page already has.
    PdfCanvas& get_Canvas();
    PdfCanvas CreateCanvas(PdfIndirectObj* contents);

    float get_Width() const { return m_ptrMediaBox.get_Width(); }
    float get_Height() const { return m_ptrMediaBox.get_Height(); }
    void set_Width(float value) { get_MediaBox().set_Width(value); }
    void set_Height(float value) { get_MediaBox().set_Height(value); }

    // From the first call on, changes to the rectangle are written into the page.
    PdfRect& get_MediaBox() { return m_ptrMediaBox.Bind("MediaBox", m_pPageObj); }
    PdfRect& get_CropBox() { return m_ptrCropBox.Bind("CropBox", m_pPageObj); }
    PdfRect& get_TrimBox() { return m_ptrTrimBox.Bind("TrimBox", m_pPageObj); }
    PdfRect& get_BleedBox() { return m_ptrBleedBox.Bind("BleedBox", m_pPageObj); }

    int32_t get_Rotate() const { return m_nRotate; }
    void set_Rotate(int32_t degrees);

    /// The page number, from 1; 0 for a page that has been removed.
    int32_t get_Index() const;
    /// After the last page this appends a page of the same size.
    PdfPage& get_NextPage();

    /// The object of the opened file that this font name stands for; both numbers are -1 if there is none.
    ObjectId FromFontNameToObjID(std::string_view name) const;
    static bool IsSpace(uint8_t byte) { return byte == ' ' || byte == '\r' || byte == '\n' || byte == '\t'; }

    PdfDocument* m_pDoc;
    PdfIndirectObj* m_pPageObj;
    PdfIndirectObj* m_pParentObj = nullptr; ///< The node of the page tree that lists this page.
    PdfIndirectObj* m_pContentsObj = nullptr;
    PdfRect m_ptrMediaBox;
    PdfRect m_ptrCropBox;
    PdfRect m_ptrTrimBox;
    PdfRect m_ptrBleedBox;
    int32_t m_nRotate = 0;
    int32_t m_nIndex = 0;     ///< The page number when the page was added; get_Index has the present one.
    bool m_bExisting = false; ///< Read from a file.

    // A page read from a file may keep its resources in objects of their own. For a new page these are null.
    PdfIndirectObj* m_pResourceObj = nullptr;
    PdfIndirectObj* m_pFontDictObj = nullptr;
    PdfIndirectObj* m_pXObjectDictObj = nullptr;
    PdfIndirectObj* m_pCSDictObj = nullptr;
    PdfIndirectObj* m_pGStateDictObj = nullptr;
    const PdfDict* m_ptrFontDict = nullptr; ///< The fonts of a page read from a file, wherever they are listed.

private:
    void AttachContents();
    PdfIndirectObj& NewContents(std::string_view operators);
    size_t WrappedContents(const PdfArray& streams) const;

    std::optional<PdfCanvas> m_ptrCanvas;
};

} // namespace pdf
