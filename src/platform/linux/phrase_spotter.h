/// Decides from the decoder's detections which phrase was spoken, how surely, and when to say so.
#pragma once

#include "platform/linux/phrase_decoder.h"
#include "platform/speech.h"

#include <optional>

namespace platform::linux {

class PhraseSpotter
{
public:
    /// A twentieth of a second. Longer pieces could hide the pause between two utterances.
    static constexpr size_t kMostSamples = 800;

    /// Throws when a phrase cannot be listened for.
    explicit PhraseSpotter(const std::vector<std::string>& phrases);

    /// Takes the next piece of sound. A spoken phrase gives one result, without waiting for silence.
    std::optional<SpeechResult> Hear(std::span<const int16_t> samples);

private:
    /// One for each pronunciation: phrases that sound alike are searched for once.
    struct Phrase
    {
        std::vector<std::string> texts;
        Phones phones;
    };

    /// Its times are counted in samples.
    struct Utterance
    {
        size_t length = 0;
        std::optional<Detection> leader;
        size_t leaderSince = 0;
        std::optional<int> answeredUpToFrame;
    };

    SpeechRecognitionConfidence Confidence(const Detection& detection) const;
    bool IsCandidate(const Detection& detection) const;
    bool Beats(const Detection& one, const Detection& other) const;
    void UpdateLeader();
    size_t SettlingTime(const Detection& detection) const;

    PhraseDecoder m_decoder;
    std::vector<Phrase> m_phrases;
    Utterance m_utterance;
};

} // namespace platform::linux
