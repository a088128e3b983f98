/// A cube as 54 stickers in space. It knows nothing of how the solver or the vision think of one.
#pragma once

#include "sim/world/face.h"

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace sim {

/// Colours are the letters W, R, O, Y, G and B. Turns are clockwise as seen from the side named; counts may be
/// negative.
class StickerCube
{
public:
    static constexpr int kStickerCount = 54;
    static constexpr int kHoldingCount = 24;

    /// Solved, with white at the front, red on top and green on the right.
    StickerCube();

    /// Any position that turning can reach, each as likely as the others, in the holding of the solved cube.
    static StickerCube Mixed(uint64_t seed);

    /// The same cube picked up in another way, 0 to 23. Holding 0 is the present one.
    StickerCube Held(int holding) const;

    void TurnFace(Face face, int quarterTurns = 1);
    void TurnWhole(Face face, int quarterTurns = 1);

    /// Makes moves such as "U2F3R1": a face's letter, then a digit of quarter turns. "T0" turns the whole cube as the
    /// robot does, front to right. Throws std::invalid_argument for anything else.
    void Apply(std::string_view moves);

    /// Takes one edge out and puts it back the wrong way round. No turning can solve the cube then.
    void FlipFrontTopEdge();

    bool IsSolved() const;

    /// The nine colours of the front face in reading order.
    std::string Front() const;

    /// The front face at each of the six stops of the robot's photo tour. The cube stays as the tour leaves it, which
    /// makes the six the faces U, R, D, L, B and F.
    std::array<std::string, 6> Tour();

    /// The twenty cubies in the present holding, "UF UR UB UL DF DR DB DL FR FL BR BL UFR URB ..." when solved.
    std::string Position() const;

    bool operator==(const StickerCube&) const = default;

private:
    std::array<char, kStickerCount> m_colors;
};

} // namespace sim
