// Prints the position strings of uniformly mixed cubes, one to a line, for solver_bench.

#include "measuring.h"
#include "sim/world/sticker_cube.h"

#include <cstdio>

int main(int argc, char** argv)
{
    const auto count = argc == 3 ? bench::ReadNumber(argv[1]) : std::nullopt;
    const auto firstSeed = argc == 3 ? bench::ReadNumber(argv[2]) : std::nullopt;
    if (!count || !firstSeed)
    {
        std::fputs("usage: mixed_positions COUNT FIRST_SEED\n", stderr);
        return 2;
    }

    for (uint64_t i = 0; i < *count; ++i)
        std::puts(sim::StickerCube::Mixed(*firstSeed + i).Position().c_str());
    return 0;
}
