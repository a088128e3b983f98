/// A microphone into which a test can speak, with the voices of flite.
#pragma once

#include "platform/linux/audio_source.h"

#include <condition_variable>
#include <deque>
#include <mutex>
#include <string>
#include <vector>

namespace support {

/// The text as flite speaks it, in an AudioSource's format, with half a second of quiet before it and one after.
std::vector<int16_t> Synthesize(const std::string& text, const std::string& voice = "slt");

/// Plays as fast as the listener takes it. It must outlive the sources that it opens.
class SpokenAudio
{
public:
    /// What to give to SphinxSpeech.
    platform::linux::OpenAudioSource Microphone();

    /// Both block until the listener has dealt with all of the sound, and run no event loop meanwhile: no virtual
    /// time passes, and whatever was recognised arrives with the next events. Both throw when nobody listens.
    void Say(const std::string& text, const std::string& voice = "slt") { Play(Synthesize(text, voice)); }
    void Play(const std::vector<int16_t>& samples);

    /// From now on reading fails with "The microphone was unplugged."
    void Unplug();
    bool IsOpen();

private:
    class Source;

    std::mutex m_mutex;
    std::condition_variable m_changed;
    std::deque<int16_t> m_waiting;
    bool m_playing = false;
    bool m_unplugged = false;
    int m_openSources = 0;
};

} // namespace support
