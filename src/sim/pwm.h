/// PWM outputs that remember how they are set.
#pragma once

#include "platform/pwm.h"

#include <map>

namespace sim {

class PwmController final : public platform::PwmController
{
public:
    struct PinState
    {
        bool open = false;
        bool running = false;
        double dutyCycle = 0;
    };

    /// Fails for a pin that is open already.
    std::unique_ptr<platform::PwmPin> OpenPin(int number) override;
    void SetDesiredFrequency(double hertz) override { frequency = hertz; }

    double frequency = 0;
    std::map<int, PinState> pins; ///< All that have ever been opened.
};

class PwmProvider final : public platform::PwmProvider
{
public:
    bool IsEnabled() const override { return !controllers.empty(); }
    platform::Task<std::vector<std::shared_ptr<platform::PwmController>>> GetControllers() override;

    std::vector<std::shared_ptr<sim::PwmController>> controllers{std::make_shared<sim::PwmController>(),
                                                                 std::make_shared<sim::PwmController>()};
};

} // namespace sim
