/// Whether the window system that Qt is asked for can be reached, told before the QApplication is made: where none of
/// the platforms that it tries starts, Qt ends the program with an abort.
#pragma once

#include <QString>

#include <xcb/xcb.h>

#include <algorithm>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

/// The value that follows the last of one of Qt's options, which it takes with one dash or two: "-platform" or
/// "--platform".
inline std::optional<std::string_view> LastValueOf(std::string_view option, int argc, char** argv)
{
    std::optional<std::string_view> value;
    for (int i = 1; i + 1 < argc; ++i)
    {
        std::string_view argument = argv[i];
        if (argument.starts_with("--"))
            argument.remove_prefix(1);
        if (argument.starts_with('-') && argument.substr(1) == option)
            value = argv[++i];
    }
    return value;
}

/// The platforms that Qt is asked to try in turn, as a list such as "wayland;xcb:option=value": that of the option
/// -platform, else that of QT_QPA_PLATFORM. Nothing where neither names one.
inline std::optional<std::string> NamedPlatforms(int argc, char** argv)
{
    if (const auto option = LastValueOf("platform", argc, argv))
        return std::string(*option);
    if (const QByteArray variable = qgetenv("QT_QPA_PLATFORM"); !variable.isEmpty())
        return variable.toStdString();
    return std::nullopt;
}

/// The platforms that Qt tries where none are named: xcb, after wayland in a Wayland session.
inline std::string QtDefaultPlatforms()
{
    const bool waylandSession =
        qEnvironmentVariableIsSet("WAYLAND_DISPLAY") || qgetenv("XDG_SESSION_TYPE") == "wayland";
    return waylandSession ? "wayland;xcb" : "xcb";
}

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

/// Whether Qt can reach the window system of the platforms that it is asked for, told before the QApplication is made.
/// To be kept until the QApplication is made: an X server may reset itself when its last client leaves, and refuse
/// connections while it does, so the connection that asked stays open until Qt has its own.
class WindowSystemCheck
{
public:
    /// xcb needs an X display that answers, that of the option -display or of DISPLAY. Any other platform is Qt's to
    /// try; one that starts without a screen is refused after.
    WindowSystemCheck(std::string_view platforms, int argc, char** argv)
    {
        const auto isXcb = [](std::string_view name) {
            return QString::fromUtf8(name.data(), qsizetype(name.size())).compare("xcb", Qt::CaseInsensitive) == 0;
        };
        if (!std::ranges::all_of(PlatformNames(platforms), isXcb))
            return;

        // Connects as Qt's xcb would: to the display named, or where none is, to that of DISPLAY.
        const std::optional<std::string> name(LastValueOf("display", argc, argv));
        m_x.reset(xcb_connect(name ? name->c_str() : nullptr, nullptr));
        if (xcb_connection_has_error(m_x.get()) == 0)
            return;
        const std::string shown = name.value_or(qEnvironmentVariable("DISPLAY").toStdString());
        m_whyUnreachable = shown.empty() ? "the platform xcb needs an X display, and DISPLAY names none"
                                         : "no X display answers at " + shown;
    }

    /// Why Qt can start none of the platforms, or nothing where it may.
    const std::optional<std::string>& WhyUnreachable() const { return m_whyUnreachable; }

private:
    std::unique_ptr<xcb_connection_t, decltype(&xcb_disconnect)> m_x{nullptr, &xcb_disconnect};
    std::optional<std::string> m_whyUnreachable;
};
