/*
 * Computes Canny edges in the most direct way, as a reference for the detector proper. The picture
 * is turned to grey, blurred and differentiated, thinned to the ridges of the gradient and then
 * traced from strong pixels along weaker ones. Results are compared bit for bit, so the float
 * types and the order of the sums are part of the behavior: another order can round differently.
 */
#include "vision/contours/plain_edges.h"

#include <algorithm>
#include <cmath>

namespace vision {
namespace {

// All the work is done in the constructor. Each stage reads what the one before has stored in the
// members, so their order is fixed.
class PlainDetector
{
public:
    PlainDetector(const RgbPhoto& photo, const EdgeSettings& settings)
        : m_width(photo.m_width), m_height(photo.m_height), m_grey(m_width * m_height), m_xGradient(m_grey.size()),
          m_yGradient(m_grey.size()), m_magnitude(m_grey.size()), m_edges(m_grey.size())
    {
        for (size_t i = 0; i < m_grey.size(); ++i)
            m_grey[i] = Grey(&photo.m_rgbpixels[3 * i], settings.channel);
        MakeKernel(settings.sigma, settings.kernelWidth);
        ComputeGradients();
        ForEachPixel(m_taps, m_taps, [&](int i) { m_magnitude[i] = SuppressedMagnitude(i); });
        ForEachPixel(0, 0, [&](int i) {
            // Magnitudes are stored a hundredfold, so a threshold of 1.5 is compared as 150.
            // Pixels that an earlier trace has marked are not started from again.
            if (m_edges[i] == 0 && m_magnitude[i] >= std::lrint(settings.high * 100))
                Follow(i, std::lrint(settings.low * 100));
        });
    }

    const std::vector<uint8_t>& Edges() const { return m_edges; }

private:
    static int Grey(const uint8_t* pixel, int channel)
    {
        const auto part = [&](int index) -> float {
            // Channel 0 mixes all three colors, 1 to 3 use one of them alone and higher numbers
            // invert. The weights add up to 1, so a single channel keeps its level: pure green
            // gives 150 in channel 0 but 255 in channel 2.
            return channel == 0 ? pixel[index] : channel <= 3 ? pixel[channel - 1] : 255 - pixel[index];
        };
        return static_cast<int>(std::lrint(part(1) * 0.587f + part(0) * 0.299f + part(2) * 0.114f));
    }

    void MakeKernel(float sigma, int kernelWidth)
    {
        const auto gaussian = [=](float x) -> float { return std::exp(double{-(x * x) / (2 * sigma * sigma)}); };
        // Stores half of a symmetric kernel, center first. It ends at kernelWidth or, after two
        // taps, where the curve falls to 0.005. With sigma 0.6 the curve is 0.25 at 1 and 0.004 at
        // 2, which leaves two taps.
        for (float k = 0; m_taps < kernelWidth && (m_taps < 2 || gaussian(k) > 0.005f); ++k, ++m_taps)
        {
            m_kernel.push_back((gaussian(k - 0.5f) + gaussian(k) + gaussian(k + 0.5f)) / 3 /
                               (6.2831855f * sigma * sigma));
            m_diffKernel.push_back(gaussian(k + 0.5f) - gaussian(k - 0.5f));
        }
    }

    // Visits nothing if the borders meet. The visitor gets the index into the row-by-row arrays.
    void ForEachPixel(int xBorder, int yBorder, auto visit) const
    {
        for (int y = yBorder; y < m_height - yBorder; ++y)
            for (int x = xBorder; x < m_width - xBorder; ++x)
                visit(y * m_width + x);
    }

    void ComputeGradients()
    {
        std::vector<float> xConv(m_grey.size());
        std::vector<float> yConv(m_grey.size());
        // The border keeps the farthest tap inside the picture. Pixels in the border stay zero.
        ForEachPixel(m_taps - 1, m_taps - 1, [&](int i) {
            xConv[i] = yConv[i] = m_grey[i] * m_kernel[0];
            for (int t = 1; t < m_taps; ++t)
            {
                xConv[i] += (m_grey[i - t] + m_grey[i + t]) * m_kernel[t];
                yConv[i] += (m_grey[i + t * m_width] + m_grey[i - t * m_width]) * m_kernel[t];
            }
        });
        // The slope across uses the values blurred downwards, and the other way round below, so
        // both blurs must be complete first. The taps after the first are negative, so a rise to
        // the right gives a positive gradient. Tap 0 is zero and is skipped.
        ForEachPixel(m_taps - 1, m_taps - 1, [&](int i) {
            for (int t = 1; t < m_taps; ++t)
                m_xGradient[i] += m_diffKernel[t] * (yConv[i - t] - yConv[i + t]);
        });
        ForEachPixel(m_taps, m_taps - 1, [&](int i) {
            for (int t = 1; t < m_taps; ++t)
                m_yGradient[i] += m_diffKernel[t] * (xConv[i - t * m_width] - xConv[i + t * m_width]);
        });
    }

    int SuppressedMagnitude(int i) const
    {
        // Gradient length at a neighbor, which the border of m_taps keeps within the picture.
        const auto at = [&](int dx, int dy) {
            const int j = i + dy * m_width + dx;
            return std::sqrt(m_xGradient[j] * m_xGradient[j] + m_yGradient[j] * m_yGradient[j]);
        };
        const float m = at(0, 0);
        const float xg = m_xGradient[i];
        const float yg = m_yGradient[i];
        const auto keep = [&](float own, float ahead, float behind) {
            // Both sides are multiplied by the larger gradient part, which saves a division when
            // interpolating between two neighbors. With xg = 3 and yg = 1, 3m is compared with
            // at(1, 1) + 2 at(1, 0). Using >= on one side and > on the other keeps exactly one of
            // two equal pixels; for a horizontal gradient that is the left one.
            const bool peak = std::abs(own) >= std::abs(ahead) && std::abs(own) > std::abs(behind);
            return !peak ? 0 : m >= 1000 ? 100'000 : static_cast<int>(100 * m);
        };
        if (xg * yg <= 0 && std::abs(xg) >= std::abs(yg))
            return keep(xg * m, yg * at(1, -1) - (xg + yg) * at(1, 0), yg * at(-1, 1) - (xg + yg) * at(-1, 0));
        if (xg * yg <= 0)
            return keep(yg * m, xg * at(1, -1) - (yg + xg) * at(0, -1), xg * at(-1, 1) - (yg + xg) * at(0, 1));
        if (std::abs(xg) >= std::abs(yg))
            return keep(xg * m, yg * at(1, 1) + (xg - yg) * at(1, 0), yg * at(-1, -1) + (xg - yg) * at(-1, 0));
        return keep(yg * m, xg * at(1, 1) + (yg - xg) * at(0, 1), xg * at(-1, -1) + (yg - xg) * at(0, -1));
    }

    // Walks a single path without going back: at a fork it takes the first neighbor in the list.
    // Other branches become edges only if a later start reaches them.
    void Follow(int i, long threshold)
    {
        const auto neighbors = {-m_width - 1, -1, m_width - 1, -m_width, m_width, -m_width + 1, 1, m_width + 1};
        while (true)
        {
            // Marking comes before the search, so the walk cannot return to a pixel and must end.
            m_edges[i] = 255;
            const auto step = std::ranges::find_if(neighbors, [&](int offset) {
                return m_edges[i + offset] == 0 && m_magnitude[i + offset] >= threshold;
            });
            if (step == neighbors.end())
                return;
            i += *step;
        }
    }

    int m_width;
    int m_height;
    int m_taps = 0;
    std::vector<float> m_kernel;
    std::vector<float> m_diffKernel;
    // Must stay declared before the vectors below, whose sizes are taken from it during
    // construction.
    std::vector<int> m_grey;
    std::vector<float> m_xGradient;
    std::vector<float> m_yGradient;
    std::vector<int> m_magnitude;
    std::vector<uint8_t> m_edges;
};

} // namespace

std::vector<uint8_t> PlainEdges(const RgbPhoto& photo, const EdgeSettings& settings)
{
    // The edges are copied into the result before the temporary detector is destroyed.
    return PlainDetector(photo, settings).Edges();
}

} // namespace vision
