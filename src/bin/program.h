/// What both programs share: their options, and the entry once they have wired up a machine.
#pragma once

#include "app/shell/app.h"
#include "platform/linux/termination_signals.h"

#include <QApplication>

#include <algorithm>
#include <array>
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

/// Gives the usage on standard error, and the exit code.
inline int RefuseOption(std::string_view program, std::string_view option, const std::string& usage)
{
    constexpr int kUsageError = 2;
    std::cerr << program << ": unknown option " << option << "\n\n" << usage;
    return kUsageError;
}

/// The first argument that is neither one of Qt's own options, nor the value that follows one. Qt takes them with
/// one dash or two, and a value after '=' too.
inline std::optional<std::string_view> OptionUnknownToQt(int argc, char** argv)
{
    // Those of the window systems included, which are only taken where that window system is used.
    constexpr std::array<std::string_view, 13> kWithValue{
        "platform",        "platformpluginpath", "platformtheme", "plugin",
        "qwindowgeometry", "qwindowicon",        "qwindowtitle",  "session",
        "style",           "stylesheet",         "qmljsdebugger", "display",
        "geometry"};
    constexpr std::array<std::string_view, 3> kFlags{"reverse", "widgetcount", "testability"};

    for (int i = 1; i < argc; ++i)
    {
        const std::string_view argument = argv[i];
        std::string_view name = argument;
        if (!name.starts_with('-'))
            return argument;
        name.remove_prefix(name.starts_with("--") ? 2 : 1);
        const size_t equals = name.find('=');
        const bool valueGiven = equals != std::string_view::npos;
        name = name.substr(0, equals);
        if (std::ranges::find(kWithValue, name) != kWithValue.end())
            i += valueGiven ? 0 : 1;
        else if (valueGiven || std::ranges::find(kFlags, name) == kFlags.end())
            return argument;
    }
    return std::nullopt;
}

/// To be called before the QApplication is made, so that an unknown option needs no display either. Gives the exit
/// code when the program is to end.
inline std::optional<int> RefuseUnknownOptions(std::string_view program, int argc, char** argv,
                                               const std::string& usage)
{
    if (const auto unknown = OptionUnknownToQt(argc, argv))
        return RefuseOption(program, *unknown, usage);
    return std::nullopt;
}

/// To be called once the QApplication has taken Qt's own options out of the arguments: anything left is unknown, such
/// as an option of a window system that is not the one in use.
inline std::optional<int> RefuseLeftOptions(std::string_view program, int argc, char** argv, const std::string& usage)
{
    if (argc > 1)
        return RefuseOption(program, argv[1], usage);
    return std::nullopt;
}
