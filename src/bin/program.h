/// What both programs share: their options, and the entry once they have wired up a machine.
#pragma once

#include "app/shell/app.h"
#include "platform/linux/termination_signals.h"

#include <QApplication>

#include <iostream>
#include <optional>
#include <string>
#include <string_view>

/// Runs the application until its window is closed or a signal ends it. Either way the servos are switched off first.
inline int Program(platform::Machine& machine)
{
    app::App application(machine);
    const platform::linux::TerminationSignals termination([&] { application.close(); });
    QApplication::setQuitOnLastWindowClosed(false);
    QObject::connect(
        &application, &app::App::Closed, qApp, [] { QApplication::exit(); }, Qt::QueuedConnection);

    application.OnLaunched();
    return QApplication::exec();
}

/// Answers --help (or -h) with the usage on standard output. To be called before the QApplication is made, so that it
/// needs no display. Gives the exit code when the program is to end.
inline std::optional<int> AnswerHelp(int argc, char** argv, const std::string& usage)
{
    for (int i = 1; i < argc; ++i)
        if (const std::string_view argument = argv[i]; argument == "--help" || argument == "-h")
        {
            std::cout << usage;
            return 0;
        }
    return std::nullopt;
}

/// To be called once the QApplication has taken Qt's own options out of the arguments: anything left is unknown, and
/// gets the usage on standard error. Gives the exit code when the program is to end.
inline std::optional<int> RefuseUnknownOptions(std::string_view program, int argc, char** argv,
                                               const std::string& usage)
{
    constexpr int kUsageError = 2;
    if (argc <= 1)
        return std::nullopt;
    std::cerr << program << ": unknown option " << argv[1] << "\n\n" << usage;
    return kUsageError;
}
