/// Rectangles and ready-shaped contours, for testing the searches without a photo.
#pragma once

#include "vision/contours/canny_contour.h"
#include "vision/contours/detection.h"
#include "vision/contours/shaping.h"
#include "vision/geometry/shapes.h"

#include <gmock/gmock.h>

#include <ostream>

namespace vision {

constexpr PhotoLayout kEvenLayout{640, 480, 5, true};
constexpr PhotoLayout kOddLayout{640, 480, 5, false};

inline void PrintTo(const Vector2d& v, std::ostream* out)
{
    *out << '(' << v.X << ", " << v.Y << ')';
}

inline void PrintTo(const ContItem& item, std::ostream* out)
{
    *out << '(' << item.m_x << ", " << item.m_y << ')';
}

MATCHER(IsNear, "")
{
    return std::get<0>(arg).Distance(std::get<1>(arg)) < 1e-6;
}

/// The same corners in the same order, but for rounding.
inline auto IsAt(const Quadrilateral& expected)
{
    return testing::Pointwise(IsNear(), expected);
}

inline Quadrilateral Upright(double x, double y, double width, double height)
{
    return Rectangle2d({x, y}, {x + width, y + height}).get_Points();
}

/// An upright outline by its top left corner, which is also its rectangle's first.
inline CannyContour Box(int x, int y, int width, int height)
{
    CannyContour contour(std::vector<ContItem>{{x, y}, {x + width, y}, {x + width, y + height}, {x, y + height}});
    ComputeMinimalRectangle(contour);
    contour.m_minRect = Upright(x, y, width, height);
    return contour;
}

constexpr int kBoxSide = 78;
constexpr int kBoxPitch = 98;

/// The sticker that many columns and rows from the middle of the photo, in a grid with a real cube's proportions.
inline CannyContour StickerAt(int column, int row)
{
    return Box(281 + column * kBoxPitch, 201 + row * kBoxPitch, kBoxSide, kBoxSide);
}

/// The squares that a photo shows, in the order of its outlines.
inline std::vector<int> SquaresOf(bool even)
{
    return even ? std::vector{4, 0, 1, 2, 6, 7, 8} : std::vector{4, 0, 3, 6, 2, 5, 8};
}

/// The stickers of these squares, of a face whose centre lies in that column and row.
inline std::vector<CannyContour> Stickers(const std::vector<int>& squares, int column = 0, int row = 0)
{
    std::vector<CannyContour> contours;
    for (const int square : squares)
        contours.push_back(StickerAt(column + square % 3 - 1, row + square / 3 - 1));
    return contours;
}

inline void ExpectOutlines(const std::optional<StickerOutlines>& outlines, const std::vector<CannyContour>& stickers)
{
    ASSERT_TRUE(outlines);
    for (size_t i = 0; i < kStickersInPhoto; ++i)
        EXPECT_THAT((*outlines)[i], IsAt(stickers.at(i).m_minRect)) << "outline " << i;
}

} // namespace vision
