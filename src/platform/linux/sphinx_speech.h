/// Listening for phrases with PocketSphinx, on a thread of its own.
#pragma once

#include "platform/linux/alsa_microphone.h"
#include "platform/speech.h"

namespace platform::linux {

/// Speech that resembles none of the phrases gives no result, so none is ever Rejected.
class SphinxSpeech final : public Speech
{
public:
    explicit SphinxSpeech(OpenAudioSource openSource = OpenAlsaMicrophone) : m_openSource(std::move(openSource)) {}

    Task<std::unique_ptr<SpeechRecognizer>> Listen(std::vector<std::string> phrases, SpeechHandlers handlers) override;

private:
    OpenAudioSource m_openSource;
};

} // namespace platform::linux
