#include "app/controls/photo_view.h"
#include "app/controls/swatch.h"
#include "support/rig.h"

#include <QTest>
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

        EXPECT_THAT(rig.statuses,
                    ElementsAre("Servo calibration data is incomplete.\r\nPlease proceed to the Calibration Center."))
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
    EXPECT_THAT(rig.statuses, ElementsAre("Ready", "Ready", "Ready"));
}

TEST(Open, SwitchesOffAndClosesTheLinkWhenAMotionFails)
{
    Rig rig;
    rig.settings.Set("Arm2TurnNeutralValue", 5000.0);
    rig.Launch();
    rig.Use("OpenButton");

    EXPECT_EQ(rig.Status(), "Failed to set target of servo 7 to 5000.");
    EXPECT_FALSE(rig.robot.IsPowered() || rig.robot.serial.IsOpen());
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
    EXPECT_EQ(rig.Status(), "Ready");

    rig.Use("OpenButton");
    EXPECT_EQ(rig.robot.Motions().size(), 3U) << "the next Open moves again";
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

struct LongPress : testing::Test, Rig
{
    void Hold(platform::Milliseconds time)
    {
        Press("SwitchOffButton");
        clock.Advance(time);
        Settle();
        Lift("SwitchOffButton");
        clock.Advance(10s);
    }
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
    EXPECT_EQ(robot.power.requests, 1);
}

TEST_F(LongPress, WorksWithoutALink)
{
    settings.Remove("Arm0TurnChannel");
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

} // namespace
} // namespace app
