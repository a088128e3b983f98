/*
 * Runs move strings through the executor on a simulated robot that holds a cube, and checks the
 * motions, the resulting cube and the progress texts. The fixture calibrates the arms and grips
 * the cube first, then clears the records so that only the moves under test are seen. The scramble
 * test needs no robot and compares the drawn strings.
 */
#include "app/sequences/executor.h"
#include "app/sequences/scramble.h"
#include "sim/robot.h"
#include "support/await.h"
#include "vision/pelkos_cube_vision.h"

#include <gmock/gmock.h>

namespace app {
namespace {

using support::Await;
using testing::ElementsAre;
using testing::IsEmpty;

struct Executor : testing::Test
{
    Executor()
    {
        sim::Robot::Calibrate(settings);
        arms->CreateArms(settings);
        Await(clock, Grip(*arms));
        robot.ClearRecords();
    }

    std::string MotionsOf(const std::string& commands, TopArm topArm = TopArm::StaysTurned)
    {
        robot.ClearRecords();
        Await(clock, Execute(*arms, commands, nullptr, topArm));
        // Checked on each run, so a sequence with the expected motions still fails if the robot
        // reports a fault.
        EXPECT_THAT(robot.Faults(), IsEmpty()) << commands;
        std::string motions;
        for (const std::string& motion : robot.Motions())
            motions += motion + ", ";
        return motions;
    }

    // The order of these members matters: the robot needs the clock, and connecting the arms needs
    // both.
    platform::VirtualClock clock;
    sim::Robot robot{clock};
    platform::SettingsStore settings;
    std::shared_ptr<Maestro> arms = Await(clock, Maestro::CreateMaestroController(robot.serial, clock));
};

TEST_F(Executor, LeavesTheTopArmTurnedOnlyBeforeAWholeCubeTurn)
{
    const std::string top = "right1, far1, neutral1, near1, ";
    const std::string right = "right2, far2, neutral2, near2, ";
    // A whole-cube turn starts with the top arm turned. If it is not, the arm lets go, turns and
    // grips again.
    const std::string preTurn = "far1, right1, near1, ";
    const std::string cube = "far0 far2, right3 neutral1, near0 near2, far3, neutral3, near3, ";

    EXPECT_EQ(MotionsOf(""), "");
    EXPECT_EQ(MotionsOf("R1T0"), right + preTurn + cube);
    // The second quarter turn of U2 stops after "right1", because the cube turn that follows wants
    // the arm there. That cube turn brings it back to neutral, so the next one needs the
    // preparation again.
    EXPECT_EQ(MotionsOf("U2T0T0"), top + "right1, " + cube + preTurn + cube);
    // Zero quarter turns leave the top arm neutral, so U0 saves nothing.
    EXPECT_EQ(MotionsOf("U0T0"), preTurn + cube);
    // A T without its digit is not a complete move, so the top arm returns as at the end of a
    // sequence.
    EXPECT_EQ(MotionsOf("U1T"), top);
    EXPECT_EQ(MotionsOf("U1T0", TopArm::Returns), top + preTurn + cube);
}

TEST_F(Executor, TurnsTheCubeAsTheMovesSay)
{
    const std::string moves = DrawScramble("any", 60);
    sim::StickerCube expected = robot.Cube();
    expected.Apply(moves);

    const std::string commands = vision::PelkosCubeVision::RemoveFrontAndBackCommands(moves);
    MotionsOf(commands);
    // The rewritten moves leave the cube turned once for each T, so the expected cube is turned as
    // often before the comparison.
    expected.TurnWhole(sim::Face::Down, int(std::ranges::count(commands, 'T')));
    EXPECT_EQ(robot.Cube(), expected);
}

TEST_F(Executor, RunsOutItsProgressWithoutMovingAfterStop)
{
    std::vector<std::string> progress;
    arms->m_bStop = true;
    Await(clock, Execute(*arms, "L1T0D3", [&](const std::string& text) { progress.push_back(text); }));

    // Percentages are cut, not rounded: 2 of 3 is 66.
    EXPECT_THAT(progress, ElementsAre("Move 1 of 3 (33%)", "Move 2 of 3 (66%)", "Move 3 of 3 (100%)"));
    EXPECT_THAT(robot.Commands(), IsEmpty());
}

TEST_F(Executor, RefusesACountThatIsNoDigit)
{
    EXPECT_EQ(support::FailureMessage(clock, Execute(*arms, "RX")), "'X' is not a number of quarter turns.");
}

TEST(Scramble, DependsOnTheSeedAlone)
{
    // The pattern has to match the whole string, which is 25 moves of a face and one to three
    // quarter turns.
    EXPECT_THAT(DrawScramble("Zürich", 25), testing::MatchesRegex("([UDLRFB][123]){25}"));
    EXPECT_EQ(DrawScramble("Zürich", 25), DrawScramble("Zürich", 25));
    EXPECT_NE(DrawScramble("Zürich", 25), DrawScramble("zürich", 25));
    EXPECT_NE(DrawScramble("", 25), DrawScramble("", 25));
}

} // namespace
} // namespace app
