/// What goes into the vision and what comes out of it.
#pragma once

#include "vision/errors.h"

#include <array>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace vision {

/// Faces are numbered in the order of the photos: U, R, D, L, B, F.
constexpr int kFaceCount = 6;

/// The squares of a face are numbered in reading order, as the camera sees them.
constexpr int kSquareCount = 9;
constexpr int kCenterSquare = 4;

/// Pixels of four bytes (blue, green, red, alpha), top row first. The length tells the width and height.
using PhotoBuffer = std::vector<uint8_t>;

/// The numeric settings by key. A missing key leaves a reader's own default.
using ParameterMap = std::map<std::string, double, std::less<>>;

/// The colour letters 'W', 'R', 'O', 'Y', 'G', 'B' of a face.
using FaceColors = std::array<char, kSquareCount>;

/// The measured colours of a face, each 0xRRGGBB.
using FaceRgbs = std::array<uint32_t, kSquareCount>;

/// A whole cube; a face that was not read is empty.
using CubeColors = std::array<std::optional<FaceColors>, kFaceCount>;
using CubeRgbs = std::array<std::optional<FaceRgbs>, kFaceCount>;

/// The outcome of reading one face.
struct ReturnValue
{
    std::optional<FaceColors> colors;
    PelkosCubeErrors error = ERROR_SUCCESS;
    std::optional<FaceRgbs> rgbcolors;
};

} // namespace vision
