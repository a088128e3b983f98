/*
 * Checks a duty cycle before the pin's own implementation gets it.
 */
#include "platform/pwm.h"

#include <stdexcept>

namespace platform {

void PwmPin::SetDutyCycle(double share)
{
    // Put as a negation so that NaN, which fails both comparisons, is refused too.
    if (!(share >= 0 && share <= 1))
        throw std::out_of_range("A duty cycle lies between 0 and 1.");
    ApplyDutyCycle(share);
}

} // namespace platform
