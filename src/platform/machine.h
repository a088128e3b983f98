/// All that the application needs of the machine it runs on, real or simulated.
#pragma once

namespace platform {

class Cameras;
class Clock;
class PicturesLibrary;
class Power;
class SerialBus;
class SettingsStore;
class Speech;

/// Whoever wires the parts up owns them and keeps them until the application has closed.
struct Machine
{
    Clock& clock;
    SettingsStore& settings;
    SerialBus& serial;
    Cameras& cameras;
    PicturesLibrary& pictures;
    Speech& speech;
    Power& power;
};

} // namespace platform
