/// Which of the 54 photographed squares share a cubie, and which colours a real cube can show on them.
#pragma once

#include "vision/readings.h"

#include <algorithm>
#include <array>
#include <string>
#include <string_view>
#include <vector>

namespace vision {

/// The faces' letters in the order of the photos.
constexpr std::string_view kFaceLetters = "URDLBF";

/// Across the whole cube a square has the number 9 * face + index.
constexpr int kCubeSquareCount = kFaceCount * kSquareCount;

/// The number of a square named by its face and index, such as "F1".
consteval int Square(std::string_view name)
{
    return static_cast<int>(kFaceLetters.find(name[0])) * kSquareCount + (name[1] - '0');
}

/// The squares of each corner cubie, in the cyclic order of `kCornerColors`.
constexpr std::array<std::array<int, 3>, 8> kCornerSquares = {{
    {Square("U0"), Square("B0"), Square("R6")},
    {Square("U2"), Square("R8"), Square("F2")},
    {Square("U8"), Square("F0"), Square("L2")},
    {Square("U6"), Square("L0"), Square("B2")},
    {Square("R0"), Square("B6"), Square("D6")},
    {Square("D0"), Square("B8"), Square("L6")},
    {Square("D2"), Square("L8"), Square("F6")},
    {Square("R2"), Square("D8"), Square("F8")},
}};

constexpr std::array<std::array<int, 2>, 12> kEdgeSquares = {{
    {Square("U1"), Square("R7")},
    {Square("U3"), Square("B1")},
    {Square("U5"), Square("F1")},
    {Square("U7"), Square("L1")},
    {Square("R1"), Square("D7")},
    {Square("R3"), Square("B3")},
    {Square("R5"), Square("F5")},
    {Square("D1"), Square("L7")},
    {Square("D3"), Square("B7")},
    {Square("D5"), Square("F7")},
    {Square("L3"), Square("B5")},
    {Square("L5"), Square("F3")},
}};

constexpr std::array<std::string_view, 8> kCornerColors = {"YBO", "OBW", "GWR", "WGO", "OGY", "YGR", "WBR", "RBY"};

constexpr std::array<std::string_view, 12> kEdgeColors = {"WB", "WO", "WG", "WR", "BR", "BO",
                                                          "BY", "YR", "YO", "YG", "OG", "RG"};

/// The centre colours of the six faces, for each of the 24 ways to hold the cube.
constexpr std::array<std::string_view, 24> kCenterOrders = {"GRBOWY", "OGRBWY", "BOGRWY", "RBOGWY", "RGOBYW", "GOBRYW",
                                                            "OBRGYW", "BRGOYW", "BYGWOR", "GWBYOR", "WBYGOR", "YGWBOR",
                                                            "YRWOGB", "WOYRGB", "OYRWGB", "RWOYGB", "BWGYRO", "YBWGRO",
                                                            "WGYBRO", "GYBWRO", "RYOWBG", "WRYOBG", "OWRYBG", "YOWRBG"};

/// The rotations in which a cubie's colours can sit on its squares: "abc", "bca", "cab", or "ab", "ba".
std::vector<std::string> GetColorTrio(std::string_view colors);

/// Whether no face of a `CubeColors` or `CubeRgbs` is missing.
template <typename Face>
bool HasAllFaces(const std::array<std::optional<Face>, kFaceCount>& cube)
{
    return std::ranges::find(cube, std::optional<Face>()) == cube.end();
}

/// The letter or measured colour of a square by its number. Throws if its face is missing.
template <typename Cube>
auto& SquareOf(Cube& cube, int square)
{
    return cube.at(square / kSquareCount).value().at(square % kSquareCount);
}

} // namespace vision
