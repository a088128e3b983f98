#include "raster/pdf_state.h"

namespace raster {
namespace {

constexpr double kPointsPerInch = 72;
constexpr double kMaxMatrixEntry = 1e10;
constexpr double kPageWidthStep = 4;

Matrix pageMatrix(const Box& page, double kx, double ky, int rotate, bool upsideDown)
{
    const double up = upsideDown ? -ky : ky;
    switch (rotate)
    {
    case 90:
        return {0, -up, kx, 0, -kx * page.yMin, (upsideDown ? -page.xMin : page.xMax) * ky};
    case 180:
        return {-kx, 0, 0, -up, kx * page.xMax, (upsideDown ? -page.yMin : page.yMax) * ky};
    case 270:
        return {0, up, -kx, 0, kx * page.yMax, (upsideDown ? page.xMax : -page.xMin) * ky};
    default:
        return {kx, 0, 0, up, -kx * page.xMin, (upsideDown ? page.yMax : -page.yMin) * ky};
    }
}

double roundedPageWidth(double width)
{
    const double whole = std::trunc(width + 0.5);
    const double rounded = std::ceil(whole / kPageWidthStep) * kPageWidthStep;
    if (!(std::abs(rounded) <= std::numeric_limits<int>::max()) || (whole < 0 && rounded != whole))
        throw std::out_of_range("The page width is out of range.");
    return rounded;
}

Matrix inverse(const Matrix& m)
{
    const double det = 1 / (m[0] * m[3] - m[1] * m[2]);
    const Point origin{m[2] * m[5] - m[3] * m[4], m[1] * m[4] - m[0] * m[5]};
    return {m[3] * det, -m[1] * det, -m[2] * det, m[0] * det, origin.x * det, origin.y * det};
}

} // namespace

PdfState::PdfState(double hDPI, double vDPI, double fLeft, double fBottom, double fRight, double fTop, int rotate,
                   bool upsideDown)
{
    const double kx = hDPI / kPointsPerInch;
    const double ky = vDPI / kPointsPerInch;
    const bool sideways = rotate == 90 || rotate == 270;
    m_pageWidth = roundedPageWidth((sideways ? fTop - fBottom : fRight - fLeft) * kx);
    m_pageHeight = (sideways ? fRight - fLeft : fTop - fBottom) * ky;
    m_now.ctm = pageMatrix({fLeft, fBottom, fRight, fTop}, kx, ky, rotate, upsideDown);
    m_now.clipBox = {0, 0, m_pageWidth, m_pageHeight};
}

PdfState::PdfState(const PdfState& state, bool copyPath)
    : m_path(copyPath ? std::make_shared<PdfPath>(*state.m_path) : state.m_path), m_current(state.m_current),
      m_lineStart(state.m_lineStart), m_pageWidth(state.m_pageWidth), m_pageHeight(state.m_pageHeight),
      m_now(state.m_now)
{}

PdfState& PdfState::save()
{
    m_saved.push_back(m_now);
    return *this;
}

PdfState& PdfState::restore()
{
    if (hasSaves())
    {
        m_now = std::move(m_saved.back());
        m_saved.pop_back();
    }
    return *this;
}

void PdfState::moveTo(double x, double y)
{
    m_current = {x, y};
    m_path->moveTo(x, y);
}

void PdfState::lineTo(double x, double y)
{
    m_current = {x, y};
    m_path->lineTo(x, y);
}

void PdfState::curveTo(double x1, double y1, double x2, double y2, double x3, double y3)
{
    m_current = {x3, y3};
    m_path->curveTo(x1, y1, x2, y2, x3, y3);
}

void PdfState::closePath()
{
    m_path->close();
    m_current = {m_path->getLastX(), m_path->getLastY()};
}

void PdfState::setCTM(double a, double b, double c, double d, double e, double f)
{
    m_now.ctm = {a, b, c, d, e, f};
    for (double& entry : m_now.ctm)
        entry = std::clamp(entry, -kMaxMatrixEntry, kMaxMatrixEntry);
}

void PdfState::concatCTM(double a, double b, double c, double d, double e, double f)
{
    const Point xAxis = transformDelta(a, b);
    const Point yAxis = transformDelta(c, d);
    const Point origin = transform(e, f);
    setCTM(xAxis.x, xAxis.y, yAxis.x, yAxis.y, origin.x, origin.y);
}

void PdfState::shiftCTM(double tx, double ty)
{
    m_now.ctm[4] += tx;
    m_now.ctm[5] += ty;
    Box& box = m_now.clipBox;
    box = {box.xMin + tx, box.yMin + ty, box.xMax + tx, box.yMax + ty};
}

double PdfState::transformWidth(double w) const
{
    const Point diagonal = transformDelta(1, 1);
    return w * std::sqrt(dot(diagonal, diagonal) / 2);
}

void PdfState::clipToStrokePath()
{
    const Matrix& m = m_now.ctm;
    const double dx = m_now.lineWidth * 0.5 * std::max(std::abs(m[0]), std::abs(m[2]));
    const double dy = m_now.lineWidth * 0.5 * std::max(std::abs(m[1]), std::abs(m[3]));
    const Box box = devicePathBox();
    m_now.clipBox.intersect({box.xMin - dx, box.yMin - dy, box.xMax + dx, box.yMax + dy});
}

void PdfState::clipToRect(double xMin, double yMin, double xMax, double yMax)
{
    m_now.clipBox.intersect(Box{xMin, yMin, xMax, yMax}.transformed(m_now.ctm));
}

Box PdfState::getUserClipBBox() const
{
    return m_now.clipBox.transformed(inverse(m_now.ctm));
}

void PdfState::setTextMat(double a, double b, double c, double d, double e, double f)
{
    m_now.text.matrix = {a, b, c, d, e, f};
}

void PdfState::textMoveTo(double tx, double ty)
{
    textSetPos(tx, ty);
    m_current = textTransform(tx, ty);
}

Box PdfState::devicePathBox() const
{
    if (!isPath())
        return {};
    Box box = Box::at(raster::transform(m_now.ctm, m_path->getSubpath(0).getPoint(0)));
    for (const PdfSubpath& subpath : m_path->subpaths())
    {
        for (int i = 0; i < subpath.getNumPoints(); ++i)
            box.include(raster::transform(m_now.ctm, subpath.getPoint(i)));
    }
    return box;
}

} // namespace raster
