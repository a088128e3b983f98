/*
 * Speaks phrases to a simulated recogniser and checks how the main page answers them: which
 * confidences it accepts, which button a phrase presses and what the ear symbol shows. The fixture
 * stores a complete set of voice settings before a test launches the page. Settings changed after
 * that are followed by Reload before they are tried.
 */
#include "support/rig.h"

#include <gmock/gmock.h>

namespace app {
namespace {

using namespace std::chrono_literals;
using enum platform::SpeechRecognitionConfidence;

struct VoiceCommands : testing::Test, support::Rig
{
    VoiceCommands()
    {
        settings.Set("VoiceCommandsEnabled", 1);
        settings.Set("RunCommand", "go");
        settings.Set("StopCommand", "halt");
        settings.Set("ConfidenceThreshold", 1);
    }

    int EarSize() const { return Find("txtVoiceCommands").font().pixelSize(); }
};

TEST_F(VoiceCommands, AreAcceptedDownToTheThreshold)
{
    Launch();
    for (const auto& [threshold, expected] :
         {std::pair{0, "yyyn"}, {1, "yynn"}, {2, "ynnn"}, {3, "nnnn"}, {-1, "nnnn"}})
    {
        settings.Set("ConfidenceThreshold", threshold);
        Reload();
        std::string stopped;
        for (const auto confidence : {High, Medium, Low, Rejected})
        {
            robot.speech.Say("halt", confidence);
            // Reading the flag also clears it, so each confidence is judged alone; with threshold
            // 1, High and Medium set it and the result is yynn.
            stopped += std::exchange(Main().Arms().m_bStop, false) ? 'y' : 'n';
        }
        EXPECT_EQ(stopped, expected) << threshold;
    }
}

TEST_F(VoiceCommands, PressOnlyEnabledButtons)
{
    Launch();
    EXPECT_EQ(Text("txtVoiceCommands"), "👂");
    robot.speech.Say("go");
    // The second phrase arrives during the run, when the run button cannot be pressed, and must
    // change nothing.
    robot.speech.Say("go");
    EXPECT_EQ(Status(), "Photographing in progress...");
    EXPECT_EQ(settings.Get<int32_t>("BatchID"), 100);
}

TEST_F(VoiceCommands, StopARunWithTheStopPhraseEvenWhereItSoundsLikeTheRunPhrase)
{
    // The Extras page stores no such pair, but a settings file may be edited by hand.
    Launch();
    // The phrases of a pair differ at most in case, spaces and punctuation, so one spoken phrase
    // matches both commands and the state of the buttons decides between them.
    for (const auto& [run, stop, spoken] :
         {std::tuple{"go", "go", "go"}, {"Go", "go!", "go"}, {"robot stop", " ROBOT  stop.", "robot stop"}})
    {
        settings.Set("RunCommand", run);
        settings.Set("StopCommand", stop);
        Reload();
        // Motions pile up over the three cases, so the limits below count from here.
        const size_t before = robot.Motions().size();
        robot.speech.Say(spoken);
        ASSERT_EQ(Status(), "Photographing in progress...") << stop << ": RUN comes first while it can be pressed";

        WaitUntil([&] { return robot.Motions().size() == before + 12; });
        robot.speech.Say(spoken);
        Settle();
        EXPECT_EQ(Status(), "Error: ERROR_USER_STOP\r\n") << stop;
        EXPECT_LT(robot.Motions().size(), before + 20) << stop;
        EXPECT_TRUE(robot.IsReleased() && AllButtonsEnabled()) << stop;
    }
}

TEST_F(VoiceCommands, GrowTheEarForHalfASecondForEachDoubtfulResult)
{
    Launch();
    const int size = EarSize();
    robot.speech.Say("go", Low);
    clock.Advance(300ms);
    robot.speech.Say("go", Low);
    // Each result adds 2 pixels for 500 ms: the first lasts from 0 to 500 and the second from 300
    // to 800, giving 4 at 300, 2 at 500 and 0 at 800.
    EXPECT_EQ(EarSize(), size + 4);
    clock.Advance(200ms);
    EXPECT_EQ(EarSize(), size + 2);
    clock.Advance(300ms);
    EXPECT_EQ(EarSize(), size);
    EXPECT_EQ(Status(), "Ready");
}

TEST_F(VoiceCommands, StayOffWhileASettingIsMissing)
{
    settings.Remove("StopCommand");
    Launch();
    EXPECT_FALSE(robot.speech.IsListening());
    EXPECT_EQ(Text("txtVoiceCommands"), "");
}

TEST_F(VoiceCommands, ShowTheWarningWithoutAMicrophoneAndThePageWorksOn)
{
    settings.Set("ScramblingEnabled", 1);
    Launch();
    robot.speech.UnplugMicrophone();
    EXPECT_EQ(Text("txtVoiceCommands"), "⚠");

    Reload();
    EXPECT_EQ(Text("txtVoiceCommands"), "⚠");
    EXPECT_THAT(Find("txtVoiceCommands").toolTip().toStdString(), testing::HasSubstr("microphone"));
    EXPECT_EQ(Status(), "Ready");
    EXPECT_EQ(Text("RunButton"), "SCRAMBLE");
}

} // namespace
} // namespace app
