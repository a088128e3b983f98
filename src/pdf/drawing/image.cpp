/*
 * Turns raw photo bytes into a compressed RGB image object of the document. The size is worked out
 * from the byte count, the pixels are brought to three bytes each, and the result is compressed
 * before an object is added. An exception in those steps therefore leaves no half-filled image
 * behind.
 */
#include "pdf/drawing/image.h"

#include "pdf/writer/document.h"

#include <algorithm>

namespace pdf {
namespace {

constexpr size_t kRgbBytes = 3;
constexpr size_t kBgraBytes = 4;
constexpr int32_t kBitsPerComponent = 8;

struct PhotoSize
{
    int32_t width;
    int32_t height;

    size_t PixelCount() const { return static_cast<size_t>(width) * height; }
};

// The match must be exact, and it depends on the pixel format: 921600 bytes are 640 x 360 at four
// bytes per pixel, but fall through to 640 x 480 at three.
PhotoSize SizeOf(ByteView pixels, size_t bytesPerPixel)
{
    for (const PhotoSize size : {PhotoSize{320, 240}, {640, 360}, {480, 270}})
        if (pixels.size() == size.PixelCount() * bytesPerPixel)
            return size;
    return {640, 480};
}

Bytes RgbFromBgra(ByteView pixels, size_t pixelCount)
{
    // Without this test the loop would read past the end of the input. Surplus bytes are ignored.
    if (pixels.size() < pixelCount * kBgraBytes)
        throw std::out_of_range("The photo has too few pixels.");
    Bytes rgb(pixelCount * kRgbBytes);
    // Copying the first three bytes backwards swaps blue and red and drops the fourth: 10, 20, 30,
    // 255 becomes 30, 20, 10.
    for (size_t i = 0; i < pixelCount; ++i)
        std::ranges::reverse_copy(pixels.subspan(i * kBgraBytes, kRgbBytes), &rgb[i * kRgbBytes]);
    return rgb;
}

// Short input fills the image from the top, and the rest stays zero, which is black. Longer input
// has to be refused, as the copy would run past the buffer.
Bytes PaddedWithBlack(ByteView pixels, size_t pixelCount)
{
    Bytes rgb(pixelCount * kRgbBytes);
    if (pixels.size() > rgb.size())
        throw std::out_of_range("The photo has too many pixels.");
    std::ranges::copy(pixels, rgb.begin());
    return rgb;
}

PdfStream Compressed(ByteView rgb)
{
    PdfStream stream;
    stream.Set(rgb);
    // A failure of the compressor is reported as the library's own kind of error, with its own
    // code.
    try
    {
        stream.EncodeFlate();
    }
    catch (const std::runtime_error&)
    {
        AuxException::Throw("Compression of an image failed.", PdfErrors::_ERROR_COMPRESSIONFAILED);
    }
    return stream;
}

} // namespace

void PdfImage::Open(ByteView pixels, bool bRGBA)
{
    const PhotoSize size = SizeOf(pixels, bRGBA ? kBgraBytes : kRgbBytes);
    PdfStream data =
        Compressed(bRGBA ? RgbFromBgra(pixels, size.PixelCount()) : PaddedWithBlack(pixels, size.PixelCount()));
    m_fWidth = static_cast<float>(size.width);
    m_fHeight = static_cast<float>(size.height);

    m_pImageObj = &m_pDoc->AddNewIndirectObject(pdfIndirectImage);
    m_pImageObj->AddName("Type", "XObject");
    m_pImageObj->AddName("Subtype", "Image");
    m_pImageObj->AddInt("Width", size.width);
    m_pImageObj->AddInt("Height", size.height);
    m_pImageObj->AddName("ColorSpace", "DeviceRGB");
    m_pImageObj->AddInt("BitsPerComponent", kBitsPerComponent);
    // Length is the size after compression, and it has to be read before the stream is moved into
    // the object.
    m_pImageObj->AddInt("Length", static_cast<int32_t>(data.get_Length()));
    m_pImageObj->AddName("Filter", "FlateDecode");
    m_pImageObj->m_objStream = std::move(data);
    SetIndex();
}

void PdfImage::SetIndex()
{
    m_bstrID = ClaimResourceName(m_pDoc->m_listXObjectNames, "Im");
}

} // namespace pdf
