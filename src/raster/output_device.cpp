/*
 * Translates page state into calls on the raster engine. Paths are rebuilt point by point as
 * engine paths, and colours become solid patterns of bytes in the form the bitmap's mode needs.
 * The constructor prepares the screen, then the bitmap, then the engine, because each engine is
 * built from the other two. Later updates go to whichever engine is current, so after replacing it
 * the state has to be sent again with updateAll() and the opacity updates.
 */
#include "raster/output_device.h"

namespace raster {
namespace {

constexpr double kStartDpi = 72;
/// Above this resolution single pixels are too small to print well, and the screen gathers them into dots.
constexpr double kFineDpi = 299.9;
constexpr RavenScreenParams kCoarseScreen{ravenScreenDispersed, 4, 1.0, 0.0, 1.0};
constexpr RavenScreenParams kFineScreen{ravenScreenStochasticClustered, 64, 1.0, 0.0, 1.0};

// An even number, so a list cut off here still ends with a gap.
constexpr size_t kMaxDashEntries = 20;

void appendSubpath(RavenPath& path, const PdfSubpath& subpath)
{
    path.moveTo(subpath.getPoint(0));
    // A curve takes three points, and getCurve() is asked at its first control point. With a curve
    // at points 1 to 3 and a line to point 4, `i` runs 1, 4, 5.
    for (int i = 1; i < subpath.getNumPoints(); i += subpath.getCurve(i) ? 3 : 1)
    {
        if (subpath.getCurve(i))
            path.curveTo(subpath.getPoint(i), subpath.getPoint(i + 1), subpath.getPoint(i + 2));
        else
            path.lineTo(subpath.getPoint(i));
    }
    if (subpath.isClosed())
        path.close();
}

} // namespace

PdfRavenOutputDev::PdfRavenOutputDev(RavenColorMode colorMode, int bitmapRowPad, bool reverseVideo,
                                     const RavenColor& paperColor, bool bitmapTopDown, bool allowAntialias)
    : m_colorMode(colorMode), m_bitmapRowPad(bitmapRowPad),
      m_vectorAntialias(allowAntialias && colorMode != ravenModeMono1), m_reverseVideo(reverseVideo),
      m_paperColor(paperColor)
{
    // Must come before the engine is made, which receives these parameters.
    setupScreenParams(kStartDpi, kStartDpi);
    m_pBitmap =
        std::make_unique<RavenBitmap>(1, 1, bitmapRowPad, colorMode, colorMode != ravenModeMono1, bitmapTopDown);
    // The engine draws on the bitmap made above. Being declared after the bitmap, it is also
    // destroyed before it.
    m_pRaven = std::make_unique<Raven>(*m_pBitmap, m_vectorAntialias, m_screenParams);
}

void PdfRavenOutputDev::setupScreenParams(double hDPI, double vDPI)
{
    // Both directions must be fine: 600 by 150 dpi still gets the coarse screen.
    m_screenParams = hDPI > kFineDpi && vDPI > kFineDpi ? kFineScreen : kCoarseScreen;
}

RavenPath PdfRavenOutputDev::convertPath(const PdfState&, const PdfPath& path, bool dropEmptySubpaths) const
{
    RavenPath converted;
    for (const PdfSubpath& subpath : path.subpaths())
    {
        // A subpath of a single point is a move that nothing followed.
        if (subpath.getNumPoints() > 1 || !dropEmptySubpaths)
            appendSubpath(converted, subpath);
    }
    return converted;
}

std::unique_ptr<RavenPattern> PdfRavenOutputDev::getColor(const PdfGray& gray) const
{
    return std::make_unique<RavenSolidColor>(RavenColor{toByte(gray.g)});
}

std::unique_ptr<RavenPattern> PdfRavenOutputDev::getColor(const PdfRGB& rgb) const
{
    return std::make_unique<RavenSolidColor>(RavenColor{toByte(rgb.r), toByte(rgb.g), toByte(rgb.b)});
}

void PdfRavenOutputDev::updateAll(const PdfState& state)
{
    updateLineDash(state);
    updateLineJoin(state);
    updateLineCap(state);
    updateLineWidth(state);
    updateFlatness(state);
    updateMiterLimit(state);
    updateFillColor(state);
    m_bNeedFontUpdate = true;
}

void PdfRavenOutputDev::updateFillColor(const PdfState& state)
{
    // A bitmap with one component per pixel takes a gray pattern; all other modes take RGB.
    const bool gray = componentCount(m_colorMode) == 1;
    m_pRaven->setFillPattern(gray ? getColor(state.getFillGray()) : getColor(state.getFillRGB()));
}

void PdfRavenOutputDev::updateLineDash(const PdfState& state)
{
    auto [dash, start] = state.getLineDash();
    dash.resize(std::min(dash.size(), kMaxDashEntries));
    // The minimum also replaces zero lengths, so the pattern always moves forward. The start is
    // scaled but has no minimum, as 0 is a valid phase.
    for (double& length : dash)
        length = std::max(1.0, state.transformWidth(length));
    m_pRaven->setLineDash(std::move(dash), state.transformWidth(start));
}

// Clips first so that the reversed level stays in range too. A component of 16384 gives 64, or 191
// in reverse video.
uint8_t PdfRavenOutputDev::toByte(int32_t component) const
{
    const int32_t level = PdfState::clip01(component);
    return PdfState::colToByte(m_reverseVideo ? PdfState::pdfColorComp1 - level : level);
}

} // namespace raster
