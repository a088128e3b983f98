/// Where the speech recogniser gets its sound from.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <span>

namespace platform::linux {

/// One channel of 16-bit samples.
class AudioSource
{
public:
    static constexpr unsigned kSampleRate = 16000;

    virtual ~AudioSource() = default;

    /// Gives the number of samples read: 0 when none came within about a tenth of a second. Throws when the source
    /// is gone.
    virtual size_t Read(std::span<int16_t> samples) = 0;
};

/// Called on a worker thread. Throws when there is no source.
using OpenAudioSource = std::function<std::unique_ptr<AudioSource>()>;

} // namespace platform::linux
