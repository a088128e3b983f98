/// The diagnostic report of one run, from its first page to its file.
#pragma once

#include "pdf/drawing/param.h"
#include "pdf/writer/document.h"
#include "platform/machine.h"
#include "platform/task.h"
#include "vision/readings.h"

namespace app {

/// One task at a time may use it.
class RunReport
{
public:
    RunReport(platform::Machine& machine, bool debug);

    pdf::PdfDocument objDoc;
    pdf::PdfParam objParam{""};
    const bool bDebug;

    /// With debugging on, adds the last page and writes the file. Only the first call does anything.
    platform::Task<> Finish(vision::PelkosCubeErrors error, std::string position,
                            std::optional<vision::ParameterMap> trainingParams = {}, std::string trace = {});

private:
    platform::Machine& m_machine;
    pdf::PdfManager m_manager;
    bool m_finished = false;
};

} // namespace app
