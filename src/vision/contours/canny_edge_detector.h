/// Turns a colour picture into a map of its edges.
#pragma once

#include "vision/contours/gradient_field.h"

#include <cstdint>
#include <span>
#include <vector>

namespace vision {

/// Set the channel, call `setPixels` and `process`, read `bytedata`. Using one detector again saves its buffers.
class CannyEdgeDetector
{
public:
    static constexpr float GAUSSIAN_CUT_OFF = 0.005f;
    static constexpr float MAGNITUDE_SCALE = 100;
    static constexpr float MAGNITUDE_LIMIT = 1000;
    static constexpr int MAGNITUDE_MAX = static_cast<int>(MAGNITUDE_SCALE * MAGNITUDE_LIMIT);

    /// Takes red, green, blue pixels, top row first. Missing ones are black; too many are a `std::invalid_argument`.
    void setPixels(int widthA, int heightA, std::span<const uint8_t> pixelsA);

    void process();

    // A value out of range is a `std::invalid_argument`.
    void setLowThreshold(float threshold);      ///< The slope along which an edge is followed; 0 or more.
    void setHighThreshold(float threshold);     ///< The slope at which an edge starts; 0 or more.
    void setGaussianKernelRadius(float radius); ///< Sigma; 0.1 or more.
    void setGaussianKernelWidth(int taps);      ///< Taps to each side, the centre included; 2 or more.
    void setContrastNormalized(bool normalized) { contrastNormalized = normalized; }

    float getLowThreshold() const { return lowThreshold; }
    float getHighThreshold() const { return highThreshold; }
    float getGaussianKernelRadius() const { return gaussianKernelRadius; }
    int getGaussianKernelWidth() const { return gaussianKernelWidth; }
    bool isContrastNormalized() const { return contrastNormalized; }

    /// The grey level of a colour whose parts run from 0 to 255.
    static int luminance(float r, float g, float b);

    static float hypot(float x, float y);
    static float gaussian(float x, float sigma);

    /// What `setPixels` looks at: 0 grey, 1 red, 2 green, 3 blue, anything else the inverted picture.
    int m_channel = 0;

    /// The result, row by row: 255 on edges, 0 elsewhere.
    std::vector<uint8_t> bytedata;

private:
    float gaussianKernelRadius = 2;
    float lowThreshold = 0.5f;
    float highThreshold = 2;
    int gaussianKernelWidth = 5;
    bool contrastNormalized = false;

    int m_width = 0;
    int m_height = 0;
    std::vector<uint8_t> m_grey;
    GradientField m_gradients;
};

} // namespace vision
