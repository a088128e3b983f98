// Says how long the check of a self-calibrated cube can take: the time of `FitsAnotherCube` on the colours that leave
// its search the most to go through.
//
//     calibration_check_bench [TRIALS]   the named colour sets, and the slowest of TRIALS random sets of each kind
//
// Each set is read as the run reads it, by self-calibration, and checked with the run's own test of a real cube.

#include "measuring.h"
#include "solver/cube_validator.h"
#include "vision/colors/calibration_checks.h"
#include "vision/colors/self_calibration.h"
#include "vision/cube_fixtures.h"
#include "vision/pelkos_cube_vision.h"

#include <algorithm>
#include <cstdio>
#include <functional>
#include <iterator>
#include <limits>
#include <random>
#include <string>
#include <vector>

namespace {

using namespace vision;

constexpr uint64_t kDefaultTrials = 200;
constexpr uint32_t kGrey = 0x808080;
constexpr int kRounds = 5;
constexpr size_t kRetimed = 3;

bool IsCube(const CubeColors& colors)
{
    const std::string position = PelkosCubeVision::FromColorArrayToCanonicalNotation(colors);
    return !PelkosCubeVision::IsCubeUnsolvable(position) && solver::CubeValidator::ValidateCube(position);
}

CubeColors ReadingOf(const CubeRgbs& rgbs)
{
    const CalibratedCube cube = SelfCalibrate(rgbs);
    CubeColors read;
    std::ranges::transform(cube, read.begin(), &CalibratedFace::assigned);
    return read;
}

/// A colour set to check, and what its check took.
struct Check
{
    std::string what;
    CubeRgbs rgbs;
    CubeColors read;
    double milliseconds = std::numeric_limits<double>::infinity();
    OtherCubeSearch search;
    int cubesTried = 0; ///< How many cubes the search had checked as real cubes.
};

Check Prepared(std::string what, const CubeRgbs& rgbs)
{
    Check check{std::move(what), rgbs, ReadingOf(rgbs)};
    const auto counted = [&](const CubeColors& colors) { return ++check.cubesTried, IsCube(colors); };
    check.search = SearchForAnotherCube(rgbs, check.read, counted);
    return check;
}

double TimeOnce(const Check& check)
{
    return bench::MillisecondsOf([&] { FitsAnotherCube(check.rgbs, check.read, IsCube); });
}

void Print(const Check& check)
{
    std::printf("%-62s %6.1f ms %7d steps %6d cubes tried%s\n", check.what.c_str(), check.milliseconds,
                check.search.steps, check.cubesTried,
                check.search.gaveUp  ? ", gave up"
                : check.search.found ? ", found another cube"
                                     : "");
}

CubeRgbs AllOf(uint32_t rgb)
{
    CubeRgbs rgbs;
    for (auto& face : rgbs)
        face.emplace().fill(rgb);
    return rgbs;
}

/// The colours of a mixed cube, as a camera might measure them.
CubeRgbs Painted(int seed)
{
    return RgbsOf(ColorsOf(sim::StickerCube::Mixed(seed)));
}

uint32_t Between(uint32_t first, uint32_t second, double share)
{
    uint32_t rgb = 0;
    for (const int shift : {0, 8, 16})
    {
        const double channel = ((first >> shift) & 0xFF) * (1 - share) + ((second >> shift) & 0xFF) * share;
        rgb |= uint32_t(channel + 0.5) << shift;
    }
    return rgb;
}

using Kind = std::function<CubeRgbs(std::mt19937&)>;

uint32_t AnyByte(std::mt19937& random)
{
    return uint32_t(random() % 256);
}

uint32_t AnyColor(std::mt19937& random)
{
    const uint32_t red = AnyByte(random);
    const uint32_t green = AnyByte(random);
    return red << 16 | green << 8 | AnyByte(random);
}

CubeRgbs AnyPaintedCube(std::mt19937& random)
{
    return Painted(int(random() % 1000));
}

template <typename Color>
void EverySticker(CubeRgbs& rgbs, bool centersToo, const Color& color)
{
    for (int square = 0; square < kFaceCount * kSquareCount; ++square)
        if (centersToo || square % kSquareCount != kCenterSquare)
            SquareOf(rgbs, square) = color(square);
}

/// Kinds of colours that may leave the search much to go through.
std::vector<std::pair<std::string, Kind>> RandomKinds()
{
    return {
        {"some stickers of one grey",
         [](std::mt19937& r) {
             CubeRgbs rgbs = AnyPaintedCube(r);
             const uint32_t grey = AnyByte(r) * 0x010101;
             const uint32_t share = r() % 101;
             EverySticker(rgbs, false, [&](int square) { return r() % 100 < share ? grey : SquareOf(rgbs, square); });
             return rgbs;
         }},
        {"the centres as painted, the others greys close together",
         [](std::mt19937& r) {
             CubeRgbs rgbs = AnyPaintedCube(r);
             const int spread = int(r() % 9);
             EverySticker(rgbs, false, [&](int) { return (0x80 + int(r() % (2 * spread + 1)) - spread) * 0x010101u; });
             return rgbs;
         }},
        {"the centres as painted, the others of one colour",
         [](std::mt19937& r) {
             CubeRgbs rgbs = AnyPaintedCube(r);
             const uint32_t color = AnyColor(r);
             EverySticker(rgbs, false, [&](int) { return color; });
             return rgbs;
         }},
        {"all 54 stickers of one colour", [](std::mt19937& r) { return AllOf(AnyColor(r)); }},
        {"the centres as painted, corners of one colour, edges of another",
         [](std::mt19937& r) {
             CubeRgbs rgbs = AnyPaintedCube(r);
             const uint32_t corners = AnyColor(r);
             const uint32_t edges = AnyColor(r);
             EverySticker(rgbs, false, [&](int square) { return square % kSquareCount % 2 == 0 ? corners : edges; });
             return rgbs;
         }},
        {"every sticker of any colour",
         [](std::mt19937& r) {
             CubeRgbs rgbs = AnyPaintedCube(r);
             EverySticker(rgbs, true, [&](int) { return AnyColor(r); });
             return rgbs;
         }},
        {"every sticker between its colour and another",
         [](std::mt19937& r) {
             CubeRgbs rgbs = AnyPaintedCube(r);
             const double most = double(r() % 51) / 100;
             EverySticker(rgbs, false, [&](int square) {
                 const uint32_t other = TypicalRgb("WROYGB"[r() % 6]);
                 return Between(SquareOf(rgbs, square), other, most * double(r() % 101) / 100);
             });
             return rgbs;
         }},
    };
}

/// The few slowest of many random colour sets of one kind, each timed once.
std::vector<Check> Slowest(const std::string& what, const Kind& kind, uint64_t trials, std::mt19937& random)
{
    std::vector<std::pair<double, Check>> sets;
    for (uint64_t trial = 0; trial < trials; ++trial)
    {
        Check check = Prepared(what, kind(random));
        const double time = TimeOnce(check);
        sets.emplace_back(time, std::move(check));
    }
    std::ranges::sort(sets, std::ranges::greater{}, &std::pair<double, Check>::first);
    sets.resize(std::min(sets.size(), kRetimed));
    std::vector<Check> slowest;
    for (auto& [time, check] : sets)
        slowest.push_back(std::move(check));
    return slowest;
}

int Measure(uint64_t trials)
{
    std::vector<Check> checks;
    checks.push_back(Prepared("a cube as painted", Painted(3)));
    checks.push_back(Prepared("54 grey stickers", AllOf(kGrey)));
    CubeRgbs centers = AllOf(kGrey);
    const CubeRgbs painted = Painted(3);
    for (int face = 0; face < kFaceCount; ++face)
        (*centers[face])[kCenterSquare] = (*painted[face])[kCenterSquare];
    checks.push_back(Prepared("the centres as painted, the other 48 stickers grey", centers));

    std::mt19937 random(1);
    for (const auto& [what, kind] : RandomKinds())
        std::ranges::move(Slowest("slowest of " + std::to_string(trials) + ", " + what, kind, trials, random),
                          std::back_inserter(checks));

    // The machine is shared, and its speed changes from second to second: each set is timed in several rounds, far
    // apart, and the fastest of its timings counts.
    for (int round = 0; round < kRounds; ++round)
        for (Check& check : checks)
            check.milliseconds = std::min(check.milliseconds, TimeOnce(check));

    // The slowest of each kind, and of all.
    const Check* slowest = &checks.front();
    for (auto first = checks.begin(); first != checks.end();)
    {
        const auto end =
            std::find_if(first, checks.end(), [&](const Check& check) { return check.what != first->what; });
        const Check& slowestOfKind = *std::ranges::max_element(first, end, {}, &Check::milliseconds);
        Print(slowestOfKind);
        if (slowestOfKind.milliseconds > slowest->milliseconds)
            slowest = &slowestOfKind;
        first = end;
    }
    std::fflush(stdout);
    std::fprintf(stderr, "slowest check %.1f ms (%s); peak memory %.1f MB\n", slowest->milliseconds,
                 slowest->what.c_str(), bench::PeakMegabytes());
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    const auto trials = argc == 2 ? bench::ReadNumber(argv[1]) : std::optional(kDefaultTrials);
    if (argc > 2 || !trials || *trials < 1)
    {
        std::fputs("usage: calibration_check_bench [TRIALS]\n", stderr);
        return 2;
    }
    return Measure(*trials);
}
