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
    m_fPageWidth = roundedPageWidth((sideways ? fTop - fBottom : fRight - fLeft) * kx);
    m_fPageHeight = (sideways ? fRight - fLeft : fTop - fBottom) * ky;
    m_ctm = pageMatrix({fLeft, fBottom, fRight, fTop}, kx, ky, rotate, upsideDown);
    m_clipBox = {0, 0, m_fPageWidth, m_fPageHeight};
}

PdfState::PdfState(const PdfState& state, bool copyPath)
    : PdfSettings(state), m_pPath(copyPath ? std::make_shared<PdfPath>(*state.m_pPath) : state.m_pPath),
      m_current(state.m_current), m_lineStart(state.m_lineStart), m_fPageWidth(state.m_fPageWidth),
      m_fPageHeight(state.m_fPageHeight)
{}

PdfState& PdfState::save()
{
    m_pSaved.push_back(settings());
    return *this;
}

PdfState& PdfState::restore()
{
    if (hasSaves())
    {
        settings() = std::move(m_pSaved.back());
        m_pSaved.pop_back();
    }
    return *this;
}

void PdfState::moveTo(double x, double y)
{
    m_current = {x, y};
    m_pPath->moveTo(x, y);
}

void PdfState::lineTo(double x, double y)
{
    m_current = {x, y};
    m_pPath->lineTo(x, y);
}

void PdfState::curveTo(double x1, double y1, double x2, double y2, double x3, double y3)
{
    m_current = {x3, y3};
    m_pPath->curveTo(x1, y1, x2, y2, x3, y3);
}

void PdfState::closePath()
{
    m_pPath->close();
    m_current = {m_pPath->getLastX(), m_pPath->getLastY()};
}

void PdfState::setCTM(double a, double b, double c, double d, double e, double f)
{
    m_ctm = {a, b, c, d, e, f};
    for (double& entry : m_ctm)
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
    m_ctm[4] += tx;
    m_ctm[5] += ty;
    Box& box = m_clipBox;
    box = {box.xMin + tx, box.yMin + ty, box.xMax + tx, box.yMax + ty};
}

double PdfState::transformWidth(double w) const
{
    const Point diagonal = transformDelta(1, 1);
    return w * std::sqrt(dot(diagonal, diagonal) / 2);
}

void PdfState::clipToStrokePath()
{
    const Matrix& m = m_ctm;
    const double dx = m_fLineWidth * 0.5 * std::max(std::abs(m[0]), std::abs(m[2]));
    const double dy = m_fLineWidth * 0.5 * std::max(std::abs(m[1]), std::abs(m[3]));
    const Box box = devicePathBox();
    m_clipBox.intersect({box.xMin - dx, box.yMin - dy, box.xMax + dx, box.yMax + dy});
}

void PdfState::clipToRect(double xMin, double yMin, double xMax, double yMax)
{
    m_clipBox.intersect(Box{xMin, yMin, xMax, yMax}.transformed(m_ctm));
}

Box PdfState::getUserClipBBox() const
{
    return m_clipBox.transformed(inverse(m_ctm));
}

void PdfState::setTextMat(double a, double b, double c, double d, double e, double f)
{
    m_textMat = {a, b, c, d, e, f};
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
    Box box = Box::at(raster::transform(m_ctm, m_pPath->getSubpath(0).getPoint(0)));
    for (const PdfSubpath& subpath : m_pPath->subpaths())
    {
        for (int i = 0; i < subpath.getNumPoints(); ++i)
            box.include(raster::transform(m_ctm, subpath.getPoint(i)));
    }
    return box;
}

} // namespace raster
