/*
 * Positions a servo by the length of the pulse on a PWM pin. Either initialisation gives back an
 * earlier pin, then opens and starts a new one; until then, and after Dispose, a move throws.
 */
#include "actuation/kelm_servo.h"

#include <stdexcept>

namespace actuation {
namespace {

void RequireEnabled(const platform::PwmProvider& provider)
{
    if (!provider.IsEnabled())
        throw std::runtime_error("Servo can only be used with Lihtning provider");
}

} // namespace

KelmServo::~KelmServo()
{
    try
    {
        Dispose();
    }
    catch (const std::exception&)
    {
        // The pin has been given back all the same, and there is nobody left to tell.
    }
}

platform::Task<> KelmServo::InitializeAsync(platform::PwmProvider& provider)
{
    RequireEnabled(provider);
    const auto controllers = co_await provider.GetControllers();
    // The old pin goes only once the controllers are known, so a failure up to here leaves the
    // servo as it was.
    Dispose();
    m_controller = controllers.at(1);
    m_pin = m_controller->OpenPin(m_nPinNumber);
    m_controller->SetDesiredFrequency(m_nFrequency);
    m_pin->Start();
}

platform::Task<> KelmServo::Initialize2Async(platform::PwmProvider& provider, platform::PwmController& controller)
{
    RequireEnabled(provider);
    Dispose();
    m_pin = controller.OpenPin(m_nPinNumber);
    m_pin->Start();
    co_return;
}

platform::Task<> KelmServo::MoveServoAsync(double pulse)
{
    if (!m_pin)
        throw std::logic_error("The servo has not been initialised.");
    // The duty cycle is the pulse's share of the period: 1.5 ms at 50 Hz gives 1.5 / 1000 * 50 =
    // 0.075.
    m_pin->SetDutyCycle(pulse / 1000 * m_nFrequency);
    co_await m_clock.Delay(m_nDelay);
}

void KelmServo::Dispose()
{
    // Moving the pin out empties the member first, so the pin is released even if Stop throws, and
    // a second call does nothing.
    if (const auto pin = std::move(m_pin))
        pin->Stop();
}

} // namespace actuation
