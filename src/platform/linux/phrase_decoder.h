/// PocketSphinx's keyphrase search, in the program's own terms.
#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

struct ps_decoder_s;

namespace platform::linux {

/// The speech sounds of a phrase, as the dictionary names them.
using Phones = std::vector<std::string>;

struct Keyphrase
{
    Phones phones;
    double leastScore;
};

/// A stretch of sound that resembles a keyphrase. A frame is a hundredth of a second.
struct Detection
{
    size_t phrase; ///< Its place in the list given to SearchFor.
    int firstFrame;
    int lastFrame;
    double score; ///< By how many powers of ten the phrase is likelier than arbitrary sounds.

    bool operator==(const Detection&) const = default;
};

/// Takes US English. To be used by one thread at a time.
class PhraseDecoder
{
public:
    /// Loads the speech model, which takes a while.
    PhraseDecoder();

    /// Capitals and punctuation do not count. Throws when there is no word, or one that the dictionary lacks.
    Phones Pronounce(const std::string& phrase) const;

    /// To be called once. Starts the first utterance.
    void SearchFor(const std::vector<Keyphrase>& phrases);

    void Hear(std::span<const int16_t> samples);

    /// Stays true until 0.3 s after the speech has ended.
    bool InSpeech() const;

    /// Those of this utterance so far. Further sound may still improve the latest.
    std::vector<Detection> Detections() const;
    void NextUtterance();

private:
    std::unique_ptr<ps_decoder_s, int (*)(ps_decoder_s*)> m_decoder;
};

} // namespace platform::linux
