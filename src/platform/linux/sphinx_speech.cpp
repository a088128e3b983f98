#include "platform/linux/sphinx_speech.h"

#include "platform/linux/phrase_spotter.h"
#include "platform/worker.h"

#include <QObject>

#include <array>
#include <thread>

namespace platform::linux {
namespace {

class Listener final : public SpeechRecognizer
{
public:
    Listener(PhraseSpotter spotter, std::unique_ptr<AudioSource> source, SpeechHandlers handlers)
        : m_spotter(std::move(spotter)), m_source(std::move(source)), m_handlers(std::move(handlers)),
          m_thread([this](const std::stop_token& stop) { Listen(stop); })
    {}

private:
    void Listen(const std::stop_token& stop)
    {
        try
        {
            std::array<int16_t, PhraseSpotter::kMostSamples> samples;
            while (!stop.stop_requested())
                if (const size_t count = m_source->Read(samples))
                    if (const auto result = m_spotter.Hear(std::span(samples).first(count)))
                        Post(m_handlers.onResult, *result);
        }
        catch (const std::exception& error)
        {
            Post(m_handlers.onDeaf, std::string(error.what()));
        }
    }

    /// The call carries a copy of the handler, which is therefore free to destroy this listener.
    template <typename Message>
    void Post(const std::function<void(const Message&)>& handler, const Message& message)
    {
        if (handler)
            QMetaObject::invokeMethod(
                &m_mailbox, [handler, message] { handler(message); }, Qt::QueuedConnection);
    }

    PhraseSpotter m_spotter;
    std::unique_ptr<AudioSource> m_source;
    SpeechHandlers m_handlers;
    QObject m_mailbox;     ///< Lives on the UI thread, and takes the calls not yet made with it when it goes.
    std::jthread m_thread; ///< Last, so that it ends before the rest is destroyed.
};

} // namespace

Task<std::unique_ptr<SpeechRecognizer>> SphinxSpeech::Listen(std::vector<std::string> phrases, SpeechHandlers handlers)
{
    const OpenAudioSource openSource = m_openSource;
    std::optional<PhraseSpotter> spotter;
    std::unique_ptr<AudioSource> source;
    co_await RunOnWorker([&] {
        spotter.emplace(phrases);
        source = openSource();
    });
    co_return std::make_unique<Listener>(std::move(*spotter), std::move(source), std::move(handlers));
}

} // namespace platform::linux
