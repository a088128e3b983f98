// Measures the vision's use of the raster engine: the time for each sampled pixel, and the allocations for each fill.
#include "raster/output_device.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <numbers>
#include <random>

namespace {

using namespace raster;

constexpr int kWidth = 640;
constexpr int kHeight = 480;
constexpr int kRounds = 30;
constexpr int kFillsPerRound = 100;
constexpr double kTargetNanoseconds = 10;

// Raised by the replaced `operator new` below, so it counts the whole program's allocations;
// `bestCost` takes differences of it.
size_t allocations = 0;

struct Cost
{
    size_t pixels = 0;
    size_t allocations = 0;
    // Infinity, so that the first round's time always replaces it.
    double nanosecondsPerPixel = std::numeric_limits<double>::infinity();
};

/// Noise without dark pixels, so that the samples count the covered pixels.
std::vector<uint8_t> brightPhoto()
{
    // Default seed, so each run measures the same photo.
    std::minstd_rand random;
    std::vector<uint8_t> photo(size_t{kWidth} * kHeight * 3);
    // The remainder is 0 to 239, so the values run from 16 to 255 and fit a byte.
    std::ranges::generate(photo, [&] { return 16 + random() % 240; });
    return photo;
}

/// Goes the whole way from a tilted square's corners to fresh sample lists, and returns their length.
size_t sampleSticker(PdfRavenOutputDev& device, PdfState& page, double side)
{
    Raven& engine = *device.m_pRaven;
    // Assigning new vectors, where `clear()` would keep the capacity, makes each fill pay again
    // for growing its lists.
    for (auto* list : {&engine.m_Rs, &engine.m_Gs, &engine.m_Bs})
        *list = std::vector<uint8_t>();

    page.clearPath();
    for (int corner = 0; corner < 4; ++corner)
    {
        // Corners at 45 degrees would give an upright square, so 49 tilts it by 4. The corners lie
        // half a diagonal from the centre: a side of 400 gives a radius of about 283 and reaches
        // about 213 pixels up and down, within the 240 available.
        const double angle = (49 + 90 * corner) * std::numbers::pi / 180;
        const double x = kWidth / 2.0 + side / std::numbers::sqrt2 * std::cos(angle);
        const double y = kHeight / 2.0 + side / std::numbers::sqrt2 * std::sin(angle);
        corner == 0 ? page.moveTo(x, y) : page.lineTo(x, y);
    }
    page.closePath();
    engine.fillWithPattern(device.convertPath(page, page.getPath(), true), false, engine.getFillPattern(), 1);
    return engine.m_Rs.size();
}

// Keeps the fastest round, since other load on the machine can only add time. The pixel and
// allocation counts are those of the last round.
Cost bestCost(PdfRavenOutputDev& device, PdfState& page, double side)
{
    Cost cost;
    for (int round = 0; round < kRounds; ++round)
    {
        const size_t allocationsBefore = allocations;
        const auto start = std::chrono::steady_clock::now();
        for (int fill = 0; fill < kFillsPerRound; ++fill)
            cost.pixels = sampleSticker(device, page, side);
        const std::chrono::duration<double, std::nano> took = std::chrono::steady_clock::now() - start;
        // Whole-number division: 250 allocations in 100 fills show as 2.
        cost.allocations = (allocations - allocationsBefore) / kFillsPerRound;
        cost.nanosecondsPerPixel = std::min(cost.nanosecondsPerPixel, took.count() / kFillsPerRound / cost.pixels);
    }
    return cost;
}

} // namespace

// Kept out of line, or the compiler sees memory from `new` go to free() and objects.
[[gnu::noinline]] void* operator new(size_t size)
{
    // The default `new[]` and `std::allocator` end up here too, so the growth of vectors is
    // counted.
    ++allocations;
    if (void* memory = std::malloc(size))
        return memory;
    throw std::bad_alloc();
}

// Must be replaced along with `operator new`, because memory from `malloc` has to go back through
// `free`.
[[gnu::noinline]] void operator delete(void* memory) noexcept
{
    std::free(memory);
}

[[gnu::noinline]] void operator delete(void* memory, size_t) noexcept
{
    std::free(memory);
}

int main()
{
    std::vector<uint8_t> photo = brightPhoto();
    PdfState page(72, 72, 0, 0, kWidth, kHeight, 0, true);
    PdfRavenOutputDev device(ravenModeRGB8, 1, false, {255, 255, 255}, true, false);
    device.m_pBitmap = std::make_unique<RavenBitmap>(photo, kWidth, kHeight, 1, ravenModeRGB8, false);
    // The engine is built on the bitmap, which therefore has to be in place first.
    device.m_pRaven = std::make_unique<Raven>(*device.m_pBitmap, false);
    device.updateAll(page);

    bool met = true;
    std::puts("side   pixels  ns/pixel  allocations/fill");
    for (const double side : {50, 100, 200, 400})
    {
        const Cost cost = bestCost(device, page, side);
        std::printf("%4.0f %8zu %9.2f %17zu\n", side, cost.pixels, cost.nanosecondsPerPixel, cost.allocations);
        // One side over the target is enough to fail the run, yet the remaining sides are still
        // measured and printed.
        met = met && cost.nanosecondsPerPixel <= kTargetNanoseconds;
    }
    std::printf("At most %.0f ns a pixel: %s\n", kTargetNanoseconds, met ? "met" : "MISSED");
    return met ? EXIT_SUCCESS : EXIT_FAILURE;
}
