/// The calibration of one gripper arm, and the settings keys that hold it.
#pragma once

#include "platform/settings_store.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace actuation {

/// 0 is the left arm, 1 the top, 2 the right and 3 the bottom one.
constexpr int kArmCount = 4;

/// The channels are stored as integers, the pulse widths as doubles.
enum class ArmSetting
{
    LinearChannel,
    TurnChannel,
    LinearNear,
    LinearFar,
    TurnNeutral,
    TurnRight
};

struct RoboticArm
{
    /// In the order of ArmSetting; {0} stands for the arm's number.
    static constexpr std::array<std::string_view, 6> m_settingNames{"Arm{0}LinearChannel",    "Arm{0}TurnChannel",
                                                                    "Arm{0}LinearNearValue",  "Arm{0}LinearFarValue",
                                                                    "Arm{0}TurnNeutralValue", "Arm{0}TurnRightValue"};

    static std::string SettingKey(int arm, ArmSetting setting);

    /// How the arms read the stored value of the setting `key`, from its text: a channel as a whole number that fits
    /// its byte, a pulse width as a decimal number. Empty when the key is missing or its text does not read so. The
    /// check of the calibration before the first motion reads it with this too, so the two cannot disagree.
    static std::optional<double> ReadSetting(const platform::SettingsStore& settings, std::string_view key);

    /// Throws when one of the arm's six settings is missing or is not a number of its kind.
    RoboticArm(int id, const platform::SettingsStore& settings);

    int m_id;
    uint8_t m_linearServoPin;
    uint8_t m_turnServoPin;

    // Pulse widths in microseconds.
    double m_turnNeutral;
    double m_turnRight;
    double m_linearNear;
    double m_linearFar;
};

} // namespace actuation
