#include "app/controls/photo_view.h"
#include "app/controls/swatch.h"
#include "app/pages/calibration_center_page.h"
#include "app/sequences/switch_off.h"
#include "support/await.h"
#include "support/rig.h"

#include <QTest>
#include <QThreadPool>
#include <gmock/gmock.h>

namespace app {
namespace {

using namespace std::chrono_literals;
using platform::SettingValue;
using support::Rig;
using testing::ElementsAre;

TEST(Loading, ConnectsNothingWithoutACompleteCalibration)
{
    // A missing value, and two servos on one channel however the file has been edited by hand.
    for (const auto& [key, value] : {std::pair<const char*, std::optional<SettingValue>>{"Arm3TurnRightValue", {}},
                                     {"Arm3TurnChannel", 0},
                                     {"Arm1LinearChannel", " 7"}})
    {
        Rig rig;
        if (value)
            rig.settings.Set(key, *value);
        else
            rig.settings.Remove(key);
        const auto before = rig.settings.All();
        rig.Launch();
        for (const char* button : {"RunButton", "StopButton", "OpenButton", "CameraButton", "SwitchOffButton"})
            rig.Use(button);

        // Each button that would move the arms says again why it cannot.
        const std::string incomplete =
            "Servo calibration data is incomplete.\r\nPlease proceed to the Calibration Center.";
        EXPECT_THAT(rig.statuses, ElementsAre(incomplete, incomplete, incomplete, incomplete, MainPage::kSwitchingOff,
                                              MainPage::kServosOff + ("\r\n" + incomplete)))
            << key;
        EXPECT_FALSE(rig.robot.serial.IsOpen()) << key;
        EXPECT_EQ(rig.settings.All(), before) << key;
    }
}

TEST(Loading, WritesOnlyTheMissingDefaultsAndSaysWhenThereIsNoController)
{
    Rig rig;
    rig.settings.Set("EnableDebugging", 1);
    rig.robot.controller.Fail(sim::Outage::Unplugged);
    rig.Launch();

    EXPECT_EQ(rig.Status(), "Error: Cannot find the Usb interface for the Maestro device.");
    EXPECT_EQ(rig.settings.All().size(), 24U + 15U);
    EXPECT_EQ(rig.settings.All().at("EnableDebugging"), SettingValue(1));
    EXPECT_EQ(rig.settings.All().at("WhiteSaturation"), SettingValue(0.6));
    EXPECT_EQ(rig.settings.All().at("WhiteIsLike"), SettingValue(4.0));
}

/// A stored value just outside the range that its page lets through, the buttons whose actions read it, and what the
/// status line then says.
struct OutOfRange
{
    std::string key;
    SettingValue value;
    std::vector<std::string> buttons;
    std::string status;
};

/// A row for each setting that moves the arms or sets how long they hold the cube, on each side of its range.
std::vector<OutOfRange> JustOutsideTheirRanges()
{
    const std::vector<std::string> allMotions{"RunButton", "OpenButton", "CameraButton"};
    const std::string proceed = "\r\nPlease proceed to the Calibration Center.";
    std::vector<OutOfRange> rows;
    for (const std::string& key : CalibrationCenterPage::m_arrNames)
    {
        const bool channel = key.ends_with("Channel");
        const std::string status =
            "The setting " + key + " is outside its range " + (channel ? "[0, 11]" : "[1, 4095]") + "." + proceed;
        // A channel is read as a whole number: "1e1", "-0" and "3.0" read as numbers in the range, but as no channel.
        const auto values = channel ? std::vector<SettingValue>{12, -1, 2.5, "1e1", "-0", "3.0"}
                                    : std::vector<SettingValue>{0.5, 4095.5, std::numeric_limits<double>::infinity()};
        for (const SettingValue& value : values)
            rows.push_back({key, value, allMotions, status});
    }
    const std::string warmUp = "The setting VideoDuration is outside its range [0, 5000].";
    for (const SettingValue& value :
         std::vector<SettingValue>{5000.5, -1.0, 1e9, std::numeric_limits<double>::quiet_NaN(), "1e9", "abc"})
        rows.push_back({"VideoDuration", value, {"RunButton", "CameraButton"}, warmUp});
    rows.push_back({"NumOfCommands", 10'001, {"RunButton"}, "The number of commands must be at most 10000."});
    rows.push_back({"NumOfCommands", 0, {"RunButton"}, "The number of commands must be a positive number."});
    return rows;
}

TEST(Safety, NoStoredValueOutsideItsPagesRangeReachesTheArms)
{
    for (const auto& [key, value, buttons, status] : JustOutsideTheirRanges())
    {
        const std::string row = key + " = " + platform::ToText(value);
        Rig rig;
        rig.settings.Set(key, value);
        if (key == "NumOfCommands")
            rig.settings.Set("ScramblingEnabled", 1);
        rig.Launch();
        for (const std::string& button : buttons)
        {
            rig.Use(button);
            EXPECT_EQ(rig.Status(), status) << row << ", " << button;
        }
        EXPECT_THAT(rig.robot.Motions(), testing::IsEmpty()) << row;
        EXPECT_FALSE(rig.robot.IsPowered()) << row;
        EXPECT_TRUE(rig.AllButtonsEnabled()) << row;
    }
}

/// What an earlier program, killed while it held the cube, may leave: pulses on every channel of the controller.
void PowerEveryChannel(sim::Robot& robot)
{
    constexpr int kTarget = 4 * 1500;
    for (int channel = 0; channel < sim::Controller::kChannelCount; ++channel)
        robot.controller.Receive(sim::Bytes{0x84, uint8_t(channel), kTarget & 0x7F, kTarget >> 7});
    robot.controller.Receive(sim::Bytes{0xA1});
    robot.ClearRecords();
}

/// The states in which the main page may be found, with what its status line says in each.
struct PageState
{
    std::string name;
    std::function<void(Rig&)> prepare;
    std::string status;
};

std::vector<PageState> EveryStateOfThePage()
{
    const std::string proceed = "\r\nPlease proceed to the Calibration Center.";
    std::vector<PageState> states;
    for (const OutOfRange& row : JustOutsideTheirRanges())
        if (row.status.ends_with(proceed))
            states.push_back({row.key + " = " + platform::ToText(row.value),
                              [key = row.key, value = row.value](Rig& rig) {
                                  rig.settings.Set(key, value);
                                  rig.Launch();
                              },
                              row.status});
    states.push_back({"a missing value",
                      [](Rig& rig) {
                          rig.settings.Remove("Arm2TurnNeutralValue");
                          rig.Launch();
                      },
                      "Servo calibration data is incomplete." + proceed});
    states.push_back({"connected", [](Rig& rig) { rig.Launch(); }, "Ready"});
    states.push_back({"connecting", [](Rig& rig) { rig.Start(); }, "Ready"});
    states.push_back({"connecting to a slow controller",
                      [](Rig& rig) {
                          rig.robot.serial.latency = 900ms;
                          rig.Start();
                          rig.clock.Advance(500ms);
                      },
                      "Ready"});
    // Longer than the switch-off waits for it, and than the long press.
    states.push_back({"connecting for 3 s",
                      [](Rig& rig) {
                          rig.robot.serial.openingTime = 3s;
                          rig.Start();
                      },
                      "Ready"});
    states.push_back({"connecting to a controller that is plugged in again meanwhile",
                      [](Rig& rig) {
                          rig.robot.serial.latency = 900ms;
                          rig.Start();
                          rig.clock.Advance(500ms);
                          rig.robot.controller.Fail(sim::Outage::Unplugged);
                          rig.robot.Mend();
                      },
                      "Error: Cannot create a serial device interface for the Maestro device."});
    const std::string closed = "Error: The link to the servo controller is closed.";
    states.push_back({"no controller when the page loaded",
                      [](Rig& rig) {
                          rig.robot.controller.Fail(sim::Outage::Unplugged);
                          rig.Launch();
                          rig.robot.Mend();
                      },
                      "Error: Cannot find the Usb interface for the Maestro device."});
    states.push_back({"a link closed after Open failed",
                      [](Rig& rig) {
                          rig.Launch();
                          rig.robot.controller.FailAfterMotions(sim::Outage::Silent, 0);
                          rig.Use("OpenButton");
                          rig.robot.Mend();
                      },
                      closed});
    states.push_back({"a link whose controller stopped answering",
                      [](Rig& rig) {
                          rig.Launch();
                          rig.robot.controller.Fail(sim::Outage::Silent);
                          rig.Main().Start([&rig] { return rig.Main().Test2_Click(); });
                          rig.Settle();
                          rig.robot.Mend();
                      },
                      closed});
    return states;
}

TEST(SwitchOff, StopsEveryChannelOfTheControllerWhateverStateThePageIsIn)
{
    for (const auto& [name, prepare, status] : EveryStateOfThePage())
    {
        Rig rig;
        PowerEveryChannel(rig.robot);
        prepare(rig);
        rig.statuses.clear();
        rig.Use("SwitchOffButton");

        // The servos are off, and then why the page cannot move: a switch-off that fails says only how. One that waits
        // for the controller past its bound says that it still tries.
        if (name == "connecting for 3 s")
            std::erase(rig.statuses, kStillTrying);
        const std::string after = status == "Ready" ? status : MainPage::kServosOff + ("\r\n" + status);
        EXPECT_THAT(rig.robot.controller.PoweredChannels(), testing::IsEmpty()) << name;
        EXPECT_THAT(rig.statuses, ElementsAre(MainPage::kSwitchingOff, after)) << name;
        EXPECT_THAT(rig.robot.Motions(), testing::IsEmpty()) << name;
        EXPECT_FALSE(rig.robot.serial.IsOpen() && status != "Ready") << name << ": a refused page holds no link";
        if (status == "Ready")
        {
            rig.Use("OpenButton");
            EXPECT_THAT(rig.robot.Motions(), testing::SizeIs(2)) << name << ": a page that says so can move";
            EXPECT_EQ(rig.Status(), "Ready") << name;
            continue;
        }

        // A page that cannot move says why, whatever is tapped.
        for (const char* button : {"OpenButton", "RunButton", "CameraButton"})
        {
            rig.Use(button);
            EXPECT_EQ(rig.Status(), after) << name << ", " << button;
        }
        EXPECT_THAT(rig.robot.Motions(), testing::IsEmpty()) << name;
        EXPECT_TRUE(rig.AllButtonsEnabled()) << name;
    }
}

TEST(SwitchOff, TakesTurnsAndSaysSoUntilTheLastHasEnded)
{
    // Each of them opens a link of its own, and the controller is slow to answer.
    Rig rig;
    rig.settings.Set("Arm2TurnChannel", 20);
    rig.robot.serial.latency = 100ms;
    PowerEveryChannel(rig.robot);
    rig.Launch();
    const std::string refusal =
        "The setting Arm2TurnChannel is outside its range [0, 11].\r\nPlease proceed to the Calibration Center.";
    rig.Tap("SwitchOffButton");
    rig.clock.Advance(200ms);
    rig.Tap("SwitchOffButton");
    rig.WaitUntil([&] { return rig.robot.controller.PoweredChannels().empty(); });
    rig.WaitUntil([&] { return !rig.robot.serial.IsOpen(); });
    EXPECT_EQ(rig.Status(), MainPage::kSwitchingOff) << "the first has ended";

    PowerEveryChannel(rig.robot);
    rig.Settle();
    EXPECT_THAT(rig.robot.controller.PoweredChannels(), testing::IsEmpty()) << "the second stops them again";
    EXPECT_THAT(rig.statuses, ElementsAre(refusal, MainPage::kSwitchingOff, MainPage::kSwitchingOff,
                                          MainPage::kServosOff + ("\r\n" + refusal)));
}

TEST(SwitchOff, SaysThatItStillTriesWhileTheConnectionHangsAndCarriesOutWhatWasAskedOnceItEnds)
{
    struct Hang
    {
        std::string name;
        platform::Milliseconds sim::SerialBus::*time;
        bool onlyThePages;
    };
    for (const auto& [name, time, onlyThePages] : {Hang{"the page's lookup", &sim::SerialBus::lookupTime, true},
                                                   {"the page's opening", &sim::SerialBus::openingTime, true},
                                                   {"every lookup", &sim::SerialBus::lookupTime, false},
                                                   {"every opening", &sim::SerialBus::openingTime, false}})
    {
        Rig rig;
        PowerEveryChannel(rig.robot);
        rig.robot.serial.*time = 1h;
        rig.Start();
        rig.clock.Advance(0ms);
        if (onlyThePages)
            rig.robot.serial.*time = {};

        // One lookup and one opening at a time: the switch-off waits for the page's, and says so past its bound.
        rig.Tap("SwitchOffButton");
        rig.clock.Advance(kLinkOpening * 2);
        EXPECT_THAT(rig.statuses, ElementsAre(MainPage::kSwitchingOff, kStillTrying)) << name;
        EXPECT_EQ(rig.robot.controller.PoweredChannels().size(), 12U) << name;

        // Each later tap joins it, and so does a long press.
        rig.Tap("SwitchOffButton");
        rig.clock.Advance(kLinkOpening * 2);
        EXPECT_EQ(rig.Status(), kStillTrying) << name;
        rig.Press("SwitchOffButton");
        rig.clock.Advance(3s);
        EXPECT_EQ(rig.Status(), "Shutting down...") << name;
        rig.clock.Advance(kLinkOpening * 2);
        EXPECT_EQ(rig.Status(), kStillTrying) << name;
        EXPECT_EQ(rig.robot.power.requests, 0) << name;
        rig.Lift("SwitchOffButton");

        // Nothing was lost: the page connects when its device answers at last, and switches off and shuts down.
        rig.robot.serial.*time = {};
        rig.Settle();
        EXPECT_THAT(rig.robot.controller.PoweredChannels(), testing::IsEmpty()) << name;
        EXPECT_EQ(rig.Status(), "Shutting down...") << name;
        EXPECT_EQ(rig.robot.power.requests, 1) << name;
        EXPECT_EQ(rig.robot.serial.MostLookupsAtOnce(), 1) << name;
        EXPECT_EQ(rig.robot.serial.MostOpeningsAtOnce(), 1) << name;
        rig.Use("SwitchOffButton");
        EXPECT_THAT(rig.robot.controller.PoweredChannels(), testing::IsEmpty()) << name;
        rig.Use("OpenButton");
        EXPECT_THAT(rig.robot.Motions(), testing::SizeIs(2)) << name;
    }
}

TEST(SwitchOff, StopsTheServosOnceAConnectionThatItGaveUpOnEnds)
{
    const std::string refused = "Error: Cannot create a serial device interface for the Maestro device.";
    struct Row
    {
        std::string name;
        bool longPress;
        bool pageFails;
        std::vector<std::string> statuses;
    };
    for (const auto& [name, longPress, pageFails, statuses] :
         {Row{"a tap", false, false, {"Ready"}},
          {"a long press", true, false, {"Shutting down..."}},
          {"a tap, and the page's connection fails",
           false,
           true,
           {kStillTrying, MainPage::kServosOff + ("\r\n" + refused)}}})
    {
        // Every opening of the port hangs for 10 s: the switch-off's own link does not open in time either.
        Rig rig;
        PowerEveryChannel(rig.robot);
        rig.robot.serial.openingTime = 10s;
        rig.Start();
        rig.clock.Advance(0ms);

        if (longPress)
            rig.Press("SwitchOffButton");
        else
            rig.Tap("SwitchOffButton");
        rig.clock.Advance((longPress ? 3s : 0s) + kLinkOpening * 2);
        EXPECT_EQ(rig.Status(), kStillTrying) << name;
        EXPECT_THAT(rig.robot.controller.PoweredChannels(), testing::Not(testing::IsEmpty())) << name;
        if (longPress)
            rig.Lift("SwitchOffButton");
        if (pageFails)
        {
            rig.robot.controller.Fail(sim::Outage::Unplugged);
            rig.robot.Mend();
        }

        // The page's connection ends at last, and the servos that were asked to go off do so, over the page's link
        // or one of their own; the machine that was asked to shut down does so then.
        rig.robot.serial.openingTime = {};
        rig.statuses.clear();
        rig.clock.Advance(10s);
        rig.Settle();
        EXPECT_THAT(rig.robot.controller.PoweredChannels(), testing::IsEmpty()) << name;
        EXPECT_EQ(rig.statuses, statuses) << name;
        EXPECT_EQ(rig.robot.power.requests, longPress ? 1 : 0) << name;
        EXPECT_EQ(rig.robot.serial.IsOpen(), !pageFails) << name;
    }
}

TEST(SwitchOff, ALongPressThatGaveUpShutsNothingDownOnceTheOwnerHasMovedOn)
{
    // The long press gives up while the page's opening hangs for an hour; the owner then switches the servos off with
    // a tap that works, or goes to another page.
    for (const std::string button : {"SwitchOffButton", "ExtrasButton"})
    {
        Rig rig;
        PowerEveryChannel(rig.robot);
        rig.robot.serial.openingTime = 1h;
        rig.Start();
        rig.clock.Advance(0ms);
        rig.Press("SwitchOffButton");
        rig.clock.Advance(3s + kLinkOpening * 2);
        rig.Lift("SwitchOffButton");
        ASSERT_EQ(rig.Status(), kStillTrying);
        rig.robot.serial.openingTime = {};
        rig.Tap(button);
        rig.clock.Advance(kLinkOpening * 2);

        // An hour later the page's opening ends: the machine that the owner saw stay on does not go down on its own,
        // and the servos go off, also where the page was left.
        rig.clock.Advance(1h);
        rig.Settle();
        EXPECT_THAT(rig.robot.controller.PoweredChannels(), testing::IsEmpty()) << button;
        EXPECT_EQ(rig.robot.power.requests, 0) << button;
    }
}

TEST(SwitchOff, GoesOnPastItsBoundWhenThePagesConnectionFailsMeanwhile)
{
    // The page's opening fails after the switch-off has said that it still tries, while every later opening hangs.
    Rig rig;
    PowerEveryChannel(rig.robot);
    rig.robot.serial.openingTime = kLinkOpening + 200ms;
    rig.Start();
    rig.clock.Advance(0ms);
    rig.robot.serial.openingTime = 1h;
    rig.Tap("SwitchOffButton");
    rig.clock.Advance(kLinkOpening + 100ms);
    rig.robot.controller.Fail(sim::Outage::Unplugged);
    rig.robot.Mend();

    // The switch-off opens a link of its own, and waits for it as long as it takes; Stop and leaving still work.
    rig.clock.Advance(kLinkOpening * 2);
    EXPECT_TRUE(rig.Main().SwitchingOff());
    EXPECT_EQ(rig.Status(), kStillTrying);
    rig.Tap("StopButton");
    rig.clock.Advance(1s);
    EXPECT_EQ(rig.Status(), kStillTrying);
    rig.clock.Advance(1h);
    rig.Settle();
    EXPECT_THAT(rig.robot.controller.PoweredChannels(), testing::IsEmpty());
    EXPECT_EQ(rig.Status(),
              MainPage::kServosOff +
                  std::string("\r\nError: Cannot create a serial device interface for the Maestro device."));
}

/// Every channel powered, as an earlier program may leave them, and a page that could not connect: the controller was
/// unplugged while it loaded, and is plugged in again.
void LaunchWithoutAController(Rig& rig)
{
    PowerEveryChannel(rig.robot);
    rig.robot.controller.Fail(sim::Outage::Unplugged);
    rig.Launch();
    rig.robot.Mend();
}

TEST(SwitchOff, OpensAgainHalfASecondAfterAnOpeningOfItsOwnFailed)
{
    // A page that could not connect; every opening takes 3 s, and the first of the switch-off's own is cut by an
    // unplug.
    Rig rig;
    LaunchWithoutAController(rig);
    rig.robot.serial.openingTime = 3s;
    rig.Tap("SwitchOffButton");
    rig.clock.Advance(1s);
    rig.robot.controller.Fail(sim::Outage::Unplugged);
    rig.robot.Mend();
    rig.clock.Advance(2s + 500ms + 3s - 1ms);
    EXPECT_EQ(rig.robot.controller.PoweredChannels().size(), 12U);
    rig.clock.Advance(1ms);
    EXPECT_THAT(rig.robot.controller.PoweredChannels(), testing::IsEmpty());
}

TEST(SwitchOff, ThatLeavingGaveUpOnIsCarriedOutByTheNextLinkThatOpensBeforeAnythingElse)
{
    // A page that could not connect is left just after Servos off while every opening takes 10 s. An unplug cuts that
    // opening past the leaving bound; the next main page's connection then stops every channel before it is ready.
    Rig rig;
    LaunchWithoutAController(rig);
    rig.robot.serial.openingTime = 10s;
    rig.Tap("SwitchOffButton");
    rig.Tap("ExtrasButton");
    rig.clock.Advance(kLeavingBound + 1s);
    ASSERT_NE(rig.PageType(), "app::MainPage");
    rig.robot.controller.Fail(sim::Outage::Unplugged);
    rig.robot.Mend();
    rig.clock.Advance(10s);
    ASSERT_EQ(rig.robot.controller.PoweredChannels().size(), 12U);

    rig.robot.serial.openingTime = {};
    rig.statuses.clear();
    rig.Use("Back");
    EXPECT_THAT(rig.robot.controller.PoweredChannels(), testing::IsEmpty());
    EXPECT_THAT(rig.statuses, testing::Not(testing::Contains(kStillTrying)));
    EXPECT_EQ(rig.Status(), "Ready");
    rig.Use("OpenButton");
    EXPECT_THAT(rig.robot.Motions(), testing::SizeIs(2));
}

TEST(SwitchOff, SaysWhyItStillTriesWhileAnotherProgramHoldsThePort)
{
    // A page that could not connect, and a port that another program keeps open until a minute has passed.
    Rig rig;
    LaunchWithoutAController(rig);
    const auto devices = support::Await(rig.clock, rig.robot.serial.Find(actuation::Maestro::PololuUsbVid));
    const auto command = std::ranges::find(devices, 0, &platform::SerialDeviceInfo::usbInterface);
    ASSERT_NE(command, devices.end());
    auto held = support::Await(rig.clock, rig.robot.serial.Open(command->id));

    rig.Tap("SwitchOffButton");
    rig.clock.Advance(kLinkOpening);
    EXPECT_EQ(rig.Status(),
              "Cannot create a serial device interface for the Maestro device.\r\n" + std::string(kStillTrying));
    rig.clock.Advance(1min);
    held.reset();
    rig.clock.Advance(1s);
    EXPECT_THAT(rig.robot.controller.PoweredChannels(), testing::IsEmpty());
    EXPECT_EQ(rig.robot.serial.MostOpeningsAtOnce(), 1);
}

TEST(SwitchOff, LeavesThePortToThePageOnceItsOwnLinkHasClosed)
{
    // The page's opening ends just after the switch-off has stopped waiting for it, while a link of its own holds the
    // port: at each millisecond of the time that link is open, at two speeds of the controller.
    for (const auto latency : {5ms, 20ms})
        for (auto opening = kLinkOpening; opening <= kLinkOpening + latency * 15; opening += latency / 5)
        {
            Rig rig;
            PowerEveryChannel(rig.robot);
            rig.robot.serial.latency = latency;
            rig.robot.serial.openingTime = opening;
            rig.Start();
            rig.clock.Advance(0ms);
            rig.robot.serial.openingTime = {};
            rig.Tap("SwitchOffButton");
            rig.Settle();
            const std::string name = std::to_string(latency.count()) + " ms, " + std::to_string(opening.count());
            EXPECT_THAT(rig.robot.controller.PoweredChannels(), testing::IsEmpty()) << name;
            EXPECT_EQ(rig.Status(), "Ready") << name;
            rig.Use("OpenButton");
            EXPECT_THAT(rig.robot.Motions(), testing::SizeIs(2)) << name;
        }
}

TEST(SwitchOff, SaysSoWhenThereIsNoController)
{
    Rig rig;
    rig.settings.Set("Arm2TurnChannel", 20);
    rig.Launch();
    rig.robot.controller.Fail(sim::Outage::Unplugged);
    rig.Use("SwitchOffButton");
    EXPECT_EQ(rig.Status(), "Cannot find the Usb interface for the Maestro device.");
}

/// A way to reach the controller, the owner's taps and long presses along it, and how it has to end: the channels
/// still powered, the status line, and the shut-downs asked of the machine.
struct StandingRequest
{
    std::string name;
    std::function<void(Rig&)> act;
    size_t powered;
    std::string status;
    int shutDowns = 0;
};

void LongPressAt(Rig& rig)
{
    rig.Press("SwitchOffButton");
    rig.clock.Advance(3s);
    rig.Lift("SwitchOffButton");
}

std::vector<StandingRequest> StandingRequests()
{
    const std::string notOpened = "Error: Cannot create a serial device interface for the Maestro device.";
    const std::string notFound = "Error: Cannot find the Usb interface for the Maestro device.";
    const auto off = [](const std::string& reason) { return MainPage::kServosOff + ("\r\n" + reason); };
    std::vector<StandingRequest> rows{
        {"every opening takes 3 s, unplugged and plugged in again at 1 s",
         [](Rig& rig) {
             rig.robot.serial.openingTime = 3s;
             rig.Start();
             rig.Tap("SwitchOffButton");
             rig.clock.Advance(1s);
             rig.robot.controller.Fail(sim::Outage::Unplugged);
             rig.robot.Mend();
         },
         0, off(notOpened)},
        {"every lookup takes 3 s, unplugged from 1 s to 3.5 s",
         [](Rig& rig) {
             rig.robot.serial.lookupTime = 3s;
             rig.Start();
             rig.Tap("SwitchOffButton");
             rig.clock.Advance(1s);
             rig.robot.controller.Fail(sim::Outage::Unplugged);
             rig.clock.Advance(2500ms);
             rig.robot.Mend();
         },
         0, off(notFound)},
        {"every opening takes 2.5 s, on a page that could not connect",
         [](Rig& rig) {
             rig.robot.controller.Fail(sim::Outage::Unplugged);
             rig.Launch();
             rig.robot.Mend();
             rig.robot.serial.openingTime = 2500ms;
             rig.Tap("SwitchOffButton");
             rig.clock.Advance(2600ms);
         },
         0, off(notFound)},
        {"every opening takes 2.5 s, closing after the page's link died",
         [](Rig& rig) {
             rig.Launch();
             rig.robot.controller.FailAfterMotions(sim::Outage::Silent, 1);
             rig.Use("OpenButton");
             rig.robot.Mend();
             rig.robot.serial.openingTime = 2500ms;
             rig.Close();
         },
         0, ""},
        {"a lookup that hangs 30 s, ten taps and two long presses with RUN",
         [](Rig& rig) {
             rig.robot.serial.lookupTime = 30s;
             rig.Start();
             rig.clock.Advance(0ms);
             for (int tap = 0; tap < 10; ++tap)
             {
                 rig.Tap("SwitchOffButton");
                 rig.clock.Advance(100ms);
             }
             LongPressAt(rig);
             rig.Tap("RunButton");
             LongPressAt(rig);
         },
         0, "Shutting down...", 1},
        {"the page's opening takes 3 s: no \"Ready\" while the switch-off is owed",
         [](Rig& rig) {
             rig.robot.serial.openingTime = 3s;
             rig.Start();
             rig.clock.Advance(0ms);
             rig.statuses.clear();
             rig.Tap("SwitchOffButton");
             rig.clock.Advance(2500ms);
             EXPECT_THAT(rig.statuses, ElementsAre(MainPage::kSwitchingOff, kStillTrying));
             EXPECT_EQ(rig.robot.controller.PoweredChannels().size(), 12U);
         },
         0, "Ready"},
    };
    return rows;
}

/// Closing waits for the solver's tables, which a worker makes in real time: the virtual clock would run ahead to the
/// next timer meanwhile, and the time that closing takes would depend on the machine's speed.
void AwaitTheSolversTables()
{
    QThreadPool::globalInstance()->waitForDone();
}

/// The page's opening hangs for an hour; Servos off is held 3 s, and at 3.5 s the owner moves on.
std::vector<StandingRequest> LongPressesGivenUpOn()
{
    std::vector<StandingRequest> rows;
    for (const auto& [button, powered, status] :
         {std::tuple<std::string, size_t, std::string>{"StopButton", 0, "Ready"},
          {"SwitchOffButton", 0, "Ready"},
          {"OpenButton", 0, "Ready"},
          {"RunButton", 0, "Ready"},
          {"CameraButton", 0, "Ready"},
          {"ExtrasButton", 0, ""},
          {"closing the program", 0, ""}})
        rows.push_back({"a long press given up on, then " + button,
                        [button = button](Rig& rig) {
                            rig.robot.serial.openingTime = 1h;
                            rig.Start();
                            rig.clock.Advance(0ms);
                            LongPressAt(rig);
                            rig.clock.Advance(500ms);
                            if (button == "closing the program")
                            {
                                AwaitTheSolversTables();
                                const auto began = rig.clock.Now();
                                testing::internal::CaptureStderr();
                                rig.Close();
                                EXPECT_THAT(testing::internal::GetCapturedStderr(),
                                            testing::HasSubstr("The servos may still be powered"));
                                EXPECT_LE(rig.clock.Now() - began, 2 * kLeavingBound);
                                // The rig lives on after closing, so the opening under way still ends and stops them;
                                // a program that has ended cannot.
                                EXPECT_EQ(rig.robot.controller.PoweredChannels().size(), 12U);
                            }
                            else
                                rig.Tap(button);
                            // Leaving waits for the switch-off at most its bound, and the opening under way still owes
                            // it.
                            if (button == "ExtrasButton")
                            {
                                const auto began = rig.clock.Now();
                                rig.WaitUntil([&] { return !rig.App().RootFrame().IsChanging(); });
                                EXPECT_LE(rig.clock.Now() - began, kLeavingBound);
                                EXPECT_EQ(rig.robot.controller.PoweredChannels().size(), 12U);
                            }
                        },
                        powered, status});
    return rows;
}

TEST(SwitchOff, StandsUntilTheServosAreOffOrTheOwnerAsksForSomethingNewer)
{
    auto rows = StandingRequests();
    std::ranges::move(LongPressesGivenUpOn(), std::back_inserter(rows));
    for (const auto& [name, act, powered, status, shutDowns] : rows)
    {
        Rig rig;
        PowerEveryChannel(rig.robot);
        act(rig);
        rig.clock.Advance(1h);
        if (rig.Running())
        {
            rig.Settle();
        }
        EXPECT_EQ(rig.robot.controller.PoweredChannels().size(), powered) << name;
        if (!status.empty())
        {
            EXPECT_EQ(rig.Status(), status) << name;
        }
        EXPECT_EQ(rig.robot.power.requests, shutDowns) << name;
        EXPECT_EQ(rig.robot.serial.MostLookupsAtOnce(), 1) << name;
        EXPECT_EQ(rig.robot.serial.MostOpeningsAtOnce(), 1) << name;
        // Closing the rig opens the controller once more: it should not hang past the end of the test.
        rig.robot.serial.openingTime = {};
    }
}

TEST(Leaving, SeesTheConnectionToItsEndWithinItsBound)
{
    // The page is left while it connects: the link that opens meanwhile is closed, and a hang holds the next page back
    // only as long as the bound.
    for (const auto& [opening, wait] : {std::pair{1000ms, 1000ms}, {3'600'000ms, kLeavingBound}})
    {
        Rig rig;
        rig.robot.serial.openingTime = opening;
        rig.Start();
        rig.clock.Advance(0ms);
        const auto began = rig.clock.Now();
        rig.Tap("ExtrasButton");
        rig.WaitUntil([&] { return !rig.App().RootFrame().IsChanging(); });
        EXPECT_EQ(rig.clock.Now() - began, wait) << opening.count();
        EXPECT_EQ(rig.PageType(), "app::Extras") << opening.count();
        rig.clock.Advance(opening);
        EXPECT_FALSE(rig.robot.serial.IsOpen()) << opening.count();
    }
}

TEST(Leaving, SwitchesTheArmsOffOverALinkThatOpensWhileItWaits)
{
    // The page is left, or the program closed, while it connects; an earlier program left every channel powered. A link
    // that opens within the bound switches the arms' eight servos off before it is closed, as a page that had connected
    // does.
    for (const auto& [opening, closing] : {std::pair{1000ms, false}, {2500ms, false}, {1000ms, true}, {2500ms, true}})
    {
        const std::string name = std::to_string(opening.count()) + (closing ? " ms, closing" : " ms, leaving");
        Rig rig;
        PowerEveryChannel(rig.robot);
        rig.robot.serial.openingTime = opening;
        rig.Start();
        rig.clock.Advance(500ms);
        if (closing)
            rig.Close();
        else
        {
            rig.Tap("ExtrasButton");
            rig.WaitUntil([&] { return !rig.App().RootFrame().IsChanging(); });
        }
        EXPECT_EQ(rig.robot.controller.PoweredChannels().size(), 12U - 8U) << name;
        EXPECT_FALSE(rig.robot.serial.IsOpen()) << name;
    }
}

/// Leaves the main page for another, or closes the program. Gives how long that took and what it said on standard
/// error.
std::pair<platform::Milliseconds, std::string> LeaveOrClose(Rig& rig, bool closing)
{
    if (closing)
        AwaitTheSolversTables();
    const auto began = rig.clock.Now();
    testing::internal::CaptureStderr();
    if (closing)
        rig.Close();
    else
    {
        rig.Tap("ExtrasButton");
        rig.WaitUntil([&] { return !rig.App().RootFrame().IsChanging(); });
    }
    const std::string said = testing::internal::GetCapturedStderr();
    return {rig.clock.Now() - began, said};
}

TEST(Leaving, LeavesTheSwitchOffToTheOpeningThatStillHangsPastItsBound)
{
    // The page is left while it connects, and the opening takes a minute: the page goes within the bound, and every
    // channel goes off once the controller answers. Closing meanwhile says that the servos may still be powered.
    for (const bool closing : {false, true})
    {
        Rig rig;
        PowerEveryChannel(rig.robot);
        rig.robot.serial.openingTime = 1min;
        rig.Start();
        rig.clock.Advance(500ms);
        const auto [took, said] = LeaveOrClose(rig, closing);
        EXPECT_LE(took, (closing ? 2 : 1) * kLeavingBound) << closing;
        EXPECT_EQ(said.find("The servos may still be powered") != said.npos, closing) << said;
        EXPECT_EQ(rig.robot.controller.PoweredChannels().size(), 12U) << closing;
        if (closing)
            continue;
        rig.clock.Advance(1min);
        rig.Settle();
        EXPECT_THAT(rig.robot.controller.PoweredChannels(), testing::IsEmpty());
    }
}

TEST(Leaving, WaitsAtMostItsBoundAfterThePagesLinkDied)
{
    // The page's link died on Open, and every opening hangs since; Servos off stands or not. Leaving waits at most its
    // bound, and closing as long again.
    for (const auto& [tap, closing] : {std::pair{false, false}, {false, true}, {true, false}, {true, true}})
    {
        const std::string name = std::string(tap ? "Servos off, then " : "") + (closing ? "closing" : "leaving");
        Rig rig;
        rig.Launch();
        rig.robot.controller.FailAfterMotions(sim::Outage::Silent, 1);
        rig.Use("OpenButton");
        rig.robot.Mend();
        rig.robot.serial.openingTime = 1h;
        if (tap)
            rig.Tap("SwitchOffButton");
        rig.clock.Advance(500ms);
        const auto [took, said] = LeaveOrClose(rig, closing);
        EXPECT_LE(took, (closing ? 2 : 1) * kLeavingBound) << name;
        EXPECT_EQ(said.find(kServosMayBePowered) != std::string::npos, closing) << name;
        rig.robot.serial.openingTime = {};
    }
}

TEST(SwitchOff, SurvivesAnUnplugAtAnyMomentOfItsBounds)
{
    // Every opening or lookup is slow; Servos off is tapped while the page connects, and the controller is unplugged
    // and plugged in again a while later, at every 100 ms around the bound and the openings. The servos go off, or the
    // page says that no controller was attached when the switch-off looked for one; "Ready" never comes before.
    const std::string notFound = "Cannot find the Usb interface for the Maestro device.";
    for (const auto slow : {&sim::SerialBus::openingTime, &sim::SerialBus::lookupTime})
        for (const auto time : {1500ms, 2500ms})
            for (auto unplug = 0ms; unplug <= 2 * time; unplug += 100ms)
                for (const auto outage : {0ms, 1000ms})
                {
                    const std::string name = std::to_string(time.count()) + " ms, unplugged at " +
                                             std::to_string(unplug.count()) + " for " + std::to_string(outage.count());
                    Rig rig;
                    PowerEveryChannel(rig.robot);
                    rig.robot.serial.*slow = time;
                    rig.Start();
                    size_t poweredAtReady = 0;
                    QObject::connect(&rig.Main(), &MainPage::StatusChanged, [&](const QString& text) {
                        if (text == "Ready")
                            poweredAtReady = std::max(poweredAtReady, rig.robot.controller.PoweredChannels().size());
                    });
                    rig.Tap("SwitchOffButton");
                    rig.clock.Advance(unplug);
                    rig.robot.controller.Fail(sim::Outage::Unplugged);
                    rig.clock.Advance(outage);
                    rig.robot.Mend();
                    rig.clock.Advance(1h);
                    rig.Settle();
                    const size_t powered = rig.robot.controller.PoweredChannels().size();
                    if (rig.Status() == notFound)
                    {
                        EXPECT_EQ(powered, 12U) << name;
                    }
                    else
                    {
                        EXPECT_EQ(powered, 0U) << name;
                        EXPECT_THAT(rig.Status(), testing::AnyOf("Ready", testing::StartsWith(MainPage::kServosOff)))
                            << name;
                    }
                    EXPECT_EQ(poweredAtReady, 0U) << name;
                    EXPECT_FALSE(rig.Main().SwitchingOff()) << name;
                    EXPECT_EQ(rig.robot.serial.MostLookupsAtOnce(), 1) << name;
                    EXPECT_EQ(rig.robot.serial.MostOpeningsAtOnce(), 1) << name;
                }
}

TEST(Safety, AChannelThatTheArmsCannotReadConnectsNothing)
{
    // Arm 3 is read last, so the arms before it would be there for the older turn of the right face to move.
    for (const char* text : {"10.0", "1e1", "-0"})
    {
        Rig rig;
        rig.settings.Set("Arm3LinearChannel", text);
        rig.Launch();
        rig.Main().Start([&rig] { return rig.Main().Test0_Click(); });
        rig.Settle();

        EXPECT_THAT(rig.robot.Motions(), testing::IsEmpty()) << text;
        EXPECT_EQ(rig.statuses.front(), "The setting Arm3LinearChannel is outside its range [0, 11].\r\nPlease "
                                        "proceed to the Calibration Center.")
            << text;
    }
}

TEST(CubeNet, PutsStickersThatTouchOnTheCubeSideBySide)
{
    Rig rig;
    rig.Launch();
    const auto cell = [&](std::string_view sticker) {
        const int number = 9 * int(std::string_view("URDLBF").find(sticker[0])) + sticker[1] - '0';
        return rig.Find(QString::asprintf("sq%02d", number).toStdString()).geometry();
    };

    // The stickers of one cubie, along each of the five folds of the cross.
    for (const std::string_view pair : {"U8F0", "U5F1", "U2F2", "F6D2", "F7D5", "F8D8", "L2F0", "L5F3", "L8F6", "F2R8",
                                        "F5R5", "F8R2", "R6B0", "R3B3", "R0B6"})
    {
        const QPoint step = cell(pair.substr(2)).topLeft() - cell(pair).topLeft();
        EXPECT_EQ(std::min(step.x(), step.y()), 0) << pair;
        EXPECT_NEAR(step.manhattanLength(), cell(pair).width(), cell(pair).width() / 4.0) << pair;
    }
}

TEST(CubeNet, KeepsTheColoursOfUnreadFacesAndUnknownLetters)
{
    Rig rig;
    rig.Launch();
    vision::CubeColors colors;
    colors.fill(vision::FaceColors{'W', 'R', 'O', 'Y', 'G', 'B', 'W', 'W', 'W'});
    rig.Main().DisplayColors(colors);
    colors[2].reset();
    colors[3] = {'B', 'X', 'B', 'B', 'B', 'B', 'B', 'B', 'B'};
    rig.Main().DisplayColors(colors);

    for (const auto& [name, color] :
         {std::pair{"sq20", "orange"}, {"sq27", "blue"}, {"sq28", "red"}, {"sq49", "green"}})
        EXPECT_EQ(rig.Find<Swatch>(name).Fill(), QColor(color)) << name;
}

TEST(Open, MovesEvenAfterStopAndSwitchOffEndsThePulses)
{
    Rig rig;
    rig.Launch();
    rig.Use("StopButton");
    rig.Use("OpenButton");
    EXPECT_THAT(rig.robot.Motions(), ElementsAre("far0 far1 far2 far3", "neutral0 neutral1 neutral2 neutral3"));
    EXPECT_TRUE(rig.robot.IsPowered());

    rig.Use("SwitchOffButton");
    EXPECT_FALSE(rig.robot.IsPowered());
    EXPECT_THAT(rig.statuses, ElementsAre("Ready", "Ready", MainPage::kSwitchingOff, "Ready"));
}

TEST(Open, ClosesTheLinkWhenAMotionFailsAndTheNextLinkSwitchesOff)
{
    Rig rig;
    rig.Launch();
    rig.robot.controller.FailAfterMotions(sim::Outage::Silent, 1);
    rig.Use("OpenButton");

    EXPECT_THAT(rig.Status(), testing::StartsWith("Failed to set target of servo "));
    EXPECT_FALSE(rig.robot.serial.IsOpen());
    rig.robot.Mend();
    rig.Reload();
    EXPECT_FALSE(rig.robot.IsPowered());
}

TEST(SwitchOff, EndsOpenFirstSoThatNoMotionPowersTheServosAgain)
{
    Rig rig;
    rig.Launch();
    rig.Tap("OpenButton");
    rig.clock.Advance(100ms);
    rig.Use("SwitchOffButton");
    rig.clock.Advance(10s);

    EXPECT_THAT(rig.robot.Motions(), ElementsAre("far0 far1 far2 far3"));
    EXPECT_FALSE(rig.robot.IsPowered());
    EXPECT_THAT(rig.statuses, ElementsAre("Ready", MainPage::kSwitchingOff, "Ready")) << "Open ends unheard";

    rig.Use("OpenButton");
    EXPECT_EQ(rig.robot.Motions().size(), 3U) << "the next Open moves again";
}

/// Something that may start a motion, with how a finger or the program starts it, and what has to come first.
struct EntryPoint
{
    std::string name;
    std::function<void(Rig&)> start;
    std::function<void(Rig&)> before = [](Rig&) {};
};

void Answer(Rig& rig)
{
    // Lays the question out, which lets no time pass.
    QCoreApplication::processEvents();
    if (!rig.Dialog().empty())
        rig.Tap("primaryButton");
}

std::vector<EntryPoint> EveryEntryPoint()
{
    std::vector<EntryPoint> entries;
    for (const char* button : {"RunButton", "OpenButton", "CameraButton"})
        entries.push_back({button, [button](Rig& rig) { rig.Tap(button); }});
    const auto starts = [](Task<> (OlderCommands::*handler)()) {
        return [handler](Rig& rig) { rig.Main().Start([&rig, handler] { return (rig.Main().*handler)(); }); };
    };
    for (const auto& [name, handler] : {std::pair{"StartPosition", &MainPage::StartPosition_Click},
                                        {"Test0", &MainPage::Test0_Click},
                                        {"Test1", &MainPage::Test1_Click},
                                        {"Test2", &MainPage::Test2_Click},
                                        {"Run", &MainPage::Run_Click},
                                        {"TakePhotos", &MainPage::TakePhotos_Click}})
        entries.push_back({name, starts(handler)});
    entries.push_back({"Train", [starts](Rig& rig) {
                           starts (&MainPage::Train_Click)(rig);
                           Answer(rig);
                       }});
    // The question covers the page, so only the program can begin a switch-off while it is asked.
    entries.push_back({"Train, answered then", Answer, starts(&MainPage::Train_Click)});
    return entries;
}

TEST(SwitchOff, StartsNoMotionWhileItWaitsForOpen)
{
    for (const auto& [name, start, before] : EveryEntryPoint())
    {
        if (name == "Train, answered then")
            continue;
        Rig rig;
        rig.Launch();
        rig.Tap("OpenButton");
        rig.clock.Advance(100ms);
        rig.Tap("SwitchOffButton");
        rig.clock.Advance(100ms);
        EXPECT_EQ(rig.Status(), MainPage::kSwitchingOff) << name << ": the tap that follows is ignored";
        start(rig);
        rig.clock.Advance(1min);
        rig.Settle();

        EXPECT_THAT(rig.robot.Motions(), ElementsAre("far0 far1 far2 far3")) << name;
        EXPECT_THAT(rig.robot.Faults(), testing::IsEmpty()) << name;
        EXPECT_FALSE(rig.robot.IsPowered()) << name;
        EXPECT_EQ(rig.Status(), "Ready") << name;
        EXPECT_TRUE(rig.AllButtonsEnabled()) << name;
    }
}

TEST(SwitchOff, StartsNoMotionWhileTheStopsAreOnTheirWay)
{
    // Some older commands leave the stop flag alone, and no flag is set when there is nothing to wait for.
    for (const auto& [name, start, before] : EveryEntryPoint())
    {
        Rig rig;
        rig.Launch();
        before(rig);
        rig.Main().Start([&rig] { return rig.Main().SwitchOff_Click(); });
        start(rig);
        rig.clock.Advance(1min);
        rig.Settle();

        EXPECT_THAT(rig.robot.Motions(), testing::IsEmpty()) << name;
        EXPECT_FALSE(rig.robot.IsPowered()) << name;
        EXPECT_EQ(rig.Status(), "Ready") << name;
    }
}

TEST(SwitchOff, DoesNotSayReadyWhileTheServosAreStillPowered)
{
    Rig rig;
    rig.Launch();
    rig.Use("OpenButton");
    rig.robot.controller.Fail(sim::Outage::Silent);
    rig.Use("SwitchOffButton");
    EXPECT_EQ(rig.Status(), "Failed to set target of servo 0 to 0.");
}

void Hold(Rig& rig, platform::Milliseconds time)
{
    rig.Press("SwitchOffButton");
    rig.clock.Advance(time);
    rig.Settle();
    rig.Lift("SwitchOffButton");
    rig.clock.Advance(10s);
}

struct LongPress : testing::Test, Rig
{
    void Hold(platform::Milliseconds time) { app::Hold(*this, time); }
};

TEST_F(LongPress, SwitchesOffAndShutsDownAfterThreeSeconds)
{
    Launch();
    Hold(2999ms);
    EXPECT_EQ(robot.power.requests, 0);

    Use("OpenButton");
    Hold(3000ms);
    EXPECT_EQ(robot.power.requests, 1);
    EXPECT_FALSE(robot.IsPowered());
    EXPECT_EQ(Status(), "Shutting down...");
}

TEST_F(LongPress, ShowsWhyTheMachineStaysOn)
{
    Launch();
    robot.power.refusal = "Access denied.";
    Hold(3s);
    EXPECT_EQ(Status(), "Access denied.");

    robot.controller.Fail(sim::Outage::Silent);
    Hold(3s);
    EXPECT_EQ(Status(), "Failed to set target of servo 0 to 0.");
    robot.controller.Fail(sim::Outage::Unplugged);
    Hold(3s);
    EXPECT_EQ(Status(), "Cannot find the Usb interface for the Maestro device.");
    EXPECT_EQ(robot.power.requests, 1);
}

TEST_F(LongPress, SwitchesOffEveryChannelWhateverStateThePageIsIn)
{
    for (const auto& [name, prepare, status] : EveryStateOfThePage())
    {
        Rig rig;
        PowerEveryChannel(rig.robot);
        prepare(rig);
        app::Hold(rig, 3s);
        EXPECT_THAT(rig.robot.controller.PoweredChannels(), testing::IsEmpty()) << name;
        EXPECT_EQ(rig.robot.power.requests, 1) << name;
        EXPECT_EQ(rig.Status(), "Shutting down...") << name;
    }
}

TEST_F(LongPress, ShutsDownWithoutAController)
{
    settings.Remove("Arm0TurnChannel");
    robot.controller.Fail(sim::Outage::Unplugged);
    Launch();
    Hold(3s);
    EXPECT_EQ(robot.power.requests, 1);
}

TEST_F(LongPress, CountsFromTheLatestPress)
{
    Launch();
    Press("SwitchOffButton");
    clock.Advance(2s);
    QTest::keyPress(&Find("SwitchOffButton"), Qt::Key_Space);
    clock.Advance(2s);
    EXPECT_EQ(robot.power.requests, 0);
    clock.Advance(1s);
    EXPECT_EQ(robot.power.requests, 1);
    Lift("SwitchOffButton");
}

TEST_F(LongPress, NeverShutsDownDuringARun)
{
    Launch();
    Press("SwitchOffButton");
    Find<QAbstractButton>("RunButton").click();
    clock.Advance(4s);
    Lift("SwitchOffButton");
    ASSERT_EQ(EnabledButtons(), "StopButton ");

    Press("SwitchOffButton");
    clock.Advance(4s);
    Lift("SwitchOffButton");
    EXPECT_EQ(robot.power.requests, 0);
}

TEST(TestPhoto, ShowsTheReducedPhotoAndTheCamerasOwnSize)
{
    Rig rig;
    rig.robot.cameras.attached.push_back({"second", "Desk Camera"});
    rig.robot.cameras.setup = {.width = 1280, .height = 720};
    rig.settings.Set("CameraName", "desk camera");
    rig.settings.Set("VideoDuration", 999.9);
    rig.Launch();

    rig.Tap("CameraButton");
    rig.WaitUntil([&] { return rig.robot.cameras.Opened().has_value(); });
    EXPECT_EQ(rig.robot.cameras.Opened(), "second");
    EXPECT_EQ(rig.EnabledButtons(), "");
    EXPECT_FALSE(rig.robot.IsReleased());
    rig.Settle();

    EXPECT_EQ(rig.Status(), "Ready. Camera Resolution: 1280x720.");
    EXPECT_EQ(rig.robot.cameras.LastWarmUp(), 999ms);
    for (const char* name : {"Image1", "Image2"})
        EXPECT_TRUE(rig.Find(name).isVisible() && rig.Find<PhotoView>(name).Source().size() == QSize(640, 360));
    EXPECT_TRUE(rig.AllButtonsEnabled() && rig.robot.IsReleased());
    EXPECT_FALSE(rig.robot.IsPowered() || rig.robot.cameras.Opened());
}

TEST(TestPhoto, ReleasesTheCubeWhenThereIsNoCamera)
{
    Rig rig;
    rig.robot.cameras.attached.clear();
    rig.Launch();
    rig.Use("CameraButton");

    EXPECT_EQ(rig.Status(), "No camera was found.");
    EXPECT_TRUE(rig.AllButtonsEnabled() && rig.robot.IsReleased() && !rig.robot.IsPowered());
}

TEST(Photos, AreReducedByStrideAndTurnedPixelByPixel)
{
    struct Case
    {
        QSize camera;
        bool rotate;
        QSize result;
        QPoint firstPixel;
        QPoint lastPixel;
    };
    for (const Case& c : {Case{{640, 480}, false, {640, 480}, {0, 0}, {639, 479}},
                          {{640, 480}, true, {640, 480}, {639, 479}, {0, 0}},
                          {{1280, 720}, false, {640, 360}, {0, 0}, {1278, 718}},
                          {{1920, 1080}, true, {480, 270}, {1916, 1076}, {0, 0}},
                          {{5, 3}, true, {5, 3}, {4, 2}, {0, 0}}})
    {
        // Each pixel spells out where it came from.
        platform::Frame frame{c.camera.width(), c.camera.height()};
        for (int y = 0; y < frame.height; ++y)
            for (int x = 0; x < frame.width; ++x)
                for (const int byte : {x / 256, x % 256, y / 256, y % 256})
                    frame.pixels.push_back(uint8_t(byte));
        const auto origin = [](const uint8_t* p) { return QPoint(p[0] * 256 + p[1], p[2] * 256 + p[3]); };

        const platform::Frame photo = MainPage::ResizeAndRotateBitmap180(frame, c.rotate);
        EXPECT_EQ(QSize(photo.width, photo.height), c.result);
        ASSERT_EQ(std::ssize(photo.pixels), photo.width * photo.height * 4);
        EXPECT_EQ(origin(photo.pixels.data()), c.firstPixel) << frame.width;
        EXPECT_EQ(origin(&photo.pixels.back() - 3), c.lastPixel) << frame.width;
    }
}

TEST(Closing, LeavesNoLinkToTheNextProgramWhenItGivesUpWhileTheStopsGo)
{
    // The page is left while it connects to a slow controller, and closing gives up while the opening still stops
    // what was left on. A program started after it must open a link of its own. One program runs first, so that
    // closing waits for no solver tables then.
    {
        Rig rig;
        rig.Launch();
        rig.Close();
    }
    {
        Rig first;
        PowerEveryChannel(first.robot);
        first.robot.serial.latency = 900ms;
        first.robot.serial.openingTime = 3s;
        first.Start();
        first.clock.Advance(100ms);
        first.Tap("ExtrasButton");
        first.WaitUntil([&] { return !first.App().RootFrame().IsChanging(); });
        testing::internal::CaptureStderr();
        first.Close();
        EXPECT_THAT(testing::internal::GetCapturedStderr(), testing::HasSubstr(kServosMayBePowered));
    }
    Rig second;
    second.Launch();
    EXPECT_EQ(second.Status(), "Ready");
    // A link over the first one's bus would be used after that bus has gone.
    ASSERT_TRUE(second.robot.serial.IsOpen());
    second.Use("OpenButton");
    EXPECT_THAT(second.robot.Motions(), testing::SizeIs(2));
}

} // namespace
} // namespace app
