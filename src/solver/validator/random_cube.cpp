/*
 * Builds a shuffled cube from a stream of random numbers. The constructor starts from solved
 * cubies, whose colours are the face numbers of their own cells, turns and exchanges them, and
 * paints them onto the faces. The position string is read back from the painted faces, so it has
 * to come last. The same cell tables give the home colours and guide the painting, which keeps
 * slots and stickers in step.
 */
#include "solver/cube_validator.h"
#include "solver/tools.h"
#include "solver/validator/cells.h"

#include <random>

namespace solver {
namespace {

using cells::Named;

constexpr int kExchangesOfEachKind = 50;
constexpr uint32_t kTurnChoices = 3;

// Unlike the checker's corner slots these all run the same way round, so a cubie fits each without being mirrored.
constexpr cells::SlotTable<kCornerCount, 3> kCornerCells{
    Named<3>("U.TL F.TL L.BL"), Named<3>("U.TR L.BR B.TR"), Named<3>("U.BR B.TL R.TR"), Named<3>("U.BL R.TL F.TR"),
    Named<3>("L.TL F.BL D.BL"), Named<3>("L.TR D.BR B.BR"), Named<3>("F.BR R.BL D.TL"), Named<3>("R.BR B.BL D.TR")};

constexpr cells::SlotTable<kEdgeCount, 2> kEdgeCells{
    Named<2>("U.CL F.TM"), Named<2>("U.BM R.TM"), Named<2>("U.CR B.TM"), Named<2>("U.TM L.BM"),
    Named<2>("F.CL L.CL"), Named<2>("F.CR R.CL"), Named<2>("R.CR B.CL"), Named<2>("B.CR L.CR"),
    Named<2>("F.BM D.CL"), Named<2>("B.BM D.CR"), Named<2>("R.BM D.TM"), Named<2>("L.TM D.BM")};

consteval int TimesPainted(cells::Cell cell)
{
    int count = 0;
    for (const auto& slot : kCornerCells)
        count += static_cast<int>(std::ranges::count(slot, cell));
    for (const auto& slot : kEdgeCells)
        count += static_cast<int>(std::ranges::count(slot, cell));
    return count;
}

// A sticker missing from the tables counts 0 and one listed twice counts 2; either stops the
// build. Centres are in neither table, so painting leaves them alone.
consteval bool PaintsEveryCellOnce()
{
    for (const cells::Cell cell : cells::kPositionOrder)
        if (TimesPainted(cell) != 1)
            return false;
    return true;
}
static_assert(PaintsEveryCellOnce());

/// Turns one cubie and exchanges it with another, which may be itself.
template <typename Cubies>
void ExchangeTwo(Cubies& cubies, const CubeValidator::Draw& draw)
{
    // The three draws are separate statements, so their order is fixed and the same numbers give
    // the same cube.
    auto& first = cubies[draw() % cubies.size()];
    auto& second = cubies[draw() % cubies.size()];
    const auto turns = static_cast<int32_t>(draw() % kTurnChoices);
    first = Tools::rotate(first, -turns);
    // If both draws picked the same cubie, the swap changes nothing but the turn stays.
    std::swap(first, second);
}

template <typename Cubies, typename Slots>
void PaintCubies(cells::Faces& faces, const Cubies& cubies, const Slots& slots)
{
    for (size_t slot = 0; slot < slots.size(); ++slot)
        for (size_t k = 0; k < slots[slot].size(); ++k)
            cells::Paint(faces, slots[slot][k], cubies[slot][k]);
}

std::string PositionOf(const cells::Faces& faces)
{
    std::string position(kSolvedPosition);
    size_t next = 0;
    // Spaces stay in place and do not advance `next`, so the n-th letter matches the n-th cell of
    // the position order.
    for (char& letter : position)
        if (letter != ' ')
            letter = cells::kFaceLetters[cells::ColorAt(faces, cells::kPositionOrder[next++])];
    return position;
}

} // namespace

CubeValidator::Cube::Cube() : Cube(Draw(std::mt19937(std::random_device{}()))) {}

CubeValidator::Cube::Cube(const Draw& draw)
{
    Corners corners = cells::HomeColors(kCornerCells);
    Edges edges = cells::HomeColors(kEdgeCells);
    for (int i = 0; i < kExchangesOfEachKind; ++i)
    {
        ExchangeTwo(corners, draw);
        ExchangeTwo(edges, draw);
    }
    PaintCubies(m_Faces, corners, kCornerCells);
    PaintCubies(m_Faces, edges, kEdgeCells);
    m_strCanonical = PositionOf(m_Faces);
}

} // namespace solver
