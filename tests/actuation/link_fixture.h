/// An open link to the simulated robot, for the tests of the link and of the arms.
#pragma once

#include "actuation/maestro.h"
#include "platform/linux/tty_serial_bus.h"
#include "sim/robot.h"
#include "support/await.h"
#include "support/pty_controller.h"

#include <gmock/gmock.h>

namespace actuation {

inline const sim::Bytes kGetErrors{0xA1};

enum class Wire
{
    Simulated,
    PseudoTerminal
};

/// The same controller, reached either through the simulated bus or through the real one.
class LinkOver : public testing::Test
{
protected:
    explicit LinkOver(Wire wire)
    {
        if (wire == Wire::PseudoTerminal)
        {
            pty.emplace(robot.controller);
            bus = &realBus.emplace(realClock, pty->Root());
        }
        sim::Robot::Calibrate(settings);
        maestro = Await(Connect());
        maestro->CreateArms(settings);
    }

    Task<std::shared_ptr<Maestro>> Connect() { return Maestro::CreateMaestroController(*bus, clock); }

    template <typename T>
    T Await(Task<T> task)
    {
        return support::Await(clock, std::move(task));
    }

    template <typename T>
    std::string Message(Task<T> task)
    {
        return support::FailureMessage(clock, std::move(task)).value_or("no failure");
    }

    std::string Trace(Task<> task) { return Await(platform::FailureOf(std::move(task))).value().Trace(); }

    std::vector<sim::Bytes> TakeCommands()
    {
        auto commands = robot.Commands();
        robot.ClearRecords();
        return commands;
    }

    platform::VirtualClock clock;
    platform::RealClock realClock;
    platform::SettingsStore settings;
    sim::Robot robot{clock};
    std::optional<support::PtyController> pty;
    std::optional<platform::linux::TtySerialBus> realBus;
    platform::SerialBus* bus = &robot.serial;
    std::shared_ptr<Maestro> maestro;
};

} // namespace actuation
