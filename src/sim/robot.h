/// The whole simulated robot: its mechanics, and every device that the program expects of a machine.
#pragma once

#include "platform/clock.h"
#include "platform/machine.h"
#include "platform/settings_store.h"
#include "sim/cameras.h"
#include "sim/controller.h"
#include "sim/mechanics.h"
#include "sim/pictures_library.h"
#include "sim/power.h"
#include "sim/pwm.h"
#include "sim/serial_bus.h"
#include "sim/speech.h"

namespace sim {

/// Faults are asked of the devices themselves, as in `robot.controller.FailAfterMotions(Outage::Silent, 7)`.
/// It must outlive all that has been opened on it, and the clock must outlive it.
class Robot
{
public:
    /// Starts released and unpowered, with the cube and the camera conditions of that seed.
    explicit Robot(platform::Clock& clock, uint64_t seed = 0);
    Robot(const Robot&) = delete;
    Robot& operator=(const Robot&) = delete;

    /// Writes the 24 calibration settings that fit this robot.
    static void Calibrate(platform::SettingsStore& settings);

    platform::Machine Machine(platform::SettingsStore& settings);

    /// Takes a mixed cube in some holding and new camera conditions of those surroundings, all chosen by the seed.
    void Shuffle(uint64_t seed, Surroundings surroundings = Surroundings::Today);
    void Load(const StickerCube& cube) { mechanics.Load(cube); }

    const StickerCube& Cube() const { return mechanics.Cube(); }
    bool IsReleased() const { return mechanics.IsReleased(); }
    bool IsPowered() const { return controller.IsPowered(); }
    const std::vector<Fault>& Faults() const { return mechanics.Faults(); }
    const std::vector<std::string>& Motions() const { return mechanics.Motions(); }
    const std::vector<Bytes>& Commands() const { return controller.Commands(); }

    /// Forgets the faults, motions and commands so far.
    void ClearRecords();

    /// Makes every device work again.
    void Mend();

    Mechanics mechanics;
    Controller controller{mechanics};
    SerialBus serial;
    Cameras cameras;
    PicturesLibrary pictures;
    Speech speech;
    Power power;
    PwmProvider pwm;

private:
    platform::Clock& m_clock;
};

} // namespace sim
