// Raw operators, paths and images. The line style is in canvas_style.cpp, text in canvas_text.cpp.
#include "pdf/drawing/canvas.h"

#include "pdf/writer/document.h"

#include <cmath>

namespace pdf {

void PdfCanvas::Append(ByteView bytes)
{
    // Text and operators from the other overloads end up here as bytes, so this one check lets
    // them run without a contents stream.
    if (m_pContentsObj)
        m_pContentsObj->m_objStream.Append(bytes);
}

void PdfCanvas::Append(std::string_view line)
{
    AppendNoLF(line);
    AppendNoLF("\n");
}

void PdfCanvas::AppendFormatted(std::string_view command, std::span<const float> operands)
{
    // A content stream puts operands before their operator: "m" with {x, y} becomes the two
    // numbers, each followed by a space, then "m" and a line feed.
    for (const float operand : operands)
        AppendNoLF(FormatNumber(operand) + " ");
    Append(command);
}

void PdfCanvas::AppendFormatted(std::string_view command, std::initializer_list<float> operands)
{
    AppendFormatted(command, std::span(operands));
}

std::string PdfCanvas::get_Value() const
{
    return m_pContentsObj ? TextFromUtf8(m_pContentsObj->m_objStream.View()) : "";
}

void PdfCanvas::Clear()
{
    if (m_pContentsObj)
        m_pContentsObj->m_objStream.Alloc(0);
}

void PdfCanvas::MoveTo(float x, float y)
{
    AppendFormatted("m", {x, y});
    m_bPathEmpty = false;
}

void PdfCanvas::AddRect(float x, float y, float width, float height)
{
    AppendFormatted("re", {x, y, width, height});
    m_bPathEmpty = false;
}

// The point (x, y) is the centre, and rx and ry are half the width and height. Four curves run
// counterclockwise from the rightmost point, one for each quarter. With rx = 100, kx is 55.23, so
// the first curve's second control point lies 55.23 to the right of the centre at the height of
// the top.
void PdfCanvas::AddEllipse(float x, float y, float rx, float ry)
{
    // How far along the tangent a Bezier control point lies for a quarter of a unit circle.
    constexpr float kControlDistance = 0.5523F;
    const float kx = kControlDistance * rx;
    const float ky = kControlDistance * ry;

    // Opens the path that AddCurve requires. The last curve ends on this same point, so the
    // outline meets without a closing operator.
    MoveTo(x + rx, y);
    AddCurve(x + rx, y + ky, x + kx, y + ry, x, y + ry);
    AddCurve(x - kx, y + ry, x - rx, y + ky, x - rx, y);
    AddCurve(x - rx, y - ky, x - kx, y - ry, x, y - ry);
    AddCurve(x + kx, y - ry, x + rx, y - ky, x + rx, y);
}

void PdfCanvas::CheckEmpty() const
{
    // Throws before the caller has appended anything, so a refused call leaves the stream as it
    // was.
    if (m_bPathEmpty)
        AuxException::Throw("Path undefined.", PdfErrors::_ERROR_PATHNOTSTARTED);
}

void PdfCanvas::LineTo(float x, float y)
{
    CheckEmpty();
    AppendFormatted("l", {x, y});
}

void PdfCanvas::AddCurve(float x1, float y1, float x2, float y2, float x3, float y3)
{
    CheckEmpty();
    AppendFormatted("c", {x1, y1, x2, y2, x3, y3});
}

// Painting operators end the current path in PDF, so the flag goes back to empty and a following
// LineTo throws until MoveTo, AddRect or AddEllipse opens a new one.
void PdfCanvas::Paint(std::string_view command)
{
    CheckEmpty();
    Append(command);
    m_bPathEmpty = true;
}

void PdfCanvas::AbandonPath()
{
    Append("n");
    m_bPathEmpty = true;
}

void PdfCanvas::AbandonOpenPath()
{
    // A new rectangle or ellipse would otherwise join the path left open, and both would be
    // painted together.
    if (!m_bPathEmpty)
        AbandonPath();
}

void PdfCanvas::DrawLine(float x1, float y1, float x2, float y2)
{
    MoveTo(x1, y1);
    LineTo(x2, y2);
    Stroke();
}

void PdfCanvas::DrawRect(float x, float y, float width, float height)
{
    AbandonOpenPath();
    AddRect(x, y, width, height);
    Stroke();
}

void PdfCanvas::FillRect(float x, float y, float width, float height)
{
    AbandonOpenPath();
    AddRect(x, y, width, height);
    Fill();
}

void PdfCanvas::DrawEllipse(float x, float y, float rx, float ry)
{
    AbandonOpenPath();
    AddEllipse(x, y, rx, ry);
    Stroke();
}

void PdfCanvas::FillEllipse(float x, float y, float rx, float ry)
{
    AbandonOpenPath();
    AddEllipse(x, y, rx, ry);
    Fill();
}

PdfIndirectObj& PdfCanvas::ResourceHolder() const
{
    // A page without a separate resource object keeps its resources in the page object itself.
    return m_pPage->m_pResourceObj ? *m_pPage->m_pResourceObj : *m_pPage->m_pPageObj;
}

void PdfCanvas::DrawImage(const PdfImage* image, ParamArgument options)
{
    if (!image || !image->m_pImageObj)
        AuxException::Throw("The Image object is empty.", PdfErrors::_ERROR_PARAMNOTSPECIFIED);
    if (!options->IsSet("X") || !options->IsSet("Y"))
        AuxException::Throw("X and/or Y parameters not set.", PdfErrors::_ERROR_PARAMNOTSPECIFIED);

    // The Do operator looks the image up by name among the page's resources, so the entry made
    // here must use the same m_bstrID that DoImage gets below.
    ResourceDictionary(ResourceHolder(), m_pPage->m_pXObjectDictObj, "XObject")
        .Emplace<PdfReference>(image->m_bstrID, image->m_pImageObj);

    SaveState();
    // Each cm acts on coordinates before the ones set earlier do. Moving, turning and scaling are
    // therefore written in the reverse of their effect: the image is scaled first, then turned
    // about its lower left corner, then moved to X and Y. Another order would turn it about the
    // page's origin or skew it.
    SetCTM(1, 0, 0, 1, options->Number("X"), options->Number("Y"));
    if (const std::optional<float> degrees = options->Find("Angle"))
    {
        constexpr float kRadiansPerDegree = 0.0174532905F;
        const double angle = *degrees * kRadiansPerDegree;
        const auto cosine = static_cast<float>(std::cos(angle));
        const auto sine = static_cast<float>(std::sin(angle));
        // A positive angle turns counterclockwise: at 90 degrees the cosine is about 0 and the
        // sine 1, so the image's right edge points up.
        SetCTM(cosine, sine, -sine, cosine, 0, 0);
    }

    const float scaleX = image->m_fDefaultScaleX * options->Find("ScaleX").value_or(1);
    const float scaleY = image->m_fDefaultScaleY * options->Find("ScaleY").value_or(1);
    if (scaleX == 0 || scaleY == 0)
        AuxException::Throw("ScaleX and/or ScaleY arguments are 0.", PdfErrors::_ERROR_INVALIDARG);
    // PDF draws an image into a unit square, so the matrix carries the whole size. A width of 200
    // with a default scale of 0.75 and ScaleX 0.5 comes out 75 points wide.
    SetCTM(image->m_fWidth * scaleX, 0, 0, image->m_fHeight * scaleY, 0, 0);
    DoImage(image->m_bstrID);
    RestoreState();
}

void PdfCanvas::DoImage(std::string_view resourceName)
{
    Append(FormatName(resourceName) + " Do");
}

} // namespace pdf
