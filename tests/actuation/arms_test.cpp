/*
 * Checks how the arms turn calibrated settings into servo commands, on the simulated bus and a
 * virtual clock. The fixture connects and calibrates the arms before each test; tests then await
 * motions and compare the robot's motions or raw bytes, and often the elapsed time. A task starts
 * when it is called, so a test can change the stop flag while a motion is under way. Tests that
 * need an uncalibrated link drop the current one first, because connecting would otherwise return
 * the same object.
 */
#include "actuation/link_fixture.h"

#include <cmath>

namespace actuation {
namespace {

using namespace std::chrono_literals;
using sim::Bytes;
using testing::ElementsAre;
using testing::IsEmpty;

class Arms : public LinkOver
{
protected:
    Arms() : LinkOver(Wire::Simulated) {}

    // Calibration is read when the arms are created, so a changed setting takes effect only
    // through the second call. That call throws if a setting is bad, but the store keeps the new
    // value.
    void Store(std::string_view key, platform::SettingValue value)
    {
        settings.Set(key, std::move(value));
        maestro->CreateArms(settings);
    }

    /// The ones that honour the stop flag.
    void MakeEveryMotion()
    {
        Await(maestro->MoveNear(2));
        Await(maestro->MoveNear(3, 1));
        Await(maestro->MoveNear(3, 2, 1, 0));
        Await(maestro->MoveFar(1));
        Await(maestro->MoveFar(2, 0));
        Await(maestro->MoveFar(1, 0, 3, 2));
        Await(maestro->TurnRight(2));
        Await(maestro->TurnNeutral(2));
        Await(maestro->TurnRightNeutral(3, 1));
        Await(maestro->TurnNeutralRight(3, 1));
        Await(maestro->TurnNeutral());
    }
};

TEST_F(Arms, EachMotionSendsItsTargetsInOrderAndSettlesOnce)
{
    MakeEveryMotion();
    EXPECT_THAT(robot.Motions(), ElementsAre("near2", "near3 near1", "near3 near2 near1 near0", "far1", "far2 far0",
                                             "far1 far0 far3 far2", "right2", "neutral2", "right3 neutral1",
                                             "neutral3 right1", "neutral0 neutral1 neutral2 neutral3"));
    // Eleven motions at 500 ms each: a motion with several arms waits once, not once per arm.
    EXPECT_EQ(clock.Now(), 11 * 500ms);
}

TEST_F(Arms, StopLetsTheRunningMotionEndAndSkipsAllButTheRelease)
{
    auto running = maestro->MoveNear(0, 2);
    // The motion has already begun, so it still takes its 500 ms. The eleven that follow add
    // neither a command nor any time.
    maestro->m_bStop = true;
    Await(std::move(running));
    MakeEveryMotion();
    EXPECT_EQ(clock.Now(), 500ms);

    Await(maestro->MoveFarIgnoreStop());
    Await(maestro->TurnNeutralIgnoreStop());
    EXPECT_THAT(robot.Motions(),
                ElementsAre("near0 near2", "far0 far1 far2 far3", "neutral0 neutral1 neutral2 neutral3"));
    EXPECT_TRUE(robot.IsPowered());

    robot.ClearRecords();
    Await(maestro->SwitchOff());
    std::vector<Bytes> oneByOne;
    // The four linear channels come first, then the four turning ones, and each stop is followed
    // by its own error query before the next is sent.
    for (const uint8_t channel : {0, 2, 6, 10, 1, 3, 7, 11})
        oneByOne.insert(oneByOne.end(), {{0x84, channel, 0, 0}, kGetErrors});
    EXPECT_EQ(robot.Commands(), oneByOne);
    EXPECT_FALSE(robot.IsPowered());
    EXPECT_EQ(clock.Now(), 1500ms);
}

TEST_F(Arms, SwitchOffStopsEveryOtherChannelThatThisLinkHasGivenATarget)
{
    const auto switchedOff = [&](std::initializer_list<uint8_t> channels) {
        robot.ClearRecords();
        Await(maestro->SwitchOff());
        std::vector<Bytes> oneByOne;
        for (const uint8_t channel : channels)
            oneByOne.insert(oneByOne.end(), {{0x84, channel, 0, 0}, kGetErrors});
        return robot.Commands() == oneByOne && !robot.IsPowered();
    };
    Await(maestro->SetTarget(9, 1500));
    // A target of 0 already switches a channel off, so 4 is missing from the expected stops.
    // Channel 7 belongs to an arm and is stopped once, in the arms' place. 5 and 9 follow in
    // ascending order, although 9 was set first.
    Await(maestro->SetTarget(4, 0));
    Await(maestro->SetTarget(5, 1200));
    Await(maestro->SetTarget(7, 1200));
    EXPECT_TRUE(switchedOff({0, 2, 6, 10, 1, 3, 7, 11, 5, 9}));

    maestro->Dispose();
    // The record of given targets belongs to the link, so a new one stops just the arms' channels.
    maestro = Await(Connect());
    maestro->CreateArms(settings);
    EXPECT_TRUE(switchedOff({0, 2, 6, 10, 1, 3, 7, 11}));
}

TEST_F(Arms, SwitchOffOfEveryChannelStopsTheArmsFirstAndNeedsNoCalibration)
{
    const auto stops = [&](std::vector<uint8_t> channels) {
        std::vector<Bytes> oneByOne;
        for (const uint8_t channel : channels)
            oneByOne.insert(oneByOne.end(), {{0x84, channel, 0, 0}, kGetErrors});
        return oneByOne;
    };
    Await(maestro->SetTarget(40, 1500));
    robot.ClearRecords();
    Await(maestro->SwitchOffEveryChannel({100}));
    // After the arms' eight channels come the rest of the controller's twelve (4, 5, 8, 9), then
    // 40, which was given a target, and 100, which the caller asked for.
    EXPECT_EQ(robot.Commands(), stops({0, 2, 6, 10, 1, 3, 7, 11, 4, 5, 8, 9, 40, 100}));

    maestro.reset();
    // This link has no calibration, so there are no arms to put first and the channels go in
    // numerical order.
    maestro = Await(Connect());
    robot.ClearRecords();
    Await(maestro->SwitchOffEveryChannel());
    EXPECT_EQ(robot.Commands(), stops({0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11}));
    EXPECT_EQ(clock.Now(), 0ms);
}

TEST_F(Arms, SwitchOffEndsAtTheFirstChannelThatFailsASecondLater)
{
    // The four answered commands are a target and an error query each for channels 0 and 2. The
    // target for 6 and its query go out unanswered, which makes six commands and a wait of one
    // second.
    robot.controller.FailAfterCommands(sim::Outage::Silent, 4);
    EXPECT_EQ(Message(maestro->SwitchOff()), "Failed to set target of servo 6 to 0.");
    EXPECT_EQ(robot.Commands().size(), 6u);
    EXPECT_EQ(clock.Now(), 1s);
}

TEST_F(Arms, WhatDoesNotFitACommandIsRefusedUnsent)
{
    // Targets are sent in quarter units as two 7-bit halves, so the limit is 16383. 4095 becomes
    // 16380 and fits, while 4096 becomes 16384. Speed and acceleration are sent unscaled and reach
    // the limit at 16383 itself.
    EXPECT_EQ(Message(maestro->SetTarget(0, 4096)), "Failed to set target of servo 0 to 4096.");
    EXPECT_EQ(Message(maestro->SetTarget(128, 1500)), "Failed to set target of servo 128 to 1500.");
    EXPECT_EQ(Message(maestro->SetSpeed(0, 16384)), "Failed to set speed of servo 0 to 16384.");
    EXPECT_EQ(Message(maestro->SetAcceleration(0, 16384)), "Failed to set acceleration of servo 0 to 16384.");
    // 162 is 0xA2, the byte that GoHome sends as a command.
    EXPECT_EQ(Message(maestro->GetPosition(162)), "Failed to get position of servo 162.");

    // Cutting the fraction off -0.5 would give 0, a valid target, so the sign has to be checked
    // before the cut.
    for (const auto& [width, text] : {std::pair{-0.5, "-0.5"},
                                      {4096.7, "4096"},
                                      {67036.0, "67036"},
                                      {1e300, "1e+300"},
                                      {std::nan(""), "nan"},
                                      {HUGE_VAL, "inf"}})
    {
        Store("Arm2LinearNearValue", width);
        // Arm 0 is fine and only arm 2 has the bad value, yet nothing may be sent for either.
        EXPECT_EQ(Message(maestro->MoveNear(0, 2)), std::string("Failed to set target of servo 6 to ") + text + ".");
    }
    Store("Arm3TurnChannel", 132);
    EXPECT_EQ(Message(maestro->TurnNeutral()), "Failed to set target of servo 132 to 1330.");

    // Gives any command that was still pending the time to show up.
    clock.Advance(1s);
    EXPECT_THAT(robot.Commands(), IsEmpty());
}

TEST_F(Arms, SettingsAreReadAsTextAndFractionsAreDropped)
{
    Store("Arm0LinearChannel", 5.0);
    Store("Arm0LinearNearValue", std::string("1500.7"));
    Await(maestro->MoveNear(0));
    // 1500.7 is cut to 1500, which is 6000 quarter units: 46 * 128 + 112, sent as 0x70 and 0x2E.
    EXPECT_THAT(robot.Commands(), ElementsAre(Bytes{0x84, 0x05, 0x70, 0x2E}, kGetErrors));
}

TEST_F(Arms, ABadSettingIsNamedAndLeavesItsArmAsItWas)
{
    const auto throwsWith = [](const char* message) {
        return testing::ThrowsMessage<std::runtime_error>(testing::StrEq(message));
    };
    EXPECT_THAT([&] { Store("Arm3TurnChannel", 256); },
                throwsWith("The setting Arm3TurnChannel has the invalid value \"256\"."));
    settings.Remove("Arm1TurnRightValue");
    // The bad channel of arm 3 is still stored, but arm 1 is read earlier and its missing setting
    // is the one reported.
    EXPECT_THAT([&] { Store("Arm0LinearChannel", 5); }, throwsWith("The setting Arm1TurnRightValue is missing."));

    Await(maestro->MoveFar(0, 1));
    // Arm 0 was read before the failure and now drives channel 5, where the robot has no arm. Arm
    // 1 keeps its former calibration and still moves.
    EXPECT_THAT(robot.Motions(), ElementsAre("unwired far1"));
}

TEST_F(Arms, AnUnknownArmFailsTheMotionAfterTheEarlierArmsHaveStarted)
{
    // Unlike a value that does not fit, an unknown arm is noticed only when its turn comes, after
    // arm 0 has been sent its target.
    EXPECT_THROW(Await(maestro->MoveFar(0, 4)), std::out_of_range);
    EXPECT_THROW(Await(maestro->TurnRight(-1)), std::out_of_range);
    clock.Advance(1s);
    EXPECT_THAT(robot.Motions(), ElementsAre("far0"));
}

TEST_F(Arms, CannotMoveBeforeTheyAreCreated)
{
    // The fixture has already calibrated its link, so that one has to go before an uncalibrated
    // one can be had.
    maestro.reset();
    maestro = Await(Connect());
    EXPECT_EQ(Message(maestro->MoveFar(0)), "The arms' calibration has not been read.");
    EXPECT_EQ(Message(maestro->SwitchOff()), "The arms' calibration has not been read.");
}

} // namespace
} // namespace actuation
