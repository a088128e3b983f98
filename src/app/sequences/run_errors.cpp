// Where every failed run and scramble ends.

#include "app/pages/main_page.h"
#include "app/sequences/motions.h"
#include "app/sequences/run_report.h"

namespace app {

using platform::FailureOf;

Task<bool> MainPage::ProcessError(vision::PelkosCubeErrors error, RunReport* report,
                                  std::optional<vision::ParameterMap> trainingParams, std::string StackTrace)
{
    if (error == vision::ERROR_SUCCESS)
        co_return false;

    // What fails from here on does not replace the first cause in the status line.
    ShowStatus("Error: " + std::string(NameOf(error)) + "\r\n");
    const auto releaseFailure = co_await FailureOf(Release(Arms()));
    if (releaseFailure)
        CloseLink();
    if (report)
        co_await FailureOf(report->Finish(error, "", trainingParams, StackTrace));
    SetAllButtons(true);
    co_return true;
}

Task<> MainPage::ProcessFailure(platform::Failure failure, RunReport* report)
{
    co_await ProcessError(vision::ERROR_EXCEPTION, report, std::nullopt, failure.Trace());
    ShowStatus(failure.Message());
}

} // namespace app
