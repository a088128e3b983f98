// Prints the position strings of uniformly mixed cubes, one to a line, for solver_bench.

#include "sim/world/sticker_cube.h"

#include <charconv>
#include <cstdint>
#include <cstdio>
#include <optional>
#include <string_view>

namespace {

std::optional<uint64_t> ReadNumber(std::string_view text)
{
    uint64_t number = 0;
    const auto [end, error] = std::from_chars(text.begin(), text.end(), number);
    return error == std::errc{} && end == text.end() ? std::optional(number) : std::nullopt;
}

} // namespace

int main(int argc, char** argv)
{
    const auto count = argc == 3 ? ReadNumber(argv[1]) : std::nullopt;
    const auto firstSeed = argc == 3 ? ReadNumber(argv[2]) : std::nullopt;
    if (!count || !firstSeed)
    {
        std::fputs("usage: mixed_positions COUNT FIRST_SEED\n", stderr);
        return 2;
    }

    for (uint64_t i = 0; i < *count; ++i)
        std::puts(sim::StickerCube::Mixed(*firstSeed + i).Position().c_str());
    return 0;
}
