/// The program's one link to the servo controller, and the named motions of the four arms.
#pragma once

#include "actuation/robotic_arm.h"
#include "actuation/servo_link.h"
#include "platform/clock.h"
#include "platform/serial.h"
#include "platform/settings_store.h"

#include <array>
#include <initializer_list>
#include <memory>
#include <optional>
#include <stdexcept>
#include <vector>

namespace actuation {

/// No controller is attached.
struct NoController : std::runtime_error
{
    NoController() : std::runtime_error("Cannot find the Usb interface for the Maestro device.") {}
};

/// To be used on the UI thread. It may be disposed or dropped at any time: commands that are under way then fail.
class Maestro
{
public:
    using Command = ServoLink::Command;
    using uscError = ServoLink::uscError;

    static constexpr uint16_t PololuUsbVid = 0x1FFB;
    static constexpr uint16_t MicroMaestro6ChannelPid = 0x0089;
    static constexpr uint16_t MiniMaestro12Channel = 0x008A;
    static constexpr uint16_t MiniMaestro18Channel = 0x008B;
    static constexpr uint16_t MiniMaestro24Channel = 0x008C;

    /// The most that a command can carry, in microseconds.
    static constexpr int kMaxPulseWidth = ServoLink::kMaxPulseWidth;

    /// The channels of the model with that USB product id. A model that is not known counts as the largest: a stop
    /// sent to a channel that the controller lacks only sets a bit of its error word.
    static int ChannelsOf(int productId);

    /// The shared instance while someone holds it undisposed; otherwise finds and opens the controller. A link
    /// that is still being opened is not shared: calls that overlap open a port each. The bus and the clock must
    /// outlive it.
    static Task<std::shared_ptr<Maestro>> CreateMaestroController(platform::SerialBus& bus, platform::Clock& clock);

    /// Whether someone holds an open link undisposed: the port refuses to open again meanwhile.
    static bool IsShared() { return !_instance.expired(); }

    ~Maestro() { Dispose(); }
    Maestro(const Maestro&) = delete;
    Maestro& operator=(const Maestro&) = delete;

    /// Closes this object's port for good. The next CreateMaestroController opens the controller anew.
    void Dispose();

    /// Reads the calibration; motions fail until it has been read.
    void CreateArms(const platform::SettingsStore& settings);

    /// A width of 0 stops the channel's pulses.
    Task<> SetTarget(uint8_t servo, uint16_t microSeconds) { return m_link->SetTarget(servo, microSeconds); }
    Task<> SetSpeed(uint8_t servo, uint16_t speed) { return m_link->SetSpeed(servo, speed); }
    Task<> SetAcceleration(uint8_t servo, uint16_t rate) { return m_link->SetAcceleration(servo, rate); }
    Task<uint16_t> GetPosition(uint8_t servo) { return m_link->GetPosition(servo); }
    Task<bool> AnyServosMoving() { return m_link->AnyServosMoving(); }
    Task<> GoHome() { return m_link->GoHome(); }

    /// The controller's error word as last read. It never makes a command fail.
    uint16_t LastError() const { return m_link->LastError(); }

    /// How many channels the controller that was found has.
    int Channels() const { return m_channels; }

    // A motion sends its targets together and then lets the servos settle. With the stop flag set it does nothing.
    Task<> MoveNear(int arm);
    Task<> MoveNear(int arm1, int arm2);
    Task<> MoveNear(int arm1, int arm2, int arm3, int arm4);
    Task<> MoveFar(int arm);
    Task<> MoveFar(int arm1, int arm2);
    Task<> MoveFar(int arm1, int arm2, int arm3, int arm4);
    Task<> TurnNeutral(int arm);
    Task<> TurnNeutral();
    Task<> TurnRight(int arm);
    Task<> TurnRightNeutral(int arm1, int arm2);
    Task<> TurnNeutralRight(int arm1, int arm2);

    Task<> MoveFarIgnoreStop();
    Task<> TurnNeutralIgnoreStop();

    /// Stops the pulses of all eight servos, then of every other channel that has been given a target since the link
    /// was opened, and of `alsoChannels`. Ignores the stop flag: this is how a stopped run ends.
    Task<> SwitchOff(std::vector<uint8_t> alsoChannels = {});

    /// Stops the pulses of every channel that the controller has: those of the arms first, if their calibration has
    /// been read, then the others in order, then any other that this link has given a target, and `alsoChannels`. It
    /// needs no calibration, so it reaches servos that an earlier program left powered, wherever they hang.
    Task<> SwitchOffEveryChannel(std::vector<uint8_t> alsoChannels = {});

    /// The channels that this link has given a target other than 0, in ascending order.
    std::vector<uint8_t> TargetedChannels() const { return m_link->TargetedChannels(); }

    /// Read at the start of each motion; one that has begun is not cut short.
    bool m_bStop = false;

private:
    /// Which of an arm's servos goes where.
    struct Pose
    {
        uint8_t RoboticArm::*channel;
        double RoboticArm::*width;
    };
    static constexpr Pose kNear{&RoboticArm::m_linearServoPin, &RoboticArm::m_linearNear};
    static constexpr Pose kFar{&RoboticArm::m_linearServoPin, &RoboticArm::m_linearFar};
    static constexpr Pose kNeutral{&RoboticArm::m_turnServoPin, &RoboticArm::m_turnNeutral};
    static constexpr Pose kRight{&RoboticArm::m_turnServoPin, &RoboticArm::m_turnRight};

    struct Goal
    {
        int arm;
        Pose pose;
    };

    explicit Maestro(platform::Clock& clock) : m_clock(clock) {}

    static std::vector<Goal> Goals(Pose pose, std::initializer_list<int> arms);
    const RoboticArm& Arm(int number) const;
    std::vector<Task<>> SendTargets(const std::vector<Goal>& goals);
    Task<> Move(std::vector<Goal> goals);
    Task<> MoveIgnoreStop(std::vector<Goal> goals);

    static constexpr platform::Milliseconds m_delay{500};
    static inline std::weak_ptr<Maestro> _instance;

    platform::Clock& m_clock;
    int m_channels = ChannelsOf(0);
    std::shared_ptr<ServoLink> m_link = std::make_shared<ServoLink>();
    std::array<std::optional<RoboticArm>, kArmCount> m_arrArms;
};

} // namespace actuation
