/// The board's own pulse-width modulation outputs.
#pragma once

#include "platform/task.h"

#include <memory>
#include <vector>

namespace platform {

/// An opened pin; destroying it gives it back. Its controller must outlive it.
class PwmPin
{
public:
    virtual ~PwmPin() = default;

    virtual void Start() = 0;
    virtual void Stop() = 0;

    /// The active share of each period. Throws std::out_of_range unless it is between 0 and 1.
    void SetDutyCycle(double share);

protected:
    virtual void ApplyDutyCycle(double share) = 0;
};

class PwmController
{
public:
    virtual ~PwmController() = default;

    virtual std::unique_ptr<PwmPin> OpenPin(int number) = 0;

    /// For all its pins, from their next start or change of duty cycle.
    virtual void SetDesiredFrequency(double hertz) = 0;
};

class PwmProvider
{
public:
    virtual ~PwmProvider() = default;

    /// Whether this machine offers PWM at all.
    virtual bool IsEnabled() const = 0;

    virtual Task<std::vector<std::shared_ptr<PwmController>>> GetControllers() = 0;
};

} // namespace platform
