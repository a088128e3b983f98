/// The older calibration page, for servos on the board's own PWM pins.
#pragma once

#include "actuation/kelm_servo.h"
#include "actuation/robotic_arm.h"
#include "app/legacy/plain_form_page.h"

#include <array>
#include <memory>

namespace app {

/// It shares its pulse widths with the Calibration Center. The buttons above them do nothing.
class CalibrationPage : public PlainFormPage
{
    Q_OBJECT

public:
    explicit CalibrationPage(Frame& frame);

    /// Makes a servo for each stored pin, without opening it. Throws if a pin is missing or out of all range.
    void InitServos();

    /// No pin is ever opened here, so there is nothing to close.
    void DisposeServos() {}

    /// Arm by arm, the linear servo before the turning one.
    std::array<std::unique_ptr<actuation::KelmServo>, 2 * actuation::kArmCount> m_arrServos;

private:
    /// A pulse width must be one that the Calibration Center would store too.
    bool SaveField(const std::string& key, TextBox& box) override;

    void HyperlinkButton_Click() { GoToMainPage(); }
    void Button_Click() {}
};

} // namespace app
