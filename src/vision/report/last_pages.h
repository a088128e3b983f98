/// The end of the report: how the run went, under which settings, and the trace of an exception.
#pragma once

#include "vision/readings.h"
#include "vision/report/report_environment.h"

#include <string_view>

namespace pdf {
class PdfDocument;
}

namespace vision {

/// With `bDebug`, ends the report with the run's outcome and hands the file to `environment`. That works once for each
/// document. `Misc` is shown after "Success:". An empty `StackTrace` gets no page. Settings and traces that outgrow
/// their page continue on a further one.
void HandleLastPDFPage(pdf::PdfDocument* objDoc, PelkosCubeErrors error, std::string_view Misc, bool bDebug,
                       const std::optional<ParameterMap>& trainingParams, std::string_view StackTrace,
                       const ReportEnvironment& environment);

} // namespace vision
