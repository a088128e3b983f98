/*
 * Runs the older commands of the main page from beginning to end on the simulated robot, then
 * tries their colour and solving helpers on hand-made values. The fixture starts a handler through
 * the page's Start, lets it settle and compares the status, the cube, the motions or the stored
 * pictures with what is expected. Its tests launch the page before they use it. Many check at the
 * end that the cube is released and that servos and cameras are off, whether the command
 * succeeded, failed or was stopped.
 */
#include "sim/world/painter.h"
#include "support/rig.h"
#include "vision/pelkos_cube_vision.h"

#include <gmock/gmock.h>

namespace {

using namespace std::chrono_literals;
using app::MainPage;
using testing::Contains;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;

struct OlderCommands : testing::Test, support::Rig
{
    /// The Hough reader wants an upright face, or must be told to straighten it.
    OlderCommands() { settings.Set("Misc", "Use DESKEW"); }

    // The parameter type names app::OlderCommands, not this fixture, because a pointer such as
    // &MainPage::Run_Click to an inherited member has the type of the class that declares it. The
    // handler may still be running when this returns.
    void Begin(platform::Task<> (app::OlderCommands::*handler)())
    {
        Main().Start([this, handler] { return (Main().*handler)(); });
    }

    // Settle also comes back when the handler is waiting for an answer, so a test can press a
    // dialog button after starting Train_Click this way.
    void Do(platform::Task<> (app::OlderCommands::*handler)())
    {
        Begin(handler);
        Settle();
    }

    void ExpectReleased(const std::string& status)
    {
        EXPECT_EQ(Status(), status);
        EXPECT_TRUE(robot.IsReleased());
        EXPECT_FALSE(robot.IsPowered() || robot.cameras.Opened());
        EXPECT_THAT(robot.Faults(), IsEmpty());
    }

    void SetZoneReaderSettings()
    {
        for (const auto& [key, value] : {std::pair{"txtBrightness", -100},
                                         {"txtGauss", 10},
                                         {"txtGaussSize", 7},
                                         {"txtAdaptiveThreshold", 30},
                                         {"txtAdaptiveDistance", 80},
                                         {"txtLuminanceAdjustment", 80}})
            settings.Set(key, value);
    }
};

TEST_F(OlderCommands, EarlierRunSolvesAndLeavesABatchThatReadsBack)
{
    sim::StickerCube photographed = robot.Cube();
    // Tour turns the copy as photographing turns the real cube, so its position is the one the
    // batch must give when read back, after the run has solved the cube itself.
    photographed.Tour();
    settings.Set("EnableDebugging", 1);
    Launch();
    Do(&MainPage::Analyze_Click);
    EXPECT_EQ(Status(), "There is nothing to analyze yet.");

    // Each photo's number is shown while that photo is taken.
    std::vector<std::pair<std::string, int>> announced;
    QObject::connect(&Main(), &MainPage::StatusChanged, [&](const QString& text) {
        if (text.contains(" of 12"))
            announced.emplace_back(text.toStdString(), robot.cameras.PhotoCount());
    });
    Do(&MainPage::Run_Click);
    ExpectReleased("Ready");
    EXPECT_TRUE(robot.Cube().IsSolved());
    std::vector<std::pair<std::string, int>> expected;
    for (int photo = 2; photo <= 7; ++photo)
        expected.emplace_back("Photographing in progress... Photo " + std::to_string(photo) + " of 12.", photo);
    EXPECT_EQ(announced, expected);
    EXPECT_THAT(statuses, Contains("Analyzing...\r\nSolving...\r\n"));
    EXPECT_EQ(robot.pictures.files.size(), 13U);
    const auto& dump = robot.pictures.files.at("100.config.txt");
    EXPECT_THAT(std::string(dump.begin(), dump.end()), HasSubstr("\r\nBatchID = 100\r\nBlueHue = 220\r\n"));

    Do(&MainPage::Analyze_Click);
    EXPECT_EQ(Status(), photographed.Position() + "\r\nReady");

    // A photo of zeros can be loaded but not read, so the error comes from the analysis; the
    // missing file below is reported by name instead.
    std::ranges::fill(robot.pictures.files.at("100_image04.pix"), 0);
    Do(&MainPage::Analyze_Click);
    EXPECT_THAT(Status(), testing::StartsWith("Analyzing batch 100, please wait...\r\nError ERROR_NO"));

    robot.pictures.files.erase("100_image07.pix");
    Do(&MainPage::Analyze_Click);
    EXPECT_THAT(Status(), HasSubstr("100_image07.pix"));
}

TEST_F(OlderCommands, EarlierRunReleasesAfterAStopAFailureOrAnImpossibleCube)
{
    Launch();
    Begin(&MainPage::Run_Click);
    WaitUntil([this] { return robot.cameras.PhotoCount() == 3; });
    Use("StopButton");
    ExpectReleased("Ready");

    robot.cameras.FailAfterPhotos(1);
    Do(&MainPage::Run_Click);
    ExpectReleased("The camera gave no picture.");

    robot.Mend();
    sim::StickerCube cube = robot.Cube();
    cube.FlipFrontTopEdge();
    // The robot gets the cube before Tour, since Tour changes it; the status must name the
    // position after the tour. A single flipped edge cannot be reached by turns, so no solution
    // exists.
    robot.Load(cube);
    cube.Tour();
    Do(&MainPage::Run_Click);
    ExpectReleased("Unsolvable Cube:\r\n" + cube.Position());
    EXPECT_THAT(robot.pictures.files, IsEmpty());
}

TEST_F(OlderCommands, TrainingStoresHuesThatFitTheStickers)
{
    robot.Load({});
    // None of the five colours has a hue near 100, so the checks below can pass only if training
    // has replaced every value.
    for (const char* key : {"RedHue", "OrangeHue", "YellowHue", "GreenHue", "BlueHue"})
        settings.Set(key, 100.0);
    Launch();
    Do(&MainPage::Train_Click);
    Use("closeButton");
    EXPECT_THAT(robot.Motions(), IsEmpty());

    Do(&MainPage::Train_Click);
    Use("primaryButton");
    EXPECT_THAT(Dialog(), testing::ContainsRegex("^Color Training Successful\n.*Blue: 2[12]., White is like Blue, "));
    Use("primaryButton");
    ExpectReleased("Ready");
    // Hues lie on a circle: 1 and 358 are 3 degrees apart, not 357.
    for (const auto& [key, hue] :
         {std::pair{"RedHue", 358}, {"OrangeHue", 24}, {"YellowHue", 58}, {"GreenHue", 160}, {"BlueHue", 221}})
        EXPECT_LE(vision::AngularDifference(settings.Get<int32_t>(key).value(), hue), 3) << key;
    EXPECT_THAT(*settings.Text("WhiteSaturation"), testing::MatchesRegex(R"(0\.[45].?)"));

    robot.Load(sim::StickerCube::Mixed(5));
    Do(&MainPage::Run_Click);
    EXPECT_TRUE(robot.Cube().IsSolved());
}

TEST_F(OlderCommands, TrainingThatIsDiscardedChangesNoSetting)
{
    robot.Load({});
    Launch();
    const auto before = settings.All();
    Do(&MainPage::Train_Click);
    Use("primaryButton");
    EXPECT_THAT(Dialog(), HasSubstr("Color Training Successful"));
    Use("closeButton");
    ExpectReleased("Ready");
    EXPECT_EQ(settings.All(), before);
}

TEST_F(OlderCommands, TrainingReleasesTheCubeWhenItCannotBeRead)
{
    robot.cameras.setup.cast = {0, 0, 0};
    robot.cameras.conditions = {};
    Launch();
    Do(&MainPage::Train_Click);
    Use("primaryButton");
    EXPECT_THAT(Status(),
                testing::StartsWith("Analyzing photos for training...\r\nTraining has failed. Error: ERROR_NO"));
    // The status is compared with itself because its beginning was checked above; what counts here
    // is the state of the robot.
    ExpectReleased(Status());
}

TEST_F(OlderCommands, PhotoCommandWritesTwelveFilesAndALineForEach)
{
    Launch();
    Do(&MainPage::StartPosition_Click);
    SetZoneReaderSettings();
    robot.ClearRecords();
    Do(&MainPage::TakePhotos_Click);

    // Two grippers hide two stickers in every photo, and the zone reader needs all nine.
    std::string expected = "Ready";
    for (int face = 0; face < 6; ++face)
        expected += "PelkosCubeVision Error 1\r\nPelkosCubeVision Error 1\r\n\r\n";
    EXPECT_EQ(Status(), expected);
    EXPECT_EQ(robot.Motions().size(), 12 * 2 + 6 * 9U);
    EXPECT_THAT(robot.Faults(), IsEmpty());
    EXPECT_EQ(robot.pictures.files.size(), 12U);
    EXPECT_EQ(robot.pictures.files.at("37_image11.pix").size(), 640 * 480 * 4U);

    settings.Remove("txtGauss");
    Do(&MainPage::TakePhotos_Click);
    EXPECT_EQ(Status(), "The setting txtGauss is missing.");
}

TEST_F(OlderCommands, BatchAnalysisChecksTheColoursOfTheWholeCube)
{
    Launch();
    // The photos of the white face, with some squares read as red. A corner sticker read wrong makes a corner that
    // no cube has, which the check repairs; an edge it can only name, and two misreads are too many.
    constexpr int kWhiteFace = 5;
    for (const auto& [misread, error] : {std::pair{std::vector<int>{}, vision::ERROR_SUCCESS},
                                         {{2}, vision::ERROR_SUCCESS},
                                         {{1}, vision::ERROR_SIDECUBIE_MISIDENT},
                                         {{1, 3}, vision::ERROR_TOOMANY_MISIDENTS}})
    {
        sim::StickerCube cube;
        std::array<std::string, 6> faces = cube.Tour();
        const std::array<std::string, 6> truth = faces;
        for (const int square : misread)
            faces.at(kWhiteFace).at(square) = 'R';
        app::PhotoBatch photos;
        for (const std::string& face : faces)
            for (const sim::NearGrippers grippers : {sim::kEvenPhoto, sim::kOddPhoto})
                photos.push_back(sim::PaintFace(face, grippers));

        // Begins as an error that no case expects, so a call that leaves it unset fails.
        vision::PelkosCubeErrors found = vision::ERROR_EXCEPTION;
        const vision::CubeColors colors = Main().AnalyzePhotos(photos, settings, false, found);
        EXPECT_EQ(found, error) << misread.size();
        // A repaired reading must give back the true colours, so the case of square 2 is compared
        // with the faces as they were before the misread.
        if (error != vision::ERROR_SUCCESS)
            continue;
        for (int face = 0; face < 6; ++face)
            EXPECT_EQ(std::string(colors.at(face)->begin(), colors.at(face)->end()), truth.at(face)) << face;
    }
}

TEST_F(OlderCommands, PhotoCommandShowsTheNineLettersInThreeGroups)
{
    // No grippers are painted, so all nine squares can be read, unlike in the photo test above.
    struct BareFace final : platform::Camera
    {
        platform::Task<platform::Frame> Capture(platform::Milliseconds) override
        {
            co_return platform::Frame{640, 480, sim::PaintFace("WROYGBBGY", {})};
        }
    };
    Launch();
    SetZoneReaderSettings();
    BareFace camera;
    for (const int photo : {0, 1})
    {
        Main().Start([&] { return Main().TakeAPicture(camera, photo); });
        // The lambda holds photo and camera by reference, so the work must end before the loop
        // moves on.
        Settle();
    }
    // Text is added to the status rather than replacing it, so Ready stays in front; the blank
    // line follows the second photo of a face.
    EXPECT_EQ(Status(), "ReadyWRO YGB BGY\r\nWRO YGB BGY\r\n\r\n");
}

TEST_F(OlderCommands, ZoneReadingOfABareFaceUsesTheStoredHues)
{
    Launch();
    SetZoneReaderSettings();
    EXPECT_EQ(MainPage::ObtainFaceColorsAnync(sim::PaintFace("WROYGBBGY", {}), settings), "WROYGBBGY");
}

TEST_F(OlderCommands, TestCommandsMakeTheirMotions)
{
    Launch();
    sim::StickerCube expected = robot.Cube();
    Do(&MainPage::StartPosition_Click);
    Do(&MainPage::Test0_Click);
    expected.Apply("R3");
    EXPECT_EQ(robot.Cube(), expected);

    Do(&MainPage::Test1_Click);
    Main().Timer_Tick();
    // The first R3 is already in expected, so it now stands six quarter turns, that is a half
    // turn, from the start.
    expected.Apply("R3");
    EXPECT_EQ(robot.Cube(), expected);
    ExpectReleased("ReadyR1R2.");

    Use("StopButton");
    robot.ClearRecords();
    const auto start = clock.Now();
    Do(&MainPage::Test2_Click);
    std::vector<std::pair<int, int>> targets;
    // The target is split into two groups of seven bits and counted in quarters: bytes 36 and 61
    // give 36 + 128 * 61 = 7844, and a fourth of that is 1961, the first target for channel 1.
    for (const sim::Bytes& command : robot.Commands())
        if (command[0] == 0x84)
            targets.emplace_back(command[1], (command[2] + 128 * command[3]) / 4);
    EXPECT_EQ(targets, (decltype(targets){
                           {1, 1961}, {3, 1753}, {7, 1989}, {9, 1952}, {1, 1160}, {3, 954}, {7, 1281}, {9, 1296}}));
    EXPECT_EQ(clock.Now() - start, 1s);
}

TEST_F(OlderCommands, LeaveNoChannelPoweredOnceTheServosAreSwitchedOff)
{
    Launch();
    Do(&MainPage::Test2_Click);
    ASSERT_TRUE(robot.IsPowered());
    Use("SwitchOffButton");
    EXPECT_FALSE(robot.IsPowered()) << "the poses use channel 9, which drives no arm";
}

TEST_F(OlderCommands, LeaveNoChannelPoweredWhenTheLinkHasFailed)
{
    Launch();
    Do(&MainPage::Test2_Click);
    robot.controller.Fail(sim::Outage::Silent);
    Use("SwitchOffButton");
    // Switching off had no effect over the silent link; if the power were already gone, the rest
    // would prove nothing.
    ASSERT_TRUE(robot.IsPowered());

    robot.Mend();
    Use("ExtrasButton");
    EXPECT_FALSE(robot.IsPowered()) << "the new link must stop channel 9 too";
}

TEST_F(OlderCommands, EndWhenTheServosAreSwitchedOff)
{
    SetZoneReaderSettings();
    Launch();
    for (const auto handler :
         {&MainPage::StartPosition_Click, &MainPage::Test0_Click, &MainPage::Test1_Click, &MainPage::Test2_Click,
          &MainPage::Run_Click, &MainPage::TakePhotos_Click, &MainPage::Train_Click})
    {
        Use("OpenButton");
        Begin(handler);
        // Training asks before it moves, so the question is answered first; Tap leaves the
        // training running for the switch-off to interrupt.
        if (handler == &MainPage::Train_Click)
        {
            Settle();
            Tap("primaryButton");
        }
        clock.Advance(100ms);
        const size_t made = robot.Motions().size();
        Use("SwitchOffButton");
        // A handler that had not ended would have this minute to make further motions.
        clock.Advance(1min);
        EXPECT_FALSE(robot.IsPowered());
        EXPECT_EQ(Status(), "Ready");
        EXPECT_LE(robot.Motions().size(), made + 2) << "at most the release, which lets go of the cube";
    }
}

TEST_F(OlderCommands, SayWhenThereIsNoLink)
{
    robot.controller.Fail(sim::Outage::Unplugged);
    Launch();
    for (const auto handler :
         {&MainPage::Test0_Click, &MainPage::Test1_Click, &MainPage::Test2_Click, &MainPage::TakePhotos_Click})
    {
        statuses.clear();
        Do(handler);
        EXPECT_THAT(statuses, ElementsAre("The servo controller is not connected."));
    }
}

TEST(OlderHelpers, TakeTheTopAndBottomSquaresFromTheFirstPhoto)
{
    vision::PelkosCubeVision even({}, 0, 0);
    vision::PelkosCubeVision odd({}, 0, 0);
    even.m_latestRs = even.m_latestGs = even.m_latestBs = {0, 90, 0, 0, 0, 0, 0, 90, 0};
    odd.m_latestRs.assign(9, 255);
    odd.m_latestGs.assign(9, 0);
    odd.m_latestBs = {9, 9, 9, 9, 9, 9, 9, 9, 255};

    vision::CubeColors colors;
    colors[1].emplace().fill('W');
    MainPage::ComputeAverageRGB(colors, 1, even, odd);
    // The average takes squares 1 and 7 from the even photo and the other seven from the odd one:
    // red is (2 * 90 + 7 * 255) / 9 = 218, green 180 / 9 = 20 and blue (180 + 6 * 9 + 255) / 9 =
    // 54, fractions dropped. The three results replace the first three letters and the rest keep
    // W.
    EXPECT_THAT(*colors[1], ElementsAre(char(218), 20, 54, 'W', 'W', 'W', 'W', 'W', 'W'));
}

TEST(OlderHelpers, TrainingCountsRedHuesJustBelowZeroAsNegative)
{
    // Red at 240 with green or blue added, four for a degree: a quarter degree past each hue, which is truncated.
    const auto readers = [](std::vector<int> hues) {
        vision::PelkosCubeVision reader({}, 0, 0);
        for (const int hue : hues)
        {
            reader.m_latestRs.push_back(240);
            // For hue 10 green is 41 and 60 * 41 / 240 = 10.25; for 354 blue is 23 and 360 - 5.75
            // = 354.25. Red stays the largest value only for hues up to 59 or from 300 up.
            reader.m_latestGs.push_back(hue < 180 ? 4 * hue + 1 : 0);
            reader.m_latestBs.push_back(hue < 180 ? 0 : 4 * (360 - hue) - 1);
        }
        return reader;
    };
    struct Case
    {
        std::vector<int> hues;
        int face, trained;
    };
    // On the red face 354, 356 and 358 count as -6, -4 and -2, so the sum is 18 and the mean 2.
    // Nine times 350 averages -10, which is stored as 350. The white face takes the hues as they
    // are: 1098 / 9 = 122.
    for (const auto& [hues, face, trained] : {Case{{354, 356, 358, 0, 2, 4, 6, 8, 10}, 1, 2},
                                              {{350, 350, 350, 350, 350, 350, 350, 350, 350}, 1, 350},
                                              {{354, 356, 358, 0, 2, 4, 6, 8, 10}, 0, 122}})
    {
        const vision::PelkosCubeVision reader = readers(hues);
        app::ColorTraining training;
        training.DoColorTraining(face, reader, reader);
        const int slot = face == 1 ? app::ColorTraining::Red : app::ColorTraining::White;
        EXPECT_EQ(training.m_trainingHues.at(slot), trained) << face << " " << trained;
    }
}

TEST(OlderHelpers, SolveOnTheCallingThread)
{
    sim::StickerCube cube;
    cube.Apply("U1");
    // U1 is undone by three more quarter turns the same way, hence U3.
    EXPECT_EQ(MainPage::SolvePelkosCubeAsync(cube.Position()), "U3");
}

} // namespace
