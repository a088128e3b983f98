/// How the 54 photographed squares are numbered, and the ways in which a real cube and its cubies can lie.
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
