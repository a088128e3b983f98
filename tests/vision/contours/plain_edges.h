/// Edge detection the slow and obvious way: every pixel goes through every stage. The real one must give the same.
#pragma once

#include "vision/rgb_photo.h"

#include <cstdint>
#include <vector>

namespace vision {

struct EdgeSettings
{
    int channel = 0;
    float low = 0.5f;
    float high = 1.5f;
    float sigma = 2;
    int kernelWidth = 5;
};

std::vector<uint8_t> PlainEdges(const RgbPhoto& photo, const EdgeSettings& settings);

} // namespace vision
