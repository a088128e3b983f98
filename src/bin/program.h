/// What both programs share: their options, and the entry once they have wired up a machine.
#pragma once

#include "app/shell/app.h"
#include "platform/linux/termination_signals.h"

#include <QApplication>

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <iostream>
#include <optional>
#include <string>
#include <string_view>

/// To be called first: opens /dev/null on each of standard input, output and error that is closed, so that no file or
/// connection of the program takes its number and gets what is written there, such as Qt's warnings.
inline void OpenStandardDescriptors()
{
    for (const int descriptor : {STDIN_FILENO, STDOUT_FILENO, STDERR_FILENO})
        // The lowest free number is taken: this one, while those below are open.
        if (fcntl(descriptor, F_GETFD) == -1 && errno == EBADF)
            open("/dev/null", O_RDWR);
}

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

/// Writes on standard output, each text at once, and keeps why the first write that failed did: its reader may have
/// gone. What follows a failure is not written.
class StandardOutput
{
public:
    /// Before anything else is written on standard output. Each text goes in one write where it fits the buffer: a
    /// reader that takes only the first line of a usage gets it whole.
    StandardOutput() { std::setvbuf(stdout, nullptr, _IOFBF, BUFSIZ); }

    void Say(std::string_view text)
    {
        if (m_failure)
            return;
        std::cout << text << std::flush;
        // Once it holds a buffer, stdio takes a line that it could not write as written: only its error flag tells.
        if (!std::cout || std::ferror(stdout) != 0)
            m_failure = errno;
    }

    /// `exitCode`, or EXIT_FAILURE once it has said on standard error why standard output could not be written.
    int ExitCode(std::string_view program, int exitCode) const
    {
        if (!m_failure)
            return exitCode;
        std::cerr << program << ": Cannot write standard output: " << std::strerror(*m_failure) << '\n';
        return EXIT_FAILURE;
    }

private:
    std::optional<int> m_failure;
};

/// Answers --help (or -h) with the usage on standard output. To be called before the QApplication is made, so that it
/// needs no display. Gives the exit code when the program is to end.
inline std::optional<int> AnswerHelp(std::string_view program, int argc, char** argv, const std::string& usage)
{
    for (int i = 1; i < argc; ++i)
        if (const std::string_view argument = argv[i]; argument == "--help" || argument == "-h")
        {
            StandardOutput output;
            output.Say(usage);
            return output.ExitCode(program, 0);
        }
    return std::nullopt;
}

/// The exit code of a program that was started wrongly: with an option that neither it nor Qt knows, or with a window
/// system that cannot be reached.
inline constexpr int kUsageError = 2;

/// Gives the usage on standard error, and the exit code.
inline int RefuseOption(std::string_view program, std::string_view option, const std::string& usage)
{
    std::cerr << program << ": unknown option " << option << "\n\n" << usage;
    return kUsageError;
}

/// Gives why the window system cannot be reached, and the usage, on standard error, and the exit code.
inline int RefuseWindowSystem(std::string_view program, std::string_view reason, const std::string& usage)
{
    std::cerr << program << ": cannot reach the window system: " << reason << "\n\n" << usage;
    return kUsageError;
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
