/// Turns 54 uncertain sticker readings into colours that form whole cubies.
#pragma once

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
