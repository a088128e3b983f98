/// The kernel's PWM chips, driven through sysfs.
#pragma once

#include "platform/pwm.h"

#include <filesystem>

namespace platform::linux {

/// Its controllers come in the order of their chip numbers, and run at 50 Hz until they are told otherwise.
class SysfsPwm final : public PwmProvider
{
public:
    explicit SysfsPwm(std::filesystem::path folder = "/sys/class/pwm") : m_folder(std::move(folder)) {}

    bool IsEnabled() const override;
    Task<std::vector<std::shared_ptr<PwmController>>> GetControllers() override;

private:
    std::filesystem::path m_folder;
};

} // namespace platform::linux
