/*
 * Draws a framed box of suggested colour parameters, with labels on the left and numbers lined up
 * on the right. DrawSuggestions takes the values from the map and gives each row a fixed height on
 * the page. The frame and title hang from kSuggestionsTop instead, so moving that constant means
 * moving the rows and the note as well.
 */
#include "vision/report/suggestions.h"

#include "vision/report/text_format.h"

#include <cmath>

namespace vision {
namespace {

// With the padding of 10 the frame runs from 82 to 667, which centres it on a page 750 wide.
constexpr int kLeft = 92;
constexpr int kWidth = 585;
constexpr int kLabelColumn = kLeft + 30;
constexpr int kRangeStartColumn = kLabelColumn + 300;
constexpr int kValueColumn = kLabelColumn + 400;

constexpr TextStyle kLabelStyle{.size = 18};
// Right alignment within 100 puts the end of a number at its column plus 100: 622 in the value
// column, and 522 for the start of a range.
constexpr TextStyle kValueStyle{.size = 18, .width = 100, .alignment = "right"};

std::string WholeNumber(double value)
{
    // Cuts off the fraction as LoadParameter does for an int field, so 24.9 is shown as 24, the
    // value that would be stored.
    return FormatDecimals(std::trunc(value), 0);
}

void DrawHeading(ReportPage& page)
{
    constexpr int kPadding = 10;
    // The negative height makes the bar hang down from the same line as the title, which is
    // written on it in white.
    page.Fill({kLeft - kPadding, kSuggestionsTop, kWidth, -25}, kBlackInk);
    page.Frame({kLeft - kPadding, kSuggestionsTop, kWidth, -300});
    page.Write("Suggested Color Parameters", {kLeft, kSuggestionsTop},
               {.size = 18, .color = "white", .font = "Helvetica-Bold", .width = kWidth, .alignment = "center"});
    page.Write("The information below is only relevant if the cube was inserted into the robot fully assembled, "
               "with the white face towards the camera and red face pointing upwards.",
               {kLeft, 280}, {.size = 15, .color = "red", .width = kWidth - 2 * kPadding});
}

void DrawHue(ReportPage& page, int y, std::string_view label, double hue)
{
    page.Write(label, {kLabelColumn, y}, kLabelStyle);
    page.Write(WholeNumber(hue), {kValueColumn, y}, kValueStyle);
}

void DrawRange(ReportPage& page, int y, std::string_view label, double from, double to)
{
    page.Write(label, {kLabelColumn, y}, kLabelStyle);
    page.Write("[" + WholeNumber(from), {kRangeStartColumn, y}, kValueStyle);
    page.Write(WholeNumber(to) + "]", {kValueColumn, y}, kValueStyle);
}

void DrawThreshold(ReportPage& page, int y, std::string_view label, double threshold)
{
    page.Write(label, {kLabelColumn, y}, kLabelStyle);
    // A negative threshold means that none was found. Zero counts as a result and is printed with
    // three decimals.
    if (threshold < 0)
        page.Write("could not be determined", {kRangeStartColumn, y}, {.size = 18, .font = "Helvetica-Oblique"});
    else
        page.Write(FormatDecimals(threshold, 3), {kValueColumn, y}, kValueStyle);
}

} // namespace

// `suggested` must hold all eleven keys, because `at` throws std::out_of_range for a missing one.
// HandleLastPDFPage would then be left before it writes the report.
void DrawSuggestions(ReportPage& page, const ParameterMap& suggested)
{
    DrawHeading(page);
    DrawHue(page, 227, "Red Hue", suggested.at("RedHue"));
    DrawHue(page, 207, "Orange Hue", suggested.at("OrangeHue"));
    DrawHue(page, 187, "Yellow Hue", suggested.at("YellowHue"));
    DrawHue(page, 167, "Green Hue", suggested.at("GreenHue"));
    DrawHue(page, 147, "Blue Hue", suggested.at("BlueHue"));
    DrawRange(page, 117, "White Hue Range", suggested.at("WhiteMinHue"), suggested.at("WhiteMaxHue"));
    DrawThreshold(page, 97, "White Saturation Threshold", suggested.at("WhiteSaturation"));
    DrawRange(page, 67, "Red/Orange Overlap", suggested.at("RedOrangeMinHue"), suggested.at("RedOrangeMaxHue"));
    DrawThreshold(page, 47, "Red/Orange Brightness Threshold", suggested.at("RedOrangeBrightness"));
}

} // namespace vision
