/*
 * Offers a form for the pins and pulse widths of the arms and can create servo objects from the
 * stored pins. One generated key list, with two pins and four pulse widths per arm, tells the base
 * class which fields to handle. Saving separates the two kinds by the ending of the key.
 */
#include "app/legacy/calibration_page.h"

#include "app/sequences/motion_limits.h"
#include "ui_calibration_page.h"

#include <QRegularExpression>

#include <cmath>
#include <limits>

namespace app {
namespace {

using actuation::kArmCount;

// The order of the pair also fixes the order of the servos in m_arrServos.
std::array<std::string, 2> PinKeys(int arm)
{
    const std::string prefix = "Arm" + std::to_string(arm);
    return {prefix + "LinearPin", prefix + "TurnPin"};
}

std::vector<std::string> AllKeys()
{
    using enum actuation::ArmSetting;
    std::vector<std::string> keys;
    for (int arm = 0; arm < kArmCount; ++arm)
    {
        for (const std::string& key : PinKeys(arm))
            keys.push_back(key);
        for (const auto setting : {LinearNear, LinearFar, TurnNeutral, TurnRight})
            keys.push_back(actuation::RoboticArm::SettingKey(arm, setting));
    }
    return keys;
}

int PinNumber(const platform::SettingsStore& settings, const std::string& key)
{
    const auto pin = settings.Get<double>(key);
    // The range is checked before the cast, since converting a double that does not fit an int is
    // undefined. A fraction is cut off, so 17.9 becomes 17.
    if (pin && std::abs(*pin) <= std::numeric_limits<int>::max())
        return int(*pin);
    throw std::runtime_error("Invalid value in " + key + ".");
}

} // namespace

CalibrationPage::CalibrationPage(Frame& frame) : PlainFormPage(frame, AllKeys())
{
    Ui::CalibrationPage ui;
    ui.setupUi(this);
    OnClick(ui.homeLink, &CalibrationPage::HyperlinkButton_Click);
    // The buttons are found by the ending of their object names, so this has to follow setupUi.
    for (auto* button : findChildren<QAbstractButton*>(QRegularExpression("ValueButton$")))
        OnClick(button, &CalibrationPage::Button_Click);
    Connect();
}

void CalibrationPage::InitServos()
{
    // Two keys per arm fill the array exactly; arm 1 gets slots 2 and 3. If a pin is invalid, the
    // slots before it have already been replaced.
    auto slot = m_arrServos.begin();
    for (int arm = 0; arm < kArmCount; ++arm)
        for (const std::string& key : PinKeys(arm))
            *slot++ = std::make_unique<actuation::KelmServo>(PinNumber(Settings(), key), Machine().clock);
}

bool CalibrationPage::SaveField(const std::string& key, TextBox& box)
{
    if (key.ends_with("Pin"))
        return PlainFormPage::SaveField(key, box);
    return StoreNumber(key, box, [](double value) { return kPulseWidthLimit.Contains(value); });
}

} // namespace app
