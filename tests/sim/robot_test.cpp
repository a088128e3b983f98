/*
 * Drives the arm code of Maestro against a simulated robot and checks what becomes of the cube. A
 * test writes its motions as short words: Make hands each word to Start, which picks the matching
 * arm call, and Await runs that call to its end before the next word is read. The robot keeps the
 * cube and records motions and faults, and tests compare these with a cube turned directly or with
 * the expected faults. ClearRecords empties the records, so counts start from the last call to it.
 * Further tests go straight to the simulated controller, camera and speech.
 */
#include "actuation/maestro.h"
#include "sim/robot.h"
#include "support/await.h"

#include <gmock/gmock.h>

#include <sstream>

namespace sim {
namespace {

using namespace std::chrono_literals;
using actuation::Maestro;
using support::Await;
using support::FailureMessage;
using testing::ElementsAre;
using testing::IsEmpty;

// Motions in short: far, near, right or zero (neutral), then the arms; "x02" turns arm 0 right and arm 2 neutral.
const std::string kGrip = "f0123 z n0123 ";
// Arm 2 grips afresh while turned right, arms 1 and 3 let go, and x02 then turns both holding arms
// together, which carries the whole cube round. Each string ends in a blank so that strings can be
// joined: without it, "n3" and "f1" would merge into "n3f1", whose length makes Start move all
// four arms near.
const std::string kTurnAboutLeft = "f2 r2 n2 f13 x02 n13 f0 z0 n0 ";
const std::string kTurnAboutDown = "f1 r1 n1 f02 x31 n02 f3 z3 n3 ";

class SimulatedRobot : public testing::Test
{
protected:
    SimulatedRobot()
    {
        Robot::Calibrate(settings);
        Connect();
    }

    void Connect()
    {
        // A plain assignment would keep the old controller object alive until the new one had been
        // created. Resetting first drops this reference before the robot's serial port is used
        // again.
        arms.reset();
        arms = Await(clock, Maestro::CreateMaestroController(robot.serial, clock));
        arms->CreateArms(settings);
    }

    platform::Task<> Start(const std::string& motion)
    {
        // Arms are single digits, and at() throws std::out_of_range for a word that lacks one,
        // such as "r".
        const auto arm = [&](size_t i) { return motion.at(i) - '0'; };
        const bool far = motion[0] == 'f';
        if (motion[0] == 'r')
            return arms->TurnRight(arm(1));
        if (motion[0] == 'x')
            return arms->TurnRightNeutral(arm(1), arm(2));
        if (motion[0] == 'z')
            return motion == "z" ? arms->TurnNeutral() : arms->TurnNeutral(arm(1));
        if (motion.size() == 2)
            return far ? arms->MoveFar(arm(1)) : arms->MoveNear(arm(1));
        if (motion.size() == 3)
            return far ? arms->MoveFar(arm(1), arm(2)) : arms->MoveNear(arm(1), arm(2));
        // A word of any other length means all four arms, whatever its digits are.
        return far ? arms->MoveFar(0, 1, 2, 3) : arms->MoveNear(0, 1, 2, 3);
    }

    void Make(const std::string& motions)
    {
        std::istringstream words(motions);
        for (std::string motion; words >> motion;)
            Await(clock, Start(motion));
    }

    void Release()
    {
        // The arms move away before they turn, so that no turn acts on a gripped cube. The
        // IgnoreStop calls still work after m_bStop has been set.
        Await(clock, arms->MoveFarIgnoreStop());
        Await(clock, arms->TurnNeutralIgnoreStop());
        Await(clock, arms->SwitchOff());
    }

    // Members are built from top to bottom and destroyed in reverse: the robot needs the clock
    // from its start, and arms is dropped before the robot that it talks to.
    platform::VirtualClock clock;
    platform::SettingsStore settings;
    Robot robot{clock, 1};
    std::shared_ptr<Maestro> arms;
};

TEST_F(SimulatedRobot, EachArmTurnsItsFace)
{
    Make(kGrip);
    // An arm that turns right while near turns its face once, then goes far to come back to
    // neutral without the cube. "f2 r2 n2 z2" does it the other way round: it turns right in the
    // air and comes back with the face in its grip, which gives R3.
    for (const auto& [motions, moves] : {std::pair{"r0 f0 z0 n0", "L1"},
                                         {"r1 f1 z1 n1", "U1"},
                                         {"r2 f2 z2 n2", "R1"},
                                         {"r3 f3 z3 n3", "D1"},
                                         {"f2 r2 n2 z2", "R3"},
                                         {"r1 f02 x31 n02 f3 z3 n3", "U1T0"}})
    {
        // The expected cube starts from the robot's present one, because the cases follow each
        // other without a reset.
        StickerCube expected = robot.Cube();
        expected.Apply(moves);
        Make(motions);
        EXPECT_EQ(robot.Cube(), expected) << moves;
    }
    EXPECT_THAT(robot.Faults(), IsEmpty());
}

TEST_F(SimulatedRobot, TheTwoWholeCubeTurnsShowAllSixFaces)
{
    // Tour also turns the cube it is called on, so this copy ends in the holding that the robot
    // must reach after the last leg.
    StickerCube toured = robot.Cube();
    const auto faces = toured.Tour();
    const std::array legs{kGrip,          kTurnAboutLeft, kTurnAboutLeft,
                          kTurnAboutLeft, kTurnAboutDown, kTurnAboutDown + kTurnAboutDown};
    for (size_t face = 0; face < legs.size(); ++face)
    {
        // The added motions release one pair of arms and then the other. The cube stays held
        // throughout, so its front must not change.
        Make(legs[face] + "f13 n13 f02 n02");
        EXPECT_EQ(robot.Cube().Front(), faces[face]) << face;
    }
    EXPECT_EQ(robot.Cube(), toured);
    EXPECT_THAT(robot.Faults(), IsEmpty());
}

TEST_F(SimulatedRobot, AWrongOrderIsRecordedAsAFault)
{
    // The number in a fault is the index of the motion since ClearRecords, counted from 0: in "f2
    // r2 n2 f1 x02" the last motion, 4, jams because arm 3 still grips the cube.
    for (const auto& [motions, fault] : {std::pair{"f13 r0", Fault{FaultKind::Jammed, 1}},
                                         {"f2 r0", {FaultKind::Jammed, 1}},
                                         {"f13 x02", {FaultKind::Jammed, 1}},
                                         {"f2 r2 n2 x02", {FaultKind::Jammed, 3}},
                                         {"f2 r2 n2 f1 x02", {FaultKind::Jammed, 4}},
                                         {"r0 r2 f13 z", {FaultKind::Jammed, 3}},
                                         {"r1 x01", {FaultKind::Jammed, 1}},
                                         {"f0 f1", {FaultKind::Dropped, 1}},
                                         {"f0123 n3", {FaultKind::Dropped, 1}},
                                         {"r0 r1", {FaultKind::Collided, 1}},
                                         {"f3 r3 n3 f0 r0 n0", {FaultKind::Collided, 5}}})
    {
        Make(kGrip);
        // Clearing after the grip removes faults from the previous case and starts the motion
        // index at 0 again.
        robot.ClearRecords();
        Make(motions);
        EXPECT_THAT(robot.Faults(), ElementsAre(fault)) << motions;
    }
}

TEST_F(SimulatedRobot, MotionsThatTheArmsDoNotOfferAreFaultsToo)
{
    // Targets go to the mechanics in a single Move, past Maestro, so several channels can change
    // at once. That one Move is motion 0 of the cleared records.
    const auto faultsOf = [&](const std::string& before, const std::vector<Target>& targets) {
        Make(kGrip + before);
        robot.ClearRecords();
        robot.mechanics.Move(targets);
        return robot.Faults();
    };
    EXPECT_THAT(faultsOf("", {{0, 1500}}), ElementsAre(Fault{FaultKind::Strayed, 0}));
    EXPECT_THAT(faultsOf("", {{0, 1010}, {1, 1160}}), ElementsAre(Fault{FaultKind::Jammed, 0})) << "turns as it leaves";
    EXPECT_THAT(faultsOf("f13", {{0, 1010}, {6, 2080}, {2, 2010}, {10, 1060}}),
                ElementsAre(Fault{FaultKind::Dropped, 0}))
        << "the pairs change places";
}

TEST_F(SimulatedRobot, NoInterruptionLeadsToAFault)
{
    // The run has 3 + 9 + 7 = 19 motions, and the loop interrupts it after each of the first 18.
    // With motions = 8, for example, it ends just after x02, while only arms 0 and 2 hold the
    // cube.
    const std::string run = kGrip + kTurnAboutLeft + "r1 f02 x31 n02 f3 z3 n3";
    for (int motions = 1; motions < 19; ++motions)
    {
        robot.ClearRecords();
        // Using |= means that a later motion cannot take the stop back. Make still goes through
        // the remaining words, but they must add no motion.
        robot.controller.onMotion = [&] { arms->m_bStop |= std::ssize(robot.Motions()) == motions; };
        Make(run);
        EXPECT_EQ(std::ssize(robot.Motions()), motions);
        Release();
        EXPECT_TRUE(robot.IsReleased() && !robot.IsPowered());
        // The hook dereferences arms, which Connect empties for a while, so it is removed before
        // reconnecting.
        robot.controller.onMotion = nullptr;

        for (const Outage outage : {Outage::Silent, Outage::Unplugged})
        {
            Connect();
            // The records are not cleared between outages, so that the last check covers faults
            // from every stage of this round. Motions are therefore counted from here.
            const auto before = std::ssize(robot.Motions());
            robot.controller.FailAfterMotions(outage, motions);
            EXPECT_THROW(Make(run), std::runtime_error);
            EXPECT_THROW(Release(), std::runtime_error);
            EXPECT_EQ(std::ssize(robot.Motions()), before + motions);
            robot.Mend();
        }
        Connect();
        Make(run);
        EXPECT_THAT(robot.Faults(), IsEmpty()) << motions;
    }
}

TEST_F(SimulatedRobot, TheControllerTakesBytesInAnyPortionsAndFlagsNonsense)
{
    Controller& controller = robot.controller;
    // A command is carried out only once it is complete, and here 0x2E in the next call finishes
    // it. The target travels in seven-bit parts, low part first: 0x70 + 0x2E * 128 = 6000. It is
    // read back in whole bytes, as 0x70 + 0x17 * 256 = 6000.
    EXPECT_THAT(controller.Receive(Bytes{0x84, 5, 0x70}), IsEmpty());
    EXPECT_EQ(controller.Receive(Bytes{0x2E, 0x90, 5, 0xA1}), (Bytes{0x70, 0x17, 0, 0}));
    for (const Bytes& nonsense : {Bytes{0x05}, Bytes{0x84, 5}, Bytes{0x84, 12, 0, 0}, Bytes{0xFF}})
    {
        EXPECT_THAT(controller.Receive(nonsense), IsEmpty());
        // The first 0xA1 reports the error and clears it, so the second one reads zeros. After the
        // unfinished {0x84, 5}, it is this 0xA1 that breaks off the command, yet it is still
        // answered.
        EXPECT_EQ(controller.Receive(Bytes{0xA1, 0xA1}), (Bytes{0x10, 0, 0, 0}));
    }
}

TEST_F(SimulatedRobot, TheCameraSeesTheCubeAndFailsOnRequest)
{
    Make(kGrip + "f13");
    auto camera = Await(clock, robot.cameras.Open(""));
    EXPECT_EQ(FailureMessage(clock, robot.cameras.Open("")), "The camera is in use.");

    robot.cameras.FailAfterPhotos(1);
    const auto start = clock.Now();
    const auto pixels = Await(clock, camera->Capture(700ms)).pixels;
    EXPECT_EQ(clock.Now() - start, 700ms);
    // Comparing inside EXPECT_TRUE keeps a failure from printing all the pixels, as EXPECT_EQ
    // would.
    EXPECT_TRUE(pixels == PaintFace(robot.Cube().Front(), kEvenPhoto, robot.cameras.conditions));
    EXPECT_EQ(FailureMessage(clock, camera->Capture(0ms)), "The camera gave no picture.");
    robot.Mend();
    EXPECT_FALSE(Await(clock, camera->Capture(0ms)).pixels == pixels) << "the noise is new";

    camera.reset();
    EXPECT_FALSE(robot.cameras.Opened());
}

TEST_F(SimulatedRobot, ARecogniserHearsOnlyItsPhrasesAndOnlyWhileItLives)
{
    // Both handlers write into this one list, which shows the order of results and failures. It is
    // declared before the recogniser because the handlers hold a reference to it.
    std::vector<std::string> heard;
    const platform::SpeechHandlers handlers{[&](const auto& result) { heard.push_back(result.text); },
                                            [&](const auto& reason) { heard.push_back(reason); }};
    auto recognizer = Await(clock, robot.speech.Listen({"go"}, handlers));
    robot.speech.Say("go");
    robot.speech.Say("hello");
    recognizer.reset();
    robot.speech.Say("go");

    recognizer = Await(clock, robot.speech.Listen({"go"}, handlers));
    robot.speech.UnplugMicrophone();
    robot.speech.Say("go");
    EXPECT_THAT(heard, ElementsAre("go", "No microphone was found."));
    EXPECT_EQ(FailureMessage(clock, robot.speech.Listen({"go"}, handlers)), "No microphone was found.");
}

} // namespace
} // namespace sim
