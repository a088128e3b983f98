/// One hobby servo on a PWM pin of the board, without the servo controller.
#pragma once

#include "platform/clock.h"
#include "platform/pwm.h"
#include "platform/task.h"

#include <memory>

namespace actuation {

/// It must outlive its initialisation.
class KelmServo
{
public:
    /// Opens nothing yet.
    KelmServo(int nPinNumber, platform::Clock& clock) : m_clock(clock), m_nPinNumber(nPinNumber) {}
    ~KelmServo();
    KelmServo(const KelmServo&) = delete;
    KelmServo& operator=(const KelmServo&) = delete;

    /// Starts the pin on the provider's second controller, which it sets to the servo's frequency.
    platform::Task<> InitializeAsync(platform::PwmProvider& provider);

    /// Starts the pin on a controller that the caller has set up and keeps alive.
    platform::Task<> Initialize2Async(platform::PwmProvider& provider, platform::PwmController& controller);

    /// Sets the pulse width in milliseconds and lets the servo settle.
    platform::Task<> MoveServoAsync(double pulse);

    /// Stops the pin and gives it back.
    void Dispose();

private:
    static constexpr platform::Milliseconds m_nDelay{500};
    static constexpr int m_nFrequency = 50;

    platform::Clock& m_clock;
    int m_nPinNumber;
    std::shared_ptr<platform::PwmController> m_controller;
    std::unique_ptr<platform::PwmPin> m_pin;
};

} // namespace actuation
