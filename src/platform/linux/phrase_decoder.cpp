#include "platform/linux/phrase_decoder.h"

#include "platform/linux/file_descriptor.h"
#include "platform/number_text.h"
#include "platform/speech.h"

#include <pocketsphinx.h>
#include <sphinxbase/ckd_alloc.h>
#include <sphinxbase/err.h>
#include <sys/mman.h>

#include <cmath>
#include <mutex>
#include <sstream>
#include <stdexcept>

namespace platform::linux {
namespace {

constexpr const char* kAcousticModel = CUBE_SPEECH_MODELS "/en-us/en-us";
constexpr const char* kDictionary = CUBE_SPEECH_MODELS "/en-us/cmudict-en-us.dict";
constexpr const char* kSearchName = "phrases";
constexpr const char* kSetUpFailure = "Cannot set up the speech recogniser";
constexpr const char* kHearingFailure = "The speech recogniser has failed";

/// Each phrase becomes one new word of the dictionary: this and its number. So no text of the user's ever reaches
/// the keyword file.
constexpr std::string_view kWordPrefix = "phrase_";

// The search reports a detection's log ratio divided by 1024, less 1500.
constexpr int kScoreOffset = 1500;
constexpr int kScoreScale = 1024;

void Require(int status, const char* failure)
{
    if (status < 0)
        throw std::runtime_error(std::string(failure) + ".");
}

ps_decoder_t* LoadDecoder()
{
    // The library sets up tables of its own for the whole process while it loads.
    static std::mutex loading;
    const std::lock_guard lock(loading);
    err_set_logfp(nullptr);

    // Twice the usual number of Gaussians sets phrases further apart from other speech. An utterance ends after
    // 30 quiet frames. Detections show at once: how long to wait for a better one is the caller's choice.
    cmd_ln_t* options = cmd_ln_init(nullptr, ps_args(), TRUE, "-hmm", kAcousticModel, "-dict", kDictionary, "-topn",
                                    "8", "-vad_postspeech", "30", "-kws_delay", "0", nullptr);
    ps_decoder_t* decoder = options ? ps_init(options) : nullptr;
    cmd_ln_free_r(options);
    if (!decoder)
        throw std::runtime_error(std::string("Cannot load the speech model ") + kAcousticModel + ".");
    return decoder;
}

std::string Joined(const Phones& phones)
{
    std::string joined;
    for (const std::string& phone : phones)
        joined += (joined.empty() ? "" : " ") + phone;
    return joined;
}

/// The library takes several keyphrases only from a file. This one is never on a disk.
void LoadKeywords(ps_decoder_t* decoder, const std::string& keywords)
{
    const FileDescriptor file(memfd_create("keywords", MFD_CLOEXEC));
    if (!file || write(file.Get(), keywords.data(), keywords.size()) != std::ssize(keywords))
        ThrowSystemError(kSetUpFailure);
    const std::string path = "/proc/self/fd/" + std::to_string(file.Get());
    Require(ps_set_kws(decoder, kSearchName, path.c_str()), kSetUpFailure);
}

} // namespace

PhraseDecoder::PhraseDecoder() : m_decoder(LoadDecoder(), &ps_free) {}

Phones PhraseDecoder::Pronounce(const std::string& phrase) const
{
    Phones phones;
    for (const std::string& word : SpokenWords(phrase))
    {
        const std::unique_ptr<char, decltype(&ckd_free)> entry(ps_lookup_word(m_decoder.get(), word.c_str()),
                                                               &ckd_free);
        if (!entry)
            throw std::runtime_error("The speech recogniser does not know the word \"" + word + "\".");
        std::istringstream names(entry.get());
        for (std::string phone; names >> phone;)
            phones.push_back(phone);
    }
    if (phones.empty())
        throw std::runtime_error("A voice command must have at least one word.");
    return phones;
}

void PhraseDecoder::SearchFor(const std::vector<Keyphrase>& phrases)
{
    std::string keywords;
    for (size_t i = 0; i < phrases.size(); ++i)
    {
        const std::string word = std::string(kWordPrefix) + std::to_string(i);
        Require(ps_add_word(m_decoder.get(), word.c_str(), Joined(phrases[i].phones).c_str(), FALSE), kSetUpFailure);
        keywords += word + " /1e" + std::to_string(std::lround(phrases[i].leastScore)) + "/\n";
    }
    LoadKeywords(m_decoder.get(), keywords);
    Require(ps_set_search(m_decoder.get(), kSearchName), kSetUpFailure);
    Require(ps_start_utt(m_decoder.get()), kSetUpFailure);
}

void PhraseDecoder::Hear(std::span<const int16_t> samples)
{
    Require(ps_process_raw(m_decoder.get(), samples.data(), samples.size(), FALSE, FALSE), kHearingFailure);
}

bool PhraseDecoder::InSpeech() const
{
    return ps_get_in_speech(m_decoder.get()) != 0;
}

std::vector<Detection> PhraseDecoder::Detections() const
{
    const double unit = kScoreScale * std::log10(logmath_get_base(ps_get_logmath(m_decoder.get())));
    std::vector<Detection> detections;
    for (ps_seg_t* segment = ps_seg_iter(m_decoder.get()); segment; segment = ps_seg_next(segment))
    {
        Detection& detection = detections.emplace_back();
        detection.phrase = ParseNumber<size_t>(ps_seg_word(segment) + kWordPrefix.size()).value();
        ps_seg_frames(segment, &detection.firstFrame, &detection.lastFrame);
        detection.score = (ps_seg_prob(segment, nullptr, nullptr, nullptr) + kScoreOffset) * unit;
    }
    return detections;
}

void PhraseDecoder::NextUtterance()
{
    ps_end_utt(m_decoder.get());
    Require(ps_start_utt(m_decoder.get()), kHearingFailure);
}

} // namespace platform::linux
