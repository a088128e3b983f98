#include "platform/linux/phrase_spotter.h"

#include "platform/linux/audio_source.h"

#include <algorithm>
#include <array>

namespace platform::linux {
namespace {

using enum SpeechRecognitionConfidence;

constexpr size_t kMillisecond = AudioSource::kSampleRate / 1000;

struct Grade
{
    SpeechRecognitionConfidence confidence;
    double leastScorePerPhone; ///< Every phone costs a little, so no one threshold suits short and long phrases.
    size_t settlingTime;       ///< A doubtful detection waits longer: it may be the start of another phrase.
};

constexpr std::array kGrades = {
    Grade{High, -2, 350 * kMillisecond},
    Grade{Medium, -5, 600 * kMillisecond},
    Grade{Low, -8, 1200 * kMillisecond},
};

/// About this many phones of any phrase turn up in other speech by chance, and so earn no allowance.
constexpr int kChancePhones = 2;

/// The search squeezes short phrases into any scrap of sound, faster than anyone can speak.
constexpr int kLeastFramesPerPhone = 5;
constexpr size_t kSlowPhone = 150 * kMillisecond;

/// Steady noise can pass for speech without end, and the decoder's memory grows until an utterance ends.
constexpr size_t kLongestUtterance = 60'000 * kMillisecond;

const Grade& GradeOf(SpeechRecognitionConfidence confidence)
{
    return kGrades.at(static_cast<size_t>(confidence));
}

double LeastScore(const Grade& grade, size_t phones)
{
    return grade.leastScorePerPhone * std::max(static_cast<double>(phones) - kChancePhones, 1.0);
}

bool Contains(const Phones& whole, const Phones& part)
{
    return whole.size() > part.size() &&
           std::search(whole.begin(), whole.end(), part.begin(), part.end()) != whole.end();
}

} // namespace

PhraseSpotter::PhraseSpotter(const std::vector<std::string>& phrases)
{
    std::vector<Keyphrase> keyphrases;
    for (const std::string& text : phrases)
    {
        const Phones phones = m_decoder.Pronounce(text);
        if (const auto alike = std::ranges::find(m_phrases, phones, &Phrase::phones); alike != m_phrases.end())
        {
            alike->texts.push_back(text);
            continue;
        }
        m_phrases.push_back({{text}, phones});
        keyphrases.push_back({phones, LeastScore(GradeOf(Low), phones.size())});
    }
    m_decoder.SearchFor(keyphrases);
}

std::optional<SpeechResult> PhraseSpotter::Hear(std::span<const int16_t> samples)
{
    m_decoder.Hear(samples);
    const bool inSpeech = m_decoder.InSpeech();
    if (!inSpeech && m_utterance.length == 0)
        return std::nullopt;
    m_utterance.length += samples.size();
    UpdateLeader();

    std::optional<SpeechResult> result;
    const bool ended = !inSpeech || m_utterance.length >= kLongestUtterance;
    const std::optional<Detection>& leader = m_utterance.leader;
    if (leader && (ended || m_utterance.length - m_utterance.leaderSince >= SettlingTime(*leader)))
    {
        const std::vector<std::string>& texts = m_phrases[leader->phrase].texts;
        result = {texts.front(), Confidence(*leader), texts};
        m_utterance.answeredUpToFrame = leader->lastFrame;
    }
    if (ended)
    {
        m_decoder.NextUtterance();
        m_utterance = {};
    }
    return result;
}

SpeechRecognitionConfidence PhraseSpotter::Confidence(const Detection& detection) const
{
    for (const Grade& grade : kGrades)
        if (detection.score >= LeastScore(grade, m_phrases[detection.phrase].phones.size()))
            return grade.confidence;
    return Rejected;
}

bool PhraseSpotter::IsCandidate(const Detection& detection) const
{
    const int frames = detection.lastFrame - detection.firstFrame + 1;
    if (frames < kLeastFramesPerPhone * std::ssize(m_phrases[detection.phrase].phones))
        return false;
    if (!m_utterance.answeredUpToFrame)
        return Confidence(detection) != Rejected;

    // A second phrase in the same breath must be clear, and must lie mostly beyond the first.
    return Confidence(detection) <= Medium && detection.firstFrame + frames / 2 > *m_utterance.answeredUpToFrame;
}

bool PhraseSpotter::Beats(const Detection& one, const Detection& other) const
{
    // Whoever says "don't go" has said "go" as well. The difference of their scores tells if the "don't" was there.
    const auto swallows = [this](const Detection& whole, const Detection& part) {
        const Phones& all = m_phrases[whole.phrase].phones;
        const Phones& some = m_phrases[part.phrase].phones;
        return Contains(all, some) && whole.score - part.score >= LeastScore(GradeOf(Low), all.size() - some.size());
    };
    if (swallows(one, other) || swallows(other, one))
        return swallows(one, other);
    if (Confidence(one) != Confidence(other))
        return Confidence(one) < Confidence(other);
    return one.score > other.score;
}

void PhraseSpotter::UpdateLeader()
{
    std::optional<Detection> leader;
    for (const Detection& detection : m_decoder.Detections())
        if (IsCandidate(detection) && (!leader || Beats(detection, *leader)))
            leader = detection;
    if (leader != m_utterance.leader)
        m_utterance.leaderSince = m_utterance.length;
    m_utterance.leader = leader;
}

size_t PhraseSpotter::SettlingTime(const Detection& detection) const
{
    // This may be a piece of a longer phrase, which needs time to be finished.
    const Phones& heard = m_phrases[detection.phrase].phones;
    size_t phonesToCome = 0;
    for (const Phrase& phrase : m_phrases)
        if (Contains(phrase.phones, heard))
            phonesToCome = std::max(phonesToCome, phrase.phones.size() - heard.size());
    return GradeOf(Confidence(detection)).settlingTime + phonesToCome * kSlowPhone;
}

} // namespace platform::linux
