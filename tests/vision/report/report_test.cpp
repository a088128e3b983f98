/*
 * Builds debug reports and judges the finished file with outside programs: qpdf checks its
 * structure and counts its pages, mutool extracts the text and draws the pages for single points
 * to be looked at. Face pages come first, from HandlePairsAsync or HandleDebugPDF, then the
 * colours are settled, and HandleLastPDFPage adds the result, settings, suggestions and trace and
 * writes the file. The fixture holds the one document that all these calls share, so nothing can
 * be read from the file before Finish has run.
 */
#include "pdf/writer/document.h"
#include "support/command.h"
#include "support/files.h"
#include "vision/canny_contour_detector.h"
#include "vision/cube_fixtures.h"
#include "vision/face_photos.h"

#include <gmock/gmock.h>

#include <sstream>

namespace vision {
namespace {

using testing::AllOf;
using testing::HasSubstr;
using testing::Not;

// The page's size in points. ColorAt also relies on the width being that of the drawn picture, one
// pixel to a point.
constexpr int kWidth = 750;
constexpr int kHeight = 800;

/// Drawing a colour may round each of its channels the other way.
MATCHER_P(LooksLike, expected, "")
{
    const RGB a = Unpack(arg);
    const RGB b = Unpack(expected);
    return std::max({std::abs(a.Red - b.Red), std::abs(a.Green - b.Green), std::abs(a.Blue - b.Blue)}) <= 1;
}

// A count of zero or less gives an empty string.
std::string Repeated(std::string_view text, int times)
{
    std::string result;
    while (times-- > 0)
        result += text;
    return result;
}

/// A run's report, and a look at the finished file through the eyes of outside programs.
class Report : public testing::Test
{
protected:
    Report()
    {
        document.Init();
        // The title becomes the file's name, 107.pdf, and the start of each photo's name, such as
        // 107_04. Writing is led into the test's own temporary folder.
        document.m_bstrTitle = "107";
        environment.version = "1.2.3.4";
        environment.write = [this](const std::string& name, const std::vector<uint8_t>& content) {
            support::WriteFile(m_folder / name, content);
        };
    }

    void Finish(PelkosCubeErrors error, const std::optional<ParameterMap>& suggested = {}, std::string_view trace = "")
    {
        // This call adds the last pages and writes the file, so it must come after the face pages.
        // Its "UF UR" is the solution shown on success.
        CannyContourDetector::HandleLastPDFPage(&document, error, "UF UR", true, suggested, trace, environment);
        const support::CommandResult check = support::RunCommand({"qpdf", "--check", File()});
        EXPECT_EQ(check.exitCode, 0) << check.output;
        // Each test that finishes a report thereby also checks that no line of text runs off its
        // page.
        ExpectAllTextOnItsPage();
    }

    std::string File() const { return m_folder / "107.pdf"; }
    int PageCount() const { return std::stoi(support::RunCommand({"qpdf", "--show-npages", File()}).output); }

    /// With one blank for each run of white space.
    std::string Text(const std::string& pages) const
    {
        std::istringstream words(Draw("txt", pages));
        std::string text;
        for (std::string word; words >> word;)
            text += (text.empty() ? "" : " ") + word;
        return text;
    }

    /// The colour at a point of a page, measured from its bottom left.
    uint32_t ColorAt(int page, int x, int y) const
    {
        const std::string picture = Draw("ppm", std::to_string(page));
        // Counting from the end of the file avoids the header, whose length varies. Rows run from
        // the top, so the point (17, 32) lies 33 * 750 - 17 = 24,733 pixels before the end, at
        // three bytes each.
        const std::string rgb = picture.substr(picture.size() - 3 * ((y + 1) * kWidth - x), 3);
        return Pack({static_cast<uint8_t>(rgb[0]), static_cast<uint8_t>(rgb[1]), static_cast<uint8_t>(rgb[2])});
    }

    pdf::PdfDocument document;
    pdf::PdfParam param;
    ReportEnvironment environment;

private:
    std::string Draw(const std::string& format, const std::string& pages) const
    {
        // The same output file is overwritten by each call and read back at once.
        const std::string output = m_folder / "drawn";
        const auto drawn = support::RunCommand({"mutool", "draw", "-F", format, "-o", output, File(), pages});
        EXPECT_EQ(drawn.exitCode, 0) << drawn.output;
        return support::ReadText(output);
    }

    void ExpectAllTextOnItsPage() const
    {
        std::istringstream lines(Draw("stext", "1-N"));
        constexpr std::string_view kBox = "<line bbox=\"";
        for (std::string line; std::getline(lines, line);)
        {
            if (!line.starts_with(kBox))
                continue;
            // If no number can be read, top keeps its -1 and the check below fails instead of
            // passing unnoticed.
            double left = -1, top = -1, right = 0, bottom = 0;
            std::istringstream(line.substr(kBox.size())) >> left >> top >> right >> bottom;
            EXPECT_TRUE(left >= 0 && top >= 0 && right <= kWidth && bottom <= kHeight) << line;
        }
    }

    support::TempFolder m_folder;
};

ParameterMap Suggestions()
{
    // The values cover the ways of printing: 358.9 is cut to 358, 0.4567 is rounded to 0.457, the
    // saturation of -1 is reported as not determined, and the white range from 350 to 10 runs
    // across the end of the circle.
    return {{"RedHue", 358.9},
            {"OrangeHue", 25},
            {"YellowHue", 56},
            {"GreenHue", 152},
            {"BlueHue", 225},
            {"WhiteMinHue", 350},
            {"WhiteMaxHue", 10},
            {"WhiteSaturation", -1},
            {"RedOrangeMinHue", 7},
            {"RedOrangeMaxHue", 13},
            {"RedOrangeBrightness", 0.4567}};
}

TEST_F(Report, OfAWholeRunHasFacePagesWithMarksALastPageAndATrace)
{
    const auto faces = sim::StickerCube::Mixed(1).Tour();
    CubeRgbs rgbs;
    for (int face = 0; face < kFaceCount; ++face)
    {
        const auto [even, odd] = Photograph(faces[face], sim::Conditions::FromSeed(face));
        rgbs[face] =
            CannyContourDetector::HandlePairsAsync(face, even, odd, {}, true, &document, &param, true).rgbcolors;
    }
    // A white sticker under glare of a yellow lamp.
    const size_t misread = faces[0].find('W');
    // The square to be spoiled is the first white one, and it must not be the centre, whose
    // measured colour is needed for comparison below.
    ASSERT_NE(misread, kCenterSquare);
    // The colour has equal red and green and less blue, so by its hue it is yellow. The colours
    // obtained must still match the cube, with the mistake told on the face's page.
    rgbs[0].value().at(misread) = 0xDCDC78;
    EXPECT_EQ(CannyContourDetector::ObtainColorsInSelfCalibrationMode(rgbs, ERROR_SUCCESS, &document), ColorsOf(faces));
    Finish(ERROR_EXCEPTION, std::nullopt, "in the solver");

    // Six face pages, the last page and one for the trace.
    EXPECT_EQ(PageCount(), 8);
    EXPECT_THAT(Text("1"), AllOf(HasSubstr("107_00 107_01"), HasSubstr("Auto-Config Mode"),
                                 HasSubstr("Error correction: Square " + std::to_string(misread) +
                                           " was originally identified as 'Y' 0 1 2 3 4 5 6 7 8")));
    EXPECT_THAT(Text("6"), AllOf(HasSubstr("107_10 107_11"), HasSubstr("Auto-Config Mode"), Not(HasSubstr("Error"))));
    EXPECT_EQ(Text("7"), "Error: ERROR_EXCEPTION Version 1.2.3.4");
    EXPECT_EQ(Text("8"), "Stack Trace: in the solver");

    // Squares are 60 points apart, and rows go down while the page counts upwards, hence the minus
    // below. The upper grid shows the corrected square in the measured colour of the white centre,
    // the lower one in a fixed light grey.
    const int column = misread % 3 * 60;
    const int row = misread / 3 * 60;
    const uint32_t whiteCenter = (*rgbs[0])[kCenterSquare];
    EXPECT_THAT(ColorAt(1, 425 + column, 445 - row), LooksLike(whiteCenter));
    EXPECT_THAT(ColorAt(1, 425 + column, 180 - row), LooksLike(0xF2F2F2u));
    EXPECT_EQ(ColorAt(1, 17, 32), 0xFFFFFFu) << "The grid of the fixed hues is wiped out.";
}

TEST_F(Report, GivesItsTwelvePhotosBack)
{
    const auto faces = sim::StickerCube::Mixed(2).Tour();
    std::vector<pdf::Bytes> photos;
    for (int face = 0; face < kFaceCount; ++face)
    {
        const auto [even, odd] = Photograph(faces[face], sim::Conditions::FromSeed(face));
        CannyContourDetector::HandlePairsAsync(face, even, odd, {}, true, &document, &param, true);
        for (const PhotoBuffer& bgra : {even, odd})
        {
            pdf::Bytes& rgb = photos.emplace_back();
            // The document gives back three bytes a pixel, red first, so the photo's bytes are
            // turned round and the opacity is dropped. The comparison is exact, which lossy
            // storage would not pass.
            for (size_t i = 0; i < bgra.size(); i += 4)
                rgb.insert(rgb.end(), {bgra[i + 2], bgra[i + 1], bgra[i]});
        }
    }
    Finish(ERROR_SUCCESS);

    pdf::PdfDocument saved;
    saved.Open(support::ReadBytes(File()));
    EXPECT_TRUE(saved.ExtractImages() == photos);
}

TEST_F(Report, AFacePageShowsWhatWasFoundAlsoWhenTheReadingFailed)
{
    const PhotoBuffer black(320 * 240 * 4);
    StickerOutlines outlines;
    // The outline reaches to x = 400, past the photo's width of 320, to show that it is cut off
    // there.
    outlines.fill({{{20, 40}, {400, 40}, {400, 100}, {20, 100}}});
    // One photo with outlines and one that failed, and no letters yet. Only two colours are set,
    // so the others print as black. The second one, 250, 150, 40, has the hue 31, the saturation
    // 210 / 250 = 0.84 and the brightness 250 / 255 = 0.98.
    PairReading reading{.detections = {Detection{outlines}, {std::nullopt, ERROR_CENTERSQUARE_NOTFOUND}},
                        .rgbcolors = {0xFFFFFF, 0xFA9628}};
    HandleDebugPDF(2, document, param, true, Repeated("Contour 12 removed.\r\n", 12) + "The end.\r\n", black, black,
                   reading);
    reading.colors = {'R', 'G', '?', 'B', 'B', 'B', 'B', 'B', 'Y'};
    HandleDebugPDF(3, document, param, true, "", black, black, reading);
    Finish(ERROR_CENTERSQUARE_NOTFOUND);

    EXPECT_THAT(Text("1"), AllOf(HasSubstr("107_04 107_05 Log: Contour 12 removed."),
                                 HasSubstr("The end. Error: ERROR_CENTERSQUARE_NOTFOUND"),
                                 HasSubstr("h = 0 s = 0 b = 1 h = 31 s = 0.84 b = 0.98 h = 0 s = 0 b = 0")));
    EXPECT_THAT(ColorAt(1, 100, 600), LooksLike(0xCCCCCCu)) << "The outline's top edge, 40 pixels below the photo's.";
    EXPECT_EQ(ColorAt(1, 200, 600), 0xFFFFFFu) << "The same edge is cut off with the photo.";
    EXPECT_EQ(ColorAt(1, 480, 600), 0x000000u) << "The photo without outlines.";
    EXPECT_THAT(ColorAt(1, 125, 423), LooksLike(0xFA9628u));
    EXPECT_EQ(ColorAt(1, 45, 180), 0xFFFFFFu) << "No letters, no grid.";

    EXPECT_EQ(ColorAt(2, 45, 180), 0xFF0000u);
    // The third square, read as '?', is drawn in the same colour as the 'G' before it.
    EXPECT_EQ(ColorAt(2, 165, 180), ColorAt(2, 105, 180));
    EXPECT_EQ(ColorAt(2, 165, 60), 0xFFFF00u);
}

TEST_F(Report, ListsTheSettingsInOrderButNotThoseOfTheArms)
{
    // The order ignores case, otherwise WhiteIsLike would come before txtGauss. Alarm stays
    // although it starts with the same letter as the setting of an arm.
    environment.settings = {{"WhiteIsLike", "4"}, {"Arm0TurnChannel", "1"}, {"txtGauss", "7"}, {"Alarm", "0.01"}};
    Finish(ERROR_SUCCESS);
    EXPECT_EQ(PageCount(), 1);
    EXPECT_EQ(Text("1"), "Success: UF UR Version 1.2.3.4 Alarm 0.01 txtGauss 7 WhiteIsLike 4");
}

TEST_F(Report, SettingsMakeRoomForTheSuggestions)
{
    // These are 45 settings. With the suggestions below them, 31 fit on the first page, up to
    // Key40, and 14 go on to the second.
    for (int i = 10; i < 55; ++i)
        environment.settings.push_back({"Key" + std::to_string(i), "v"});
    Finish(ERROR_UNSOLVABLE_CUBE, Suggestions());

    EXPECT_EQ(PageCount(), 2);
    EXPECT_THAT(Text("1"), AllOf(HasSubstr("Key40 v Suggested Color Parameters The information below"),
                                 testing::EndsWith("Red Hue 358 Orange Hue 25 Yellow Hue 56 Green Hue 152 Blue Hue 225 "
                                                   "White Hue Range [350 10] "
                                                   "White Saturation Threshold could not be determined "
                                                   "Red/Orange Overlap [7 13] Red/Orange Brightness Threshold 0.457")));
    EXPECT_THAT(Text("2"), AllOf(testing::StartsWith("Key41 v"), testing::EndsWith("Key54 v")));
}

TEST_F(Report, DrawsAQuestionMarkForWhatTheFontLacks)
{
    // Each character that cannot be drawn becomes one mark, however many bytes it has, and so do a
    // stray byte, a control character and a sequence that breaks off. Brackets and the backslash
    // have a meaning in PDF strings and must come through unchanged.
    environment.settings = {
        {"CameraName", "Caméra 摄像 (1)\\"}, {"RunCommand", "go 🙂"}, {"Seed€", "a\xFF\x01z\xC3"}};
    // Tabs count as white space and give no marks, but 200 of them must not push the last letter
    // off the page.
    Finish(ERROR_EXCEPTION, std::nullopt, "ошибка" + Repeated("\t", 200) + "x");
    EXPECT_THAT(Text("1"), testing::EndsWith("CameraName Caméra ?? (1)\\ RunCommand go ? Seed? a??z?"));
    EXPECT_EQ(Text("2"), "Stack Trace: ?????? x");
}

TEST_F(Report, LongTextsGoOnInFurtherLinesAndPages)
{
    // The whole text is compared, so a word lost or split at the end of a line or page would show.
    // That includes a split at the hyphen, since Text would put a blank there.
    const std::string phrase = Repeated("sésame ouvre-toi ", 400) + "fin";
    const std::string trace = Repeated("frame\n", 80) + Repeated("deep ", 100) + "main";
    environment.settings = {{"RunCommand", phrase}, {"SeedValue", "one\r\ntwo"}, {"StopCommand", ""}};
    Finish(ERROR_EXCEPTION, std::nullopt, trace);

    EXPECT_EQ(PageCount(), 4);
    EXPECT_THAT(Text("1-2"), testing::EndsWith("RunCommand " + phrase + " SeedValue one two StopCommand"));
    EXPECT_EQ(Text("3-4"), "Stack Trace: " + Repeated("frame ", 80) + Repeated("deep ", 100) + "main");
}

TEST_F(Report, IsLeftAloneWithoutDebugging)
{
    const PhotoBuffer black(320 * 240 * 4);
    // Without the debugging flag no page is made, nor for a pair that lacks its second photo, even
    // with the flag set.
    CannyContourDetector::HandlePairsAsync(0, black, black, {}, true, &document, &param, false);
    CannyContourDetector::HandlePairsAsync(0, black, std::nullopt, {}, true, &document, &param, true);
    // The colours are still obtained when the document has no face pages to write on.
    EXPECT_TRUE(CannyContourDetector::ObtainColorsInSelfCalibrationMode(RgbsOf(ColorsOf(sim::StickerCube())),
                                                                        ERROR_SUCCESS, &document));
    CannyContourDetector::HandleLastPDFPage(&document, ERROR_SUCCESS, "", false, {}, "", environment);
    // A missing document is accepted too, also with an error and a trace to report.
    CannyContourDetector::HandleLastPDFPage(nullptr, ERROR_EXCEPTION, "", false, {}, "trace", environment);
    EXPECT_EQ(document.get_Pages().get_Count(), 0);
    EXPECT_FALSE(std::filesystem::exists(File()));
}

} // namespace
} // namespace vision
