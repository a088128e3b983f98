/*
 * Recognition runs through a Listener that the recogniser owns and Speech only watches through a
 * weak pointer, so dropping the recogniser ends the listening. Listen fills it, Say matches text
 * against its phrases, and UnplugMicrophone reports through its handlers.
 */
#include "sim/speech.h"

#include <algorithm>
#include <iterator>
#include <stdexcept>

namespace sim {
namespace {

constexpr const char* kNoMicrophone = "No microphone was found.";

} // namespace

struct Speech::Listener
{
    std::vector<std::string> phrases;
    platform::SpeechHandlers handlers;
};

class Speech::Recognizer final : public platform::SpeechRecognizer
{
public:
    explicit Recognizer(std::shared_ptr<Listener> listener) : m_listener(std::move(listener)) {}

private:
    std::shared_ptr<Listener> m_listener;
};

platform::Task<std::unique_ptr<platform::SpeechRecognizer>> Speech::Listen(std::vector<std::string> phrases,
                                                                           platform::SpeechHandlers handlers)
{
    co_await m_clock.Delay(platform::Milliseconds::zero());
    // Checked after the wait, so a microphone unplugged meanwhile still fails the start.
    if (!m_hasMicrophone)
        throw std::runtime_error(kNoMicrophone);
    const auto listener = std::make_shared<Listener>(Listener{std::move(phrases), std::move(handlers)});
    m_listener = listener;
    co_return std::make_unique<Recognizer>(listener);
}

void Speech::Say(const std::string& text, platform::SpeechRecognitionConfidence confidence)
{
    // The lock keeps the handlers alive during the call, even if the recogniser is dropped in it.
    const auto listener = m_listener.lock();
    if (!listener)
        return;
    std::vector<std::string> alike;
    std::ranges::copy_if(listener->phrases, std::back_inserter(alike), [&](const std::string& phrase) {
        return platform::SpokenWords(phrase) == platform::SpokenWords(text);
    });
    if (!alike.empty())
        listener->handlers.onResult({alike.front(), confidence, alike});
}

void Speech::UnplugMicrophone()
{
    m_hasMicrophone = false;
    // Emptied before the handler runs, so IsListening is already false inside it and a second
    // unplugging tells nobody.
    if (const auto listener = std::exchange(m_listener, {}).lock())
        listener->handlers.onDeaf(kNoMicrophone);
}

} // namespace sim
