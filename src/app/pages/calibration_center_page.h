/// The wiring of the eight servos and the pulse widths of their end positions.
#pragma once

#include "app/pages/settings_page.h"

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

    /// Whether all 24 keys are there, and no two servos share a channel. The values are not looked at otherwise.
    static bool ValidateServoParameters(const platform::SettingsStore& settings);

private:
    Task<> LoadVariablesAsync() override;
    Task<> SaveButton_Click() override;

    void LoadVariables();

    /// Stores field after field and stops at the first bad one. A channel chosen twice stops it before it stores any.
    void SaveVariables();
    bool RefuseReusedChannel();
    bool StorePulseWidth(const std::string& key, TextBox& box);
    bool StoreChannel(const std::string& key, const QComboBox& list);
};

} // namespace app
