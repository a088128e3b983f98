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
#include <utility>
#include <vector>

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

/// How this Qt takes one of its options, as tried on it. Each is taken with one dash or two, and only as it is written.
struct QtOption
{
    /// Qt goes through the arguments once for each, in this order, and each time takes only its own options.
    enum class Pass
    {
        BeforePlatform,
        /// Only if xcb is among the platforms asked for. Where another one comes first and starts, xcb takes
        /// nothing, and the check after Qt refuses what is left.
        XcbPlatform,
        QmlDebugger,
        Application,
        Widgets
    };

    enum class Value
    {
        None,         ///< "-reverse=1" is not taken either.
        Next,         ///< The next argument, whatever it is. At the end the option is left.
        NextOrNone,   ///< The next argument. At the end the option is taken alone.
        NextOrEquals, ///< The next argument, or what follows '='. At the end the option is left.
    };

    std::string_view name;
    Pass pass;
    Value value;
    bool onlyIfXcbFirst = false; ///< Taken only while the platforms asked for so far begin with xcb.
};

/// Those of the platform plugins included: of all that this Qt brings, only xcb takes options of its own.
inline constexpr std::array<QtOption, 24> kQtOptions{{
    {"platform", QtOption::Pass::BeforePlatform, QtOption::Value::NextOrNone},
    {"platformpluginpath", QtOption::Pass::BeforePlatform, QtOption::Value::NextOrNone},
    {"platformtheme", QtOption::Pass::BeforePlatform, QtOption::Value::NextOrNone},
    {"qwindowgeometry", QtOption::Pass::BeforePlatform, QtOption::Value::NextOrNone},
    {"qwindowicon", QtOption::Pass::BeforePlatform, QtOption::Value::NextOrNone},
    {"qwindowtitle", QtOption::Pass::BeforePlatform, QtOption::Value::NextOrNone},
    {"geometry", QtOption::Pass::BeforePlatform, QtOption::Value::NextOrNone, true},
    {"icon", QtOption::Pass::BeforePlatform, QtOption::Value::NextOrNone, true},
    {"title", QtOption::Pass::BeforePlatform, QtOption::Value::NextOrNone, true},
    {"display", QtOption::Pass::XcbPlatform, QtOption::Value::Next},
    {"name", QtOption::Pass::XcbPlatform, QtOption::Value::Next},
    {"visual", QtOption::Pass::XcbPlatform, QtOption::Value::Next},
    {"nograb", QtOption::Pass::XcbPlatform, QtOption::Value::None},
    {"dograb", QtOption::Pass::XcbPlatform, QtOption::Value::None},
    {"qmljsdebugger", QtOption::Pass::QmlDebugger, QtOption::Value::NextOrEquals},
    {"plugin", QtOption::Pass::Application, QtOption::Value::NextOrNone},
    {"session", QtOption::Pass::Application, QtOption::Value::Next},
    {"style", QtOption::Pass::Application, QtOption::Value::NextOrEquals},
    {"reverse", QtOption::Pass::Application, QtOption::Value::None},
    {"testability", QtOption::Pass::Application, QtOption::Value::None},
    {"stylesheet", QtOption::Pass::Widgets, QtOption::Value::NextOrEquals},
    {"widgetcount", QtOption::Pass::Widgets, QtOption::Value::None},
    {"qdebug", QtOption::Pass::Widgets, QtOption::Value::None},
    {"qdevel", QtOption::Pass::Widgets, QtOption::Value::None},
}};

/// The platform that this Qt starts when none is asked for.
inline constexpr std::string_view kQtDefaultPlatform = "xcb";

/// The names in a list of platforms such as "wayland;xcb:option=value".
inline std::vector<std::string_view> PlatformNames(std::string_view platforms)
{
    std::vector<std::string_view> names;
    for (size_t start = 0; start <= platforms.size();)
    {
        const std::string_view entry = platforms.substr(start, platforms.find(';', start) - start);
        names.push_back(entry.substr(0, entry.find(':')));
        start += entry.size() + 1;
    }
    return names;
}

/// Whether a list of platforms begins with xcb, written as Qt writes it.
inline bool AsksFirstForXcb(std::string_view platforms)
{
    const std::vector<std::string_view> names = PlatformNames(platforms);
    return !names.empty() && names.front() == "xcb";
}

/// Which of Qt's options the argument is in this pass, and whether it carries its value after '='.
inline std::pair<const QtOption*, bool> FindQtOption(std::string_view argument, QtOption::Pass pass,
                                                     std::string_view platforms)
{
    if (!argument.starts_with('-'))
        return {};
    argument.remove_prefix(argument.starts_with("--") ? 2 : 1);
    const std::string_view beforeEquals = argument.substr(0, argument.find('='));
    for (const QtOption& option : kQtOptions)
        if (option.pass == pass && (!option.onlyIfXcbFirst || AsksFirstForXcb(platforms)))
        {
            if (argument == option.name)
                return {&option, false};
            if (option.value == QtOption::Value::NextOrEquals && beforeEquals == option.name &&
                beforeEquals.size() < argument.size())
                return {&option, true};
        }
    return {};
}

/// The arguments after the program's name that this Qt would leave, as QApplication takes out its own. Which
/// platform is asked for decides some: the one of QT_QPA_PLATFORM, or of the option -platform.
inline std::vector<std::string_view> ArgumentsLeftByQt(int argc, char** argv)
{
    const QByteArray asked = qgetenv("QT_QPA_PLATFORM");
    std::string_view platforms = asked.isEmpty() ? kQtDefaultPlatform : std::string_view(asked.constData());
    const auto mayTryXcb = [&] {
        return std::ranges::any_of(PlatformNames(platforms), [](std::string_view name) {
            return QByteArrayView(name.data(), qsizetype(name.size())).compare("xcb", Qt::CaseInsensitive) == 0;
        });
    };

    std::vector<std::string_view> left(argv + 1, argv + argc);
    for (const QtOption::Pass pass :
         {QtOption::Pass::BeforePlatform, QtOption::Pass::XcbPlatform, QtOption::Pass::QmlDebugger,
          QtOption::Pass::Application, QtOption::Pass::Widgets})
    {
        if (pass == QtOption::Pass::XcbPlatform && !mayTryXcb())
            continue;
        std::vector<std::string_view> kept;
        for (size_t i = 0; i < left.size(); ++i)
        {
            const auto [option, valueGiven] = FindQtOption(left[i], pass, platforms);
            if (!option)
                kept.push_back(left[i]);
            else if (valueGiven || option->value == QtOption::Value::None)
                continue;
            else if (i + 1 < left.size())
            {
                if (option->name == "platform")
                    platforms = left[i + 1];
                ++i;
            }
            else if (option->value != QtOption::Value::NextOrNone)
                kept.push_back(left[i]);
        }
        left = std::move(kept);
    }
    return left;
}

/// To be called before the QApplication is made, so that an unknown option needs no display either, and once
/// QT_QPA_PLATFORM is set. Gives the exit code when the program is to end.
inline std::optional<int> RefuseUnknownOptions(std::string_view program, int argc, char** argv,
                                               const std::string& usage)
{
    if (const auto left = ArgumentsLeftByQt(argc, argv); !left.empty())
        return RefuseOption(program, left.front(), usage);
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

/// To be called once the QApplication is made: a platform such as linuxfb starts without a screen where it finds no
/// framebuffer, or may not open it. Gives the exit code when the program is to end.
inline std::optional<int> RefuseWithoutScreen(std::string_view program)
{
    if (QGuiApplication::primaryScreen())
        return std::nullopt;
    std::cerr << program << ": no screen to show the window on: the platform "
              << QGuiApplication::platformName().toStdString() << " has found none\n";
    return EXIT_FAILURE;
}
