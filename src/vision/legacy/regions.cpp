/*
 * Collects connected white pixels by flood fill, blackening them as it goes so that none is taken
 * twice. FindRegions scans for white pixels and hands each one it meets to TakeRegion;
 * RemoveSmallRegions uses the result to clean up the caller's picture.
 */
#include "vision/legacy/regions.h"

namespace vision {

// `start` is taken without a test of its colour; only its neighbours must be white.
Region TakeRegion(WorkingPicture& picture, _Point start, std::span<const _Point> steps)
{
    Region region;
    const auto take = [&](_Point pixel) {
        // Blackening at once, not when the pixel's turn comes, keeps a second neighbour from
        // queuing it again.
        picture.SetPixel(pixel.x, pixel.y, WorkingPicture::kBlack);
        region.push_back(pixel);
    };

    // The region is its own queue: the pixels from `next` on still have their neighbours to be visited.
    take(start);
    for (size_t next = 0; next < region.size(); ++next)
        for (const _Point step : steps)
        {
            // `take` may reallocate the region, so the loop goes by index and the neighbour is a
            // value of its own.
            const _Point neighbor{region[next].x + step.x, region[next].y + step.y};
            if (picture.Contains(neighbor.x, neighbor.y) && picture.IsWhite(neighbor.x, neighbor.y))
                take(neighbor);
        }
    return region;
}

// The fill eats the picture, so it works on a copy and the caller's stays whole.
std::vector<Region> FindRegions(WorkingPicture picture, std::span<const _Point> steps)
{
    std::vector<Region> regions;
    for (int32_t y = 0; y < picture.m_height; ++y)
        for (int32_t x = 0; x < picture.m_width; ++x)
            if (picture.IsWhite(x, y))
                regions.push_back(TakeRegion(picture, {x, y}, steps));
    return regions;
}

void RemoveSmallRegions(WorkingPicture& picture, int32_t minimumSize)
{
    // A region of exactly `minimumSize` pixels stays.
    for (const Region& region : FindRegions(picture, Neighborhoods::shift8))
        if (std::ssize(region) < minimumSize)
            for (const _Point pixel : region)
                picture.SetPixel(pixel.x, pixel.y, WorkingPicture::kBlack);
}

} // namespace vision
