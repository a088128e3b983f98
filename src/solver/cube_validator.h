/// Decides whether a position string describes a cube that face turns can reach, and makes random ones that do.
#pragma once

#include "solver/notation.h"

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace solver {

/// Has a sticker model of its own, so that it is a second opinion on the solver's. Any thread may use it.
class CubeValidator
{
public:
    /// A colour code is also the number of the face whose centre has it: U F R B D L.
    struct Colors
    {
        static constexpr uint32_t RED = 0;
        static constexpr uint32_t GREEN = 1;
        static constexpr uint32_t YELLOW = 2;
        static constexpr uint32_t BLUE = 3;
        static constexpr uint32_t ORANGE = 4;
        static constexpr uint32_t WHITE = 5;
    };

    /// A face's edge stickers: top, left, right, bottom.
    struct EdgeCubies
    {
        uint32_t x, y, z, w;
    };

    /// A face's corner stickers: top left, top right, bottom left, bottom right.
    struct CornerCubies
    {
        uint32_t x, y, z, w;
    };

    /// The place of a sticker.
    struct Vector3D
    {
        int32_t m_x; ///< Face.
        int32_t m_y; ///< Row.
        int32_t m_z; ///< Column.

        bool operator==(const Vector3D&) const = default;
    };

    /// Gives a non-negative random number each time.
    using Draw = std::function<uint32_t()>;

    struct Face : Colors
    {
        /// A row or a column outside 0 to 2 means the bottom right sticker.
        uint32_t GetColor(int32_t row, int32_t column) const;
        void SetColor(int32_t row, int32_t column, uint32_t val);

        EdgeCubies GetEdges() const;
        CornerCubies GetCorners() const;

        uint32_t m_TopLeft = 0, m_TopMiddle = 0, m_TopRight = 0;
        uint32_t m_CenterLeft = 0, m_CenterMiddle = 0, m_CenterRight = 0;
        uint32_t m_BottomLeft = 0, m_BottomMiddle = 0, m_BottomRight = 0;
    };

    /// Corner slots: UFL UBL UFR UBR FDL FDR BDR BDL. Edge slots: UL UF UB UR FL FR FD RB RD BL BD DL. A cubie is
    /// the colours on those faces, in that order.
    class Cube : public Colors
    {
    public:
        using Corner = std::array<uint32_t, 3>;
        using Edge = std::array<uint32_t, 2>;
        using Corners = std::array<Corner, kCornerCount>;
        using Edges = std::array<Edge, kEdgeCount>;

        /// Skips blanks, takes a capital that names no face for U and ignores the letters after the 48th. Throws
        /// `std::out_of_range` for any other character and for fewer letters.
        explicit Cube(std::string_view input);

        /// The cubies of a solved cube, exchanged and turned at random. About one such cube in twelve is valid.
        Cube();
        explicit Cube(const Draw& draw);

        Corners GetCornerCubies() const;
        Edges GetEdgeCubies() const;

        /// Writes nothing for a slot that does not exist. Throws `std::out_of_range` if three colours do not fit.
        void GetCornerCubie(int32_t corner, std::span<uint32_t> outArray) const;

        /// The cubie's home slot; 0 for colours that no cubie has.
        static int32_t GetEdgePermutationValue(const Edge& edgeCubie);
        static int32_t GetCornerPermutationValue(const Corner& cornerCubie);

        /// The twist, 0 to 2, of these colours in slot `corner`; 0 for a slot that does not exist.
        static int32_t GetCornerOrientationValue(const Corner& cornerValues, int32_t corner);

        static bool CheckValidEdgeColors(const Edge& edge);

        /// Refuses a corner's mirror image too. A slot that does not exist accepts anything.
        static bool CheckValidCornerColors(const Corner& cornerCubie, int32_t corner);

        /// The corners are real, no cubie occurs twice, and corners and edges are both even or both odd permutations.
        static bool CheckPermutations(const Corners& cornerCubies, const Edges& edgeCubies);

        /// The twists add up to whole turns.
        static bool CheckCornerParity(const Corners& cornerCubies);

        /// The edges are real and an even number of them is flipped.
        static bool CheckEdgeParity(const Edges& edgeCubies);

        /// All three checks on this cube.
        bool CheckValidParity() const;

        /// The position string, which only a random cube has.
        std::optional<std::string> m_strCanonical;
        std::array<Face, kFaceCount> m_Faces = FacesWithCenters();

    private:
        static std::array<Face, kFaceCount> FacesWithCenters();
    };

    /// Throws what `Cube` throws for text that it cannot read.
    static bool ValidateCube(std::string_view input);

    /// The position string of one random cube, or the empty text if that cube is not valid, as most are not.
    static std::string GenerateValidCube();
    static std::string GenerateValidCube(const Draw& draw);
};

} // namespace solver
