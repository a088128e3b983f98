#include "actuation/robotic_arm.h"

#include "platform/number_text.h"

#include <stdexcept>

namespace actuation {
namespace {

template <typename Number>
Number Read(const platform::SettingsStore& settings, int arm, ArmSetting setting)
{
    const std::string key = RoboticArm::SettingKey(arm, setting);
    const auto text = settings.Text(key);
    if (!text)
        throw std::runtime_error("The setting " + key + " is missing.");
    const auto number = platform::ParseNumber<Number>(*text);
    if (!number)
        throw std::runtime_error("The setting " + key + " has the invalid value \"" + *text + "\".");
    return *number;
}

} // namespace

std::string RoboticArm::SettingKey(int arm, ArmSetting setting)
{
    constexpr std::string_view kPlaceholder = "{0}";
    std::string key(m_settingNames.at(static_cast<size_t>(setting)));
    return key.replace(key.find(kPlaceholder), kPlaceholder.size(), std::to_string(arm));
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
