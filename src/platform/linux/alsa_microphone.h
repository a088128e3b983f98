/// The machine's microphone, through ALSA.
#pragma once

#include "platform/linux/audio_source.h"

namespace platform::linux {

/// Starts recording from the default device or, where that cannot record, from the first sound card that can.
std::unique_ptr<AudioSource> OpenAlsaMicrophone();

} // namespace platform::linux
