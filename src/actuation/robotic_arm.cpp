/*
 * Builds an arm's calibration from the settings store, or throws an error that names the offending
 * key. The constructor calls Read for each field; Read gets the key from SettingKey and the value
 * from ReadSetting, which picks the number's type by the ending of the key.
 */
#include "actuation/robotic_arm.h"

#include <stdexcept>

namespace actuation {
namespace {

template <typename Number>
Number Read(const platform::SettingsStore& settings, int arm, ArmSetting setting)
{
    const std::string key = RoboticArm::SettingKey(arm, setting);
    // The text is fetched first so that a missing key and an unreadable value give different
    // messages, the latter quoting the text.
    const auto text = settings.Text(key);
    if (!text)
        throw std::runtime_error("The setting " + key + " is missing.");
    const auto number = RoboticArm::ReadSetting(settings, key);
    if (!number)
        throw std::runtime_error("The setting " + key + " has the invalid value \"" + *text + "\".");
    // Nothing is lost for a channel: ReadSetting has already parsed it as a uint8_t, so it is a
    // whole number from 0 to 255.
    return static_cast<Number>(*number);
}

} // namespace

std::string RoboticArm::SettingKey(int arm, ArmSetting setting)
{
    constexpr std::string_view kPlaceholder = "{0}";
    std::string key(m_settingNames.at(static_cast<size_t>(setting)));
    // Arm 2 with TurnChannel gives "Arm2TurnChannel".
    return key.replace(key.find(kPlaceholder), kPlaceholder.size(), std::to_string(arm));
}

std::optional<double> RoboticArm::ReadSetting(const platform::SettingsStore& settings, std::string_view key)
{
    if (key.ends_with("Channel"))
    {
        const auto channel = settings.ReadNumber<uint8_t>(key);
        return channel ? std::optional<double>(*channel) : std::nullopt;
    }
    return settings.ReadNumber<double>(key);
}

RoboticArm::RoboticArm(int id, const platform::SettingsStore& settings)
    : m_id(id), m_linearServoPin(Read<uint8_t>(settings, id, ArmSetting::LinearChannel)),
      m_turnServoPin(Read<uint8_t>(settings, id, ArmSetting::TurnChannel)),
      m_turnNeutral(Read<double>(settings, id, ArmSetting::TurnNeutral)),
      m_turnRight(Read<double>(settings, id, ArmSetting::TurnRight)),
      m_linearNear(Read<double>(settings, id, ArmSetting::LinearNear)),
      m_linearFar(Read<double>(settings, id, ArmSetting::LinearFar))
{}

} // namespace actuation
