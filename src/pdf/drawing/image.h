/// A photo stored in a document.
#pragma once

#include "pdf/objects/text.h"

namespace pdf {

class PdfDocument;
class PdfIndirectObj;

/// A handle: the pixels belong to the document, and may be drawn any number of times.
class PdfImage
{
public:
    explicit PdfImage(PdfDocument& document) : m_pDoc(&document) {}

    /// Stores pixels of B, G, R, A if `bRGBA`, else of R, G, B. Their number tells the size: 320 x 240, 640 x 360,
    /// 480 x 270, or else 640 x 480. Too few four-byte or too many three-byte pixels throw std::out_of_range.
    void Open(ByteView pixels, bool bRGBA);
    /// Takes the document's first free resource name: "Im1", "Im2", ...
    void SetIndex();

    float get_Width() const { return m_fWidth; }
    float get_Height() const { return m_fHeight; }

    PdfIndirectObj* m_pImageObj = nullptr;
    std::string m_bstrID; ///< The resource name.
    float m_fWidth = 0;
    float m_fHeight = 0;
    float m_fDefaultScaleX = 1;
    float m_fDefaultScaleY = 1;

    // The options that the image was opened with. They do not reach the file.
    bool m_bInvert = false;
    bool m_bInterpolate = false;
    int32_t m_nTiffIndex = 1;

private:
    PdfDocument* m_pDoc;
};

} // namespace pdf
