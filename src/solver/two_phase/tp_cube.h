/// The two-phase solver's cube: which cubie sits where, turned how, and the coordinates that number such states.
#pragma once

#include "solver/notation.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace solver {

class TPMove;

/// What a slot holds.
struct Cubie
{
    uint8_t pos = 0;    ///< The cubie's number, which is that of its home slot.
    uint8_t orient = 0; ///< 0 to 2 for a corner, 0 or 1 for an edge.

    std::string ToString() const;
    bool operator==(const Cubie&) const = default;
};

/// How many values the coordinates take.
inline constexpr size_t kTwistCount = 2187;
inline constexpr size_t kFlipCount = 2048;
inline constexpr size_t kSlicePositionCount = 495;
inline constexpr size_t kSliceOrderCount = 24;
inline constexpr size_t kSortedSliceCount = kSlicePositionCount * kSliceOrderCount;
inline constexpr size_t kPermutationOfEightCount = 40320;

/// Corner slots: URF UFL ULB UBR DFR DLF DBL DRB. Edge slots: UR UF UL UB DR DF DL DB FR FL BL BR.
///
/// Faces, and the colours of their centres, are numbered U R F L B D. A facelet's number is 8 × face + k, with k
/// running clockwise from the top left sticker.
class TPCube
{
public:
    using Corners = std::array<Cubie, kCornerCount>;
    using Edges = std::array<Cubie, kEdgeCount>;
    using Facelets = std::array<uint8_t, kFaceletCount>;
    using Slice = std::array<uint8_t, 4>;

    /// Three facelets or colours for each corner, two for each edge. The first is the one that orientation follows.
    using CornerTable = std::array<std::array<uint8_t, 3>, kCornerCount>;
    using EdgeTable = std::array<std::array<uint8_t, 2>, kEdgeCount>;

    // clang-format off
    static constexpr CornerTable CornerFacelet{{
        {4, 8, 18}, {6, 16, 26}, {0, 24, 34}, {2, 32, 10}, {42, 20, 14}, {40, 28, 22}, {46, 36, 30}, {44, 12, 38}}};
    static constexpr EdgeTable EdgeFacelet{{
        {3, 9}, {5, 17}, {7, 25}, {1, 33}, {43, 13}, {41, 21}, {47, 29}, {45, 37},
        {19, 15}, {23, 27}, {35, 31}, {39, 11}}};

    static constexpr CornerTable CornerMap{{
        {0, 1, 2}, {0, 2, 3}, {0, 3, 4}, {0, 4, 1}, {5, 2, 1}, {5, 3, 2}, {5, 4, 3}, {5, 1, 4}}};
    static constexpr EdgeTable EdgeMap{{
        {0, 1}, {0, 2}, {0, 3}, {0, 4}, {5, 1}, {5, 2}, {5, 3}, {5, 4}, {2, 1}, {2, 3}, {4, 3}, {4, 1}}};

    /// The facelet that each letter of a position string describes.
    static constexpr Facelets CanonicalMapping{
        5, 17,  3, 9,  1, 33,  7, 25,  41, 21,  43, 13,  45, 37,  47, 29,  19, 15,  23, 27,  39, 11,  35, 31,
        4, 18, 8,  2, 10, 32,  0, 34, 24,  6, 26, 16,  42, 14, 20,  40, 22, 28,  46, 30, 36,  44, 38, 12};
    // clang-format on

    static constexpr Slice USlice{0, 1, 2, 3};
    static constexpr Slice DSlice{4, 5, 6, 7};
    static constexpr Slice UDSlice{8, 9, 10, 11};

    /// The 495 sets of four edge slots, in lexicographic order.
    static const std::vector<Slice>& udToPerm();

    /// The colours that a position string gives to the facelets. White space is skipped; a character that is no face
    /// letter, or is missing, counts as U. Throws `std::out_of_range` for more than 48 characters.
    static Facelets ReadFaceletColors(std::string_view position);

    /// The solved cube.
    TPCube();

    /// A part that is not given is solved.
    TPCube(const std::optional<Corners>& cornerCubies, const std::optional<Edges>& edgeCubies);

    /// Both take for each slot the first cubie that has all the colours shown, with orientation 255 if its first
    /// colour is not among them, and throw `std::out_of_range` if there is none. Neither checks for a real cube.
    explicit TPCube(std::string_view CanonicalForm);
    explicit TPCube(const Facelets& faceletColors);

    /// Twist and flip. The last slot is left out: on a real cube it follows from the others.
    uint16_t cornOrientCoord() const;
    uint16_t edgeOrientCoord() const;

    uint16_t cornPermCoord() const;
    int32_t edgePermCoord() const;

    /// The order of the edges in the eight slots of the U and D faces.
    uint16_t edgePermCoord2() const;

    /// Which slots the four edges of a slice occupy.
    uint16_t UDSliceCoord() const;
    uint16_t USliceCoord() const;
    uint16_t DSliceCoord() const;

    /// 24 × which slots they occupy + their order. Throws `std::out_of_range` unless there are exactly four of them.
    uint16_t UDSliceCoordS() const;
    uint16_t USliceCoordS() const;
    uint16_t DSliceCoordS() const;

    bool isSolved() const;
    bool isPhase2() const;

    void apply(const TPMove& move);

    /// For each facelet, the home facelet of the sticker that lies on it.
    Facelets getFacelets() const;
    Facelets getFaceletColors() const;

    bool operator==(const TPCube&) const = default;

    Corners corners;
    Edges edges;
};

/// The numbers of the cubies in the first `Count` slots.
template <size_t Count, size_t Slots>
requires(Count <= Slots) std::array<uint8_t, Count> CubieNumbers(const std::array<Cubie, Slots>& cubies)
{
    std::array<uint8_t, Count> numbers{};
    for (size_t slot = 0; slot < Count; ++slot)
        numbers[slot] = cubies[slot].pos;
    return numbers;
}

} // namespace solver
