/*
 * Lets the user choose servo channels from lists and type pulse widths, and stores both under keys
 * made from arm and setting. One key list drives loading, checking and saving, and the kind of
 * widget found under a key decides how it is treated. A save first looks for a channel chosen
 * twice, then stores the fields in order. A bad field loses its key, which makes
 * ValidateServoParameters fail, and the main page then refuses to move the arms.
 */
#include "app/pages/calibration_center_page.h"

#include "app/sequences/motion_limits.h"
#include "app/sequences/motions.h"
#include "platform/number_text.h"
#include "ui_calibration_center_page.h"

#include <algorithm>
#include <bitset>
#include <cstdint>

namespace app {
namespace {

// Goes arm by arm, with six settings for each of the four arms, which gives the 24 keys. The order
// decides which field a save complains about first.
std::vector<std::string> KeysInWorkingOrder()
{
    using enum actuation::ArmSetting;
    std::vector<std::string> keys;
    for (const int arm : {kTopArm, kRightArm, kLeftArm, kBottomArm})
        for (const auto setting : {LinearChannel, LinearNear, LinearFar, TurnChannel, TurnNeutral, TurnRight})
            keys.push_back(actuation::RoboticArm::SettingKey(arm, setting));
    return keys;
}

bool IsChannelKey(const std::string& key)
{
    return key.ends_with("Channel");
}

/// Whether two servos would share a channel, as the arms read the stored values.
bool ChannelsRepeat(const platform::SettingsStore& settings)
{
    // One bit for each value from 0 to 255; test() throws for anything beyond. If two keys both
    // hold 3, the second finds bit 3 set.
    std::bitset<UINT8_MAX + 1> used;
    for (const std::string& key : CalibrationCenterPage::m_arrNames)
    {
        if (!IsChannelKey(key))
            continue;
        const auto channel = actuation::RoboticArm::ReadSetting(settings, key);
        // A value that cannot be read is no repeat. That the key exists is tested by
        // ValidateServoParameters.
        if (!channel)
            continue;
        if (used.test(size_t(*channel)))
            return true;
        used.set(size_t(*channel));
    }
    return false;
}

} // namespace

const std::vector<std::string> CalibrationCenterPage::m_arrNames = KeysInWorkingOrder();

CalibrationCenterPage::CalibrationCenterPage(Frame& frame) : SettingsPage(frame)
{
    Ui::CalibrationCenterPage().setupUi(this);
    // Filled from 0 upwards so that an item's index is its channel number. Loading and saving use
    // the index directly and depend on this, and the items must exist before an index can be
    // selected.
    for (auto* list : findChildren<QComboBox*>())
        for (int channel = 0; channel < kChannelCount; ++channel)
            list->addItem(QString::number(channel));
    Connect();
}

bool CalibrationCenterPage::ValidateServoParameters(const platform::SettingsStore& settings)
{
    const bool present =
        std::ranges::all_of(m_arrNames, [&](const std::string& key) { return settings.Contains(key); });
    return present && !ChannelsRepeat(settings);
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
        // A null result means that the key belongs to a list and not to a text box. Index -1
        // leaves the list without a selection when no channel can be read.
        if (auto* box = FindName<TextBox>(key))
            box->SetText(Settings().Text(key).value_or(""));
        else
            FindName<QComboBox>(key)->setCurrentIndex(
                int(actuation::RoboticArm::ReadSetting(Settings(), key).value_or(-1)));
    }
}

void CalibrationCenterPage::SaveVariables()
{
    ShowStatus("");
    if (RefuseReusedChannel())
        return;
    for (const std::string& key : m_arrNames)
    {
        auto* box = FindName<TextBox>(key);
        if (!(box ? StorePulseWidth(key, *box) : StoreChannel(key, *FindName<QComboBox>(key))))
            return;
    }
}

bool CalibrationCenterPage::RefuseReusedChannel()
{
    std::bitset<kChannelCount> used;
    for (const std::string& key : m_arrNames)
    {
        auto* list = FindName<QComboBox>(key);
        // Text boxes and lists without a selection both give -1 and are passed over; StoreChannel
        // reports the missing selection later. Any other index is below kChannelCount, since the
        // lists have just that many items.
        const int channel = list ? list->currentIndex() : -1;
        if (channel < 0)
            continue;
        if (used.test(channel))
        {
            Refuse(*list, "Channel number " + std::to_string(channel) + " in " + key + " has already been used.");
            return true;
        }
        used.set(channel);
    }
    return false;
}

bool CalibrationCenterPage::StorePulseWidth(const std::string& key, TextBox& box)
{
    const auto width = ReadNumber(box, [](double value) { return kPulseWidthLimit.Contains(value); });
    if (width)
        Settings().Set(key, *width);
    else
        Settings().Remove(key);
    return width.has_value();
}

bool CalibrationCenterPage::StoreChannel(const std::string& key, const QComboBox& list)
{
    const int32_t channel = list.currentIndex();
    // A list without a selection has index -1. Its key is removed for the same reason as a refused
    // pulse width.
    if (channel < 0)
    {
        ShowStatus("Channel number in " + key + " not specified.");
        Settings().Remove(key);
        return false;
    }
    Settings().Set(key, channel);
    return true;
}

} // namespace app
