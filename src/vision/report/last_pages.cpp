/*
 * Ends the report with a headline, the table of settings, the suggestions if there are any, and
 * the trace on pages of its own. Long settings and traces are written piece by piece:
 * WriteWhatFits returns what is left over, and the loops go on until that is empty.
 * HandleLastPDFPage saves the document last, because the saved bytes must contain all of these
 * pages.
 */
#include "vision/report/last_pages.h"

#include "pdf/writer/document.h"
#include "vision/report/suggestions.h"
#include "vision/report/text_format.h"

#include <algorithm>
#include <stdexcept>

namespace vision {
namespace {

constexpr int kLeft = 30;
constexpr int kRight = kPageWidth - 10;
constexpr int kTop = 770;
constexpr int kBottom = 4;

constexpr int kSettingsTop = 700;
constexpr int kValueColumn = 300;
constexpr int kRowHeight = 12;
// Holds one line of size 10 but not two, so each call in ListSettings writes a single line. With
// room for none, the text would never shrink and the loop would not end.
constexpr int kRoomForOneLine = 15;
constexpr TextStyle kKeyStyle{.size = 10, .width = kValueColumn - kLeft};
constexpr TextStyle kValueStyle{.size = 10, .color = "blue", .width = kRight - kValueColumn};
constexpr Ink kRuleInk{0.75f, 0.75f, 0.75f};

void WriteHeadline(ReportPage& page, PelkosCubeErrors error, std::string_view misc)
{
    if (error != ERROR_SUCCESS)
        page.Write(std::string("Error: ").append(NameOf(error)), {kLeft, kTop}, {.size = 25, .color = "red"});
    else
        page.WriteShrunkToFit(std::string("Success:\r\n").append(misc), {kLeft, kTop}, kRight - kLeft,
                              kTop - kSettingsTop, {.size = 15, .color = "green"});
}

std::vector<SettingRow> ListedRows(const ReportEnvironment& environment)
{
    std::vector<SettingRow> rows = environment.settings;
    // Matches "Arm" anywhere in the key and by case: "LeftArmSpeed" is left out, "Alarm" stays.
    std::erase_if(rows, [](const SettingRow& row) { return row.key.find("Arm") != std::string::npos; });
    std::ranges::sort(rows, KeyComesBefore, &SettingRow::key);
    // Inserted after sorting, so the version comes first whatever the other keys are.
    rows.insert(rows.begin(), {"Version", environment.version});
    return rows;
}

/// The first page has room down to `bottom`.
void ListSettings(ReportPage page, int bottom, std::vector<SettingRow> rows)
{
    int y = kSettingsTop;
    // The loop eats up keys and values as it writes them, which is why the rows are passed by
    // value.
    for (auto& [key, value] : rows)
    {
        do
        {
            // Checked for each line and not for each row, so a long value can go on across pages.
            // A further page takes 63 lines, from y = 770 down to y = 26.
            if (y - kRowHeight < bottom)
            {
                page = ReportPage::AddTo(page.Document());
                y = kTop;
                bottom = kBottom;
            }
            key = page.WriteWhatFits(key, {kLeft, y}, kRoomForOneLine, kKeyStyle);
            value = page.WriteWhatFits(value, {kValueColumn, y}, kRoomForOneLine, kValueStyle);
            // Key and value move down together, so the next row starts below the longer of the
            // two. A row with both empty still takes one line.
            y -= kRowHeight;
        } while (!key.empty() || !value.empty());
        page.RuleAcross(y, kRuleInk);
    }
}

void AddTracePages(pdf::PdfDocument& document, std::string_view trace)
{
    constexpr int kTraceTop = 740;
    constexpr TextStyle kTraceStyle{.size = 10, .color = "red", .width = kRight - kLeft};
    // The heading is part of the text, so it appears on the first trace page only.
    for (std::string rest = std::string("Stack Trace:\r\n").append(trace); !rest.empty();)
        rest = ReportPage::AddTo(document).WriteWhatFits(rest, {kLeft, kTraceTop}, kTraceTop - kBottom, kTraceStyle);
}

} // namespace

void HandleLastPDFPage(pdf::PdfDocument* objDoc, PelkosCubeErrors error, std::string_view Misc, bool bDebug,
                       const std::optional<ParameterMap>& trainingParams, std::string_view StackTrace,
                       const ReportEnvironment& environment)
{
    // Comes before the null check, so a run without debugging may pass no document.
    if (!bDebug)
        return;
    if (!objDoc)
        throw std::invalid_argument("There is no report to finish.");

    ReportPage page = ReportPage::AddTo(*objDoc);
    WriteHeadline(page, error, Misc);
    // ListSettings works on its own copy of `page`. However many pages the list adds, `page` stays
    // the first one, where room was kept for the suggestions.
    ListSettings(page, trainingParams ? kSuggestionsTop : kBottom, ListedRows(environment));
    if (trainingParams)
        DrawSuggestions(page, *trainingParams);
    if (!StackTrace.empty())
        AddTracePages(*objDoc, StackTrace);

    environment.write(objDoc->m_bstrTitle + ".pdf", objDoc->SaveToMemory());
}

} // namespace vision
