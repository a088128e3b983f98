/*
 * Runs the parity checks of `Cube` on a given text or on one randomly drawn cube.
 */
#include "solver/cube_validator.h"

namespace solver {
namespace {

std::string PositionIfValid(const CubeValidator::Cube& randomCube)
{
    // Only for random cubes: `value()` throws for a cube read from text, which has no string.
    return randomCube.CheckValidParity() ? randomCube.m_strCanonical.value() : std::string();
}

} // namespace

bool CubeValidator::ValidateCube(std::string_view input)
{
    return Cube(input).CheckValidParity();
}

std::string CubeValidator::GenerateValidCube()
{
    return PositionIfValid(Cube());
}

std::string CubeValidator::GenerateValidCube(const Draw& draw)
{
    return PositionIfValid(Cube(draw));
}

} // namespace solver
