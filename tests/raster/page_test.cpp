/*
 * Follows a page's graphics state from its color values, matrix, clip box and path into the raster
 * engine. PdfState collects the style and the path; updateAll then hands the style to the device's
 * engine, so it has to run before the engine's state is read or painted with. The path travels
 * separately, through convertPath or the fill and clip calls. Expected colors are fixed-point
 * numbers in which kOne stands for full intensity.
 */
#include "raster/output_device.h"
#include "raster/shapes.h"

namespace raster {
namespace {

using testing::ElementsAre;

constexpr int32_t kOne = PdfState::pdfColorComp1;

// At 72 dpi one user unit is one pixel, and the final true turns y over: user y 20 becomes device
// y 460.
PdfState photoPage()
{
    return {72, 72, 0, 0, 640, 480, 0, true};
}

Points pointsOf(const PdfSubpath& subpath)
{
    Points points;
    for (int i = 0; i < subpath.getNumPoints(); ++i)
        points.push_back({subpath.getX(i), subpath.getY(i)});
    return points;
}

TEST(ColorSpaces, ConvertBetweenGrayRgbAndCmyk)
{
    const PdfDeviceGrayColorSpace gray;
    EXPECT_EQ(gray.getCMYK({}), (PdfCMYK{0, 0, 0, kOne}));
    EXPECT_EQ(gray.getCMYK({{kMinInt}}), (PdfCMYK{0, 0, 0, kOne}));
    EXPECT_EQ(gray.getRGB({{70000}}), (PdfRGB{kOne, kOne, kOne}));

    const PdfDeviceRGBColorSpace rgb;
    // Red weighs 0.3 and green 0.59: 0.3 * 65536 = 19660.8, rounded to 19661.
    EXPECT_EQ(rgb.getGray({{kOne, 0, 0}}).g, 19661);
    EXPECT_EQ(rgb.getGray({{0, kOne, 0}}).g, 38666);
    EXPECT_EQ(rgb.getGray({{kOne, kOne, kOne}}).g, kOne);
    EXPECT_EQ(rgb.getCMYK({{kOne, 0, 0}}), (PdfCMYK{0, kOne, kOne, 0}));
    EXPECT_EQ(rgb.getCMYK({}), (PdfCMYK{0, 0, 0, kOne}));

    const auto cmyk = PdfDeviceCMYKColorSpace().copy();
    EXPECT_EQ(cmyk->getMode(), csDeviceCMYK);
    EXPECT_EQ(cmyk->getRGB({{kOne, 0, 0, 0}}), (PdfRGB{0, 44459, 61426}));
    // The default color is not the all-zero one: it comes out nearly black, while all zeros give
    // white. Even this black keeps about an eighth of each component.
    EXPECT_EQ(cmyk->getRGB(cmyk->getDefaultColor()), (PdfRGB{8998, 7969, 8224}));
    EXPECT_EQ(cmyk->getRGB({}), (PdfRGB{kOne, kOne, kOne}));
    EXPECT_EQ(cmyk->getRGB({{0, 0, kOne / 2, 0}}), (PdfRGB{kOne, 63864, kOne / 2}));
    EXPECT_EQ(cmyk->getGray({{0, 0, 0, kOne / 2}}).g, 32768);
    EXPECT_EQ(cmyk->getGray({{kOne, 0, 0, 0}}).g, 45875);
}

TEST(ColorSpaces, RoundToBytesAndTruncateFromDoubles)
{
    // 256 * 255 / 65536 is 0.996, so truncating would give 0 here. The conversion from doubles
    // does truncate, taking -0.66 to 0, and it saturates, since casting 1e300 to an int is
    // undefined.
    EXPECT_EQ(PdfState::colToByte(256), 1);
    EXPECT_EQ(PdfState::colToByte(32768), 128);
    EXPECT_EQ(PdfState::colToByte(kOne), 255);
    EXPECT_EQ(PdfState::dblToCol(0.5), 32768);
    EXPECT_EQ(PdfState::dblToCol(-0.00001), 0);
    EXPECT_EQ(PdfState::dblToCol(1e300), kMaxInt);
}

TEST(PageState, BuildsItsMatrixFromRotationAndResolution)
{
    // The scales are 144 / 72 = 2 and 216 / 72 = 3, so the page of 100 by 200 units is 200 by 600
    // pixels, or 400 by 300 on its side. Turned over, y becomes 660 - 3y, which puts the top, 220,
    // at 0. A rotation of -90 is not normalized and gives the unrotated matrix.
    const std::tuple<int, bool, Matrix> cases[] = {
        {0, true, {2, 0, 0, -3, -20, 660}},    {0, false, {2, 0, 0, 3, -20, -60}},
        {90, true, {0, 3, 2, 0, -40, -30}},    {90, false, {0, -3, 2, 0, -40, 330}},
        {180, true, {-2, 0, 0, 3, 220, -60}},  {180, false, {-2, 0, 0, -3, 220, 660}},
        {270, true, {0, -3, -2, 0, 440, 330}}, {270, false, {0, 3, -2, 0, 440, -30}},
        {-90, true, {2, 0, 0, -3, -20, 660}},
    };
    for (const auto& [rotate, upsideDown, matrix] : cases)
    {
        const PdfState page(144, 216, 10, 20, 110, 220, rotate, upsideDown);
        EXPECT_EQ(page.getCTM(), matrix) << rotate;
        const Box device = rotate == 90 || rotate == 270 ? Box{0, 0, 400, 300} : Box{0, 0, 200, 600};
        EXPECT_EQ(page.getClipBBox(), device) << rotate;
        EXPECT_NEAR(page.getUserClipBBox().xMin, 10, 1e-9) << rotate;
        EXPECT_NEAR(page.getUserClipBBox().yMax, 220, 1e-9) << rotate;
    }
}

TEST(PageState, RoundsItsWidthUpToAMultipleOfFour)
{
    // The width is first rounded to a whole number and then raised to a multiple of four. Thus
    // 640.4 stays 640, where raising it directly would give 644, and 641.2 becomes 641 and then
    // 644.
    for (const auto& [width, rounded] : {std::pair{640.0, 640}, {641.2, 644}, {639.6, 640}, {642.5, 644}, {640.4, 640}})
        EXPECT_EQ(PdfState(72, 72, 0, 0, width, 1, 0, true).GetPageWidth(), rounded) << width;
    for (const double width : {-6.0, 1e300, kInfinity, kNotANumber})
        EXPECT_THROW(PdfState(72, 72, 0, 0, width, 1, 0, true), std::out_of_range) << width;
}

TEST(PageState, ConcatenatesAndLimitsMatrices)
{
    PdfState page = photoPage();
    EXPECT_EQ(page.transform(10, 20), (Point{10, 460}));
    page.concatCTM(0, 2, 3, 0, 5, 7);
    // The new matrix applies before the page's own, so its origin (5, 7) lands at (5, 480 - 7).
    // shiftCTM works in device pixels instead and moves the clip box along.
    EXPECT_THAT(page.getCTM(), ElementsAre(0, -2, 3, 0, 5, 473));
    page.shiftCTM(1, 2);
    EXPECT_EQ(page.transform(0, 0), (Point{6, 475}));
    EXPECT_EQ(page.getClipBBox(), (Box{1, 2, 641, 482}));
    page.setCTM(3e12, 0, 0, 1, -3e12, 0);
    EXPECT_THAT(page.getCTM(), ElementsAre(1e10, 0, 0, 1, -1e10, 0));
}

TEST(PageState, NarrowsItsClipBoxInDeviceSpace)
{
    PdfState page = photoPage();
    page.moveTo(10, 20);
    page.curveTo(700, 20, 30, 100, 30, 40);
    page.setLineWidth(4);
    page.clipToStrokePath();
    // The box is taken from the control points, not from the curve itself: x runs from 10 to 700
    // and device y from 380 to 460. Half the line width, 2, is added on each side before the old
    // clip cuts x at 640.
    EXPECT_EQ(page.getClipBBox(), (Box{8, 378, 640, 462}));
    page.clip();
    EXPECT_EQ(page.getClipBBox(), (Box{10, 380, 640, 460}));
    page.clipToRect(0, 30, 50, 400);
    EXPECT_EQ(page.getClipBBox(), (Box{10, 380, 50, 450}));
}

TEST(PageState, MovesThroughTheTextMatrix)
{
    PdfState page = photoPage();
    page.setTextMat(2, 0, 0, 3, 10, 20);
    page.textMoveTo(1, 1);
    page.textShift(1, 2);
    page.setHorizScaling(150);
    // The move gives (2 * 1 + 10, 3 * 1 + 20) = (12, 23), and the shift adds (2, 6). The line
    // position stays at (1, 1), because textShift moves the current point alone.
    EXPECT_EQ((Point{page.getCurX(), page.getCurY()}), (Point{14, 29}));
    EXPECT_EQ((Point{page.getLineX(), page.getLineY()}), (Point{1, 1}));
    EXPECT_EQ(page.getHorizScaling(), 1.5);
}

TEST(PageState, KeepsThePathButNotTheStyleAcrossARestore)
{
    PdfState page = photoPage();
    page.save().setLineWidth(5);
    page.clearPath();
    page.moveTo(1, 2);
    page.lineTo(3, 4);
    EXPECT_FALSE(page.copy().hasSaves());

    // The second restore finds nothing saved and changes nothing. The path built after the save
    // survives, while the line width returns to 1.
    page.restore().restore();
    EXPECT_FALSE(page.hasSaves());
    EXPECT_EQ(page.getLineWidth(), 1);
    EXPECT_EQ(page.getCurY(), 4);

    // A plain copy shares the path with the page and sees the later lineTo; copy(true) has its
    // own.
    const PdfState sharing = page.copy();
    const PdfState apart = page.copy(true);
    page.lineTo(5, 6);
    EXPECT_EQ(sharing.getPath().getLastX(), 5);
    EXPECT_EQ(apart.getPath().getLastX(), 3);
}

TEST(PagePath, OpensASubpathAtTheLastMoveAndClosesItOnce)
{
    PdfState page = photoPage();
    EXPECT_THROW(page.lineTo(1, 1), std::out_of_range);
    EXPECT_THROW(page.closePath(), std::out_of_range);
    page.moveTo(9, 9);
    page.moveTo(1, 1);
    EXPECT_TRUE(page.isCurPt());
    EXPECT_FALSE(page.isPath());
    page.lineTo(5, 1);
    page.closePath();
    page.closePath();
    EXPECT_EQ(page.getCurX(), 1);
    page.moveTo(7, 7);
    page.closePath();

    PdfPath& path = page.getPath();
    // Appending a path to itself must stop at the two subpaths it began with. The appended ones
    // are separate copies, so the offset reaches each point once: 7 becomes 8, not 9.
    path.append(path);
    path.offset(1, 0);
    ASSERT_EQ(path.getNumSubpaths(), 4);
    EXPECT_EQ(pointsOf(path.getSubpath(0)), (Points{{2, 1}, {6, 1}, {2, 1}}));
    EXPECT_EQ(pointsOf(path.getSubpath(3)), (Points{{8, 7}, {8, 7}}));
    EXPECT_THROW(path.getSubpath(-1), std::out_of_range);
    EXPECT_THROW(path.getSubpath(0).getX(3), std::out_of_range);
}

TEST(OutputDevice, ChoosesBitmapScreenAndAntialiasingByMode)
{
    PdfRavenOutputDev color(ravenModeRGB8, 4, false, {}, true, true);
    EXPECT_EQ(color.m_pBitmap->getRowSize(), 4);
    EXPECT_TRUE(color.m_pBitmap->hasAlpha() && color.m_vectorAntialias);
    EXPECT_EQ(color.m_pRaven->state.screen.size(), 4);
    // A resolution just below 300 is enough to keep the dispersed screen.
    color.setupScreenParams(300, 299.9);
    EXPECT_EQ(color.m_screenParams.type, ravenScreenDispersed);
    color.setupScreenParams(300, 300);
    EXPECT_EQ(color.m_screenParams.type, ravenScreenStochasticClustered);

    const PdfRavenOutputDev mono(ravenModeMono1, 1, false, {}, true, true);
    EXPECT_FALSE(mono.m_pBitmap->hasAlpha() || mono.m_vectorAntialias);
}

TEST(OutputDevice, TurnsTheFillColorIntoAPattern)
{
    PdfState page = photoPage();
    page.setFillColor({{kOne, 0, 0}});
    // Patterns keep red, green, blue order even for a BGR bitmap; reversed red is (0, 255, 255).
    // In gray, red is 0.3 * 255 = 76.5, rounded to 77, and 178 when reversed.
    for (const auto& [mode, reverse, color] : {std::tuple{ravenModeRGB8, false, RavenColor{255, 0, 0}},
                                               {ravenModeBGR8, true, {0, 255, 255}},
                                               {ravenModeMono8, false, {77}},
                                               {ravenModeMono1, true, {178}}})
    {
        PdfRavenOutputDev device(mode, 1, reverse, {}, true, false);
        device.updateAll(page);
        EXPECT_EQ(device.m_pRaven->getFillPattern().getColor(0, 0), color);
    }
}

TEST(OutputDevice, ScalesAndLimitsTheLineStyle)
{
    PdfState page(144, 144, 0, 0, 10, 10, 0, false);
    std::vector<double> dash(25, 2);
    dash[0] = 0.3;
    page.setLineDash(dash, 0.3);
    page.setFlatness(0);
    page.setLineCap(ravenLineCapRound);

    PdfRavenOutputDev device(ravenModeRGB8, 1, false, {}, true, false);
    device.updateAll(page);

    // Lengths double at 144 dpi. The first dash, 0.6, is raised to 1, the phase of 0.6 is not, and
    // entries beyond the twentieth are dropped.
    std::vector<double> expected(20, 4);
    expected[0] = 1;
    const RavenState& state = device.m_pRaven->state;
    EXPECT_EQ(state.lineDash, expected);
    EXPECT_EQ(state.lineDashPhase, 0.6);
    EXPECT_EQ(state.flatness, 1);
    EXPECT_EQ(state.lineCap, ravenLineCapRound);
}

TEST(OutputDevice, ConvertsCurvesAndDropsLonePointsOnRequest)
{
    PdfState page = photoPage();
    page.moveTo(0, 0);
    page.curveTo(1, 0, 2, 1, 2, 2);
    page.closePath();
    page.moveTo(5, 5);
    page.closePath();
    // closePath would leave two equal points here, so a subpath of one point is put in its place.
    // Its flag is 3, and the 8s mark curve control points.
    page.getPath().getSubpath(1) = PdfSubpath(5, 5);

    const PdfRavenOutputDev device(ravenModeRGB8, 1, false, {}, true, false);
    EXPECT_THAT(device.convertPath(page, page.getPath(), true).flags(), ElementsAre(5, 8, 8, 0, 6));
    EXPECT_THAT(device.convertPath(page, page.getPath(), false).flags(), ElementsAre(5, 8, 8, 0, 6, 3));
}

TEST(OutputDevice, FillsAndClipsByEitherRule)
{
    PdfState page = photoPage();
    page.setFillColor({{kOne, kOne, kOne}});
    for (const double inset : {0, 2})
    {
        page.moveTo(inset, inset);
        page.lineTo(6 - inset, inset);
        page.lineTo(6 - inset, 6 - inset);
        page.lineTo(inset, 6 - inset);
    }
    using Device = PdfRavenOutputDev;
    // Both squares run the same way round, so the even-odd rule alone leaves a hole, whether it
    // comes from the clip or the fill. Edge pixels count as painted, so the inner square from 2 to
    // 4 opens just pixel 3.
    for (const auto& [clip, fill, row] : {std::tuple{&Device::clip, &Device::fill, "#######."},
                                          {&Device::clip, &Device::eoFill, "###.###."},
                                          {&Device::eoClip, &Device::fill, "###.###."}})
    {
        Device device(ravenModeMono8, 1, false, {}, true, false);
        device.m_pBitmap = std::make_unique<RavenBitmap>(8, 8, 1, ravenModeMono8, false);
        // The engine paints into the bitmap it was built on, so it is replaced right after the
        // bitmap and before updateAll, which would otherwise set up the discarded engine.
        device.m_pRaven = std::make_unique<Raven>(*device.m_pBitmap, false);
        device.updateAll(page);
        (device.*clip)(page);
        (device.*fill)(page);
        EXPECT_EQ(pictureOf(*device.m_pBitmap)[3], row);
    }
}

} // namespace
} // namespace raster
