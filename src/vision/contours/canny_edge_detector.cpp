/*
 * Finds edges in one channel of an RGB picture by the Canny method. `setPixels` reduces the
 * picture to grey levels, and `process` smooths and differentiates them with a sampled Gaussian,
 * then marks thin ridges of the gradient in `bytedata`. A ridge starts at a pixel that reaches the
 * high threshold and is followed through neighbours that reach the low one. The channel has to be
 * chosen before `setPixels`; thresholds and kernel settings are read only by `process`, so they
 * may change between runs on the same picture.
 */
#include "vision/contours/canny_edge_detector.h"

#include "vision/contours/edge_map.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <stdexcept>
#include <string>

namespace vision {
namespace {

using Detector = CannyEdgeDetector;

constexpr size_t kRgbBytes = 3;
constexpr size_t kWhite = 255;

template <typename Number>
Number AtLeast(Number least, Number value, const char* what)
{
    // Asked this way round, the test also refuses a NaN, which compares false with everything.
    if (value >= least)
        return value;
    throw std::invalid_argument(std::string("The edge detector's ") + what + " is too small.");
}

void ToGrey(std::span<const uint8_t> rgb, int channel, std::span<uint8_t> grey)
{
    const auto convert = [&](auto levelOf) {
        for (size_t i = 0; i < grey.size(); ++i)
            grey[i] = static_cast<uint8_t>(levelOf(&rgb[kRgbBytes * i]));
    };
    // 0 is the luminance, 1 to 3 are red, green and blue, and any other number gives the luminance
    // of the inverted colours. The choice is made once, outside the loop over the pixels.
    if (channel == 0)
        convert([](const uint8_t* p) { return Detector::luminance(p[0], p[1], p[2]); });
    else if (channel >= 1 && channel <= 3)
        convert([=](const uint8_t* p) { return p[channel - 1]; });
    else
        convert([](const uint8_t* p) { return Detector::luminance(kWhite - p[0], kWhite - p[1], kWhite - p[2]); });
}

std::vector<uint8_t> NormalizeContrast(std::vector<uint8_t> grey)
{
    std::array<size_t, kWhite + 1> histogram{};
    for (const uint8_t level : grey)
        ++histogram[level];

    std::array<uint8_t, kWhite + 1> remap{};
    size_t sum = 0;
    size_t filled = 0;
    for (size_t level = 0; level <= kWhite; ++level)
    {
        sum += histogram[level];
        // The division needs at least one pixel. `sum` ends at the number of pixels, so `filled`
        // stops at 255, the last index of `remap`.
        while (filled < sum * kWhite / grey.size())
            remap[++filled] = static_cast<uint8_t>(level);
    }

    for (uint8_t& level : grey)
        level = remap[level];
    return grey;
}

// Only the half from the centre outwards is sampled. Each smoothing weight averages three samples
// half a pixel apart, and each derivative weight is the change across one pixel, which is 0 at the
// centre by symmetry. Both lists have the same length, and `process` takes it as the width of the
// border.
GaussianKernel MakeKernel(float sigma, int maxTaps)
{
    constexpr float kTwoPi = 6.2831855f;
    GaussianKernel taps;
    for (int tap = 0; tap < maxTaps; ++tap)
    {
        const auto x = static_cast<float>(tap);
        const float middle = Detector::gaussian(x, sigma);
        // The first two taps are kept however small they are; later ones end the kernel once they
        // fall to the cut-off.
        if (middle <= Detector::GAUSSIAN_CUT_OFF && tap >= 2)
            break;
        const float inner = Detector::gaussian(x - 0.5f, sigma);
        const float outer = Detector::gaussian(x + 0.5f, sigma);
        taps.kernel.push_back((inner + middle + outer) / 3 / (kTwoPi * sigma * sigma));
        taps.diffKernel.push_back(outer - inner);
    }
    return taps;
}

/// A threshold in the whole units that magnitudes are compared in. A magnitude of 0 is never an edge.
int ScaledThreshold(float threshold)
{
    const float scaled = std::nearbyint(threshold * Detector::MAGNITUDE_SCALE);
    // A threshold of 0 still becomes 1, which shuts out pixels without any gradient. The upper
    // bound is applied before the cast, since a float too large for an int has no defined result.
    return static_cast<int>(std::clamp<float>(scaled, 1, Detector::MAGNITUDE_MAX + 1));
}

/// Marks the ridges of the gradient that reach the high threshold, and their continuations down to the low one.
/// Whether a pixel lies on a ridge is the costly question, and it is only asked of the few that this comes across.
class Hysteresis
{
public:
    Hysteresis(const GradientField& gradients, std::span<uint8_t> edges, int width, int height, int border)
        : m_gradients(gradients), m_edges(edges), m_width(width), m_height(height), m_border(border)
    {}

    void Run(int low, int high)
    {
        // One unit short, so that no rounding can hide a pixel from the exact test.
        const float slopeOfNote = static_cast<float>(high - 1) / Detector::MAGNITUDE_SCALE;
        // Comparing squares saves a root for every pixel. It is valid because `high` is at least
        // 1, so the slope is not negative.
        const float squareOfNote = slopeOfNote * slopeOfNote;
        // The frame as wide as the kernel is left out, and its pixels stay 0 in the edge map.
        for (int y = m_border; y < m_height - m_border; ++y)
            for (int x = m_border; x < m_width - m_border; ++x)
                if (m_gradients.SquaredMagnitude(IndexOf(x, y)) >= squareOfNote && Take(x, y, high))
                    Follow(x, y, low);
    }

private:
    size_t IndexOf(int x, int y) const { return static_cast<size_t>(y) * m_width + x; }

    /// Marks the pixel if it is new and on a ridge of at least that magnitude.
    bool Take(int x, int y, int threshold)
    {
        const size_t i = IndexOf(x, y);
        // Refusing marked pixels is what ends `Follow`: each step marks a new pixel, and there are
        // only so many.
        if (m_edges[i] != 0)
            return false;
        // Capped before it is scaled and cast, to bound the integer.
        const float magnitude = std::min(m_gradients.RidgeMagnitude(i), Detector::MAGNITUDE_LIMIT);
        if (static_cast<int>(Detector::MAGNITUDE_SCALE * magnitude) < threshold)
            return false;
        m_edges[i] = kEdgePixel;
        return true;
    }

    /// Follows a single chain: a side branch needs a strong pixel of its own.
    void Follow(int x, int y, int threshold)
    {
        // Each step moves `x` and `y` to the pixel just marked. As a loop, a long chain needs no
        // more stack than a short one.
        while (StepToNeighbor(x, y, threshold))
        {}
    }

    bool StepToNeighbor(int& x, int& y, int threshold)
    {
        // Goes column by column from the left, top to bottom in each, and takes the first pixel
        // that qualifies. The centre is among the nine, but it is already marked and so refused.
        for (int nextX = std::max(x - 1, m_border); nextX < std::min(x + 2, m_width - m_border); ++nextX)
            for (int nextY = std::max(y - 1, m_border); nextY < std::min(y + 2, m_height - m_border); ++nextY)
                if (Take(nextX, nextY, threshold))
                {
                    x = nextX;
                    y = nextY;
                    return true;
                }
        return false;
    }

    const GradientField& m_gradients;
    // A view of the caller's map, which must be all 0 before `Run`, since any other value counts
    // as already marked.
    std::span<uint8_t> m_edges;
    int m_width;
    int m_height;
    int m_border;
};

} // namespace

void CannyEdgeDetector::setPixels(int widthA, int heightA, std::span<const uint8_t> pixelsA)
{
    // Widened before multiplying, so that a large picture does not overflow an int.
    const size_t picsize = static_cast<size_t>(AtLeast(0, widthA, "width")) * AtLeast(0, heightA, "height");
    if (pixelsA.size() > picsize * kRgbBytes)
        throw std::invalid_argument("The picture has more pixels than its width and height allow.");

    // Declared out here because `pixelsA` may come to point into it and is read until the end.
    // Missing bytes become 0, so a short picture is completed with black.
    std::vector<uint8_t> padded;
    if (pixelsA.size() < picsize * kRgbBytes)
    {
        padded.assign(pixelsA.begin(), pixelsA.end());
        padded.resize(picsize * kRgbBytes);
        pixelsA = padded;
    }

    m_width = widthA;
    m_height = heightA;
    m_grey.resize(picsize);
    ToGrey(pixelsA, m_channel, m_grey);
}

void CannyEdgeDetector::process()
{
    // Checked first because `NormalizeContrast` divides by the number of pixels.
    if (contrastNormalized && m_grey.empty())
        throw std::domain_error("An empty picture has no contrast to normalise.");

    // Restores the size as well as the zeros, as a caller may have moved the last map away.
    bytedata.assign(m_grey.size(), 0);
    const GaussianKernel kernel = MakeKernel(gaussianKernelRadius, gaussianKernelWidth);
    const auto border = static_cast<int>(kernel.kernel.size());
    // The border is taken from both sides, so with 10 taps a side of 20 pixels leaves nothing to
    // search. The result is then a blank map of full size.
    if (std::min(m_width, m_height) <= 2 * border)
        return;

    if (contrastNormalized)
        m_gradients.Compute(NormalizeContrast(m_grey), m_width, m_height, kernel);
    else
        m_gradients.Compute(m_grey, m_width, m_height, kernel);
    Hysteresis(m_gradients, bytedata, m_width, m_height, border)
        .Run(ScaledThreshold(lowThreshold), ScaledThreshold(highThreshold));
}

void CannyEdgeDetector::setLowThreshold(float threshold)
{
    // A refused value throws before the assignment and leaves the old one in force. The two
    // thresholds are not compared with each other.
    lowThreshold = AtLeast(0.0f, threshold, "low threshold");
}

void CannyEdgeDetector::setHighThreshold(float threshold)
{
    highThreshold = AtLeast(0.0f, threshold, "high threshold");
}

void CannyEdgeDetector::setGaussianKernelRadius(float radius)
{
    // The lower limit keeps sigma away from 0, by which both `gaussian` and `MakeKernel` would
    // divide.
    gaussianKernelRadius = AtLeast(0.1f, radius, "kernel radius");
}

void CannyEdgeDetector::setGaussianKernelWidth(int taps)
{
    // This is an upper limit on the taps; `MakeKernel` stops sooner if the curve has died away.
    gaussianKernelWidth = AtLeast(2, taps, "kernel width");
}

int CannyEdgeDetector::luminance(float r, float g, float b)
{
    // From 2^23 on a float has no fraction, so adding that rounds, halves to even, without a call for every pixel.
    constexpr float kNoFraction = 0x1p23f;
    const float level = g * 0.587f + r * 0.299f + b * 0.114f;
    // Pure red gives 76.245 and so 76. The brackets matter: a build that lets the compiler regroup
    // float arithmetic could cancel the two constants and truncate instead.
    return static_cast<int>((level + kNoFraction) - kNoFraction);
}

float CannyEdgeDetector::hypot(float x, float y)
{
    return std::sqrt(x * x + y * y);
}

float CannyEdgeDetector::gaussian(float x, float sigma)
{
    // The curve is not normalised: it is 1 at 0, and `MakeKernel` divides by the area. For a sigma
    // of 2 and an `x` of 2 the exponent is -0.5 and the result about 0.61.
    const float exponent = -(x * x) / (2 * sigma * sigma);
    return static_cast<float>(std::exp(static_cast<double>(exponent)));
}

} // namespace vision
