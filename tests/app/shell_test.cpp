/*
 * Launches the application against a simulated robot and checks how it starts, changes pages,
 * closes and fits its pages to the window. Outside the first test a Rig holds the clock, the
 * settings, the robot and the window; a test presses controls by name and reads back the status,
 * the dialog or the hardware. Tap can leave the work it begins under way, as the IsChanging check
 * shows. Several tests demand that leaving the main page or closing ends with the servos unpowered
 * and the link closed.
 */
#include "app/pages/extras.h"
#include "support/rig.h"

#include <gmock/gmock.h>

namespace app {
namespace {

using namespace std::chrono_literals;
using support::Rig;
using testing::IsEmpty;

TEST(Launch, ShowsTheMainPageOnceAndNotOnAPrelaunch)
{
    // These locals outlive the application, which is built on the machine made from them, because
    // locals are destroyed in reverse order.
    platform::VirtualClock clock;
    sim::Robot robot(clock);
    platform::SettingsStore settings;
    platform::Machine machine = robot.Machine(settings);
    App application(machine);

    application.OnLaunched(true);
    EXPECT_FALSE(application.RootFrame().Content() || application.isVisible());
    application.OnLaunched();
    const Page* first = application.RootFrame().Content();
    EXPECT_TRUE(qobject_cast<const MainPage*>(first) && application.isVisible());
    application.OnLaunched();
    EXPECT_EQ(application.RootFrame().Content(), first);

    application.close();
    EXPECT_TRUE(clock.RunUntil([&] { return application.IsClosed(); }));
}

TEST(Launch, TellsOfADamagedSettingsFile)
{
    struct Damaged : platform::SettingsStore
    {
        std::optional<std::string> Notice() const override { return "The file was damaged."; }
    } settings;
    Rig rig;
    rig.Launch({.settings = &settings});

    EXPECT_EQ(rig.Dialog(), "Settings\nThe file was damaged.");
    rig.Use("closeButton");
    EXPECT_EQ(rig.Dialog(), "");
}

TEST(Navigation, NamesAPageThatCannotBeMadeAndKeepsTheOldOne)
{
    struct Unmakeable : Extras
    {
        // The class has no Q_OBJECT, so its Qt class name is that of its base, which is the name
        // the message gives.
        explicit Unmakeable(Frame& frame) : Extras(frame) { throw std::bad_alloc(); }
    };
    Rig rig;
    rig.Launch();

    EXPECT_THAT([&] { rig.App().RootFrame().Navigate<Unmakeable>(); },
                testing::ThrowsMessage<std::runtime_error>("Failed to load Page app::Extras"));
    EXPECT_EQ(rig.Status(), "Ready");
}

TEST(Navigation, WaitsForOpenAndLeavesTheServosOffAndTheLinkClosed)
{
    Rig rig;
    rig.Launch();
    rig.Tap("OpenButton");
    rig.clock.Advance(100ms);
    ASSERT_TRUE(rig.robot.IsPowered());

    rig.Tap("ExtrasButton");
    // This press comes while the page change is still waiting for the opening. The single motion
    // recorded below is the release, so no run began.
    rig.Use("RunButton");
    EXPECT_EQ(rig.PageType(), "app::Extras");
    EXPECT_THAT(rig.robot.Motions(), testing::ElementsAre("far0 far1 far2 far3"));
    EXPECT_FALSE(rig.robot.IsPowered() || rig.robot.serial.IsOpen());

    rig.Use("Back");
    EXPECT_EQ(rig.Status(), "Ready");
}

TEST(Navigation, LeavesNothingOpenWhenTheMainPageIsLeftWhileLoading)
{
    Rig rig;
    rig.settings.Set("VoiceCommandsEnabled", 1);
    rig.settings.Set("RunCommand", "go");
    rig.settings.Set("StopCommand", "halt");
    rig.settings.Set("ConfidenceThreshold", 1);
    rig.Start();
    ASSERT_TRUE(rig.Page().IsWorking());

    rig.Use("CalibrationButton");
    EXPECT_EQ(rig.PageType(), "app::CalibrationCenterPage");
    EXPECT_FALSE(rig.robot.serial.IsOpen() || rig.robot.speech.IsListening());
}

TEST(Closing, StopsARunAndSwitchesTheServosOff)
{
    Rig rig;
    rig.Launch();
    rig.Tap("RunButton");
    rig.WaitUntil([&] { return rig.robot.Motions().size() == 12; });
    rig.Close();

    EXPECT_EQ(rig.robot.Motions().size(), 14U) << "only the release may follow";
    EXPECT_TRUE(rig.robot.IsReleased());
    EXPECT_FALSE(rig.robot.IsPowered() || rig.robot.serial.IsOpen() || rig.robot.cameras.Opened());
}

/// Leaves the servos holding the cube, and the main page with a link that has failed.
void LoseTheLinkDuringARun(Rig& rig, sim::Outage outage)
{
    rig.Launch();
    rig.robot.controller.FailAfterMotions(outage, 3);
    rig.Use("RunButton");
    // A failed ASSERT leaves only this helper, and the calling test goes on.
    ASSERT_TRUE(rig.robot.IsPowered());
}

TEST(Navigation, SwitchesOffOverANewLinkWhenTheOldOneHasFailed)
{
    for (const auto outage : {sim::Outage::Silent, sim::Outage::Unplugged})
    {
        Rig rig;
        LoseTheLinkDuringARun(rig, outage);
        rig.robot.Mend();
        rig.Use("ExtrasButton");
        EXPECT_FALSE(rig.robot.IsPowered() || rig.robot.serial.IsOpen());
    }
}

TEST(Closing, SwitchesOffWhatTheMainPageHadToLeaveOn)
{
    Rig rig;
    LoseTheLinkDuringARun(rig, sim::Outage::Silent);
    // The link is still silent here, so the servos stay powered and closing has to switch them off
    // once the link works again.
    rig.Use("ExtrasButton");
    ASSERT_TRUE(rig.robot.IsPowered());

    rig.robot.Mend();
    rig.Close();
    EXPECT_FALSE(rig.robot.IsPowered() || rig.robot.serial.IsOpen());
}

TEST(Closing, DoesNotWaitForAnAnswerOrOpenThePageAskedFor)
{
    Rig asking;
    asking.Launch();
    asking.Use("ExtrasButton");
    asking.Tap("chkEnableScrambling");
    asking.Use("Back");
    ASSERT_NE(asking.Dialog(), "");
    // No expectation follows: the check is that closing comes to an end with the question still
    // open.
    asking.Close();

    Rig changing;
    changing.Launch();
    changing.Tap("ExtrasButton");
    ASSERT_TRUE(changing.App().RootFrame().IsChanging());
    changing.Close();
    EXPECT_FALSE(changing.robot.serial.IsOpen());
}

/// The visible controls that stick out of the window or have less room than they need.
std::vector<std::string> Clipped(Rig& rig)
{
    QCoreApplication::processEvents();
    std::vector<std::string> names;
    for (const auto* control : rig.Page().findChildren<QWidget*>())
    {
        const QRect area(control->mapTo(&rig.App(), QPoint()), control->size());
        // Where the height depends on the width, only the height is judged: a wrapped label of 200
        // by 40 that needs 60 gives QSize(0, 60), grows to 200 by 60 in expandedTo and so counts
        // as clipped.
        const QSize needed = control->hasHeightForWidth() ? QSize(0, control->heightForWidth(control->width()))
                                                          : control->minimumSizeHint();
        const bool fits = rig.App().rect().contains(area) && area.size() == area.size().expandedTo(needed);
        // An unnamed control adds an empty string, so the list still fails the IsEmpty check.
        if (control->isVisible() && !fits)
            names.push_back(control->objectName().toStdString());
    }
    return names;
}

TEST(Pages, FitTheRobotsScreenAndLargerOnes)
{
    Rig rig;
    rig.Launch();
    // The last size is smaller than the one before, so shrinking is tried as well as growing.
    for (const QSize size : {QSize(800, 480), QSize(1920, 1080), QSize(1024, 600)})
    {
        rig.App().resize(size);
        EXPECT_THAT(Clipped(rig), IsEmpty());
        for (const char* button : {"CalibrationButton", "ConfigurationButton", "ExtrasButton"})
        {
            rig.Use(button);
            EXPECT_THAT(Clipped(rig), IsEmpty()) << rig.PageType() << " at " << size.width();
            rig.Use("Back");
        }
        // A page with too large a minimum would have pushed the window beyond the size asked for.
        EXPECT_EQ(rig.App().size(), size);
    }
}

} // namespace
} // namespace app
