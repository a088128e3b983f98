/*
 * Drives the calibration, recognition and extras pages through a simulated user and checks what
 * each stores, refuses and reports. A test launches the app, opens a page by its button on the
 * main page, edits fields, presses Save, and then compares the status text, the focused field and
 * the settings store. The pages differ in what a refusal leaves behind: some bad values stop a
 * Save halfway, with earlier fields stored and the bad key removed, while others are found before
 * anything is stored. The later suites are aliases of one fixture, so they share its helpers but
 * report under their own names.
 */
#include "app/pages/calibration_center_page.h"
#include "app/pages/configuration_center_page_ver2.h"
#include "platform/number_text.h"
#include "support/rig.h"

#include <QComboBox>
#include <QTest>
#include <gmock/gmock.h>

namespace app {
namespace {

using Values = platform::SettingsStore::Values;
using testing::IsSupersetOf;

struct SettingsPages : testing::Test, support::Rig
{
    // Settings that the page should load must be in the store before this call, because the page
    // reads them when it opens.
    void Visit(const std::string& button, Parts parts = {})
    {
        Launch(parts);
        Use(button);
    }

    // The cast throws std::bad_cast if the current page is not a settings page, so a test that has
    // left the page fails here instead of reading a wrong answer.
    bool NeedsSaving() const { return dynamic_cast<SettingsPage&>(Page()).NeedsSaving(); }
};

TEST_F(SettingsPages, AskBeforeUnsavedEditsAreLost)
{
    Launch();
    // Taken after the launch, since starting the app already writes defaults into a new store.
    const Values before = settings.All();
    for (const auto& [button, box] : {std::pair{"CalibrationButton", "Arm0LinearFarValue"},
                                      {"ConfigurationButton", "Squareness"},
                                      {"ExtrasButton", "txtSeedValue"}})
    {
        Use(button);
        Use("Back");
        ASSERT_EQ(PageType(), "app::MainPage") << "loading is no edit";

        Use(button);
        // The seed box stays disabled until scrambling is switched on.
        if (!Find(box).isEnabled())
            Tap("chkEnableScrambling");
        Type(box, "1");
        Use("Back");
        EXPECT_EQ(Dialog(), "Changes Not Saved\nAre you sure you want to leave without saving your changes?");
        EXPECT_EQ(Text("primaryButton") + " " + Text("closeButton"), "Yes Cancel");
        // Save is pressed while the dialog is still open and must do nothing. Had it stored the 1,
        // the comparison with the values from before would fail at the end of the loop.
        Use("Save");
        Use("closeButton");
        EXPECT_EQ(Text(box), "1");

        Use("Back");
        Use("primaryButton");
        ASSERT_EQ(PageType(), "app::MainPage");
        EXPECT_EQ(settings.All(), before);
    }
}

TEST_F(SettingsPages, CountTypingAsAnEditOnlyAfterATap)
{
    Visit("CalibrationButton");
    Tap("Arm1LinearNearValue");
    // The Tab key moves the focus to the next box without a tap, so the keys that follow change
    // its text but do not mark the page as edited.
    QTest::keyClick(App().windowHandle(), Qt::Key_Tab);
    TypeKeys("1234");
    EXPECT_EQ(Text("Arm1LinearFarValue"), "1234");
    EXPECT_FALSE(NeedsSaving());

    // The text differs from the 1234 already there, so that there is a change to count.
    Type("Arm1LinearFarValue", "1235");
    EXPECT_TRUE(NeedsSaving());
}

TEST_F(SettingsPages, ShowAFailedWriteAndKeepTheEdits)
{
    struct Full : platform::SettingsStore
    {
        // Throwing from Keep stands for a write that fails. The page has to show the message of
        // the exception, stay marked as unsaved, and leave the store without the new values.
        void Keep(const Values&) override { throw std::runtime_error("The disk is full."); }
    } full;
    Visit("ExtrasButton", {.settings = &full});
    Tap("chkEnableScrambling");
    Use("Save");

    EXPECT_EQ(Text("txtStatus"), "The disk is full.");
    EXPECT_TRUE(NeedsSaving());
    EXPECT_THAT(full.All(), testing::IsEmpty()) << "the values are those that last";
    // The store is a local of this test and dies before the fixture does, so the app that points
    // to it has to be closed first.
    Close();
}

TEST_F(SettingsPages, WriteTheStoreOnceForEachSave)
{
    struct Counting : platform::SettingsStore
    {
        // Each call of Keep is one write, however many values it carries.
        void Keep(const Values&) override { ++writes; }
        int writes = 0;
    } counting;
    sim::Robot::Calibrate(counting);
    // Calibrating writes to the store as well. Without this reset those writes would be counted as
    // part of the start-up.
    counting.writes = 0;
    Launch({.settings = &counting});
    EXPECT_EQ(counting.writes, 1) << "the start-up defaults of a new store";

    // Every one of the 24 calibration values changes, then a Save stops at a bad field.
    Use("CalibrationButton");
    // One entry for each of the eight channel keys, in the order of m_arrNames. They must all
    // differ, because Save refuses a channel used twice, and another channel key would need
    // another entry here, as the iterator is not checked against the end.
    const std::array channels{4, 5, 8, 9, 2, 3, 0, 1};
    auto channel = channels.begin();
    for (const std::string& key : CalibrationCenterPage::m_arrNames)
    {
        if (key.ends_with("Channel"))
            Choose(key, *channel++);
        else
            Type(key, std::to_string(int(*counting.Get<double>(key)) + 1));
    }
    // Sets the count back before the click, so the result covers this one Save and not the writes
    // before it.
    const auto writesOfSave = [&](const std::string& button) {
        counting.writes = 0;
        Use(button);
        return counting.writes;
    };
    EXPECT_EQ(writesOfSave("Save"), 1);
    EXPECT_EQ(counting.Get<int32_t>("Arm0LinearChannel"), 2);
    EXPECT_EQ(counting.Get<double>("Arm3TurnRightValue"), 2141);
    // Zero is below the range, so Save stops here and removes the key. Storing the earlier fields
    // and removing this one must still add up to a single write.
    Type("Arm2LinearNearValue", "0");
    EXPECT_EQ(writesOfSave("Save"), 1);
    EXPECT_FALSE(counting.Contains("Arm2LinearNearValue"));
    // A valid width and another Save leave nothing unsaved, so Back returns to the main page
    // without asking.
    Type("Arm2LinearNearValue", "1210");
    Use("Save");

    Use("Back");
    Use("ConfigurationButton");
    Use("Defaults");
    EXPECT_EQ(writesOfSave("Save"), 1);
    EXPECT_TRUE(counting.Contains("AreaPercentage") && counting.Contains("VideoDuration"));

    Use("Back");
    Use("ExtrasButton");
    Tap("chkEnableScrambling");
    EXPECT_EQ(writesOfSave("Save"), 1);
    EXPECT_EQ(counting.Get<int32_t>("ScramblingEnabled"), 1);
    Close();
}

TEST_F(SettingsPages, StoreNoValueThatAnActionWouldRefuse)
{
    // The settings that move the arms or set how long they hold the cube, just outside their ranges. A channel is
    // chosen from a list of the controller's channels, so none outside can be typed.
    struct Row
    {
        std::string button;
        std::string key;
        std::string typed;
        std::string status;
    };
    // Each row names the button that opens the page, the key, the text to type and the status
    // expected. The key is also the name of the box, except for the number of commands.
    std::vector<Row> rows;
    for (const std::string& key : CalibrationCenterPage::m_arrNames)
        if (!key.ends_with("Channel"))
            for (const char* typed : {"0.5", "4095.5"})
                rows.push_back({"CalibrationButton", key, typed, "Invalid value in " + key + "."});
    // The upper end of 5000 is allowed, so 5000.5 is just too much. The last text shows that a
    // number written with an exponent is measured against the range too.
    for (const char* typed : {"-1", "5000.5", "1e9"})
        rows.push_back({"ConfigurationButton", "VideoDuration", typed,
                        "Invalid value in VideoDuration. Must be in the range [0, 5000]"});
    // 10001 is one above the limit, 2147483648 is one more than a 32-bit signed integer holds, and
    // the last does not fit 64 bits either. All must be refused as too many, not wrapped round or
    // taken for zero.
    for (const char* typed : {"10001", "1e5", "2147483648", "99999999999999999999"})
        rows.push_back({"ExtrasButton", "NumOfCommands", typed, "The number of commands must be at most 10000."});

    Launch();
    for (const auto& [button, key, typed, status] : rows)
    {
        const std::string box = key == "NumOfCommands" ? "txtNumOfCommands" : key;
        Use(button);
        if (!Find(box).isEnabled())
            Tap("chkEnableScrambling");
        Type(box, typed);
        Use("Save");
        EXPECT_EQ(Text("txtStatus"), status) << key << " " << typed;
        const auto stored = settings.Text(key);
        // Compares with the text the number would have if stored, so 1e5 is also caught when
        // written another way. The parse result is used without a test, so each text in the rows
        // has to read as a number.
        EXPECT_NE(stored, platform::ToText(*platform::ParseNumber<double>(typed))) << key << " " << typed;
        Use("Back");
        // A refused value leaves the page unsaved, and Back then asks before it lets go.
        if (!Dialog().empty())
            Use("primaryButton");
        // What stays stored lets the main page connect.
        ASSERT_EQ(PageType(), "app::MainPage");
        // A refused pulse width has lost its key, so the main page may report incomplete data, but
        // it must not report a value out of range.
        EXPECT_TRUE(Status() == "Ready" || Status().starts_with("Servo calibration data is incomplete."))
            << key << " " << typed << ": " << Status();
        // Puts back the width that the refused Save removed, so that the next row starts from a
        // complete calibration.
        sim::Robot::Calibrate(settings);
    }
}

using CalibrationCenter = SettingsPages;

TEST_F(CalibrationCenter, StopsAtABadPulseWidthAndClearsItsKey)
{
    Visit("CalibrationButton");
    Values expected = settings.All();
    // 4095 is the upper end of the range and is taken, with the blanks around it dropped.
    Type("Arm1LinearNearValue", " 4095 ");
    // This edit is valid but is left out of the expected values: Save meets the bad width first
    // and does not get as far as this field.
    Type("Arm0LinearNearValue", "1500");
    expected["Arm1LinearNearValue"] = 4095.0;
    // The key of the bad width is removed, not left at its old value, so no stale width can be
    // used in its place. The main page then reports the calibration as incomplete.
    expected.erase("Arm2TurnRightValue");

    for (const char* bad : {"0", "-5", "4095.5", "inf", "nan", "1,5", ""})
    {
        Type("Arm2TurnRightValue", bad);
        Use("Save");
        EXPECT_EQ(Text("txtStatus"), "Invalid value in Arm2TurnRightValue.") << bad;
        EXPECT_TRUE(Find("Arm2TurnRightValue").hasFocus());
        EXPECT_EQ(settings.All(), expected);
    }
    Use("Back");
    EXPECT_THAT(Status(), testing::StartsWith("Servo calibration data is incomplete."));
}

TEST_F(CalibrationCenter, WantsEveryChannelChosenAndNoneTwice)
{
    // 99 is no channel in the list, so the page opens with nothing chosen for this servo. It is
    // set before the visit because the page loads its values on opening.
    settings.Set("Arm3TurnChannel", 99);
    Visit("CalibrationButton");
    const Values before = settings.All();
    Choose("Arm2LinearChannel", 5);
    Type("Arm0LinearFarValue", "1200");
    // Channel 3 already belongs to another servo. Duplicates are looked for before the first value
    // is stored, so the two valid edits above are held back as well.
    Choose("Arm3LinearChannel", 3);
    EXPECT_TRUE(NeedsSaving());
    Use("Save");
    EXPECT_EQ(Text("txtStatus"), "Channel number 3 in Arm3LinearChannel has already been used.");
    EXPECT_TRUE(Find("Arm3LinearChannel").hasFocus());
    EXPECT_EQ(settings.All(), before) << "nothing is stored while two servos share a channel";

    // With the duplicate gone, Save stores field after field until it meets the servo without a
    // channel. The edits before it stay stored, and the 99 is removed.
    Choose("Arm3LinearChannel", 4);
    Use("Save");
    EXPECT_EQ(Text("txtStatus"), "Channel number in Arm3TurnChannel not specified.");
    EXPECT_EQ(settings.Get<int32_t>("Arm2LinearChannel"), 5);
    EXPECT_EQ(settings.Get<double>("Arm0LinearFarValue"), 1200);
    EXPECT_EQ(settings.Get<int32_t>("Arm3LinearChannel"), 4);
    EXPECT_FALSE(settings.Contains("Arm3TurnChannel"));
}

using RecognitionPage = SettingsPages;

TEST_F(RecognitionPage, ShowsStoredValuesOrDefaultsAndStoresEachKindWithItsType)
{
    // Adds a second camera before the page opens, so that it is in the list at index 1.
    robot.cameras.attached.push_back({"second", "Desk camera"});
    Visit("ConfigurationButton");
    EXPECT_EQ(Text("WhiteSaturation") + " " + Text("AreaPercentage") + " " + Text("VideoDuration"), "0.6 0.01 1000");
    // The 1000 on show is a default that is not in the store until Save. The hue boxes are
    // disabled as long as self-calibration is on.
    EXPECT_FALSE(settings.Contains("VideoDuration") || Find("RedHue").isEnabled());

    // With no camera chosen, Save leaves the key out instead of storing an empty name.
    Use("Save");
    EXPECT_FALSE(settings.Contains("CameraName"));

    // Switches self-calibration off, which opens the hue boxes for the typing below.
    Tap("SelfCalibration");
    Tap("RotatePhotos");
    Type("RedHue", "359");
    Choose("CameraName", 1);
    Use("Save");
    // Switches are stored as the integers 0 and 1, measures as doubles, and the camera by its
    // name, not by its place in the list.
    EXPECT_THAT(settings.All(), IsSupersetOf(Values{{"SelfCalibration", 0},
                                                    {"RotatePhotos", 1},
                                                    {"EnableDebugging", 0},
                                                    {"RedHue", 359.0},
                                                    {"VideoDuration", 1000.0},
                                                    {"CameraName", "Desk camera"}}));
    Use("Back");
    Use("ConfigurationButton");
    EXPECT_EQ(Find<QComboBox>("CameraName").currentIndex(), 1);
    EXPECT_TRUE(Find("RedHue").isEnabled());
}

TEST_F(RecognitionPage, StopsAtAValueOutOfRangeButStillStoresTheCamera)
{
    // A valid value is stored first, so its absence at the end shows that the refused Save removed
    // it.
    settings.Set("AngleDeviation", 3.0);
    Visit("ConfigurationButton");
    Choose("CameraName", 0);
    for (const char* bad : {"45.5", "-1", "nan", ""})
    {
        Type("AngleDeviation", bad);
        Use("Save");
        EXPECT_EQ(Text("txtStatus"), "Invalid value in AngleDeviation. Must be in the range [0, 45]") << bad;
    }
    EXPECT_TRUE(NeedsSaving() && Find("AngleDeviation").hasFocus());
    // Squareness is stored before the bad field is met and SizeDeviation would come after it. The
    // camera is stored even though Save stopped.
    EXPECT_TRUE(settings.Contains("Squareness") && settings.Contains("CameraName"));
    EXPECT_FALSE(settings.Contains("AngleDeviation") || settings.Contains("SizeDeviation"));
}

TEST_F(RecognitionPage, StoresItsDefaultsOnlyOnSave)
{
    // Starts with self-calibration off, so that Defaults has something to change: it switches it
    // on again, which disables the hue boxes.
    settings.Set("SelfCalibration", 0);
    Visit("ConfigurationButton");
    Use("Defaults");
    EXPECT_TRUE(NeedsSaving());
    EXPECT_FALSE(Find("BlueHue").isEnabled());
    EXPECT_EQ(settings.Get<double>("WhiteSaturation"), 0.6);

    Use("Save");
    platform::SettingsStore defaults;
    // Filling an empty store gives the full set of 19 defaults, and the page must have stored the
    // same ones. Values are compared as text, so a difference between integer and double does not
    // matter.
    ConfigurationCenterPage_Ver2::ValidateConfigParameters(defaults);
    ASSERT_EQ(defaults.All().size(), 19U);
    for (const auto& [key, value] : defaults.All())
        EXPECT_EQ(settings.Text(key), platform::ToText(value)) << key;
}

using ExtrasPage = SettingsPages;

TEST_F(ExtrasPage, StoresAllSevenKeysAndShowsThemAgain)
{
    Visit("ExtrasButton");
    EXPECT_FALSE(Find("txtRunCommand").isEnabled() || Find("txtSeedValue").isEnabled());
    // Opens the phrase boxes. Scrambling stays off, yet its keys are stored too, with zero and
    // empty text.
    Tap("chkEnableVoiceCommands");
    Type("txtRunCommand", "Go, robot!");
    Use("Save");
    EXPECT_THAT(settings.All(), IsSupersetOf(Values{{"VoiceCommandsEnabled", 1},
                                                    {"RunCommand", "Go, robot!"},
                                                    {"StopCommand", ""},
                                                    {"ConfidenceThreshold", 1},
                                                    {"ScramblingEnabled", 0},
                                                    {"NumOfCommands", 0},
                                                    {"SeedValue", ""}}));
    Use("Back");
    Use("ExtrasButton");
    EXPECT_EQ(Text("txtRunCommand"), "Go, robot!");
    // The list is enabled on the second visit because the stored switch for voice commands is on.
    EXPECT_TRUE(Find("lstThreshold").isEnabled());
}

TEST_F(ExtrasPage, TakesABadMoveCountForZero)
{
    Visit("ExtrasButton");
    Tap("chkEnableScrambling");
    for (const char* bad : {"-3", "2.5", "many", "", "1e3", "-2147483649"})
    {
        // Stores a 7 before each bad text, so that the zero found afterwards must come from that
        // text and not from the round before. Blanks and a plus sign are accepted.
        Type("txtNumOfCommands", " +7 ");
        Use("Save");
        EXPECT_EQ(settings.Get<int32_t>("NumOfCommands"), 7);

        // 1e3 is within the limit but is not written as a whole number, so it becomes zero,
        // whereas 1e5 in the next test is refused as too many.
        Type("txtNumOfCommands", bad);
        Use("Save");
        EXPECT_EQ(settings.Get<int32_t>("NumOfCommands"), 0) << bad;
        EXPECT_EQ(Text("txtNumOfCommands"), "0");
    }
}

TEST_F(ExtrasPage, RefusesMoreMovesThanAScrambleTakesAndStoresNothing)
{
    Visit("ExtrasButton");
    Tap("chkEnableScrambling");
    // The limit itself is still allowed.
    Type("txtNumOfCommands", "10000");
    Use("Save");
    EXPECT_EQ(settings.Get<int32_t>("NumOfCommands"), 10'000);

    const Values before = settings.All();
    // A valid edit next to the refused count. It must not be stored either, which the comparison
    // with the earlier values shows.
    Tap("chkEnableVoiceCommands");
    for (const char* count : {"10001", "2147483647", "2147483648", "1e5"})
    {
        Type("txtNumOfCommands", count);
        Use("Save");
        EXPECT_EQ(Text("txtStatus"), "The number of commands must be at most 10000.") << count;
        EXPECT_TRUE(Find("txtNumOfCommands").hasFocus() && NeedsSaving()) << count;
        // The refused text stays in the box to be corrected, unlike a bad count, which is replaced
        // by 0.
        EXPECT_EQ(Text("txtNumOfCommands"), count);
        EXPECT_EQ(settings.All(), before) << count;
    }
}

TEST_F(ExtrasPage, RefusesAStopPhraseThatSoundsLikeTheRunPhraseAndStoresNothing)
{
    Visit("ExtrasButton");
    Tap("chkEnableVoiceCommands");
    Type("txtRunCommand", "solve the cube");
    Type("txtStopCommand", "stop");
    Use("Save");
    // The first pair differs and is stored, so there are known phrases that every refused pair
    // below must leave in place.
    const Values before = settings.All();
    ASSERT_EQ(settings.Get<std::string>("StopCommand"), "stop");

    // Capitals, punctuation and blanks are not heard.
    for (const auto& [run, stop] :
         {std::pair{"go", "go"}, {"Go", "go!"}, {"solve the cube", "  Solve the   CUBE. "}, {"let's go", "Let's, go"}})
    {
        Type("txtRunCommand", run);
        // "  Solve the   CUBE. " becomes "solve the cube" once case, full stop and extra blanks
        // are ignored, and so equals the run phrase.
        Type("txtStopCommand", stop);
        Use("Save");
        EXPECT_EQ(Text("txtStatus"), "The phrases that press RUN and STOP must sound different.") << stop;
        EXPECT_TRUE(Find("txtStopCommand").hasFocus() && NeedsSaving()) << stop;
        EXPECT_EQ(settings.All(), before) << stop;
    }

    // Two empty phrases have nothing to hear: the main page says so when it starts listening. Nor are the phrases
    // heard while the voice commands are off, when they cannot be edited either.
    for (const auto& [run, stop, voice] :
         {std::tuple{"go", "go on", true}, {"stop", "stop now", true}, {"", " ", true}, {"go", "Go", false}})
    {
        // A stop phrase may begin with the run phrase, as in "go" and "go on": only phrases that
        // are the same as a whole are refused.
        Type("txtRunCommand", run);
        Type("txtStopCommand", stop);
        // Switched off only after the typing, since the boxes are closed without voice commands.
        // For the same reason this row has to be the last.
        if (!voice)
            Tap("chkEnableVoiceCommands");
        Use("Save");
        EXPECT_EQ(Text("txtStatus"), "") << stop;
        EXPECT_EQ(settings.Get<std::string>("StopCommand"), stop);
    }
}

} // namespace
} // namespace app
