/*
 * Hands out PWM pins that write their settings into the controller's map. A pin holds a reference
 * to its entry, so the controller must outlive it. Closing a pin clears only the open flag, and
 * its last duty cycle stays readable.
 */
#include "sim/pwm.h"

#include <stdexcept>
#include <string>

namespace sim {
namespace {

class Pin final : public platform::PwmPin
{
public:
    explicit Pin(PwmController::PinState& state) : m_state(state) { m_state.open = true; }
    ~Pin() override { m_state.open = false; }

    void Start() override { m_state.running = true; }
    void Stop() override { m_state.running = false; }

private:
    void ApplyDutyCycle(double share) override { m_state.dutyCycle = share; }

    PwmController::PinState& m_state;
};

} // namespace

std::unique_ptr<platform::PwmPin> PwmController::OpenPin(int number)
{
    // Indexing creates the entry on first use. Map entries stay in place as others are added, so
    // the reference given to the pin remains valid.
    if (pins[number].open)
        throw std::runtime_error("PWM pin " + std::to_string(number) + " is in use.");
    return std::make_unique<Pin>(pins[number]);
}

platform::Task<std::vector<std::shared_ptr<platform::PwmController>>> PwmProvider::GetControllers()
{
    co_return std::vector<std::shared_ptr<platform::PwmController>>(controllers.begin(), controllers.end());
}

} // namespace sim
