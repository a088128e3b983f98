/// The block of suggested colour parameters at the foot of the report's last page.
#pragma once

#include "vision/readings.h"
#include "vision/report/report_page.h"

namespace vision {

/// The block takes the page from here down.
constexpr int kSuggestionsTop = 310;

/// Throws `std::out_of_range` if one of the keys that colour training gives is missing.
void DrawSuggestions(ReportPage& page, const ParameterMap& suggested);

} // namespace vision
