/*
 * Checks that front and back moves become whole-cube turns plus side moves, and that an unknown
 * face throws.
 */
#include "vision/pelkos_cube_vision.h"

#include <gmock/gmock.h>

namespace vision {
namespace {

TEST(RobotCommands, TurnTheCubeInsteadOfFrontOrBack)
{
    // T0 carries F to R, R to B, B to L and L to F. In U2F3R1 the first T0 leaves R at the back,
    // so a second one brings it to L.
    for (auto [moves, commands] : {std::pair{"", ""},
                                   {"F1", "T0R1"},
                                   {"B2", "T0L2"},
                                   {"R1U3", "R1U3"},
                                   {"U2F3R1", "U2T0R3T0L1"},
                                   {"F1B2D3L1U2", "T0R1L2D3T0R1U2"}})
        EXPECT_EQ(PelkosCubeVision::RemoveFrontAndBackCommands(moves), commands) << moves;
}

TEST(RobotCommands, RefuseToRenameWhatIsNoFace)
{
    EXPECT_THAT([] { PelkosCubeVision::RemoveFrontAndBackCommands("F1X1"); },
                testing::ThrowsMessage<std::out_of_range>("'X' is not a face of the cube."));
}

} // namespace
} // namespace vision
