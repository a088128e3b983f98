/// Turns 54 uncertain sticker readings into colours that form whole cubies.
#pragma once

#include "vision/colors/cube_layout.h"

#include <array>
#include <string>
#include <string_view>
#include <vector>

namespace vision {

class CubeScoringSystem
{
public:
    /// Two candidate colours, each with its confidence.
    struct SquareInfo
    {
        char m_color1 = ' ';
        char m_color2 = ' ';
        double m_score1 = 0;
        double m_score2 = 0;
        char m_assignedcolor = ' ';
    };

    /// The numbers of three squares.
    using CornerCubie = std::array<int, 3>;

    /// The squares of each corner cubie, in the cyclic order of `m_cornerCubieInfos`.
    static constexpr std::array<CornerCubie, 8> m_cornerCubies = {{
        {Square("U0"), Square("B0"), Square("R6")},
        {Square("U2"), Square("R8"), Square("F2")},
        {Square("U8"), Square("F0"), Square("L2")},
        {Square("U6"), Square("L0"), Square("B2")},
        {Square("R0"), Square("B6"), Square("D6")},
        {Square("D0"), Square("B8"), Square("L6")},
        {Square("D2"), Square("L8"), Square("F6")},
        {Square("R2"), Square("D8"), Square("F8")},
    }};

    static constexpr std::array<std::array<int, 2>, 12> m_sideCubies = {{
        {Square("U1"), Square("R7")},
        {Square("U3"), Square("B1")},
        {Square("U5"), Square("F1")},
        {Square("U7"), Square("L1")},
        {Square("R1"), Square("D7")},
        {Square("R3"), Square("B3")},
        {Square("R5"), Square("F5")},
        {Square("D1"), Square("L7")},
        {Square("D3"), Square("B7")},
        {Square("D5"), Square("F7")},
        {Square("L3"), Square("B5")},
        {Square("L5"), Square("F3")},
    }};

    static constexpr std::array<std::string_view, 8> m_cornerCubieInfos = {"YBO", "OBW", "GWR", "WGO",
                                                                           "OGY", "YGR", "WBR", "RBY"};

    static constexpr std::array<std::string_view, 12> m_sideCubieInfos = {"WB", "WO", "WG", "WR", "BR", "BO",
                                                                          "BY", "YR", "YO", "YG", "OG", "RG"};

    /// `centercolors` holds one letter for each face.
    explicit CubeScoringSystem(std::string_view centercolors) : m_strCenterColors(centercolors) {}

    /// To be called for each square, in the order of their numbers.
    void AddSquare(char c1, char c2, double s1, double s2) { m_squares.push_back({c1, c2, s1, s2}); }

    /// Places each corner and each edge of a real cube exactly once, the best fit first.
    /// Throws `std::out_of_range` if squares are missing.
    void Go();

    const std::vector<SquareInfo>& Squares() const { return m_squares; }

private:
    std::string m_strCenterColors;
    std::vector<SquareInfo> m_squares;
};

} // namespace vision
