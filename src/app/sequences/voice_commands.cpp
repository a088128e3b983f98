// Two spoken phrases that press RUN and Stop.

#include "app/pages/main_page.h"
#include "ui_main_page.h"

#include <QTextDocument>

namespace app {
namespace {

using platform::SpeechRecognitionConfidence;

constexpr int kEarGrowthPixels = 2;
constexpr platform::Milliseconds kEarGrowthTime{500};

bool IsAccepted(SpeechRecognitionConfidence confidence, int32_t threshold)
{
    using enum SpeechRecognitionConfidence;
    constexpr std::array kLeastConfidence{Low, Medium, High};
    return threshold >= 0 && threshold < std::ssize(kLeastConfidence) && confidence <= kLeastConfidence[threshold];
}

bool WantsVoiceCommands(const platform::SettingsStore& settings)
{
    return settings.Get<int32_t>("VoiceCommandsEnabled") == 1 && settings.Contains("RunCommand") &&
           settings.Contains("StopCommand") && settings.Contains("ConfidenceThreshold");
}

} // namespace

Task<> MainPage::StartVoiceCommands()
{
    if (!WantsVoiceCommands(Settings()))
        co_return;
    const auto failure = co_await platform::FailureOf(Listen());
    if (failure)
        ShowVoiceProblem(failure->Message());
}

Task<> MainPage::Listen()
{
    m_runCommand = Settings().Get<std::string>("RunCommand").value();
    m_stopCommand = Settings().Get<std::string>("StopCommand").value();
    m_speechThreshold = Settings().Get<int32_t>("ConfidenceThreshold").value();

    const std::vector phrases{m_runCommand, m_stopCommand};
    const platform::SpeechHandlers handlers{
        .onResult = [this](const platform::SpeechResult& result) { VoiceRecognition_ResultGenerated(result); },
        .onDeaf = [this](const std::string& reason) { ShowVoiceProblem(reason); }};
    m_speechRecognizer = co_await Machine().speech.Listen(phrases, handlers);

    // The microphone may have gone while the recogniser was starting.
    if (m_ui->txtVoiceProblem->text().isEmpty())
        m_ui->txtVoiceCommands->setText("👂");
}

void MainPage::VoiceRecognition_ResultGenerated(const platform::SpeechResult& result)
{
    const auto heard = [&](const std::string& phrase) { return std::ranges::count(result.alike, phrase) > 0; };

    // RUN comes first while it can be pressed. While a run moves it cannot, and a phrase that sounds like the stop
    // phrase stops the run, whatever else it sounds like. A disabled button ignores click().
    if (!IsAccepted(result.confidence, m_speechThreshold))
        Start([this] { return PrickUpEar(); });
    else if (heard(m_runCommand) && m_ui->RunButton->isEnabled())
        m_ui->RunButton->click();
    else if (heard(m_stopCommand))
        m_ui->StopButton->click();
}

/// Shows that something was heard, though not well enough.
Task<> MainPage::PrickUpEar()
{
    GrowEar(+1);
    co_await Machine().clock.Delay(kEarGrowthTime);
    GrowEar(-1);
}

void MainPage::GrowEar(int steps)
{
    QLabel& ear = *m_ui->txtVoiceCommands;
    const int size = ear.font().pixelSize() + steps * kEarGrowthPixels;
    m_earGrowth += steps;
    ear.setStyleSheet(m_earGrowth > 0 ? QString("font-size: %1px").arg(size) : QString());
}

void MainPage::ShowVoiceProblem(const std::string& reason)
{
    // A finger cannot hover, so the reason stands beside the symbol as well as in its tool tip.
    const QString text = QString::fromStdString(reason);
    m_ui->txtVoiceCommands->setText("⚠");
    m_ui->txtVoiceCommands->setToolTip(Qt::mightBeRichText(text) ? Qt::convertFromPlainText(text) : text);
    m_ui->txtVoiceProblem->setText(text);
}

} // namespace app
