/// Where the stickers of each slot lie in the validity checker's cube.
#pragma once

#include "solver/cube_validator.h"

#include <array>
#include <string_view>

namespace solver::cells {

using Cell = CubeValidator::Vector3D;
using Faces = std::array<CubeValidator::Face, kFaceCount>;

template <size_t Slots, size_t Stickers>
using SlotTable = std::array<std::array<Cell, Stickers>, Slots>;

/// The letter of each face number and colour code.
inline constexpr std::string_view kFaceLetters = "UFRBDL";

/// Reads names such as "U.TL": the face, the row (top, centre, bottom) and the column (left, middle, right).
template <size_t Count>
consteval std::array<Cell, Count> Named(std::string_view names)
{
    constexpr size_t kStride = std::string_view("U.TL ").size();
    const auto index = [](std::string_view letters, char letter) { return static_cast<int32_t>(letters.find(letter)); };

    std::array<Cell, Count> cells{};
    for (size_t i = 0; i < Count; ++i)
    {
        const std::string_view name = names.substr(i * kStride);
        cells[i] = {index(kFaceLetters, name.at(0)), index("TCB", name.at(2)), index("LMR", name.at(3))};
    }
    return cells;
}

/// The cell that each letter of a position string describes.
inline constexpr auto kPositionOrder = Named<kFaceletCount>("U.CL F.TM U.BM R.TM U.CR B.TM U.TM L.BM "
                                                            "D.CL F.BM D.TM R.BM D.CR B.BM D.BM L.TM "
                                                            "F.CR R.CL F.CL L.CL B.CL R.CR B.CR L.CR "
                                                            "U.BL F.TR R.TL U.BR R.TR B.TL "
                                                            "U.TR B.TR L.BR U.TL L.BL F.TL "
                                                            "D.TL R.BL F.BR D.BL F.BL L.TL "
                                                            "D.BR L.TR B.BR D.TR B.BL R.BR");

inline constexpr SlotTable<kEdgeCount, 2> kEdgeSlots{
    Named<2>("U.TM L.BM"), Named<2>("U.CL F.TM"), Named<2>("U.CR B.TM"), Named<2>("U.BM R.TM"),
    Named<2>("F.CL L.CL"), Named<2>("F.CR R.CL"), Named<2>("F.BM D.CL"), Named<2>("R.CR B.CL"),
    Named<2>("R.BM D.TM"), Named<2>("B.CR L.CR"), Named<2>("B.BM D.CR"), Named<2>("D.BM L.TM")};

/// The third sticker is always on L or R, so half the slots run clockwise and half anticlockwise.
inline constexpr SlotTable<kCornerCount, 3> kCornerSlots{
    Named<3>("U.TL F.TL L.BL"), Named<3>("U.TR B.TR L.BR"), Named<3>("U.BL F.TR R.TL"), Named<3>("U.BR B.TL R.TR"),
    Named<3>("F.BL D.BL L.TL"), Named<3>("F.BR D.TL R.BL"), Named<3>("B.BL D.TR R.BR"), Named<3>("B.BR D.BR L.TR")};
inline constexpr std::array<bool, kCornerCount> kRunsClockwise{true, false, false, true, true, false, true, false};

constexpr bool IsCornerSlot(int32_t slot)
{
    return slot >= 0 && slot < std::ssize(kCornerSlots);
}

/// The colours that each slot shows on the solved cube.
template <size_t Slots, size_t Stickers>
constexpr auto HomeColors(const SlotTable<Slots, Stickers>& slots)
{
    std::array<std::array<uint32_t, Stickers>, Slots> colors{};
    for (size_t slot = 0; slot < Slots; ++slot)
        for (size_t k = 0; k < Stickers; ++k)
            colors[slot][k] = static_cast<uint32_t>(slots[slot][k].m_x);
    return colors;
}

inline uint32_t ColorAt(const Faces& faces, Cell cell)
{
    return faces.at(cell.m_x).GetColor(cell.m_y, cell.m_z);
}

inline void Paint(Faces& faces, Cell cell, uint32_t color)
{
    faces.at(cell.m_x).SetColor(cell.m_y, cell.m_z, color);
}

} // namespace solver::cells
