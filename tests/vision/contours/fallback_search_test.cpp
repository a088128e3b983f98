/*
 * Checks the search that works from whatever contours were found when they do not make up a full
 * face. The steps are tested one by one: filtering by shape and overlap, completing the 3x3 grid,
 * choosing the center and dropping what the grippers cover. The tests of Run then cover the whole
 * path, including the placing of missing stickers around the center. FindCenterContour has to come
 * before the steps that measure from the center.
 */
#include "vision/contours/fallback_search.h"
#include "vision/contours/sticker_shapes.h"

namespace vision {
namespace {

using Contours = FallbackSearch::Contours;

struct Fallback : testing::Test
{
    // Each call gives a new search, so no center is left over from an earlier one. Its messages go
    // to the fixture's log, which the tests read afterwards.
    FallbackSearch Search(bool even = true) { return {even ? kEvenLayout : kOddLayout, {}, log}; }

    // Takes a copy, because the search changes the list it is given.
    Vector2d CenterAmong(Contours contours)
    {
        FallbackSearch search = Search();
        search.FindCenterContour(contours);
        return search.CenterContour().value().Center();
    }

    DetectorLog log{true};
};

TEST_F(Fallback, DropsWhatDiffersFromTheTypicalSticker)
{
    const auto turned = [](double orientation) {
        CannyContour contour = Box(300, 300, 40, 40);
        contour.m_fOrientation = orientation;
        return contour;
    };
    // Next to 40 x 40 stickers, 44 x 44 passes and 45 x 45 does not. A box of 37 x 42 is dropped
    // inside the photo but kept 5 pixels from its edge, where stickers are judged less strictly.
    for (const auto& [contour, kept] : {std::pair{turned(0.04), true},
                                        {turned(-0.05), false},
                                        {Box(300, 300, 44, 44), true},
                                        {Box(300, 300, 45, 44), false},
                                        {Box(300, 300, 37, 37), true},
                                        {Box(300, 300, 35, 36), false},
                                        {Box(300, 300, 37, 42), false},
                                        {Box(5, 300, 37, 42), true}})
    {
        Contours contours{Box(100, 100, 40, 40), contour, Box(200, 100, 40, 40)};
        Search().FilterContoursBasedOnAngleAndSize(contours);
        EXPECT_EQ(contours.size(), kept ? 3 : 2) << testing::PrintToString(contour.m_minRect);
    }

    // Without a typical sticker there is nothing to compare with, so both contours stay.
    Contours withoutTypical{Box(5, 100, 40, 40), Box(200, 100, 90, 50)};
    Search().FilterContoursBasedOnAngleAndSize(withoutTypical);
    EXPECT_EQ(withoutTypical.size(), 2);
}

TEST_F(Fallback, KeepsTheLongerOrElseTheLaterOfOverlappingContours)
{
    // The second box loses to the longer first one. The third overlaps only the second, so it
    // survives, though shorter, because the second is already gone. The last two are equally long
    // and the later one stays.
    Contours contours{Box(0, 0, 30, 30), Box(20, 0, 25, 25), Box(40, 0, 20, 20), Box(100, 0, 30, 30),
                      Box(110, 0, 30, 30)};
    FallbackSearch::FilterOutOverlappingContours(contours);
    const auto at = [](int x) { return testing::Field(&CannyContour::m_bboxXMin, x); };
    EXPECT_THAT(contours, testing::ElementsAre(at(0), at(40), at(110)));
}

TEST_F(Fallback, PutsAPhantomInTheEmptyCenterOfAGrid)
{
    // Two opposite corners are enough, as they span three rows and three columns.
    for (const auto& squares : {std::vector{0, 1, 2, 3, 5, 6, 7, 8}, {2, 6}, {1, 3, 8}})
    {
        log = DetectorLog(false);
        Contours contours = Stickers(squares);
        Search().Find3x3Grid(contours);
        ASSERT_EQ(contours.size(), squares.size() + 1);
        EXPECT_TRUE(contours.back().m_bPhantom);
        EXPECT_THAT(contours.back().m_minRect, IsAt(StickerAt(0, 0).m_minRect));
        EXPECT_EQ(log.Text(), "Image 1: New contour added for center square.\r\n");
    }
}

TEST_F(Fallback, RemovesTheLeastClosedContoursUntilTheGridIsThreeByThree)
{
    Contours contours = Stickers({0, 1, 2, 3, 5, 6, 7, 8});
    // A higher m_fCloseness means less closed. The extra column has indices 8, 9 and 10, and 0.4
    // at index 9 goes first. Then 0.3 has moved up to index 9 and goes next, and 0.2 at index 8
    // goes last.
    for (const auto& [row, closeness] : {std::pair{-1, 0.2}, {0, 0.4}, {1, 0.3}})
    {
        contours.push_back(StickerAt(2, row));
        contours.back().m_fCloseness = closeness;
    }
    contours[0].m_fSquareness = contours[3].m_fSquareness = 0.9;
    Search().Find3x3Grid(contours);
    EXPECT_EQ(log.Text(), "Image 0: Contour 9 removed. Recursive call to Find3x3Grid.\r\n"
                          "Contour 9 removed. Recursive call to Find3x3Grid.\r\n"
                          "Contour 8 removed. Recursive call to Find3x3Grid.\r\n"
                          "New contour added for center square.\r\n");
}

TEST_F(Fallback, LeavesTooSmallAGridAsItIs)
{
    // Three columns but only two rows.
    Contours contours = Stickers({0, 1, 2, 4});
    Search().Find3x3Grid(contours);
    EXPECT_EQ(contours.size(), 4);
    EXPECT_EQ(log.Text(), "Image 0: Not a 3x3 grid.\r\n");
}

TEST_F(Fallback, TheCenterHasTheMostNeighborsOrElseLiesNearestToTheMiddle)
{
    // Diagonal neighbors count: square 4 has five. By sides alone it would have two, and square 1
    // would win with three.
    EXPECT_EQ(CenterAmong(Stickers({0, 1, 2, 3, 4, 6}, 1, 0)), StickerAt(1, 0).Center());
    // In a block of four each has three neighbors, so the distance to the middle decides.
    EXPECT_EQ(CenterAmong(Stickers({0, 1, 3, 4}, -1, -1)), StickerAt(-1, -1).Center());
    // The stickers lie in columns 1 to 3. Column 1 wins because it is nearest to the middle,
    // although column 2 lies between the others.
    EXPECT_EQ(CenterAmong(Stickers({3, 4, 5}, 2, 0)), StickerAt(1, 0).Center());

    // The only square one wins if it covers the middle of the photo.
    const CannyContour oblong = Box(290, 220, 60, 40);
    // This box spans 310 to 388 and 230 to 308, which includes the middle near (320, 240). Moved
    // 20 pixels to the right it no longer does, and the oblong one wins.
    EXPECT_EQ(CenterAmong({oblong, Box(310, 230, 78, 78)}), (Vector2d{349, 269}));
    EXPECT_EQ(CenterAmong({oblong, Box(330, 230, 78, 78)}), oblong.Center());
}

TEST_F(Fallback, RemovesWhatLiesUnderTheGrippers)
{
    for (const bool even : {true, false})
    {
        Contours contours = Stickers({1, 3, 4, 5, 7});
        FallbackSearch search = Search(even);
        // The covered places are known only relative to the center. The even photo loses squares 3
        // and 5, the odd one 1 and 7.
        search.FindCenterContour(contours);
        search.FilterOutStrayContours(contours);
        ASSERT_EQ(contours.size(), 3);
        EXPECT_EQ(contours[0].Center(), (even ? StickerAt(0, -1) : StickerAt(-1, 0)).Center());
        EXPECT_TRUE(contours[1].m_bIsCenter);
    }
}

TEST_F(Fallback, UsesTheContoursItHasAndPlacesTheRest)
{
    for (const bool even : {true, false})
    {
        Contours expected = Stickers(SquaresOf(even));
        // Slightly moved and enlarged, so that the contour itself differs from the place that
        // would be computed for it.
        expected[6] = Box(expected[6].m_bboxXMin + 3, expected[6].m_bboxYMin - 2, 79, 79);
        const Detection detection = Search(even).Run({expected[1], expected[6], expected[0]});
        EXPECT_EQ(detection.error, ERROR_SUCCESS);
        ExpectOutlines(detection.outlines, expected);
    }
}

TEST_F(Fallback, ShiftsASetThatLiesPartlyOutsideThePhoto)
{
    struct Case
    {
        int column, row;
        int shiftedColumn, shiftedRow;
        std::string line;
    };
    // In the last case the set is outside in both directions, but only the row is shifted: there
    // is one correction, and the vertical one comes first.
    for (const bool even : {true, false})
        for (const Case& c : {Case{0, -2, 0, -1, "Above canvas."},
                              {0, 2, 0, 1, "Below canvas."},
                              {-3, 0, -2, 0, "Left of canvas."},
                              {3, 0, 2, 0, "Right of canvas."},
                              {-3, -2, -3, -1, "Above canvas."}})
        {
            log = DetectorLog(true);
            ExpectOutlines(Search(even).Run({StickerAt(c.column, c.row)}).outlines,
                           Stickers(SquaresOf(even), c.shiftedColumn, c.shiftedRow));
            EXPECT_EQ(log.Text(), "Image 0: " + c.line + "\r\n");
        }
}

TEST_F(Fallback, ReportsAMissingOrADoubtfulCenter)
{
    // A contour beyond the photo's right edge counts as little as none at all.
    for (const Contours& contours : {Contours{}, {Box(1300, 200, 78, 78)}})
    {
        const Detection detection = Search().Run(contours);
        EXPECT_EQ(detection.error, ERROR_CENTERSQUARE_NOTFOUND);
        EXPECT_FALSE(detection.outlines);
    }

    const Detection doubtful = Search().Run({Box(280, 200, 90, 78)});
    EXPECT_EQ(doubtful.error, ERROR_ZONE_DETECTION_ERROR);
    // An oblong center still yields outlines, but with an error. ReadStickerColors does not use
    // outlines that come with one.
    EXPECT_TRUE(doubtful.outlines);
}

} // namespace
} // namespace vision
