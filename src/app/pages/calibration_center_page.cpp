#include "app/pages/calibration_center_page.h"

#include "app/sequences/motions.h"
#include "platform/number_text.h"
#include "ui_calibration_center_page.h"

#include <algorithm>

namespace app {
namespace {

std::vector<std::string> KeysInWorkingOrder()
{
    using enum actuation::ArmSetting;
    std::vector<std::string> keys;
    for (const int arm : {kTopArm, kRightArm, kLeftArm, kBottomArm})
        for (const auto setting : {LinearChannel, LinearNear, LinearFar, TurnChannel, TurnNeutral, TurnRight})
            keys.push_back(actuation::RoboticArm::SettingKey(arm, setting));
    return keys;
}

} // namespace

const std::vector<std::string> CalibrationCenterPage::m_arrNames = KeysInWorkingOrder();

CalibrationCenterPage::CalibrationCenterPage(Frame& frame) : SettingsPage(frame)
{
    Ui::CalibrationCenterPage().setupUi(this);
    for (auto* list : findChildren<QComboBox*>())
        for (int channel = 0; channel < kChannelCount; ++channel)
            list->addItem(QString::number(channel));
    Connect();
}

bool CalibrationCenterPage::ValidateServoParameters(const platform::SettingsStore& settings)
{
    return std::ranges::all_of(m_arrNames, [&](const std::string& key) { return settings.Contains(key); });
}

Task<> CalibrationCenterPage::LoadVariablesAsync()
{
    LoadVariables();
    co_return;
}

Task<> CalibrationCenterPage::SaveButton_Click()
{
    SaveVariables();
    m_bNeedSaving = false;
    co_return;
}

void CalibrationCenterPage::LoadVariables()
{
    for (const std::string& key : m_arrNames)
    {
        const std::string text = Settings().Text(key).value_or("");
        if (auto* box = FindName<TextBox>(key))
            box->SetText(text);
        else
            FindName<QComboBox>(key)->setCurrentIndex(platform::ParseNumber<int>(text).value_or(-1));
    }
}

void CalibrationCenterPage::SaveVariables()
{
    ShowStatus("");
    UsedChannels used;
    for (const std::string& key : m_arrNames)
    {
        auto* box = FindName<TextBox>(key);
        if (!(box ? StorePulseWidth(key, *box) : StoreChannel(key, *FindName<QComboBox>(key), used)))
            return;
    }
}

bool CalibrationCenterPage::StorePulseWidth(const std::string& key, TextBox& box)
{
    const auto width = ReadNumber(box, [](double value) { return value > 0 && value <= Maestro::kMaxPulseWidth; });
    if (width)
        Settings().Set(key, *width);
    else
        Settings().Remove(key);
    return width.has_value();
}

bool CalibrationCenterPage::StoreChannel(const std::string& key, QComboBox& list, UsedChannels& used)
{
    const int32_t channel = list.currentIndex();
    if (channel < 0)
    {
        ShowStatus("Channel number in " + key + " not specified.");
        Settings().Remove(key);
        return false;
    }
    if (used.test(channel))
    {
        Refuse(list, "Channel number " + std::to_string(channel) + " in " + key + " has already been used.");
        return false;
    }
    used.set(channel);
    Settings().Set(key, channel);
    return true;
}

} // namespace app
