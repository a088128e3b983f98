/// The commands of the main page that no control starts. Start one with `Page::Start`, which shows its failure.
#pragma once

#include "app/legacy/color_training.h"
#include "platform/camera.h"
#include "platform/settings_store.h"
#include "platform/task.h"
#include "vision/readings.h"

#include <optional>
#include <string>
#include <vector>

namespace app {

using platform::Task;

class MainPage;

/// The twelve photos of a cube, in the order of the schedule.
using PhotoBatch = std::vector<vision::PhotoBuffer>;

/// Each group of operations is defined in the file named above it.
class OlderCommands : public ColorTraining
{
public:
    // older_navigation.cpp
    void ConfigurationCenter_Click();
    void ConfigPage_Click();
    void HyperlinkButton_Click();

    // earlier_run.cpp
    /// Takes all twelve photos, reads them with the Hough reader and solves the cube.
    Task<> Run_Click();

    // training_command.cpp
    /// Finds the colour parameters of the zone and Hough readers from a solved cube.
    Task<> Train_Click();

    // batch_files.cpp
    Task<> WriteToFile(std::string Filename, std::vector<uint8_t> content);
    Task<> WriteConfigParamsToFile(int32_t BatchID);
    /// With debugging on, writes the photo under the current batch number, and the settings along with photo 0.
    Task<> SaveBatchPhoto(int PhotoID, vision::PhotoBuffer pixels);
    Task<PhotoBatch> LoadBatch(int32_t batch);

    // batch_analysis.cpp
    /// For a worker, with a copy of the settings. The faces from the first unreadable one on stay empty.
    vision::CubeColors AnalyzePhotos(const PhotoBatch& pixels, const platform::SettingsStore& settings,
                                     bool bTeachingMode, vision::PelkosCubeErrors& error);
    /// Reads the last stored batch again.
    Task<> Analyze_Click();

    // photo_command.cpp
    /// Photographs a gripped cube and reads every photo with the zone reader.
    Task<> TakePhotos_Click();
    Task<> TakeAPicture(platform::Camera& mediaCapture, int PhotoID);
    /// For a worker, with a copy of the settings. Nine letters, or the zone reader's error code as one character.
    static std::string ObtainFaceColorsAnync(const vision::PhotoBuffer& imagepixels,
                                             const platform::SettingsStore& settings);

    // test_commands.cpp
    Task<> StartPosition_Click();
    Task<> Test0_Click();
    Task<> Test1_Click();
    Task<> Test2_Click();
    void Timer_Tick();
    static std::string SolvePelkosCubeAsync(const std::string& position);
    /// Writes the face's mean red, green and blue over its first three letters.
    static void ComputeAverageRGB(vision::CubeColors& allcolors, int FaceIndex, const vision::LegacyReader& rcv0,
                                  const vision::LegacyReader& rcv1);

protected:
    explicit OlderCommands(MainPage* page) : m_page(*page) {}

private:
    MainPage& m_page;
};

} // namespace app
