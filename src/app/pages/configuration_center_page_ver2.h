/// The recognition settings: camera, sticker search and colours.
#pragma once

#include "app/pages/parameter_page.h"
#include "app/sequences/motion_limits.h"

namespace app {

class ConfigurationCenterPage_Ver2 : public ParameterPage
{
    Q_OBJECT

public:
    // An entry gives key, default, lowest and highest value: "OrangeHue" starts at 25 and may run
    // from 0 to 359. The array size must change with the entries, because a size too large would
    // leave empty ones at the end. ValidateConfigParameters uses the table without a page, hence
    // static.
    static constexpr std::array<Parameter, 19> m_arrParams{{
        {"AreaPercentage", 0.01, 0, 1}, {"Squareness", 0.95, 0, 1},
        {"AngleDeviation", 2.5, 0, 45}, {"SizeDeviation", 0.9, 0, 1},
        {"EnableDebugging", 0, 0, 1},   {"RedHue", 0, 0, 359},
        {"OrangeHue", 25, 0, 359},      {"YellowHue", 60, 0, 359},
        {"GreenHue", 180, 0, 359},      {"BlueHue", 220, 0, 359},
        {"WhiteMinHue", 0, 0, 359},     {"WhiteMaxHue", 359, 0, 359},
        {"WhiteSaturation", 0.3, 0, 1}, {"RedOrangeMinHue", 0, 0, 359},
        {"RedOrangeMaxHue", 0, 0, 359}, {"RedOrangeBrightness", 0, 0, 1},
        {"RotatePhotos", 0, 0, 1},      {"VideoDuration", 1000, kWarmUpLimit.min, kWarmUpLimit.max},
        {"SelfCalibration", 1, 0, 1},
    }};

    explicit ConfigurationCenterPage_Ver2(Frame& frame);

    /// Stores this page's default for each of its keys that the store lacks.
    static void ValidateConfigParameters(platform::SettingsStore& settings);

private:
    void SelfCalibration_Toggled() { HandleSelfCalibrationToggle(); }
    // Reads the state from the check box itself, so it needs no argument.
    void HandleSelfCalibrationToggle();
};

} // namespace app
