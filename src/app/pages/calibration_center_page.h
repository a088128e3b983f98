/// The wiring of the eight servos and the pulse widths of their end positions.
#pragma once

#include "app/pages/settings_page.h"

#include <bitset>
#include <vector>

class QComboBox;

namespace app {

class CalibrationCenterPage : public SettingsPage
{
    Q_OBJECT

public:
    /// The 24 keys, in the order in which the page shows, tests and stores them.
    static const std::vector<std::string> m_arrNames;

    explicit CalibrationCenterPage(Frame& frame);

    /// Whether all 24 keys are there. Their values are not looked at.
    static bool ValidateServoParameters(const platform::SettingsStore& settings);

private:
    static constexpr int kChannelCount = 12;
    using UsedChannels = std::bitset<kChannelCount>;

    Task<> LoadVariablesAsync() override;
    Task<> SaveButton_Click() override;

    void LoadVariables();

    /// Stores field after field and stops at the first bad one.
    void SaveVariables();
    bool StorePulseWidth(const std::string& key, TextBox& box);
    bool StoreChannel(const std::string& key, QComboBox& list, UsedChannels& used);
};

} // namespace app
