/*
 * Runs the whole application against a simulated robot, from pressing buttons by name to the cube,
 * servos, cameras and reports left behind. A test first changes settings or the simulated
 * hardware, then calls Launch, and may call Reload to have the window take up later changes. Use
 * is followed directly by checks of the outcome, while Tap leaves a run going, so that a test can
 * wait for a moment in it, stop it or break the link. The last test feeds the colours suggested in
 * one run's report back into the settings and solves with them.
 */
#include "app/controls/photo_view.h"
#include "app/controls/swatch.h"
#include "platform/linux/sphinx_speech.h"
#include "platform/linux/tty_serial_bus.h"
#include "support/pdf_checks.h"
#include "support/pty_controller.h"
#include "support/rig.h"
#include "support/spoken_audio.h"

#include <gmock/gmock.h>

#include <limits>
#include <sstream>

namespace {

using namespace std::chrono_literals;
using sim::Outage;
using support::PdfPageText;
using testing::Contains;
using testing::HasSubstr;
using testing::IsEmpty;
using testing::Not;

// GoogleTest builds a new fixture for each test, so the robot, settings and recorded statuses of
// one test do not reach the next.
struct WholeRun : testing::Test, support::Rig
{
    // Holds after a run that could still reach the servos, whether it ended in success, a stop or
    // an error. Tests that cut the link do not use it after the failure, since the release can
    // then not be sent; they check the status and the buttons themselves.
    void ExpectAtRest(const std::string& status)
    {
        EXPECT_EQ(Status(), status);
        EXPECT_TRUE(AllButtonsEnabled());
        EXPECT_TRUE(robot.IsReleased());
        EXPECT_FALSE(robot.IsPowered());
        EXPECT_FALSE(robot.cameras.Opened());
        EXPECT_THAT(robot.Faults(), IsEmpty());
    }

    // A cube that is solved from the start would let the last check pass without a single turn,
    // hence the assertion. It leaves only this helper when it fails, and the calling test goes on.
    void ExpectRunToSolve()
    {
        ASSERT_FALSE(robot.Cube().IsSolved());
        Use("RunButton");
        ExpectAtRest("Ready");
        EXPECT_TRUE(robot.Cube().IsSolved());
    }

    // Returns with the run still under way, so the caller has to stop it or let it settle. Part of
    // a status is enough: "Photo 6 of" matches the line whatever stands around it.
    void RunUntilStatus(const std::string& text)
    {
        Tap("RunButton");
        WaitUntil([&] { return Status().find(text) != std::string::npos; });
    }

    // The reference leads into the map of files, so a caller that wants to compare with a later
    // state must copy it. Without a report, at() throws and the test fails. Later runs in the same
    // test write 101.pdf and 102.pdf.
    const std::vector<uint8_t>& Report() const { return robot.pictures.files.at("100.pdf"); }
};

TEST_F(WholeRun, TakesANewOwnerFromAnEmptyStoreToASolvedCube)
{
    // A copy of the rig's working settings, to be entered by hand into the empty store.
    const auto calibration = settings.All();
    platform::SettingsStore empty;
    Launch({.settings = &empty});
    EXPECT_THAT(Status(), HasSubstr("Please proceed to the Calibration Center."));

    Use("CalibrationButton");
    // Whole numbers are picked from a list of choices and the other values are typed, so both
    // kinds of input take part.
    for (const auto& [key, value] : calibration)
        if (const auto* channel = std::get_if<int32_t>(&value))
            Choose(key, *channel);
        else
            Type(key, platform::ToText(value));
    Use("Save");
    // Comparing the whole stores finds a key that was not saved as well as a value that changed on
    // its way through text.
    EXPECT_EQ(empty.All(), calibration);
    Use("Back");
    EXPECT_EQ(Status(), "Ready");

    ExpectRunToSolve();
    EXPECT_THAT(robot.pictures.files, IsEmpty());
    // The store is a local variable and goes before the fixture does, so the application has to
    // let go of it first.
    Close();
}

TEST_F(WholeRun, SolvesWithTheFixedHuesToo)
{
    Launch();
    Use("ConfigurationButton");
    // A tap flips the switch, so the outcome depends on what the settings held before. The change
    // counts only once it is saved.
    Tap("SelfCalibration");
    Use("Save");
    Use("Back");

    ExpectRunToSolve();
    EXPECT_EQ(robot.cameras.LastWarmUp(), 1000ms);
}

TEST_F(WholeRun, SolvesThroughAnHdCameraMountedUpsideDown)
{
    // The two settings belong together: the camera hangs upside down, and RotatePhotos has to make
    // up for it.
    robot.cameras.setup = {.width = 1280, .height = 720, .upsideDown = true};
    settings.Set("RotatePhotos", 1);
    Launch();
    ExpectRunToSolve();
}

TEST_F(WholeRun, ShowsItsProgressThePhotosAndTheNet)
{
    sim::StickerCube cube;
    // One turn away from solved, so that the solution is short and the list of statuses below can
    // be written out in full.
    cube.Apply("R1");
    robot.Load(cube);
    // The expected net comes from the cube itself and not from anything the application read. The
    // robot is given the cube before this call; where a cube is still needed afterwards, this file
    // calls Tour on a copy.
    const auto faces = cube.Tour();
    Launch();

    // At the second photo's status the first picture has arrived and the second has not, which the
    // checks of Image1 and Image2 rely on.
    RunUntilStatus("Photo 2 of");
    EXPECT_EQ(EnabledButtons(), "StopButton ");
    EXPECT_TRUE(Find("Image1").isVisible() && !Find("sq00").isVisible());
    EXPECT_FALSE(Find<app::PhotoView>("Image1").Source().isNull());
    EXPECT_TRUE(Find<app::PhotoView>("Image2").Source().isNull());
    Settle();

    // The comparison is exact, so a status that is repeated, left out or out of order fails: 2 at
    // the start, 12 for the photos and 5 for the rest make 19.
    std::vector<std::string> expected{"Ready", "Photographing in progress..."};
    for (int photo = 1; photo <= 12; ++photo)
        expected.push_back("Photographing in progress... Photo " + std::to_string(photo) + " of 12");
    // The photos leave the turned face at the front or the back, so the cube itself must be turned first.
    expected.insert(expected.end(),
                    {"Solving...\r\n", "Assembling in progress...", "Assembling in progress ... Move 1 of 2 (50%)",
                     "Assembling in progress ... Move 2 of 2 (100%)", "Ready"});
    EXPECT_EQ(statuses, expected);

    const std::map<char, QColor> brushes{{'W', "white"},  {'R', "red"},   {'O', "orange"},
                                         {'Y', "yellow"}, {'G', "green"}, {'B', "blue"}};
    EXPECT_TRUE(Find("sq00").isVisible() && !Find("Image1").isVisible());
    // Nine squares to a face, numbered in the order of the tour: 31 gives "sq31" and faces[3][4],
    // the centre of the fourth face. Numbers below ten keep a leading zero, as in "sq05".
    for (int number = 0; number < 54; ++number)
        EXPECT_EQ(Find<app::Swatch>(QString::asprintf("sq%02d", number).toStdString()).Fill(),
                  brushes.at(faces[number / 9][number % 9]));
}

TEST_F(WholeRun, GoesOverTheRealSerialCode)
{
    // Replies travel through a real terminal and take real time, while the rig's own clock is
    // moved on by the tests.
    platform::RealClock replyClock;
    support::PtyController terminal(robot.controller);
    platform::linux::TtySerialBus serial(replyClock, terminal.Root());
    Launch({.serial = &serial});
    ExpectRunToSolve();
    // Ends the application while the serial bus, the terminal and the clock, all local to this
    // test, still exist.
    Close();
}

TEST_F(WholeRun, IsStartedAndStoppedByRealSpeech)
{
    support::SpokenAudio room;
    platform::linux::SphinxSpeech speech(room.Microphone());
    settings.Set("VoiceCommandsEnabled", 1);
    // Written with a capital and an exclamation mark but spoken without them below, so the match
    // must not depend on either.
    settings.Set("RunCommand", "Solve the cube!");
    settings.Set("StopCommand", "stop the robot");
    settings.Set("ConfidenceThreshold", 1);
    Launch({.speech = &speech});
    EXPECT_EQ(Text("txtVoiceCommands"), "👂");
    // Each sentence is followed by a second on the rig's clock, so that its effect is there when
    // the next line checks.
    const auto say = [&](const char* sentence) {
        room.Say(sentence);
        clock.Advance(1s);
    };

    say("what a lovely day it is");
    EXPECT_EQ(Status(), "Ready");
    say("solve the cube");
    EXPECT_EQ(Status(), "Photographing in progress...");
    // Talk that is no command must not stop a run either. The stop flag is checked directly,
    // because the status would show a stop only later.
    say("please pass me the butter");
    EXPECT_FALSE(Main().Arms().m_bStop);
    say("stop the robot");
    Settle();
    ExpectAtRest("Error: ERROR_USER_STOP\r\n");

    // A made-up word stands for a command that the recogniser cannot listen for. The warning has
    // to name it, so that the user knows which command to change.
    settings.Set("StopCommand", "xyzzyplugh");
    Reload();
    EXPECT_EQ(Text("txtVoiceCommands"), "⚠");
    EXPECT_THAT(Text("txtVoiceProblem"), HasSubstr("xyzzyplugh"));
    Close();
}

TEST_F(WholeRun, ScramblesTheSameWayForTheSameSeedAndThenSolvesThat)
{
    settings.Set("ScramblingEnabled", 1);
    settings.Set("SeedValue", "club night");
    Launch();
    // NumOfCommands has not been set yet, so this first press meets the lower limit.
    Use("RunButton");
    EXPECT_EQ(Status(), "The number of commands must be a positive number.");
    // The first count beyond the limit, and the largest that the type holds, at which any addition
    // would overflow.
    for (const int32_t count : {10'001, std::numeric_limits<int32_t>::max()})
    {
        settings.Set("NumOfCommands", count);
        Use("RunButton");
        EXPECT_EQ(Status(), "The number of commands must be at most 10000.") << count;
    }
    EXPECT_THAT(robot.Motions(), IsEmpty());

    // Two digits are needed for the pattern below, which expects two characters on either side of
    // "of", as in "Move 20 of 20 (100%)".
    settings.Set("NumOfCommands", 20);
    // Starts from a solved cube each time, so that equal results can only come from equal moves.
    const auto scrambled = [this] {
        robot.Load({});
        Use("RunButton");
        ExpectAtRest("Ready");
        return robot.Cube();
    };
    const sim::StickerCube first = scrambled();
    EXPECT_EQ(scrambled(), first);
    EXPECT_THAT(statuses, Contains(testing::MatchesRegex(R"(Scrambling in progress\.\.\. Move .. of .. \(100%\))")));
    EXPECT_EQ(robot.cameras.PhotoCount(), 0);

    settings.Set("ScramblingEnabled", 0);
    // The button's caption depends on the scrambling setting, and the window takes it up when it
    // is loaded again.
    Reload();
    EXPECT_EQ(Text("RunButton"), "RUN");
    ExpectRunToSolve();
}

TEST_F(WholeRun, EndsAScrambleWithTheLinksFailure)
{
    settings.Set("ScramblingEnabled", 1);
    settings.Set("NumOfCommands", 5);
    Launch();
    robot.controller.FailAfterMotions(Outage::Unplugged, 5);
    Use("RunButton");

    // The link is gone, so the servos cannot be released or switched off; what is left to check is
    // the message and that the window can be used again.
    EXPECT_THAT(Status(), testing::StartsWith("Failed to set target of servo"));
    EXPECT_TRUE(AllButtonsEnabled());
}

TEST_F(WholeRun, StopsWhilePhotographing)
{
    Launch();
    // This status comes before the sixth photo is taken, which is why five are counted after the
    // stop.
    RunUntilStatus("Photo 6 of");
    const size_t motions = robot.Motions().size();
    Use("StopButton");

    ExpectAtRest("Error: ERROR_USER_STOP\r\n");
    EXPECT_EQ(robot.cameras.PhotoCount(), 5);
    EXPECT_LE(robot.Motions().size(), motions + 3) << "the motion under way, and the release";
}

TEST_F(WholeRun, StopsAfterTheLastPhotoWithoutAReport)
{
    settings.Set("EnableDebugging", 1);
    Launch();
    Tap("RunButton");
    // Waits for the count and not for the status, since "Photo 12 of 12" is shown before that
    // photo exists.
    WaitUntil([this] { return robot.cameras.PhotoCount() == 12; });
    Use("StopButton");

    // A stop between the photos and the solving ends without an error, unlike one during the
    // photographing.
    ExpectAtRest("Ready");
    EXPECT_THAT(statuses, Not(Contains("Solving...\r\n")));
    EXPECT_THAT(robot.pictures.files, IsEmpty());
}

TEST_F(WholeRun, StopsWhileTurningAndSolvesAtTheNextPress)
{
    Launch();
    RunUntilStatus("Move 4 of");
    const size_t motions = robot.Motions().size();
    Use("StopButton");

    ExpectAtRest("Ready");
    EXPECT_LE(robot.Motions().size(), motions + 3) << "the motion under way, and the release";
    // The stopped run leaves the cube partly turned but still solvable, so the next press has to
    // photograph it afresh and finish from there.
    ExpectRunToSolve();
    // The first run of a test has the number 100, so the stopped run has used up its number and
    // the second one has 101.
    EXPECT_EQ(settings.Get<int32_t>("BatchID"), 101);
}

TEST_F(WholeRun, RefusesAnImpossibleCubeWithSelfCalibrationOnOrOff)
{
    sim::StickerCube cube = robot.Cube();
    // One edge turned over by itself cannot come about by turning faces, so no sequence of moves
    // solves this cube, however well its colours are read.
    cube.FlipFrontTopEdge();
    settings.Set("EnableDebugging", 1);
    Launch();
    for (const int selfCalibration : {0, 1})
    {
        robot.Load(cube);
        settings.Set("SelfCalibration", selfCalibration);
        Use("RunButton");
        ExpectAtRest("Error: ERROR_UNSOLVABLE_CUBE\r\n");
        EXPECT_TRUE(Find("sq00").isVisible());
    }
    EXPECT_THAT(statuses, Not(Contains("Solving...\r\n")));
    // This is the report of the first pass, with self-calibration off. The six faces take a page
    // each, so the outcome stands on the seventh.
    EXPECT_THAT(PdfPageText(Report(), 7), HasSubstr("Suggested Color Parameters"));
}

TEST_F(WholeRun, UnderALampSolvesOrRefusesWithoutTurningAFace)
{
    Launch();
    // Each seed gives a fixed cube and light, so its outcome is fixed too. Naming std::tuple in
    // the first entry settles the type of the list and lets the others be plain braces.
    for (const auto& [seed, surroundings, status] :
         {std::tuple{2, sim::Surroundings::KitchenTable, "Ready"},
          {3, sim::Surroundings::HarshLamp, "Ready"},
          {10, sim::Surroundings::HarshLamp, "Error: ERROR_UNSOLVABLE_CUBE\r\n"},
          {91, sim::Surroundings::HarshLamp, "Error: ERROR_UNSOLVABLE_CUBE\r\n"},
          {6, sim::Surroundings::HarshLamp, "Error: ERROR_UNSOLVABLE_CUBE\r\n"},
          {156, sim::Surroundings::HarshLamp, "Error: ERROR_UNSOLVABLE_CUBE\r\n"},
          {6060, sim::Surroundings::HarshLamp, "Error: ERROR_UNSOLVABLE_CUBE\r\n"}})
    {
        robot.Shuffle(seed, surroundings);
        const sim::StickerCube loaded = robot.Cube();
        Use("RunButton");
        ExpectAtRest(status);
        // The status is a character pointer here, and the view makes this a comparison of the text
        // instead of the address.
        if (std::string_view(status) == "Ready")
        {
            EXPECT_TRUE(robot.Cube().IsSolved());
            continue;
        }
        // Only the whole cube was turned, to show the camera its faces.
        bool unturned = false;
        // The cube may end up held in any way, so it is compared with every holding of the loaded
        // one. A turned face would match none of them.
        for (int holding = 0; holding < sim::StickerCube::kHoldingCount; ++holding)
            unturned |= robot.Cube() == loaded.Held(holding);
        EXPECT_TRUE(unturned) << seed;
    }
}

TEST_F(WholeRun, EndsAtTheFirstFaceThatCannotBeRead)
{
    robot.cameras.setup.cast = {0, 0, 0};
    // A report is asked for but cannot be written. That must not replace the error from reading
    // the face.
    robot.pictures.writable = false;
    settings.Set("EnableDebugging", 1);
    Launch();
    Use("RunButton");

    ExpectAtRest("Error: ERROR_CENTERSQUARE_NOTFOUND\r\n");
    // A face takes two photos, so the run ended at the first face without going on to the second.
    EXPECT_EQ(robot.cameras.PhotoCount(), 2);
}

TEST_F(WholeRun, ShowsTheMessageOfAFailureOnTheWorker)
{
    // A picture size that is refused while the run is under way; the message must reach the window
    // with the size it asks for.
    robot.cameras.setup = {.width = 800, .height = 600};
    Launch();
    Use("RunButton");
    EXPECT_THAT(Status(), HasSubstr("640 x 480"));
    // The text has just been checked, so its own status is passed in for the sake of the other
    // checks.
    ExpectAtRest(Status());
}

TEST_F(WholeRun, SwitchesOffOverTheNextLinkWhenTheReleaseCannotBeSent)
{
    Launch();
    robot.controller.FailAfterMotions(sim::Outage::Silent, 3);
    Use("RunButton");
    EXPECT_THAT(Status(), testing::StartsWith("Failed to set target of servo "));
    EXPECT_TRUE(AllButtonsEnabled());
    EXPECT_FALSE(robot.cameras.Opened());

    // The link has to work again before the reload, as it is the newly loaded window that switches
    // off the servos the failed run left powered.
    robot.Mend();
    Reload();
    EXPECT_FALSE(robot.IsPowered());
}

TEST_F(WholeRun, ReportsAFailureWithItsCausesAfterTheFaceBeingRead)
{
    settings.Set("EnableDebugging", 1);
    Launch();
    Tap("RunButton");
    // Both photos of the first face are taken, so the link fails while that face is still to be
    // read and reported.
    WaitUntil([this] { return robot.cameras.PhotoCount() == 2; });
    robot.controller.Fail(Outage::Unplugged);
    Settle();

    EXPECT_THAT(Status(), testing::StartsWith("Failed to set target of servo"));
    EXPECT_TRUE(AllButtonsEnabled());
    EXPECT_TRUE(support::IsValidPdf(Report()));
    // Page 1 is the face, page 2 the error and page 3 the message with its causes. An assertion,
    // because the checks below read those pages.
    ASSERT_EQ(support::PdfPageCount(Report()), 3);
    EXPECT_THAT(PdfPageText(Report(), 1), HasSubstr("100_00"));
    EXPECT_THAT(PdfPageText(Report(), 2), HasSubstr("Error: ERROR_EXCEPTION"));
    EXPECT_THAT(PdfPageText(Report(), 3), testing::AllOf(HasSubstr(Status()), HasSubstr("was unplugged")));
}

TEST_F(WholeRun, KeepsTheSavedReportWhenTheTurningFails)
{
    settings.Set("EnableDebugging", 1);
    Launch();
    RunUntilStatus("Move 2 of");
    // A copy, since Report() refers to the stored file itself and a comparison with that would
    // hold even if it were overwritten.
    const std::vector<uint8_t> saved = Report();
    robot.controller.Fail(Outage::Silent);
    Settle();

    EXPECT_THAT(Status(), testing::StartsWith("Failed to set target of servo"));
    EXPECT_TRUE(AllButtonsEnabled());
    EXPECT_TRUE(Report() == saved);
    EXPECT_THAT(PdfPageText(saved, 7), HasSubstr("Success:"));
}

} // namespace

namespace {

/// A solved cube, held as the colour training expects it, with the edge between its yellow and blue faces put back the
/// wrong way round.
sim::StickerCube SolvedWithYellowBlueEdgeFlipped()
{
    // The outer loop decides which edge comes to lie at the front and top, and so is turned over;
    // the inner one looks for the holding in which the centres have the wanted order.
    for (int turned = 0; turned < sim::StickerCube::kHoldingCount; ++turned)
    {
        sim::StickerCube flipped = sim::StickerCube().Held(turned);
        flipped.FlipFrontTopEdge();
        for (int back = 0; back < sim::StickerCube::kHoldingCount; ++back)
        {
            sim::StickerCube held = flipped.Held(back);
            // Tour is called on a copy, so the cube that is returned is still held the way it was
            // tested.
            const auto faces = sim::StickerCube(held).Tour();
            std::string centres;
            for (const std::string& face : faces)
                centres += face[4];
            // Index 4 is a face's centre, so faces[2] is the yellow face and faces[4] the blue
            // one. On a solved cube neither shows the other's colour; exactly one such sticker on
            // each means that their shared edge is the one turned over.
            if (centres == "WRYOBG" && std::ranges::count(faces[2], 'B') == 1 && std::ranges::count(faces[4], 'Y') == 1)
                return held;
        }
    }
    throw std::logic_error("no such holding");
}

/// The suggested colour parameters on the report's last page, by their keys on the recognition page: each value
/// stands on the line after its label, and where a range has two, its first stands apart, in "[".
std::vector<std::pair<std::string, std::string>> SuggestedParameters(const std::string& page)
{
    std::vector<std::string> lines;
    std::istringstream text(page);
    for (std::string line; std::getline(text, line);)
        lines.push_back(line);
    // The label must be the whole line, so "Red Hue" is not found inside a longer one.
    const auto after = [&](std::string_view label) {
        const auto at = std::ranges::find(lines, label);
        return at + 1 < lines.end() ? *(at + 1) : std::string();
    };
    // The two ranges' first and last values, the white one's first.
    std::vector<std::string> starts;
    std::vector<std::string> ends;
    // A range is split over two lines, so a line "[20" gives the start "20" and a line "40]" the
    // end "40".
    for (const std::string& line : lines)
    {
        if (line.starts_with('['))
            starts.push_back(line.substr(1));
        if (line.ends_with(']'))
            ends.push_back(line.substr(0, line.size() - 1));
    }
    // With any other number of ranges the indices below would point at the wrong values. The empty
    // list fails the caller's check for eleven entries.
    if (starts.size() != 2 || ends.size() != 2)
        return {};
    // The order matters: the test below takes WhiteMinHue from index 5.
    return {{"RedHue", after("Red Hue")},
            {"OrangeHue", after("Orange Hue")},
            {"YellowHue", after("Yellow Hue")},
            {"GreenHue", after("Green Hue")},
            {"BlueHue", after("Blue Hue")},
            {"WhiteMinHue", starts[0]},
            {"WhiteMaxHue", ends[0]},
            {"WhiteSaturation", after("White Saturation Threshold")},
            {"RedOrangeMinHue", starts[1]},
            {"RedOrangeMaxHue", ends[1]},
            {"RedOrangeBrightness", after("Red/Orange Brightness Threshold")}};
}

} // namespace

TEST_F(WholeRun, SetsTheFixedHuesFromASolvedCubeWithOneEdgeTurnedOver)
{
    // At this kitchen table the hues that the robot came with misread a solved cube.
    settings.Set("EnableDebugging", 1);
    settings.Set("SelfCalibration", 0);
    Launch();
    robot.cameras.conditions = sim::Conditions::FromSeed(1, sim::Surroundings::KitchenTable);
    robot.Load(sim::StickerCube());
    Use("RunButton");
    ExpectAtRest("Error: ERROR_TOOMANY_MISIDENTS\r\n");
    // The page count differs between runs, so the last page is found by counting. Each run has a
    // file under its own number.
    const auto lastPage = [&](const std::string& file) {
        const auto& report = robot.pictures.files.at(file);
        return PdfPageText(report, support::PdfPageCount(report));
    };

    // With self-calibration on, the cube reads as it is, and the turned-over edge makes it one that cannot be solved.
    Use("ConfigurationButton");
    Tap("SelfCalibration");
    Use("Save");
    Use("Back");
    robot.Load(sim::StickerCube());
    Use("RunButton");
    ExpectAtRest("Ready");
    // A run that ends normally suggests no parameters.
    EXPECT_THAT(lastPage("101.pdf"), Not(HasSubstr("Suggested Color Parameters")));
    const sim::StickerCube flipped = SolvedWithYellowBlueEdgeFlipped();
    robot.Load(flipped);
    Use("RunButton");
    ExpectAtRest("Error: ERROR_UNSOLVABLE_CUBE\r\n");
    bool unturned = false;
    for (int holding = 0; holding < sim::StickerCube::kHoldingCount; ++holding)
        unturned |= robot.Cube() == flipped.Held(holding);
    EXPECT_TRUE(unturned);
    const auto suggested = SuggestedParameters(lastPage("102.pdf"));
    ASSERT_EQ(suggested.size(), 11);

    Use("ConfigurationButton");
    Tap("SelfCalibration");
    // A colour that could not be determined keeps the value its field already has.
    for (const auto& [key, value] : suggested)
        if (value != "could not be determined")
            Type(key, value);
    Use("Save");
    Use("Back");
    // Shows that a typed value arrived in the store as a number.
    EXPECT_EQ(settings.Get<double>("WhiteMinHue"), std::stod(suggested[5].second));

    // The fixed hues now read the solved cube, and solve a mixed one in the same light.
    robot.Load(sim::StickerCube());
    // ExpectRunToSolve would refuse a cube that is already solved, so this run is checked step by
    // step.
    Use("RunButton");
    ExpectAtRest("Ready");
    EXPECT_TRUE(robot.Cube().IsSolved());
    robot.Load(sim::StickerCube::Mixed(1));
    ExpectRunToSolve();
}
