// Reading a whole batch with the Hough reader.

#include "app/legacy/batch_steps.h"
#include "app/sequences/run_settings.h"
#include "vision/pelkos_cube_vision.h"

namespace app {
namespace {

using namespace vision;

// If "Misc" is stored, its text alone decides about "Deskew": a stored number for it is dropped,
// and 1 is entered only if the text contains the word in any case. Without "Misc", whatever
// NumericSettings gave stays.
ParameterMap BatchParameters(const platform::SettingsStore& settings)
{
    ParameterMap parameters = NumericSettings(settings);
    if (const auto options = settings.Text("Misc"))
    {
        parameters.erase("Deskew");
        if (QString::fromStdString(*options).contains("deskew", Qt::CaseInsensitive))
            parameters.emplace("Deskew", 1);
    }
    return parameters;
}

} // namespace

// Stops at the first face that fails and hands out its error, so ValidateAndFixColors sees only a
// complete set of faces. When teaching, the faces are trained in ascending order, which the
// comparison of white after the last face relies on.
CubeColors OlderCommands::AnalyzePhotos(const PhotoBatch& pixels, const platform::SettingsStore& settings,
                                        bool bTeachingMode, PelkosCubeErrors& error)
{
    const ParameterMap parameters = BatchParameters(settings);
    CubeColors allcolors;
    for (int face = 0; face < kFaceCount; ++face)
    {
        // Each face has two consecutive photos: face 3 uses photos 6 and 7. A batch that is too
        // short makes at() throw.
        const HoughReading reading =
            PelkosCubeVision::DoWorkWithAdaptiveSobelHough(pixels.at(2 * face), pixels.at(2 * face + 1), parameters);
        allcolors[face] = reading.colors;
        error = reading.error;
        if (error != ERROR_SUCCESS)
            return allcolors;
        if (bTeachingMode)
            DoColorTraining(face, reading.rcv0, reading.rcv1);
    }
    error = PelkosCubeVision::ValidateAndFixColors(allcolors);
    return allcolors;
}

Task<> OlderCommands::Analyze_Click()
{
    const auto batch = m_page.Settings().Get<int32_t>("BatchID");
    if (!batch)
    {
        m_page.ShowStatus("There is nothing to analyze yet.");
        co_return;
    }
    m_page.ShowStatus("Analyzing batch " + std::to_string(*batch) + ", please wait...\r\n");

    PhotoBatch photos = co_await LoadBatch(*batch);
    // Teaching is off, so this leaves the trained colours untouched.
    const BatchReading reading = co_await ReadBatch(m_page, std::move(photos), false);
    ShowReading(m_page, reading);
    // After an error, the text that ShowReading appended stays on the status line.
    if (reading.error == ERROR_SUCCESS)
    {
        const std::string position = PelkosCubeVision::FromColorArrayToCanonicalNotation(reading.allcolors);
        m_page.ShowStatus(position +
                          (PelkosCubeVision::IsCubeUnsolvable(position) ? "\r\nUnsolvable Cube" : "\r\nReady"));
    }
}

} // namespace app
