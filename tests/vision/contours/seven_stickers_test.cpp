/*
 * Checks the two steps that lead from traced contours to a face: FilterContoursNew, which drops
 * unlikely outlines from a list in place, and ChooseBestSevenContours, which picks a photo's seven
 * stickers out of a list. The outlines are synthetic, made by Box and StickerAt, so that a case
 * can lie just to either side of a limit. SquaresOf gives the expected order, centre first, and
 * ExpectOutlines compares corner by corner in that order.
 */
#include "vision/contours/candidates.h"
#include "vision/contours/seven_stickers.h"
#include "vision/contours/sticker_shapes.h"

#include <algorithm>
#include <cmath>
#include <random>

namespace vision {
namespace {

using Contours = std::vector<CannyContour>;

// Keeps the order, first before second, which the test of equally good sets relies on.
Contours Joined(Contours first, const Contours& second)
{
    first.insert(first.end(), second.begin(), second.end());
    return first;
}

TEST(CandidateFilter, IsMoreLenientAtTheBorder)
{
    struct Case
    {
        int width, height;
        bool keptInside, keptAtBorder;
    };
    // With a border of 5, a box at x = 6 counts as inside and one at x = 5 as touching. Inside, 78
    // x 78 is too small and 79 x 79 is enough; 150 x 60 is too slim at a ratio of 0.4, while 150 x
    // 76 passes at 0.51. At the border a sticker may be cut off, so 25 x 25 and the ratio of 0.4
    // pass there, but 200 x 49 does not. The widths 239 and 241 enclose an upper limit that holds
    // in both places.
    for (const Case& c : {Case{24, 25, false, false},
                          {25, 25, false, true},
                          {78, 78, false, true},
                          {79, 78, true, true},
                          {150, 76, true, true},
                          {150, 60, false, true},
                          {200, 49, false, false},
                          {239, 200, true, true},
                          {241, 200, false, false},
                          {100, 0, false, false}})
        for (const auto& [x, kept] : {std::pair{6, c.keptInside}, {5, c.keptAtBorder}})
        {
            Contours contours{Box(x, 100, c.width, c.height)};
            FilterContoursNew(contours, kEvenLayout, {});
            EXPECT_EQ(!contours.empty(), kept) << c.width << " x " << c.height << " at " << x;
        }
}

TEST(CandidateFilter, StartsEachRectangleAtItsTopLeft)
{
    for (int turns = 0; turns < 4; ++turns)
    {
        Contours contours{Box(100, 100, 90, 90)};
        // Lists the same rectangle from each of its corners in turn; the filter has to undo this.
        std::rotate(contours[0].m_minRect.begin(), contours[0].m_minRect.begin() + turns, contours[0].m_minRect.end());
        FilterContoursNew(contours, kEvenLayout, {});
        EXPECT_EQ(contours.at(0).m_minRect, Upright(100, 100, 90, 90));
    }
}

TEST(SevenStickers, AreChosenFromAmongNearMissesInAnyOrder)
{
    for (const bool even : {true, false})
    {
        Contours contours = Stickers({0, 1, 2, 3, 4, 5, 6, 7, 8});
        for (const CannyContour& sticker : Stickers(SquaresOf(even)))
        {
            const int x = sticker.m_bboxXMin;
            const int y = sticker.m_bboxYMin;
            // Between 1 and 4 pixels: the list starts at 9 outlines and grows by 3 a round, so the
            // misses run 2, 1, 4, 3, 2, 1, 4.
            const int miss = 1 + static_cast<int>(contours.size()) % 4;
            contours.push_back(Box(x + miss, y + miss, kBoxSide, kBoxSide));
            contours.push_back(Box(x - miss, y - miss, kBoxSide, kBoxSide));
            contours.push_back(Box(x, y, kBoxSide + miss, kBoxSide + miss));
        }
        std::mt19937 random(1);
        for (int round = 0; round < 10; ++round)
        {
            std::ranges::shuffle(contours, random);
            const auto outlines = ChooseBestSevenContours(contours, even);
            ExpectOutlines(outlines, Stickers(SquaresOf(even)));
        }
    }
}

TEST(SevenStickers, TheFirstOfEquallyGoodSetsWins)
{
    const Contours here = Stickers(SquaresOf(true));
    // The same seven shifted by three columns and rows, so the sets do not overlap and only their
    // place in the list can decide.
    const Contours there = Stickers(SquaresOf(true), 3, 3);
    ExpectOutlines(ChooseBestSevenContours(Joined(here, there), true), here);
    ExpectOutlines(ChooseBestSevenContours(Joined(there, here), true), there);
}

TEST(SevenStickers, NeedTheirOwnPatternWholeAndWithoutOverlap)
{
    EXPECT_FALSE(ChooseBestSevenContours(Stickers(SquaresOf(true)), false));
    EXPECT_FALSE(ChooseBestSevenContours(Stickers(SquaresOf(false)), true));

    // The even pattern without its bottom right sticker, square 8, which belongs at StickerAt(1,
    // 1).
    const Contours six = Stickers({0, 1, 2, 4, 6, 7});
    const CannyContour last = StickerAt(1, 1);
    EXPECT_FALSE(ChooseBestSevenContours(six, true));
    // Neighbouring stickers are 98 - 78 = 20 pixels apart. Moved 19 to the left, the last one
    // still clears square 7 by a pixel; moved 21, it overlaps it by one.
    EXPECT_TRUE(ChooseBestSevenContours(Joined(six, {Box(last.m_bboxXMin - 19, last.m_bboxYMin, 78, 78)}), true));
    EXPECT_FALSE(ChooseBestSevenContours(Joined(six, {Box(last.m_bboxXMin - 21, last.m_bboxYMin, 78, 78)}), true));
}

TEST(SevenStickers, AreOfOneSizeWithinAHalf)
{
    // The top left sticker grows away from the others, by both sides, by its longer side or by its shorter one.
    struct Case
    {
        double widthScale, heightScale;
        bool chain;
    };
    for (const Case& c : {Case{1.0, 1.0, true},
                          {1.3, 1.3, true},
                          {1.45, 1.45, true},
                          {1.6, 1.6, false},
                          {2.3, 2.3, false},
                          {1.6, 1.0, false},
                          {1.0, 0.6, false}})
    {
        Contours contours = Stickers(SquaresOf(true));
        const CannyContour corner = StickerAt(-1, -1);
        const auto width = static_cast<int>(std::lround(kBoxSide * c.widthScale));
        const auto height = static_cast<int>(std::lround(kBoxSide * c.heightScale));
        // Index 1 is square 0, the top left one. Its bottom right corner stays put, so a larger
        // box cannot run into its neighbours and size alone decides.
        contours.at(1) = Box(corner.m_bboxXMax - width, corner.m_bboxYMax - height, width, height);
        EXPECT_EQ(ChooseBestSevenContours(contours, true).has_value(), c.chain)
            << c.widthScale << " x " << c.heightScale;
    }
}

TEST(SevenStickers, TheBestOfMillionsOfSetsIsFound)
{
    // Twelve outlines for each sticker, all but one too small. For the first sticker that one comes last: a search
    // without cuts would give up long before it got there.
    Contours contours;
    for (const int square : SquaresOf(true))
    {
        const CannyContour sticker = Stickers({square}).front();
        for (int i = 0; i < 12; ++i)
        {
            // Square 0 goes from 67 pixels up to the full 78, the others from 78 down to 67. That
            // makes 12^7, about 36 million, sets, of which one has all seven at full size.
            const int lack = square == 0 ? 11 - i : i;
            const int inset = square == 0 ? 0 : lack;
            contours.push_back(
                Box(sticker.m_bboxXMin + inset, sticker.m_bboxYMin + inset, kBoxSide - lack, kBoxSide - lack));
        }
    }
    ExpectOutlines(ChooseBestSevenContours(contours, true), Stickers(SquaresOf(true)));
}

} // namespace
} // namespace vision
