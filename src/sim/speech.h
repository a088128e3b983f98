/// A microphone that hears what it is told.
#pragma once

#include "platform/clock.h"
#include "platform/speech.h"

namespace sim {

class Speech final : public platform::Speech
{
public:
    explicit Speech(platform::Clock& clock) : m_clock(clock) {}

    platform::Task<std::unique_ptr<platform::SpeechRecognizer>> Listen(std::vector<std::string> phrases,
                                                                       platform::SpeechHandlers handlers) override;

    /// Tells the latest recogniser at once, if it is alive and the text sounds like one of its phrases: as a recogniser
    /// hears them, capitals and punctuation do not count.
    void Say(const std::string& text,
             platform::SpeechRecognitionConfidence confidence = platform::SpeechRecognitionConfidence::High);

    /// A recogniser that listens goes deaf, and no other can start until the microphone is back.
    void UnplugMicrophone();
    void Mend() { m_hasMicrophone = true; }

    bool IsListening() const { return !m_listener.expired(); }

private:
    struct Listener;
    class Recognizer;

    platform::Clock& m_clock;
    std::weak_ptr<Listener> m_listener;
    bool m_hasMicrophone = true;
};

} // namespace sim
