#include "platform/linux/alsa_microphone.h"

#include <alsa/asoundlib.h>

#include <mutex>
#include <stdexcept>
#include <string>

namespace platform::linux {
namespace {

constexpr unsigned kBufferMicroseconds = 400'000;
constexpr int kWaitMilliseconds = 100;

using Pcm = std::unique_ptr<snd_pcm_t, decltype(&snd_pcm_close)>;

class AlsaMicrophone final : public AudioSource
{
public:
    explicit AlsaMicrophone(Pcm pcm) : m_pcm(std::move(pcm)) {}

    size_t Read(std::span<int16_t> samples) override
    {
        // The read reports whatever may have gone wrong with the wait.
        snd_pcm_wait(m_pcm.get(), kWaitMilliseconds);
        const snd_pcm_sframes_t count = snd_pcm_readi(m_pcm.get(), samples.data(), samples.size());
        if (count >= 0)
            return static_cast<size_t>(count);
        if (count != -EAGAIN)
            Recover(static_cast<int>(count));
        return 0;
    }

private:
    /// An overrun on a busy machine costs a moment of sound and no more.
    void Recover(int error)
    {
        constexpr int kSilently = 1;
        error = snd_pcm_recover(m_pcm.get(), error, kSilently);
        if (error >= 0 && snd_pcm_state(m_pcm.get()) == SND_PCM_STATE_PREPARED)
            error = snd_pcm_start(m_pcm.get());
        if (error < 0)
            throw std::runtime_error(std::string("The microphone has stopped working: ") + snd_strerror(error));
    }

    Pcm m_pcm;
};

/// Null on failure, with ALSA's code in `error`.
Pcm StartRecording(const std::string& device, int& error)
{
    constexpr unsigned kChannels = 1;
    constexpr int kMayResample = 1;

    snd_pcm_t* opened = nullptr;
    error = snd_pcm_open(&opened, device.c_str(), SND_PCM_STREAM_CAPTURE, SND_PCM_NONBLOCK);
    Pcm pcm(error < 0 ? nullptr : opened, &snd_pcm_close);
    if (error >= 0)
        error = snd_pcm_set_params(opened, SND_PCM_FORMAT_S16, SND_PCM_ACCESS_RW_INTERLEAVED, kChannels,
                                   AudioSource::kSampleRate, kMayResample, kBufferMicroseconds);
    if (error >= 0)
        error = snd_pcm_start(opened);
    if (error < 0)
        pcm.reset();
    return pcm;
}

void DropMessage(const char*, int, const char*, int, const char*, ...) {}

} // namespace

std::unique_ptr<AudioSource> OpenAlsaMicrophone()
{
    static std::once_flag silenced;
    std::call_once(silenced, snd_lib_error_set_handler, &DropMessage);

    // A board's default is often its own output jack, while the microphone sits in the USB camera.
    int error = 0;
    Pcm pcm = StartRecording("default", error);
    for (int card = -1, ignored = 0; !pcm && snd_card_next(&card) == 0 && card >= 0;)
        pcm = StartRecording("plughw:" + std::to_string(card), ignored);

    if (pcm)
        return std::make_unique<AlsaMicrophone>(std::move(pcm));
    if (error == -ENOENT)
        throw std::runtime_error("No microphone was found.");
    throw std::runtime_error(std::string("Cannot open the microphone: ") + snd_strerror(error));
}

} // namespace platform::linux
