/// Sequences of face turns and what they do to a `TPCube`.
#pragma once

#include "solver/notation.h"
#include "solver/two_phase/tp_cube.h"

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace solver {

/// The order in which move codes number the faces, here called axes. Opposite faces are three apart.
inline constexpr std::string_view kAxisLetters = "URFDLB";
inline constexpr int kOppositeAxisOffset = 3;

/// A move code is 3 × axis + quarter turns - 1. Using a code of 18 or more throws `std::out_of_range`.
class TPMove
{
public:
    /// After a quarter turn a slot holds the cubie of slot `from`, its orientation increased by `turn`.
    struct Source
    {
        uint8_t from;
        uint8_t turn;
    };

    // clang-format off
    static constexpr std::array<std::array<Source, kEdgeCount>, kFaceCount> edgeMoveTable{{
        {{{3, 0}, {0, 0}, {1, 0}, {2, 0}, {4, 0}, {5, 0}, {6, 0}, {7, 0}, {8, 0}, {9, 0}, {10, 0}, {11, 0}}},
        {{{8, 0}, {1, 0}, {2, 0}, {3, 0}, {11, 0}, {5, 0}, {6, 0}, {7, 0}, {4, 0}, {9, 0}, {10, 0}, {0, 0}}},
        {{{0, 0}, {9, 1}, {2, 0}, {3, 0}, {4, 0}, {8, 1}, {6, 0}, {7, 0}, {1, 1}, {5, 1}, {10, 0}, {11, 0}}},
        {{{0, 0}, {1, 0}, {2, 0}, {3, 0}, {5, 0}, {6, 0}, {7, 0}, {4, 0}, {8, 0}, {9, 0}, {10, 0}, {11, 0}}},
        {{{0, 0}, {1, 0}, {10, 0}, {3, 0}, {4, 0}, {5, 0}, {9, 0}, {7, 0}, {8, 0}, {2, 0}, {6, 0}, {11, 0}}},
        {{{0, 0}, {1, 0}, {2, 0}, {11, 1}, {4, 0}, {5, 0}, {6, 0}, {10, 1}, {8, 0}, {9, 0}, {3, 1}, {7, 1}}}}};

    static constexpr std::array<std::array<Source, kCornerCount>, kFaceCount> cornMoveTable{{
        {{{3, 0}, {0, 0}, {1, 0}, {2, 0}, {4, 0}, {5, 0}, {6, 0}, {7, 0}}},
        {{{4, 2}, {1, 0}, {2, 0}, {0, 1}, {7, 1}, {5, 0}, {6, 0}, {3, 2}}},
        {{{1, 1}, {5, 2}, {2, 0}, {3, 0}, {0, 2}, {4, 1}, {6, 0}, {7, 0}}},
        {{{0, 0}, {1, 0}, {2, 0}, {3, 0}, {5, 0}, {6, 0}, {7, 0}, {4, 0}}},
        {{{0, 0}, {2, 1}, {6, 2}, {3, 0}, {4, 0}, {1, 2}, {5, 1}, {7, 0}}},
        {{{0, 0}, {1, 0}, {3, 1}, {7, 2}, {4, 0}, {5, 0}, {2, 2}, {6, 1}}}}};
    // clang-format on

    static constexpr std::array<std::string_view, kMoveCount> strmove{
        "U", "U2", "U'", "R", "R2", "R'", "F", "F2", "F'", "D", "D2", "D'", "L", "L2", "L'", "B", "B2", "B'"};

    /// The bits of `ap`.
    static constexpr uint8_t kTurnEdges = 1;
    static constexpr uint8_t kTurnCorners = 2;

    /// The empty sequence.
    static const TPMove None;

    TPMove() = default;
    explicit TPMove(std::vector<uint8_t> codes);

    /// Reads a text such as "R U2 F'". A piece that is no move becomes code 255.
    explicit TPMove(std::string_view movestr);

    /// A random sequence in which neighbours turn neither the same face nor opposite ones. Throws
    /// `std::out_of_range` for a length below 1.
    static TPMove randmove(int32_t maneuverLen);

    /// The cube after one move of those of its parts that `ap` names.
    static TPCube apply(TPCube cube, uint8_t move, uint8_t ap);

    /// The cube after the whole sequence.
    TPCube apply(TPCube cube) const;

    TPMove inverse() const;
    TPMove operator+(const TPMove& then) const;
    bool operator==(const TPMove&) const = default;

    const std::vector<uint8_t>& moveList() const { return m_moveList; }
    int32_t Length() const { return static_cast<int32_t>(m_moveList.size()); }

    /// "R U2 F'", or "None" for the empty sequence.
    std::string ToString() const;

private:
    std::vector<uint8_t> m_moveList;
};

} // namespace solver
