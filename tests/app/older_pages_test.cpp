/*
 * Drives three settings pages through a simulated user and checks both what the page shows and
 * what lands in the settings store. The fixture launches the app once for each test, and a test
 * then opens its page, types or chooses values, saves and reads the status text. Saving stops at
 * the first field it refuses, so the tests fill the earlier fields before they probe a later one.
 */
#include "app/controls/swatch.h"
#include "app/legacy/calibration_page.h"
#include "app/legacy/config_page.h"
#include "app/legacy/configuration_center_page.h"
#include "platform/number_text.h"
#include "support/rig.h"

#include <gmock/gmock.h>

namespace app {
namespace {

using Values = platform::SettingsStore::Values;
using testing::IsSupersetOf;

struct OlderPages : testing::Test, support::Rig
{
    OlderPages() { Launch(); }
};

TEST_F(OlderPages, ConfigurationCenterStopsAtABadNumberButStoresTheFreeText)
{
    settings.Set("Misc", "deskew");
    Main().ConfigurationCenter_Click();
    Settle();
    EXPECT_EQ(Text("Misc") + " " + Text("HoughMapThreshold"), "deskew 0.4");

    // -101 lies one below the range. Save reports it and leaves Brightness out of the store, yet
    // the free text typed beside it is stored. The refused edit still counts as unsaved, hence the
    // dialog on Back.
    Type("Brightness", "-101");
    Type("Misc", "none");
    Use("Save");
    EXPECT_EQ(Text("txtStatus"), "Invalid value in Brightness. Must be in the range [-100, 100]");
    EXPECT_FALSE(settings.Contains("Brightness"));
    EXPECT_EQ(settings.Text("Misc"), "none");
    Use("Back");
    EXPECT_NE(Dialog(), "");
    Use("closeButton");

    Choose("WhiteIsLike", 1);
    Use("Defaults");
    Use("Save");
    EXPECT_THAT(settings.All(), IsSupersetOf(Values{{"Brightness", 0.0}, {"EnableDebugging", 0}, {"WhiteIsLike", 4}}));
    Use("Back");
    EXPECT_EQ(Status(), "Ready");

    platform::SettingsStore fresh;
    ConfigurationCenterPage::ValidateConfigParameters(fresh);
    EXPECT_EQ(fresh.All().size(), 15U);
}

TEST_F(OlderPages, ConfigPageTakesNumbersAndHexColours)
{
    // Red is C0, green 00 and blue 10, so the swatch must show (192, 0, 16).
    settings.Set("ColorRed", "C00010");
    App().RootFrame().Navigate<ConfigPage>();
    Settle();
    EXPECT_EQ(Text("Gauss"), "No data");
    EXPECT_EQ(Find<Swatch>("rectColorRed").Fill(), QColor(0xC0, 0, 0x10));
    Use("btnSave");
    EXPECT_EQ(Text("lblStatus"), "Invalid value in Gauss.");

    // These three must hold numbers first, or Save would stop before it reaches ColorWhite.
    for (const char* key : {"Gauss", "GaussSize", "LuminanceAdjustment"})
        Type(key, "-7.5");
    // One text has letters that are no hex digits, one is too short and one too long.
    for (const char* bad : {"00gg00", "fff", "123456789"})
    {
        Type("ColorWhite", bad);
        Use("btnSave");
        EXPECT_EQ(Text("lblStatus"), "Invalid Hex value in ColorWhite.") << bad;
    }
    // Blanks around the colour are dropped and the digits are stored in capitals.
    Type("ColorWhite", " 00ff00 ");
    Use("btnSave");
    EXPECT_THAT(settings.All(), IsSupersetOf(Values{{"Gauss", -7.5}, {"ColorWhite", "00FF00"}}));
    EXPECT_EQ(Find<Swatch>("rectColorWhite").Fill(), QColor(0, 255, 0));

    Use("homeLink");
    EXPECT_EQ(Status(), "Ready");
}

TEST_F(OlderPages, CalibrationPageStoresPinsAndPulseWidthsAndMakesServosOfThePins)
{
    Main().HyperlinkButton_Click();
    Settle();
    auto& page = dynamic_cast<CalibrationPage&>(Page());
    EXPECT_THAT([&] { page.InitServos(); },
                testing::ThrowsMessage<std::runtime_error>("Invalid value in Arm0LinearPin."));
    // A fraction passes as a pin, so Save moves on to the next empty field.
    Type("Arm0LinearPin", "5.9");
    Use("btnSave");
    EXPECT_EQ(Text("lblStatus"), "Invalid value in Arm0TurnPin.");

    for (const char arm : {'0', '1', '2', '3'})
        for (const char* pin : {"LinearPin", "TurnPin"})
            Type(std::string("Arm") + arm + pin, "6");
    // It shares the pulse widths with the Calibration Center, and so their range.
    for (const char* width : {"-1", "0.5", "4095.5"})
    {
        Type("Arm3TurnRightValue", width);
        Use("btnSave");
        EXPECT_EQ(Text("lblStatus"), "Invalid value in Arm3TurnRightValue.") << width;
        EXPECT_TRUE(Find("Arm3TurnRightValue").hasFocus()) << width;
        // The refused number itself must not be in the store.
        EXPECT_NE(settings.Get<double>("Arm3TurnRightValue"), platform::ParseNumber<double>(width)) << width;
    }
    Type("Arm3TurnRightValue", "1");
    Use("btnSave");
    EXPECT_EQ(Text("lblStatus"), "");
    EXPECT_THAT(settings.All(), IsSupersetOf(Values{{"Arm3TurnPin", 6.0}, {"Arm3TurnRightValue", 1.0}}));
    page.InitServos();
    EXPECT_THAT(page.m_arrServos, testing::Each(testing::NotNull()));

    Use("homeLink");
    Main().ConfigPage_Click();
    Settle();
    EXPECT_EQ(PageType(), "app::TestPage");
}

} // namespace
} // namespace app
