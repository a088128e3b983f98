/*
 * Checks an engine that reads colours out of a photo: an opaque fill appends the red, green and
 * blue of the covered pixels to three lists and leaves the photo alone, while a translucent fill
 * paints. The photo encodes each pixel's position in its colour, so the lists can be turned back
 * into pixel indices and compared with a block or an independent polygon test. The lists grow from
 * fill to fill unless a test empties them.
 */
#include "raster/output_device.h"
#include "raster/shapes.h"

#include <numbers>
#include <random>

namespace raster {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

constexpr int kWidth = 48;
constexpr int kHeight = 40;

/// Each pixel tells where it is: red is its column and green its row.
Bytes numberedPhoto()
{
    Bytes photo;
    // Both sizes must stay at 255 or less: a colour byte holds no larger column or row, and a
    // uint8_t counter would wrap round before a larger limit ended the loop.
    for (uint8_t y = 0; y < kHeight; ++y)
    {
        for (uint8_t x = 0; x < kWidth; ++x)
            photo.insert(photo.end(), {x, y, 255});
    }
    return photo;
}

class Sampling : public testing::Test
{
protected:
    /// The pixels sampled so far, each as its index in the photo.
    std::vector<int> sampled() const
    {
        std::vector<int> indices;
        for (size_t i = 0; i < engine.m_Rs.size(); ++i)
            indices.push_back(engine.m_Gs.at(i) * kWidth + engine.m_Rs[i]);
        return indices;
    }

    static std::vector<int> block(int x0, int y0, int x1, int y1)
    {
        std::vector<int> indices;
        for (int y = y0; y <= y1; ++y)
        {
            for (int x = x0; x <= x1; ++x)
                indices.push_back(y * kWidth + x);
        }
        return indices;
    }

    // The order of these three matters: the bitmap is built on the photo's bytes and the engine on
    // the bitmap, and members are initialised as declared.
    Bytes photo = numberedPhoto();
    RavenBitmap bitmap{photo, kWidth, kHeight, 1, ravenModeRGB8, false};
    Raven engine{bitmap, false};
};

TEST_F(Sampling, APagePathYieldsItsPixelsInRowOrderAndLeavesThePhotoAlone)
{
    PdfRavenOutputDev device(ravenModeRGB8, 1, false, {255, 255, 255}, true, false);
    PdfState page(72, 72, 0, 0, kWidth, kHeight, 0, true);
    page.moveTo(10, 10);
    page.lineTo(20, 10);
    page.lineTo(20, 20);
    page.lineTo(10, 20);
    page.closePath();

    const RavenPath path = device.convertPath(page, page.getPath(), true);
    EXPECT_EQ(engine.fillWithPattern(path, false, *engine.state.fillPattern, engine.state.fillAlpha), ravenOk);

    // Pixels that an edge only touches count too, so 10 to 20 makes 11 columns and 11 rows, the
    // 121 blues below.
    EXPECT_EQ(sampled(), block(10, 10, 20, 20));
    EXPECT_EQ(engine.m_Bs, Bytes(121, 255));
    EXPECT_EQ(engine.opClipRes, ravenClipAllInside);
    EXPECT_EQ(engine.getModRegion(), (PixelBox{10, 10, 20, 20}));
    EXPECT_EQ(photo, numberedPhoto());
}

TEST_F(Sampling, OnlyPixelsOfThePhotoAreTaken)
{
    EXPECT_EQ(engine.fill(rectangle(100, 0, 120, 10), false), ravenOk);
    EXPECT_EQ(engine.opClipRes, ravenClipAllOutside);
    EXPECT_EQ(engine.fill({}, false), ravenErrEmptyPath);
    EXPECT_EQ(engine.opClipRes, ravenClipAllOutside);
    EXPECT_THAT(sampled(), IsEmpty());

    engine.fill(rectangle(3, -5, 4, 2), false);
    EXPECT_EQ(engine.opClipRes, ravenClipPartial);
    EXPECT_EQ(sampled(), block(3, 0, 4, 2));
}

TEST(SamplingRule, SkipsDarkPixelsAndAppendsToTheCallersLists)
{
    // Four pairs straddle the limit: grey 11 is taken and 10 is not, and likewise red 37 and 36,
    // green 19 and 18, blue 97 and 96. The channels thus weigh differently, green the most.
    Bytes photo{11, 11, 11, 10, 10, 10, 37, 0, 0, 36, 0, 0, 0, 19, 0, 0, 18, 0, 0, 0, 97, 0, 0, 96};
    RavenBitmap bitmap(photo, 8, 1, 1, ravenModeRGB8, false);
    Raven engine(bitmap, false);
    engine.m_Rs = {200};

    engine.fill(rectangle(0, 0, 8, 1), false);

    EXPECT_THAT(engine.m_Rs, ElementsAre(200, 11, 37, 0, 0));
    EXPECT_THAT(engine.m_Gs, ElementsAre(11, 0, 19, 0));
    EXPECT_THAT(engine.m_Bs, ElementsAre(11, 0, 0, 97));
}

TEST_F(Sampling, AnyTransparencyPaintsInstead)
{
    engine.fillWithPattern(rectangle(0, 0, 0.5, 0.5), false, *solid({100, 100, 100}), 0.999);
    EXPECT_THAT(sampled(), ElementsAre(0));
    // At half strength (0, 0, 255) and grey 100 mix to (50, 50, 177), and the lists do not grow.
    engine.fillWithPattern(rectangle(0, 0, 0.5, 0.5), false, *solid({100, 100, 100}), 0.5);
    EXPECT_THAT(sampled(), ElementsAre(0));
    EXPECT_THAT(std::span(photo).first(3), testing::ElementsAreArray({50, 50, 177}));
}

int windingNumber(const Points& corners, Point p)
{
    // Adds up the signed angles under which p sees the edges, so a polygon that goes round p once
    // gives 1 or -1 by its direction. The sum is meaningless when p lies on an edge.
    double angle = 0;
    for (size_t i = 0; i < corners.size(); ++i)
    {
        const Point a = corners[i] - p;
        const Point b = corners[(i + 1) % corners.size()] - p;
        angle += std::atan2(a.x * b.y - a.y * b.x, a.x * b.x + a.y * b.y);
    }
    return static_cast<int>(std::lround(angle / (2 * std::numbers::pi)));
}

/// Whether an edge meets the square that reaches this far from the centre each way.
bool edgeMeetsSquare(const Points& corners, Point centre, double reach)
{
    for (size_t i = 0; i < corners.size(); ++i)
    {
        const Point a = corners[i] - centre;
        const Point b = corners[(i + 1) % corners.size()] - centre;
        // Separating axes: x, y and the edge's normal. The third is for slanted edges: from (2, 0)
        // to (0, 2) both ranges reach the centre, but the cross product 4 exceeds 0.5 * (2 + 2),
        // so a square of reach 0.5 is missed.
        const bool apart = std::min(a.x, b.x) > reach || std::max(a.x, b.x) < -reach || std::min(a.y, b.y) > reach ||
                           std::max(a.y, b.y) < -reach ||
                           std::abs(a.x * b.y - a.y * b.x) > reach * (std::abs(b.x - a.x) + std::abs(b.y - a.y));
        if (!apart)
            return true;
    }
    return false;
}

TEST_F(Sampling, RandomPolygonsAgreeWithThePointInPolygonTestAndTakeEachPixelOnce)
{
    std::mt19937 random(1);
    for (int round = 0; round < 600; ++round)
    {
        // Whole coordinates make corners and edges fall on pixel boundaries.
        const bool eo = round % 2 == 1;
        const double grid = round % 3 == 0 ? 1 : 1000;
        std::uniform_real_distribution<double> anywhere(-10, kWidth + 10);
        Points corners(3 + random() % 8);
        for (Point& corner : corners)
            corner = {std::round(anywhere(random) * grid) / grid, std::round(anywhere(random) * grid) / grid};

        engine.m_Rs = engine.m_Gs = engine.m_Bs = {};
        ASSERT_EQ(engine.fill(polygon(corners), eo), ravenOk);
        const std::vector<int> taken = sampled();
        // No neighbours that are equal or falling means that the indices rise strictly: no pixel
        // comes twice, and the binary search below is allowed.
        ASSERT_EQ(std::ranges::adjacent_find(taken, std::greater_equal{}), taken.end()) << "round " << round;

        for (int index = 0; index < kWidth * kHeight; ++index)
        {
            const Point centre{index % kWidth + 0.5, index / kWidth + 0.5};
            const bool crossed = edgeMeetsSquare(corners, centre, 0.4999);
            // An edge that meets only the thin ring between the two reaches runs along the pixel's
            // border, as x = 10 does for the centre 9.5. Rounding could settle such a pixel either
            // way, so it is not judged.
            if (!crossed && edgeMeetsSquare(corners, centre, 0.5001))
                continue;
            const int winding = windingNumber(corners, centre);
            // An edge inside the pixel covers it under either rule; otherwise the winding at the
            // centre holds for the whole pixel. The comparison is with 0 because -1 % 2 is -1.
            const bool covered = crossed || (eo ? winding % 2 != 0 : winding != 0);
            ASSERT_EQ(std::ranges::binary_search(taken, index), covered) << "round " << round << ", pixel " << index;
        }
    }
}

} // namespace
} // namespace raster
