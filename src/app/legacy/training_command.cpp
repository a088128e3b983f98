// The colour training as the user goes through it.

#include "app/legacy/batch_steps.h"
#include "platform/number_text.h"
#include "vision/report/text_format.h"

namespace app {
namespace {

using namespace vision;

// The order is that of m_trainingHues, and m_trainingWhiteIsLike is an index into it. Store also
// builds the setting keys from these names, such as "RedHue", so renaming one changes where its
// hue is stored.
constexpr std::array<const char*, 5> kColorNames{"Red", "Orange", "Yellow", "Green", "Blue"};

std::string TwoDecimals(double value)
{
    return FormatDecimals(value, 2);
}

// Builds the text of the question. A white index of 2 gives "White is like Yellow"; one outside 0
// to 4 makes at() throw.
std::string Describe(const ColorTraining& training)
{
    std::string text = "The following color parameters have been obtained:\r\n";
    for (size_t slot = 0; slot < kColorNames.size(); ++slot)
        text += kColorNames[slot] + (": " + std::to_string(training.m_trainingHues[slot])) + ", ";
    return text + "White is like " + kColorNames.at(training.m_trainingWhiteIsLike) +
           ", White Saturation Threshold: " + TwoDecimals(training.m_trainingWhiteSaturationThreshold) +
           ", White if Saturation is below " + TwoDecimals(training.m_trainingMaxWhiteSaturation);
}

void Store(const ColorTraining& training, platform::SettingsStore& settings)
{
    // Stores the number that the user saw and agreed to, not the longer one behind it: 0.301 is
    // shown as "0.30" and stored as 0.3.
    const auto asShown = [](double value) { return platform::ParseNumber<double>(TwoDecimals(value)).value(); };

    for (size_t slot = 0; slot < kColorNames.size(); ++slot)
        settings.Set(kColorNames[slot] + std::string("Hue"), training.m_trainingHues[slot]);
    settings.Set("WhiteIsLike", training.m_trainingWhiteIsLike);
    settings.Set("WhiteSaturation", asShown(training.m_trainingWhiteSaturationThreshold));
    settings.Set("MaxWhiteSaturation", asShown(training.m_trainingMaxWhiteSaturation));
}

/// The errors of the colour check do not matter: its colours are the very thing being trained.
bool IsReadingFailure(PelkosCubeErrors error)
{
    return error == ERROR_NOLINESFOUND || error == ERROR_NOHORIZLINESFOUND || error == ERROR_NOVERTLINESFOUND;
}

// The page itself carries the training values, which is why it is passed to Describe and Store.
// Saved or discarded, the arms then move away and are switched off.
Task<> OfferResult(MainPage& page)
{
    const Question offer{"Color Training Successful", Describe(page), "Save to Settings", "Discard"};
    // The arms are neither moved away nor switched off until the user has answered.
    const bool save = co_await page.Ask(offer);
    if (save)
        Store(page, page.Settings());
    co_await MoveAllFar(page.Arms());
    co_await page.Arms().SwitchOff();
    page.ShowStatus("Ready");
}

// Takes the photos, reads them in training mode and offers the result. Only the successful path
// leaves early, as OfferResult sees to the arms itself; without photos, or after a reading
// failure, the arms are released at the end.
Task<> Train(MainPage& page)
{
    page.ShowStatus("Photographing in progress...\r\n");
    BatchPhotographer photographer(page);
    auto photos = co_await photographer.TakeBatch();
    if (photos)
    {
        page.ShowStatus("Analyzing photos for training...\r\n");
        const BatchReading reading = co_await ReadBatch(page, std::move(*photos), true);
        // Any other error still counts as a success here, so the result is offered.
        if (!IsReadingFailure(reading.error))
            co_return co_await OfferResult(page);
        AppendStatus(page, "Training has failed. Error: " + std::string(NameOf(reading.error)));
    }
    co_await Release(page.Arms());
}

} // namespace

Task<> OlderCommands::Train_Click()
{
    // Clearing the stop flag would let a motion that a switch-off waits for go on.
    if (!m_page.MayMove())
        co_return;
    // Cleared before the question and not after it, so that a flag set while the question is open
    // is kept.
    m_page._maestro->m_bStop = false;

    const Question invitation{"Color Training is About to Begin",
                              "Please insert the fully assembled Pelko's Cube with the white face pointing towards the "
                              "camera, and red face pointing upwards.",
                              "Ready. GO!", "Cancel"};
    const bool go = co_await m_page.Ask(invitation);
    // The user may take any time to answer, and a switch-off can begin meanwhile, so it is tested
    // again before the motion starts.
    if (!go || m_page.SwitchingOff())
        co_return;
    const MainPage::ManualMotion motion(m_page);
    co_await ReleaseOnFailure(m_page, Train(m_page));
}

} // namespace app
