/*
 * Builds the recognition settings page on top of ParameterPage, driven by the parameter table in
 * the header. The self-calibration box greys out the fixed colour fields while it is ticked. Their
 * stored values are left alone.
 */
#include "app/pages/configuration_center_page_ver2.h"

#include "ui_configuration_center_page_ver2.h"

namespace app {
namespace {

/// Self-calibration takes its colours from the centre stickers and has no use for these.
constexpr std::array kFixedColorKeys{"RedHue",          "OrangeHue",       "YellowHue",          "GreenHue",
                                     "BlueHue",         "WhiteMinHue",     "WhiteMaxHue",        "WhiteSaturation",
                                     "RedOrangeMinHue", "RedOrangeMaxHue", "RedOrangeBrightness"};

} // namespace

ConfigurationCenterPage_Ver2::ConfigurationCenterPage_Ver2(Frame& frame) : ParameterPage(frame, m_arrParams)
{
    // May be a local, as the page owns the widgets. Later code finds them by name.
    Ui::ConfigurationCenterPage_Ver2 ui;
    ui.setupUi(this);
    Connect();
    connect(ui.SelfCalibration, &QCheckBox::toggled, this, &ConfigurationCenterPage_Ver2::SelfCalibration_Toggled);
}

void ConfigurationCenterPage_Ver2::ValidateConfigParameters(platform::SettingsStore& settings)
{
    WriteMissingDefaults(settings, m_arrParams);
}

void ConfigurationCenterPage_Ver2::HandleSelfCalibrationToggle()
{
    const bool selfCalibration = FindName<QCheckBox>("SelfCalibration")->isChecked();
    for (const char* key : kFixedColorKeys)
        FindName<TextBox>(key)->setDisabled(selfCalibration);
}

} // namespace app
