/*
 * Converts between position strings, cubies and stickers. `ReadFaceletColors` gives each facelet a
 * colour, `ReadCubies` looks up which cubie shows those colours in each slot, and `PlaceStickers`
 * goes the other way. Reading compares colours as sets and so forgets their order; a caller that
 * must notice this paints the cube again with `getFaceletColors` and compares. `isSolved` and
 * `isPhase2` work through the coordinates, which are 0 for the solved cube.
 */
#include "solver/two_phase/tp_cube.h"

#include "solver/tools.h"
#include "solver/two_phase/bin_load.h"
#include "solver/two_phase/tp_move.h"
#include "solver/two_phase/tp_resource.h"

#include <stdexcept>

namespace solver {
namespace {

constexpr std::string_view kColorLetters = "URFLBD";
constexpr uint8_t kFaceletsPerFace = 8;

template <size_t Slots, size_t Stickers>
using StickerTable = std::array<std::array<uint8_t, Stickers>, Slots>;

template <size_t Slots>
constexpr std::array<Cubie, Slots> Solved()
{
    std::array<Cubie, Slots> cubies;
    for (uint8_t slot = 0; slot < Slots; ++slot)
        cubies[slot] = {slot, 0};
    return cubies;
}

template <size_t Slots, size_t Stickers>
Cubie IdentifyCubie(const std::array<uint8_t, Stickers>& shown, const StickerTable<Slots, Stickers>& cubieColors)
{
    // Comparing as sets lets a cubie be found in whichever way it is twisted. Shown {2, 0, 1} is
    // corner 0, whose first colour 0 is at index 1, so the orientation is 1. The mirrored {1, 0,
    // 2} gives the same result.
    const int32_t cubie =
        Tools::Index(cubieColors, shown, [](const auto& a, const auto& b) { return Tools::setEquals(a, b); });
    if (cubie < 0)
        throw std::out_of_range("The position has a cubie whose colours do not belong together.");
    return {static_cast<uint8_t>(cubie), static_cast<uint8_t>(Tools::Index(shown, cubieColors[cubie][0]))};
}

template <size_t Slots, size_t Stickers>
std::array<Cubie, Slots> ReadCubies(const TPCube::Facelets& colors, const StickerTable<Slots, Stickers>& facelets,
                                    const StickerTable<Slots, Stickers>& cubieColors)
{
    std::array<Cubie, Slots> cubies;
    for (size_t slot = 0; slot < Slots; ++slot)
    {
        std::array<uint8_t, Stickers> shown{};
        for (size_t k = 0; k < Stickers; ++k)
            shown[k] = colors[facelets[slot][k]];
        cubies[slot] = IdentifyCubie(shown, cubieColors);
    }
    return cubies;
}

template <size_t Slots, size_t Stickers>
void PlaceStickers(const std::array<Cubie, Slots>& cubies, const StickerTable<Slots, Stickers>& facelets,
                   TPCube::Facelets& result)
{
    for (size_t slot = 0; slot < Slots; ++slot)
    {
        // The orientation is the index within the slot where the cubie's first sticker lies. After
        // R, slot 0 holds corner 4 with orientation 2, so the home facelets {42, 20, 14} end up as
        // {20, 14, 42} on facelets 4, 8 and 18.
        const auto stickers = Tools::rotate(facelets.at(cubies[slot].pos), cubies[slot].orient);
        for (size_t k = 0; k < Stickers; ++k)
            result[facelets[slot][k]] = stickers[k];
    }
}

} // namespace

std::string Cubie::ToString() const
{
    return "Cubie(" + std::to_string(pos) + ", " + std::to_string(orient) + ")";
}

const std::vector<TPCube::Slice>& TPCube::udToPerm()
{
    // The first call generates all the tables if that has not happened yet. Code that runs during
    // generation must not call this, as it would re-enter a static that is still being
    // initialised.
    static const std::vector<Slice> subsets = BinLoad::getUdToPerm(TP_Resource::Get().combi);
    return subsets;
}

TPCube::Facelets TPCube::ReadFaceletColors(std::string_view position)
{
    Facelets colors{};
    size_t count = 0;
    for (const char letter : position)
    {
        if (kWhiteSpace.find(letter) != std::string_view::npos)
            continue;
        // Tested after white space is skipped, so blanks may follow the 48th letter, and before
        // `CanonicalMapping` is indexed.
        if (count == kFaceletCount)
            throw std::out_of_range("The position has more than 48 letters.");
        colors[CanonicalMapping[count++]] = static_cast<uint8_t>(std::max(Tools::Index(kColorLetters, letter), 0));
    }
    return colors;
}

TPCube::TPCube() : TPCube(std::nullopt, std::nullopt) {}

TPCube::TPCube(const std::optional<Corners>& cornerCubies, const std::optional<Edges>& edgeCubies)
    : corners(cornerCubies.value_or(Solved<kCornerCount>())), edges(edgeCubies.value_or(Solved<kEdgeCount>()))
{}

TPCube::TPCube(std::string_view CanonicalForm) : TPCube(ReadFaceletColors(CanonicalForm)) {}

TPCube::TPCube(const Facelets& faceletColors)
    : corners(ReadCubies(faceletColors, CornerFacelet, CornerMap)),
      edges(ReadCubies(faceletColors, EdgeFacelet, EdgeMap))
{}

bool TPCube::isSolved() const
{
    return cornOrientCoord() == 0 && edgeOrientCoord() == 0 && cornPermCoord() == 0 && edgePermCoord() == 0;
}

bool TPCube::isPhase2() const
{
    // The order of the slice edges among themselves does not matter. This holds after U or R2, but
    // not after R, which twists corners.
    return cornOrientCoord() == 0 && edgeOrientCoord() == 0 && UDSliceCoord() == 0;
}

void TPCube::apply(const TPMove& move)
{
    *this = move.apply(*this);
}

TPCube::Facelets TPCube::getFacelets() const
{
    // Corners own the even facelets and edges the odd ones, so the two calls fill all 48 and
    // neither overwrites the other.
    Facelets facelets{};
    PlaceStickers(corners, CornerFacelet, facelets);
    PlaceStickers(edges, EdgeFacelet, facelets);
    return facelets;
}

TPCube::Facelets TPCube::getFaceletColors() const
{
    Facelets colors = getFacelets();
    // Eight facelets to a face: home facelet 42 gives 42 / 8 = 5, the colour of D.
    for (uint8_t& facelet : colors)
        facelet /= kFaceletsPerFace;
    return colors;
}

} // namespace solver
