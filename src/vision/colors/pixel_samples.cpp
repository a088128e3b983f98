/*
 * Reduces the pixels of a sticker to one colour. `HandleHighlights` is meant to run first, since
 * it removes the glare that would otherwise pull up the medians of `MedianColor`. Each channel has
 * its own median, so the result need not be the colour of any pixel.
 */
#include "vision/colors/pixel_samples.h"

#include <algorithm>
#include <array>

namespace vision {
namespace {

PixelSamples WithoutGlare(const PixelSamples& samples)
{
    constexpr uint8_t kBrightestWithoutGlare = 250;
    PixelSamples kept;
    for (size_t i = 0; i < samples.Rs.size(); ++i)
    {
        // Glare needs all three channels above the limit: 251, 251, 251 goes, while a bright
        // yellow such as 255, 255, 40 stays.
        if (std::min({samples.Rs[i], samples.Gs.at(i), samples.Bs.at(i)}) > kBrightestWithoutGlare)
            continue;
        kept.Rs.push_back(samples.Rs[i]);
        kept.Gs.push_back(samples.Gs[i]);
        kept.Bs.push_back(samples.Bs[i]);
    }
    return kept;
}

// Counting finds the middle entry of the sorted list without the cost of sorting it.
uint8_t Median(const std::vector<uint8_t>& values)
{
    std::array<size_t, UINT8_MAX + 1> counts{};
    for (const uint8_t value : values)
        ++counts[value];

    uint8_t median = 0;
    // Walks up the values until more than half the entries are passed: for 10, 20, 30, 40 it goes
    // beyond two and stops at 30.
    for (size_t passed = counts[0]; passed <= values.size() / 2 && median < UINT8_MAX;)
        passed += counts[++median];
    return median;
}

} // namespace

bool HandleHighlights(PixelSamples& samples, double hightlightThreshold)
{
    if (hightlightThreshold == 0 || samples.Rs.empty())
        return false;

    PixelSamples kept = WithoutGlare(samples);
    const size_t glareCount = samples.Rs.size() - kept.Rs.size();
    // Only a larger share fails: 5 of 20 pixels pass a threshold of 0.25. On failure `samples`
    // keeps its glare. With a threshold of 1 it can end up empty, and `MedianColor` then gives
    // nothing.
    if (static_cast<double>(glareCount) / static_cast<double>(samples.Rs.size()) > hightlightThreshold)
        return true;
    samples = std::move(kept);
    return false;
}

std::optional<RGB> MedianColor(const PixelSamples& samples)
{
    if (samples.Rs.empty())
        return std::nullopt;
    return RGB{Median(samples.Rs), Median(samples.Gs), Median(samples.Bs)};
}

} // namespace vision
