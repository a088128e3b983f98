/*
 * Assembles the simulated devices into one machine and sets up its cube, calibration and camera
 * conditions. The serial bus reaches the mechanics through the controller, while the cameras read
 * them directly, so a motion made by commands shows in the next photo.
 */
#include "sim/robot.h"

#include "sim/world/random.h"

namespace sim {

Robot::Robot(platform::Clock& clock, uint64_t seed)
    : serial(clock, controller), cameras(clock, mechanics), pictures(clock), speech(clock), m_clock(clock)
{
    Shuffle(seed);
}

void Robot::Calibrate(platform::SettingsStore& settings)
{
    for (size_t arm = 0; arm < kArmCount; ++arm)
    {
        const auto& [linear, turn] = kWiring[arm];
        const std::string name = "Arm" + std::to_string(arm);
        settings.Set(name + "LinearChannel", linear.channel);
        settings.Set(name + "LinearFarValue", static_cast<double>(linear.rest));
        settings.Set(name + "LinearNearValue", static_cast<double>(linear.active));
        settings.Set(name + "TurnChannel", turn.channel);
        settings.Set(name + "TurnNeutralValue", static_cast<double>(turn.rest));
        settings.Set(name + "TurnRightValue", static_cast<double>(turn.active));
    }
}

platform::Machine Robot::Machine(platform::SettingsStore& settings)
{
    return {m_clock, settings, serial, cameras, pictures, speech, power};
}

void Robot::Shuffle(uint64_t seed, Surroundings surroundings)
{
    // The order of the draws is part of what a seed means: cube, holding, then conditions. Another
    // draw in between would change what existing seeds produce.
    Random random(seed);
    const StickerCube mixed = StickerCube::Mixed(random.Next());
    Load(mixed.Held(random.Below(StickerCube::kHoldingCount)));
    cameras.conditions = Conditions::FromSeed(random.Next(), surroundings);
}

void Robot::ClearRecords()
{
    mechanics.ClearRecords();
    controller.ClearRecords();
}

void Robot::Mend()
{
    // Only failures are undone. The cube, the grippers, the servo targets and the records stay as
    // they are.
    controller.Mend();
    cameras.Mend();
    speech.Mend();
    pictures.writable = true;
    power.refusal.reset();
}

} // namespace sim
