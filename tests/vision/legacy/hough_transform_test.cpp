/*
 * Checks the parts under the line reader on small drawn pictures: the angle tables, the vote map,
 * the cutting of lines and boxes to the picture, segments and two edge tests. The line tests paint
 * white runs into the black-and-white picture, build a map from it and look at the reader's lists,
 * so a search answers from the map built last. A line is a distance rho and an angle theta in
 * degrees: an upright line at x = 200 has theta 0 and rho 200, a level one at y = 30 has theta 90
 * and rho 30.
 */
#include "vision/legacy/pictures.h"

#include <gmock/gmock.h>

#include <cmath>
#include <set>

namespace vision {
namespace {

using testing::ElementsAre;

TEST(HoughTransform, TablesHoldFourDecimals)
{
    for (int i = 0; i < 271; ++i)
    {
        // The tables start at -90 degrees, so an angle's index is the angle plus 90: 30 degrees is
        // found at 120.
        const double angle = (i - 90) * std::numbers::pi / 180;
        EXPECT_EQ(PelkosCubeVision::m_sin.at(i), std::round(std::sin(angle) * 10000) / 10000) << i;
        EXPECT_EQ(PelkosCubeVision::m_cos.at(i), std::round(std::cos(angle) * 10000) / 10000) << i;
    }
}

TEST(HoughTransform, FindsTheNearestLineOnEachSide)
{
    auto reader = Plain(320, 240);
    for (const HoughRect line : {HoughRect{50, 0, 1, 240}, {150, 0, 1, 200}, {200, 0, 1, 240}, {0, 30, 320, 1}})
        Whiten(reader, line);
    reader.BuildHoughMap();
    // The level line's 320 pixels give 160 votes, one for two pixels. It has the most votes and so
    // comes first in the list.
    EXPECT_EQ(reader.m_maxvote, 160);
    EXPECT_EQ(reader.m_bucketlist.at(0).m_theta, 90);

    reader.FindLinesClosestTo2(160, 120, true, 0);
    EXPECT_EQ(reader.m_closestlines[0].value().m_rho, 200);
    EXPECT_EQ(reader.m_closestlines[1].value().m_rho, 150);
    EXPECT_FALSE(reader.m_closestlines[2]);
    EXPECT_TRUE(reader.ClosestLinesFound(true));

    // The limit is passed times four. 110 lies between the 100 votes of the line at 150 and the
    // 120 of those at 50 and 200.
    reader.FindLinesClosestTo2(160, 120, true, 4 * 110);
    EXPECT_EQ(reader.m_closestlines[1].value().m_rho, 50) << "the shorter line has too few votes";

    reader.FindLinesClosestTo(10, 120);
    EXPECT_EQ(reader.m_closestlines[1].value().m_rho, 50) << "a side without a line keeps what it had";
    EXPECT_EQ(reader.m_closestlines[2].value().m_rho, 30);
    EXPECT_FALSE(reader.ClosestLinesFound(false));

    // With no minimum of votes, the list shows which angles take part: upright and level, each
    // with one degree to either side.
    reader.m_HoughMapThreshold = 0;
    reader.BuildHoughMap();
    std::set<double> thetas;
    for (const HoughBucket& line : reader.m_bucketlist)
        thetas.insert(line.m_theta);
    EXPECT_THAT(thetas, ElementsAre(-1, 0, 1, 89, 90, 91));
}

TEST(HoughTransform, EndsALineAtThePicturesBorder)
{
    using Ends = std::array<HoughPixel, 2>;
    // Ends are cut to whole numbers. For rho 300 and theta 1, x at row 480 is (300 - 480 * 0.0175)
    // / 0.9998 = 291.7, so 291. The line at -90 degrees would lie at y = -100, outside the
    // picture, and gets zeros for its ends.
    for (const auto& [rho, theta, ends] : {std::tuple{300.7, 0.00005, Ends{{{300, 0}, {300, 480}}}},
                                           {200, 90, Ends{{{0, 200}, {640, 200}}}},
                                           {300, 1, Ends{{{300, 0}, {291, 480}}}},
                                           {200, 91, Ends{{{0, 200}, {640, 211}}}},
                                           {100, 45, Ends{{{141, 0}, {0, 141}}}},
                                           {100, -90, Ends{}}})
        EXPECT_EQ(HoughBucket(rho, theta).ToXY(640, 480), ends) << theta;
}

TEST(HoughRect, IsCulledShortOfThePicturesLastColumnAndRow)
{
    // A box may reach to column 639 and row 479 at most, so one of 10 pixels at 630 shrinks to 9.
    // Cutting at the left also shortens it: 20 pixels from -5 leave 15.
    for (auto [box, culled] : {std::pair{HoughRect{-5, -7, 20, 20}, HoughRect{0, 0, 15, 13}},
                               {{630, 470, 10, 10}, {630, 470, 9, 9}},
                               {{0, 0, 639, 479}, {0, 0, 639, 479}}})
    {
        box.Cull(640, 480);
        EXPECT_EQ(box, culled);
    }
}

TEST(HoughSegments, CutUprightAndLevelLinesAtTheirGaps)
{
    auto reader = Plain(60, 60);
    // The gaps of 9 and 8 pixels separate the runs, and the run of 5 pixels is too short to become
    // a segment.
    for (const HoughRect run : {HoughRect{5, 10, 1, 11}, {5, 30, 1, 11}, {5, 50, 1, 5}, {20, 3, 12, 1}, {40, 3, 12, 1}})
        Whiten(reader, run);
    reader.m_HoughAngleDeviationFromHorizOrVertical = 0;
    reader.BuildHoughMapForSegments();
    EXPECT_THAT(reader.m_houghsegments, ElementsAre(HoughSegment{5, 10, 5, 20}, HoughSegment{5, 30, 5, 40},
                                                    HoughSegment{20, 3, 31, 3}, HoughSegment{40, 3, 51, 3}));
}

TEST(HoughSegments, MergeLinesThatLieSideBySide)
{
    auto reader = Plain(60, 60);
    Whiten(reader, {5, 20, 1, 20});
    Whiten(reader, {6, 0, 1, 20});
    reader.m_HoughAngleDeviationFromHorizOrVertical = 0;
    reader.BuildHoughMapForSegments();
    // Rows 0 to 19 lie in column 6 and rows 20 to 39 in column 5. The merged segment runs from the
    // top of one to the bottom of the other.
    EXPECT_THAT(reader.m_houghsegments, ElementsAre(HoughSegment{6, 0, 5, 39}));
}

TEST(PictureTools, TellADiagonalFromACross)
{
    const auto diagonal = Draw(90, 90, [](int x, int y) { return Gray(std::abs(x - y) < 3 ? 0 : 200); });
    const auto cross = Draw(90, 90, [](int x, int y) { return Gray(x / 10 == 4 || y / 10 == 4 ? 0 : 200); });
    EXPECT_TRUE(diagonal.TestForDiagonalTrend(0, 0, 90, 90));
    EXPECT_FALSE(diagonal.TestForDiagonalTrend(0, 0, 29, 90));
    EXPECT_FALSE(cross.TestForDiagonalTrend(0, 0, 90, 90));
    EXPECT_THROW(diagonal.TestForDiagonalTrend(0, 0, 200, 90), std::out_of_range);
    EXPECT_THROW(PelkosCubeVision(diagonal.m_rgbpixels, 90, 90).TestForDiagonalTrend(0, 0, 90, 90), std::out_of_range);
}

TEST(PictureTools, CannyMarksAStepInWhite)
{
    // The middle level of 110 puts the steepest change on one column: the neighbours of column 20
    // differ by 180, those of 19 and 21 by 90.
    auto reader = Draw(40, 40, [](int x, int) { return Gray(x < 20 ? 20 : x == 20 ? 110 : 200); });
    int32_t error = -1;
    reader.ApplyCanny(error);
    EXPECT_EQ(error, 0);
    for (int x = 10; x < 30; ++x)
        EXPECT_EQ(reader.IsWhite(x, 20), x == 20) << x;
}

} // namespace
} // namespace vision
