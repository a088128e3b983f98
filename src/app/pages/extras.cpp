/*
 * Shows the voice and scrambling settings and stores them together. Loading fills the widgets from
 * the stored texts and then enables the fields that their switches call for. Saving does all its
 * checks before the first write, so a refused field leaves the stored settings as they were.
 */
#include "app/pages/extras.h"

#include "app/sequences/motion_limits.h"
#include "platform/number_text.h"
#include "platform/speech.h"
#include "ui_extras.h"

#include <algorithm>

namespace app {
namespace {

// A list index, so the second entry is selected when no number is stored.
constexpr int kDefaultThreshold = 1;

constexpr const char* kPhrasesAlike = "The phrases that press RUN and STOP must sound different.";

} // namespace

Extras::Extras(Frame& frame) : SettingsPage(frame), m_ui(std::make_unique<Ui::Extras>())
{
    m_ui->setupUi(this);
    Connect();
    // Both switches share one handler, which works out the state of all dependent fields from
    // scratch.
    for (auto* toggle : {m_ui->chkEnableVoiceCommands, m_ui->chkEnableScrambling})
        connect(toggle, &QCheckBox::toggled, this, &Extras::HandleEnableVoiceCommandsToggle);
}

// Defined here because unique_ptr needs the complete Ui::Extras to delete it, and the header only
// declares that type.
Extras::~Extras() = default;

Task<> Extras::LoadVariablesAsync()
{
    const auto text = [this](const char* key) { return Settings().Text(key).value_or(""); };

    m_ui->chkEnableVoiceCommands->setChecked(text("VoiceCommandsEnabled") == "1");
    m_ui->txtRunCommand->SetText(text("RunCommand"));
    m_ui->txtStopCommand->SetText(text("StopCommand"));
    m_ui->lstThreshold->setCurrentIndex(
        platform::ParseNumber<int>(text("ConfidenceThreshold")).value_or(kDefaultThreshold));
    m_ui->chkEnableScrambling->setChecked(text("ScramblingEnabled") == "1");
    m_ui->txtNumOfCommands->SetText(Settings().Text("NumOfCommands").value_or("0"));
    m_ui->txtSeedValue->SetText(text("SeedValue"));
    // Called by hand because setChecked reports a toggle only when the state changes. A box that
    // already had the stored state would leave its fields as the markup set them.
    HandleEnableVoiceCommandsToggle();
    co_return;
}

Task<> Extras::SaveButton_Click()
{
    SaveVariablesAsync();
    co_return;
}

void Extras::SaveVariablesAsync()
{
    // The recogniser could not tell them apart. Two phrases of no words it refuses to listen for, with its reason.
    const std::vector<std::string> runWords = platform::SpokenWords(m_ui->txtRunCommand->Text());
    if (m_ui->chkEnableVoiceCommands->isChecked() && !runWords.empty() &&
        runWords == platform::SpokenWords(m_ui->txtStopCommand->Text()))
    {
        Refuse(*m_ui->txtStopCommand, kPhrasesAlike);
        return;
    }

    const std::string typed = m_ui->txtNumOfCommands->Text();
    // However a number above the limit was typed ("1e5", or more digits than a count can hold), it is refused.
    const auto number = platform::ParseNumber<double>(typed);
    // Text that is no whole number, and any negative one, counts as 0: "abc" and "-5" both give 0,
    // "12" gives 12.
    const int32_t count = std::max(platform::ParseNumber<int32_t>(typed).value_or(0), 0);
    // The count alone would miss "1e5", which fails as a whole number and becomes 0. Read as a
    // double it is 100000 and can be held against the limit.
    if ((number && *number > kScrambleMovesLimit.max) || !kScrambleMovesLimit.Contains(count))
    {
        Refuse(*m_ui->txtNumOfCommands, TooManyMovesText());
        return;
    }
    // Shows the user the 0 that is about to be stored in place of what was typed.
    if (count == 0)
        m_ui->txtNumOfCommands->SetText("0");

    ShowStatus("");
    Settings().Set("VoiceCommandsEnabled", int32_t(m_ui->chkEnableVoiceCommands->isChecked()));
    Settings().Set("RunCommand", m_ui->txtRunCommand->Text());
    Settings().Set("StopCommand", m_ui->txtStopCommand->Text());
    Settings().Set("ConfidenceThreshold", m_ui->lstThreshold->currentIndex());
    Settings().Set("ScramblingEnabled", int32_t(m_ui->chkEnableScrambling->isChecked()));
    Settings().Set("NumOfCommands", count);
    Settings().Set("SeedValue", m_ui->txtSeedValue->Text());
    // Reached only when everything has been stored; a refused save returns earlier and leaves the
    // flag as it was.
    m_bNeedSaving = false;
}

void Extras::HandleEnableVoiceCommandsToggle()
{
    const bool voice = m_ui->chkEnableVoiceCommands->isChecked();
    m_ui->txtRunCommand->setEnabled(voice);
    m_ui->txtStopCommand->setEnabled(voice);
    m_ui->lstThreshold->setEnabled(voice);

    const bool scrambling = m_ui->chkEnableScrambling->isChecked();
    m_ui->txtNumOfCommands->setEnabled(scrambling);
    m_ui->txtSeedValue->setEnabled(scrambling);
}

} // namespace app
