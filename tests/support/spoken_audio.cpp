/*
 * Turns text into samples with flite and sox, and hands samples to a listener through one shared
 * queue. Play fills the queue under the mutex and blocks, while the listener's Read, on another
 * thread, takes pieces from it. Play returns only once a Read finds the queue empty, so a source
 * has to be open before Play is called.
 */
#include "support/spoken_audio.h"

#include "support/command.h"
#include "support/files.h"

#include <algorithm>
#include <cstring>
#include <stdexcept>

namespace support {
namespace {

using namespace std::chrono_literals;
using platform::linux::AudioSource;

void Run(const std::vector<std::string>& command)
{
    if (const CommandResult result = RunCommand(command); result.exitCode != 0)
        throw std::runtime_error(command.front() + " failed: " + result.output);
}

} // namespace

std::vector<int16_t> Synthesize(const std::string& text, const std::string& voice)
{
    const TempFolder folder;
    const std::string wave = folder / "speech.wav";
    const std::string raw = folder / "speech.s16";
    Run({"flite", "-voice", voice, "-t", text, "-o", wave});
    // No microphone is ever dead silent, hence the dither; -R makes it the same every time.
    Run({"sox", "-R", wave, "-c", "1", "-r", std::to_string(AudioSource::kSampleRate), raw, "pad", "0.5", "1", "vol",
         "0.5", "dither"});

    const std::vector<uint8_t> bytes = ReadBytes(raw);
    // The division drops an odd last byte: 5 bytes make 2 samples, and only 4 bytes are copied.
    std::vector<int16_t> samples(bytes.size() / sizeof(int16_t));
    std::memcpy(samples.data(), bytes.data(), samples.size() * sizeof(int16_t));
    return samples;
}

class SpokenAudio::Source final : public AudioSource
{
public:
    explicit Source(SpokenAudio& audio) : m_audio(audio)
    {
        const std::lock_guard lock(m_audio.m_mutex);
        ++m_audio.m_openSources;
    }

    ~Source() override
    {
        const std::lock_guard lock(m_audio.m_mutex);
        --m_audio.m_openSources;
    }

    size_t Read(std::span<int16_t> samples) override
    {
        std::unique_lock lock(m_audio.m_mutex);
        if (m_audio.m_unplugged)
            throw std::runtime_error("The microphone was unplugged.");

        std::deque<int16_t>& waiting = m_audio.m_waiting;
        if (waiting.empty())
        {
            // The listener is back for more, so it has dealt with the last piece.
            m_audio.m_playing = false;
            m_audio.m_changed.notify_all();
            // Waiting releases the mutex, which lets Play in with new sound. After 20 ms without
            // any, Read returns 0 samples.
            m_audio.m_changed.wait_for(lock, 20ms);
        }
        // With 800 samples waiting and room for 512, the first call returns 512, the second 288,
        // and the third finds nothing and so ends Play.
        const auto count = std::min(std::ssize(samples), std::ssize(waiting));
        std::copy_n(waiting.begin(), count, samples.begin());
        waiting.erase(waiting.begin(), waiting.begin() + count);
        return static_cast<size_t>(count);
    }

private:
    SpokenAudio& m_audio;
};

platform::linux::OpenAudioSource SpokenAudio::Microphone()
{
    return [this] { return std::make_unique<Source>(*this); };
}

void SpokenAudio::Play(const std::vector<int16_t>& samples)
{
    std::unique_lock lock(m_mutex);
    // The sound and m_playing change under one lock; otherwise a Read in between could find the
    // queue empty and clear the flag too early.
    m_waiting.assign(samples.begin(), samples.end());
    m_playing = true;
    m_changed.notify_all();
    if (m_openSources == 0 || !m_changed.wait_for(lock, 2min, [this] { return !m_playing; }))
        throw std::logic_error("Nobody listens to the microphone.");
}

void SpokenAudio::Unplug()
{
    const std::lock_guard lock(m_mutex);
    m_unplugged = true;
}

bool SpokenAudio::IsOpen()
{
    const std::lock_guard lock(m_mutex);
    return m_openSources > 0;
}

} // namespace support
