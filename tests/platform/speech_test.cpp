/*
 * Synthesised speech goes through a scripted microphone into the recogniser, and the tests compare
 * the results and failure reasons that its handlers collect. Most tests first call ListenFor,
 * which waits until a recogniser exists, and then ResultsOf, which plays a sound, runs the Qt
 * events and takes the results out of the shared list. Because results arrive through the event
 * queue, a test that skips that step sees none. The last tests listen through ALSA instead, set up
 * by a configuration file that each of them writes.
 */
#include "platform/linux/sphinx_speech.h"
#include "support/await.h"
#include "support/files.h"
#include "support/spoken_audio.h"

#include <QCoreApplication>
#include <gmock/gmock.h>

#include <random>

namespace platform {

// GoogleTest finds this printer by argument-dependent lookup, so it has to be in the namespace of
// its argument rather than in that of the tests.
static void PrintTo(const SpeechResult& result, std::ostream* out)
{
    *out << '"' << result.text << "\" with confidence " << static_cast<int>(result.confidence);
}

} // namespace platform

namespace platform::linux {
namespace {

using support::Await;
using support::FailureMessage;
using support::Synthesize;
using testing::ElementsAre;
using testing::IsEmpty;
using enum SpeechRecognitionConfidence;
using Texts = std::vector<std::string>;

constexpr size_t kSecond = AudioSource::kSampleRate;

/// A result that the default threshold accepts.
auto Clearly(const std::string& text)
{
    // High and Medium both pass, so that a test does not hang on which of the two a voice earns;
    // the right text with Low still fails.
    return testing::AllOf(testing::Field(&SpeechResult::text, text),
                          testing::Field(&SpeechResult::confidence, testing::AnyOf(High, Medium)));
}

// Members are destroyed in reverse order, so the recogniser goes first, while the lists that its
// handlers write to still exist. Keep it the last member.
class Listening : public testing::Test
{
protected:
    SpeechHandlers Handlers()
    {
        return {[this](const SpeechResult& result) { results.push_back(result); },
                [this](const std::string& reason) { reasons.push_back(reason); }};
    }

    void ListenFor(const Texts& phrases)
    {
        // Assignment alone would start the new recogniser before the old one is destroyed, and
        // both would listen at once.
        recognizer.reset();
        recognizer = Await(clock, speech.Listen(phrases, Handlers()));
    }

    std::vector<SpeechResult> ResultsOf(const std::vector<int16_t>& sound)
    {
        audio.Play(sound);
        // The handlers are called from the event queue, so without this the results would turn up
        // in a later call.
        QCoreApplication::processEvents();
        // Emptying the list lets the next call return only what its own sound caused.
        return std::exchange(results, {});
    }

    VirtualClock clock;
    support::SpokenAudio audio;
    // Takes its microphone from audio, which must therefore be declared before it.
    SphinxSpeech speech{audio.Microphone()};
    std::vector<SpeechResult> results;
    Texts reasons;
    std::unique_ptr<SpeechRecognizer> recognizer;
};

TEST_F(Listening, GivesOneResultForEachPhraseAndNoClearOneForOtherSentences)
{
    for (const char* voice : {"slt", "rms"})
    {
        SCOPED_TRACE(voice);
        ListenFor({"solve the cube", "stop"});
        // The repeated "stop" shows that the same phrase twice in a row counts as two results.
        for (const char* phrase : {"solve the cube", "stop", "stop", "solve the cube"})
            EXPECT_THAT(ResultsOf(Synthesize(phrase, voice)), ElementsAre(Clearly(phrase)));
        EXPECT_THAT(ResultsOf(Synthesize("please stop now", voice)), ElementsAre(Clearly("stop")));

        // These sentences may give no result or several, as long as each is Low. "where is the
        // cube" shares two words with a phrase that is listened for.
        for (const char* other : {"what a nice day it is", "I would like a cup of tea", "where is the cube"})
            for (const SpeechResult& result : ResultsOf(Synthesize(other, voice)))
                EXPECT_EQ(result.confidence, Low) << other;
    }
}

TEST_F(Listening, IsSureInQuietAndLessSureInNoise)
{
    ListenFor({"stop"});
    const std::vector<int16_t> clean = Synthesize("stop", "rms");
    std::vector<SpeechRecognitionConfidence> confidences;
    // Each level is about a fifth louder than the last, in whole numbers: 20, 24, 28, 33, 39 and
    // so on below 1000.
    for (int level = 20; level < 1000; level = level * 6 / 5)
    {
        // Made anew with its default seed for each level, so that every run of the test hears the
        // same noise.
        std::minstd_rand random;
        std::vector<int16_t> noisy = clean;
        // The added noise lies between -level and level - 1, so from -20 to 19 at the first level.
        for (int16_t& sample : noisy)
            sample = static_cast<int16_t>(sample + static_cast<int>(random() % (2 * level)) - level);

        for (const SpeechResult& result : ResultsOf(noisy))
            confidences.push_back(result.confidence);
    }
    // Must stop the test on failure, as front() below needs a list that is not empty.
    ASSERT_THAT(confidences, testing::IsSupersetOf({High, Medium, Low}));
    EXPECT_EQ(confidences.front(), High);
}

TEST_F(Listening, TellsApartPhrasesThatResembleOrContainEachOther)
{
    // The pairs are alike in sound, one contained at the end of the other, and one the beginning
    // of the other. Exactly one result is expected, so the longer phrase must not report the
    // shorter one too.
    for (const Texts& phrases : {Texts{"start", "stop"}, {"go", "don't go"}, {"robot", "robot stop"}})
    {
        ListenFor(phrases);
        for (const std::string& phrase : phrases)
            EXPECT_THAT(ResultsOf(Synthesize(phrase, "rms")), ElementsAre(Clearly(phrase)));
    }
}

TEST_F(Listening, AnswersWhileTheTalkGoesOnAndHearsASecondPhraseInIt)
{
    ListenFor({"solve the cube", "stop"});
    const std::vector<int16_t> talk = Synthesize("stop and then when we are all ready again solve the cube", "rms");

    // The first word ends about one second in.
    const auto cut = talk.begin() + kSecond * 16 / 10;
    // The sound stops in the middle of the talk, so "stop" has to be reported without waiting for
    // the end of the sentence.
    EXPECT_THAT(ResultsOf({talk.begin(), cut}), ElementsAre(Clearly("stop")));
    // The same recogniser goes on from the cut, and "stop" must not be reported again.
    EXPECT_THAT(ResultsOf({cut, talk.end()}), ElementsAre(Clearly("solve the cube")));
}

TEST_F(Listening, IgnoresCapitalsAndPunctuationAndGivesThePhraseAsWritten)
{
    const std::string run = "“Let’s GO, robot!”";
    // Slashes, angle brackets, the bar and the semicolon have meanings in the JSGF grammars that
    // Sphinx can read. Here they must only separate words, so that this phrase sounds like "stop
    // now".
    const std::string stop = " /stop/\n<Now> | ;";
    ListenFor({run, stop, "stop now"});
    EXPECT_THAT(ResultsOf(Synthesize("let's go robot")), ElementsAre(Clearly(run)));
    const auto heard = ResultsOf(Synthesize("stop now"));
    // Two phrases sound the same here, and the one that comes first in the list gives the text.
    EXPECT_THAT(heard, ElementsAre(Clearly(stop)));
    EXPECT_THAT(heard, ElementsAre(testing::Field(&SpeechResult::alike, ElementsAre(stop, "stop now"))));
    // The second word alone is not the phrase, so the marks must not have split it into
    // alternatives.
    EXPECT_THAT(ResultsOf(Synthesize("now")), IsEmpty());
}

TEST_F(Listening, TellsWhichPhrasesSoundTheSame)
{
    ListenFor({"two", "stop", "too"});
    // The phrases that sound alike come in the order of the list, with the one that was heard
    // among them; "stop" in between is left out.
    EXPECT_THAT(ResultsOf(Synthesize("two")), ElementsAre(testing::Field(&SpeechResult::alike, Texts{"two", "too"})));
    EXPECT_THAT(ResultsOf(Synthesize("stop")), ElementsAre(testing::Field(&SpeechResult::alike, Texts{"stop"})));
}

TEST_F(Listening, FailsQuietlyWithTheReasonForAPhraseThatCannotBeHeard)
{
    testing::internal::CaptureStderr();
    // A usable "stop" beside the bad phrase does not save the call. The message names the word in
    // lower case, and "/1e-99/" is split at its marks, so that "1e" is the first unknown word.
    for (auto [phrase, reason] : {std::pair{"go Xyzzyq", "The speech recogniser does not know the word \"xyzzyq\"."},
                                  {"go /1e-99/", "The speech recogniser does not know the word \"1e\"."},
                                  {"", "A voice command must have at least one word."},
                                  {" ?! ", "A voice command must have at least one word."}})
        EXPECT_EQ(FailureMessage(clock, speech.Listen({"stop", phrase}, Handlers())), reason);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
    EXPECT_FALSE(audio.IsOpen());
}

TEST_F(Listening, EndsWithTheRecogniserEvenWhenAResultIsOnItsWay)
{
    ListenFor({"stop"});
    // Says the word without running the events, so that its result is still waiting when the
    // recogniser is destroyed.
    audio.Say("stop");
    recognizer.reset();
    QCoreApplication::processEvents();
    EXPECT_THAT(results, IsEmpty());
    EXPECT_FALSE(audio.IsOpen());
}

TEST_F(Listening, ReportsALostMicrophoneToAHandlerThatMayDestroyTheRecogniser)
{
    const auto onDeaf = [this](const std::string& reason) {
        // The handler destroys the recogniser that is calling it and reads the reason afterwards,
        // so neither the call nor the string may depend on the recogniser still being there.
        recognizer.reset();
        reasons.push_back(reason);
    };
    recognizer = Await(clock, speech.Listen({"stop"}, {.onDeaf = onDeaf}));
    audio.Unplug();
    ASSERT_TRUE(clock.RunUntil([this] { return !recognizer; }));
    EXPECT_THAT(reasons, ElementsAre("The microphone was unplugged."));
}

/// ALSA reads the test's own configuration, which knows no sound card.
class ListeningThroughAlsa : public Listening
{
protected:
    // Runs before the folder is deleted, and keeps later tests from being pointed to a
    // configuration that no longer exists.
    ~ListeningThroughAlsa() override { unsetenv("ALSA_CONFIG_PATH"); }

    // Call this before Listen, since the path is taken from the environment.
    void Configure(const std::string& configuration)
    {
        support::WriteFile(folder / "alsa.conf", configuration);
        setenv("ALSA_CONFIG_PATH", (folder / "alsa.conf").c_str(), 1);
    }

    support::TempFolder folder;
    SphinxSpeech alsaSpeech;
};

TEST_F(ListeningThroughAlsa, FailsQuietlyWithoutAMicrophone)
{
    Configure("pcm {}");
    testing::internal::CaptureStderr();
    EXPECT_EQ(FailureMessage(clock, alsaSpeech.Listen({"stop"}, Handlers())), "No microphone was found.");
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
}

TEST_F(ListeningThroughAlsa, HearsTheDefaultDevice)
{
    const std::vector<int16_t> sound = Synthesize("stop");
    const std::string recording = folder / "recording";
    // The samples are written as raw bytes, two for each, with no header.
    support::WriteFile(recording, std::span(reinterpret_cast<const uint8_t*>(sound.data()), sound.size() * 2));
    // The file plug-in captures from infile and throws away what is played, while the null device
    // below it does without a sound card.
    Configure("pcm.default { type file; slave.pcm { type null }; file \"/dev/null\"; infile \"" + recording + "\" }");

    recognizer = Await(clock, alsaSpeech.Listen({"stop"}, Handlers()));
    // A reason ends the wait as well, so that a failure shows at once instead of after the time
    // limit.
    ASSERT_TRUE(clock.RunUntil([this] { return !results.empty() || !reasons.empty(); }));
    EXPECT_THAT(results, ElementsAre(Clearly("stop")));
}

} // namespace
} // namespace platform::linux
