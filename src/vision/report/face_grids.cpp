/*
 * Places nine squares in three columns, as swatches of measured colours or as a grid of letter
 * colours. Both kinds get their positions from CellOf, so a square number means the same spot in
 * each.
 */
#include "vision/report/face_grids.h"

namespace vision {
namespace {

constexpr int kColumns = 3;

PageRect CellOf(int square, const PageRect& first, int pitch)
{
    // Page coordinates grow upwards, so lower rows subtract. With the first cell at (40, 840) and
    // a pitch of 120, square 5 is in column 2 of row 1 and lands at (280, 720).
    return {first.x + square % kColumns * pitch, first.y - square / kColumns * pitch, first.width, first.height};
}

Ink InkOfLetter(char letter, Ink otherwise)
{
    constexpr std::string_view kLetters = "ROYGBW";
    constexpr std::array<Ink, kLetters.size()> kInks = {
        {{1, 0, 0}, {1, 0.5f, 0}, {1, 1, 0}, {0, 0.5f, 0}, {0, 0, 1}, {0.95f, 0.95f, 0.95f}}};
    const size_t index = kLetters.find(letter);
    // For an unknown letter, find returns npos, which is larger than any index and so selects the
    // fallback.
    return index < kInks.size() ? kInks[index] : otherwise;
}

} // namespace

PageRect SwatchOf(int square, int left)
{
    constexpr int kPitch = 120;
    return CellOf(square, {left, 840, 100, 100}, kPitch);
}

void DrawSwatches(ReportPage& page, const FaceRgbs& colors, int left, std::string_view caption)
{
    for (int square = 0; square < kSquareCount; ++square)
    {
        page.Fill(SwatchOf(square, left), InkOf(Unpack(colors[square])));
        page.Frame(SwatchOf(square, left));
    }
    page.Write(caption, {left, 580}, {.size = 25});
}

void DrawLetterGrid(ReportPage& page, const FaceColors& letters, int left)
{
    constexpr int kPitch = 60;
    const PageRect body{left, 30, 180, 180};
    const PageRect firstSticker{left + 5, 155, 50, 50};

    // Carried from square to square: an unknown letter repeats the ink of the square before it, or
    // black at square 0.
    Ink ink = kBlackInk;
    page.Fill(body, ink);
    for (int square = 0; square < kSquareCount; ++square)
    {
        ink = InkOfLetter(letters[square], ink);
        page.Fill(CellOf(square, firstSticker, kPitch), ink);
    }
}

} // namespace vision
