/// Whether the window system that Qt is asked for can be reached, told before the QApplication is made: where none of
/// the platforms that it tries starts, Qt ends the program with an abort.
#pragma once

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonObject>
#include <QPluginLoader>
#include <QString>

#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>
#include <xcb/xcb.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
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

/// The platforms that Qt tries where none are named: xcb, after wayland in a Wayland session.
inline std::string QtDefaultPlatforms()
{
    const bool waylandSession =
        qEnvironmentVariableIsSet("WAYLAND_DISPLAY") || qgetenv("XDG_SESSION_TYPE") == "wayland";
    return waylandSession ? "wayland;xcb" : "xcb";
}

/// The value of the last of Qt's options -platform and -platformpluginpath, as Qt reads them before it starts a
/// platform: with one dash or two, and not where it is the value of another option of that reading. Qt takes -title,
/// -geometry and -icon with a value only while the platforms that it is asked for begin with xcb.
inline std::optional<std::string_view> PlatformOptionValue(std::string_view option, int argc, char** argv)
{
    constexpr std::array kWithValue{"-platform",        "-platformpluginpath", "-platformtheme",
                                    "-qwindowgeometry", "-qwindowtitle",       "-qwindowicon"};
    constexpr std::array kWithValueOnXcb{"-geometry", "-title", "-icon"};
    std::string platforms = qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") ? QtDefaultPlatforms()
                                                                           : qgetenv("QT_QPA_PLATFORM").toStdString();
    std::optional<std::string_view> value;
    for (int i = 1; i < argc; ++i)
    {
        std::string_view argument = argv[i];
        if (argument.starts_with("--"))
            argument.remove_prefix(1);
        const bool takesValue =
            std::ranges::find(kWithValue, argument) != kWithValue.end() ||
            (platforms.starts_with("xcb") && std::ranges::find(kWithValueOnXcb, argument) != kWithValueOnXcb.end());
        if (!argument.starts_with('-') || !takesValue || ++i == argc)
            continue;
        if (argument == "-platform")
            platforms = argv[i];
        if (argument.substr(1) == option)
            value = argv[i];
    }
    return value;
}

/// The platforms that Qt is asked to try in turn, as a list such as "wayland;xcb:option=value": that of the option
/// -platform, else that of QT_QPA_PLATFORM. Nothing where neither names one.
inline std::optional<std::string> NamedPlatforms(int argc, char** argv)
{
    if (const auto option = PlatformOptionValue("platform", argc, argv))
        return std::string(*option);
    if (const QByteArray variable = qgetenv("QT_QPA_PLATFORM"); !variable.isEmpty())
        return variable.toStdString();
    return std::nullopt;
}

/// The names in a list of platforms such as "wayland;xcb:option=value". Qt passes over empty parts, both entries and
/// the parts of one: the name is the first part of an entry that is not empty, as in ":xcb".
inline std::vector<std::string_view> PlatformNames(std::string_view platforms)
{
    std::vector<std::string_view> names;
    for (size_t start = 0; start <= platforms.size();)
    {
        const std::string_view entry = platforms.substr(start, platforms.find(';', start) - start);
        if (const size_t at = entry.find_first_not_of(':'); at != std::string_view::npos)
            names.push_back(entry.substr(at, entry.find(':', at) - at));
        start += entry.size() + 1;
    }
    return names;
}

/// A name in a list of platforms as Qt gives it once started: Qt reads the list as Latin-1, in lower case.
inline std::string QtPlatformName(std::string_view name)
{
    return QString::fromLatin1(name.data(), qsizetype(name.size())).toLower().toStdString();
}

/// Whether a name in a list of platforms is this one, as Qt takes it: read as Latin-1, in any case.
inline bool IsPlatform(std::string_view name, std::string_view platform)
{
    return QString::fromLatin1(name.data(), qsizetype(name.size()))
               .compare(QString::fromUtf8(platform.data(), qsizetype(platform.size())), Qt::CaseInsensitive) == 0;
}

/// Whether a platform of the list draws through a Wayland compositor: wayland, or one of its kinds such as wayland-egl.
inline bool IsWaylandPlatform(std::string_view name)
{
    return IsPlatform(name, "wayland") || (name.size() > 8 && IsPlatform(name.substr(0, 8), "wayland-"));
}

/// Whether this Qt has the plugin of a platform where it looks for one: in platforms/ of each of its library paths and
/// of the program's folder, in QT_QPA_PLATFORM_PLUGIN_PATH and in the folder of the option -platformpluginpath.
inline bool HasPlatformPlugin(std::string_view name, int argc, char** argv)
{
    QStringList folders;
    for (const QString& path : QCoreApplication::libraryPaths())
        folders << path + "/platforms";
    folders << QFileInfo(QFileInfo("/proc/self/exe").canonicalFilePath()).path() + "/platforms";
    if (const QString folder = qEnvironmentVariable("QT_QPA_PLATFORM_PLUGIN_PATH"); !folder.isEmpty())
        folders << folder;
    if (const auto folder = PlatformOptionValue("platformpluginpath", argc, argv))
        folders << QString::fromUtf8(folder->data(), qsizetype(folder->size()));
    for (const QString& folder : folders)
        for (const QFileInfo& file : QDir(folder).entryInfoList(QDir::Files))
        {
            // Read from the file without loading it.
            const QJsonArray keys =
                QPluginLoader(file.filePath()).metaData().value("MetaData").toObject().value("Keys").toArray();
            for (const QJsonValue& key : keys)
                if (IsPlatform(name, key.toString().toStdString()))
                    return true;
        }
    return false;
}

/// The socket where a Wayland client looks for its compositor: that of WAYLAND_DISPLAY, or wayland-0 where it is
/// unset, in the folder of XDG_RUNTIME_DIR unless the name is a path from the root. Nothing where it names no folder.
inline std::optional<std::string> WaylandSocketPath()
{
    const std::string name =
        qEnvironmentVariableIsSet("WAYLAND_DISPLAY") ? qgetenv("WAYLAND_DISPLAY").toStdString() : "wayland-0";
    if (name.starts_with('/'))
        return name;
    const QByteArray folder = qgetenv("XDG_RUNTIME_DIR");
    if (folder.isEmpty())
        return std::nullopt;
    return folder.toStdString() + "/" + name;
}

/// Why no Wayland compositor can be reached, or nothing where one takes the connection. A connection handed down in
/// WAYLAND_SOCKET is Qt's to take.
inline std::optional<std::string> WhyNoWaylandCompositor()
{
    if (qEnvironmentVariableIsSet("WAYLAND_SOCKET"))
        return std::nullopt;
    const std::optional<std::string> path = WaylandSocketPath();
    if (!path)
        return "the platform wayland needs the folder of its socket, and XDG_RUNTIME_DIR names none";
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    bool answers = false;
    if (path->size() < sizeof address.sun_path)
    {
        std::memcpy(address.sun_path, path->c_str(), path->size() + 1);
        // Not blocking: a compositor whose queue of connections is full does not answer now.
        const int socket = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
        // NOLINTNEXTLINE(cppcoreguidelines-pro-type-reinterpret-cast): the socket interface takes a generic address.
        answers = socket >= 0 && connect(socket, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0;
        if (socket >= 0)
            close(socket);
    }
    if (answers)
        return std::nullopt;
    return "no Wayland compositor answers at " + *path;
}

/// Whether Qt can reach the window system of the platforms that it is asked for, and which of them it starts, told
/// before the QApplication is made. Qt tries them in turn, and passes over those that this Qt has no plugin for: xcb
/// counts only where its X display answers, and a Wayland platform, whose plugin the usual packages leave out, only
/// where its compositor's socket takes a connection. Any other platform is Qt's to try; one that starts without a
/// screen is refused after.
class WindowSystemCheck
{
public:
    /// An X display is that of the option -display, or where none is named, that of DISPLAY, as Qt's xcb takes it.
    WindowSystemCheck(std::string_view platforms, int argc, char** argv)
    {
        std::vector<std::string> reasons;
        std::optional<std::optional<std::string>> whyNoX;
        std::optional<std::optional<std::string>> whyNoCompositor;
        for (const std::string_view name : PlatformNames(platforms))
        {
            std::optional<std::string> reason;
            if (!HasPlatformPlugin(name, argc, argv))
                reason = "this Qt has no plugin for the platform " + QtPlatformName(name);
            else if (IsPlatform(name, "xcb"))
                reason = *(whyNoX ? whyNoX : whyNoX.emplace(WhyNoX(argc, argv)));
            else if (IsWaylandPlatform(name))
                reason = *(whyNoCompositor ? whyNoCompositor : whyNoCompositor.emplace(WhyNoWaylandCompositor()));
            if (!reason)
            {
                m_platform = QtPlatformName(name);
                return;
            }
            if (std::ranges::find(reasons, *reason) == reasons.end())
                reasons.push_back(*reason);
        }
        std::string joined;
        for (const std::string& reason : reasons)
            joined += (joined.empty() ? "" : "; ") + reason;
        m_whyUnreachable = reasons.empty() ? "no platform is named in \"" + std::string(platforms) + "\"" : joined;
    }

    /// Why Qt can start none of the platforms, or nothing where it may.
    const std::optional<std::string>& WhyUnreachable() const { return m_whyUnreachable; }

    /// The platform that Qt is to start, as it names it once started, or nothing where it can start none.
    const std::optional<std::string>& Platform() const { return m_platform; }

    /// To be called once the QApplication is made. An X server may reset itself as its last client leaves, and turn
    /// connections away while it does, so the connection that asked is kept until then, unless it took the last slot.
    void Close() { m_x.reset(); }

private:
    std::optional<std::string> WhyNoX(int argc, char** argv)
    {
        const std::optional<std::string> name(LastValueOf("display", argc, argv));
        m_x.reset(xcb_connect(name ? name->c_str() : nullptr, nullptr));
        if (xcb_connection_has_error(m_x.get()) == 0)
        {
            // Where this took the last slot, other clients hold the rest and the server cannot reset: the slot is let
            // go at once, so that Qt finds it free.
            const std::unique_ptr<xcb_connection_t, decltype(&xcb_disconnect)> another(
                xcb_connect(name ? name->c_str() : nullptr, nullptr), &xcb_disconnect);
            if (xcb_connection_has_error(another.get()) != 0)
                m_x.reset();
            return std::nullopt;
        }
        m_x.reset();
        const std::string shown = name.value_or(qEnvironmentVariable("DISPLAY").toStdString());
        return shown.empty() ? "the platform xcb needs an X display, and DISPLAY names none"
                             : "no X display answers at " + shown;
    }

    std::unique_ptr<xcb_connection_t, decltype(&xcb_disconnect)> m_x{nullptr, &xcb_disconnect};
    std::optional<std::string> m_whyUnreachable;
    std::optional<std::string> m_platform;
};
