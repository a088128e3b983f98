/*
 * Starts Xvfb as a child process and learns from a pipe which display it took. The constructor
 * spawns the server with the write end of the pipe as its descriptor 3, then waits for a line with
 * the number, which doubles as the sign that connections are taken. From then on the object owns
 * the process, and its destructor ends and reaps it.
 */
#include "support/virtual_display.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <chrono>
#include <stdexcept>
#include <system_error>
#include <thread>
#include <vector>

namespace support {
namespace {

using namespace std::chrono_literals;

constexpr auto kStartLimit = 10s;
constexpr auto kStopLimit = 5s;

/// Ends the server, by force if it has not ended within the limit.
void Stop(pid_t server)
{
    kill(server, SIGTERM);
    for (auto waited = 0ms; waited < kStopLimit; waited += 10ms)
    {
        // WNOHANG returns 0 at once while the server still runs, so this looks up to 500 times, 10
        // ms apart, before force is used.
        if (waitpid(server, nullptr, WNOHANG) == server)
            return;
        std::this_thread::sleep_for(10ms);
    }
    kill(server, SIGKILL);
    waitpid(server, nullptr, 0);
}

/// The display number that the server writes, once it takes connections, or nothing within the limit.
std::string ReadDisplayNumber(int pipe)
{
    std::string number;
    const auto deadline = std::chrono::steady_clock::now() + kStartLimit;
    while (!number.ends_with('\n'))
    {
        // Computed afresh for each chunk, so that the limit holds for the whole line. A negative
        // timeout would make poll wait forever, hence the check below.
        const auto left =
            std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
        pollfd ready{.fd = pipe, .events = POLLIN};
        if (left <= 0ms || poll(&ready, 1, int(left.count())) <= 0)
            return {};
        std::array<char, 16> chunk;
        const ssize_t count = read(pipe, chunk.data(), chunk.size());
        // A count of 0 means that no write end is left open, as when the server has ended.
        if (count <= 0)
            return {};
        number.append(chunk.data(), size_t(count));
    }
    number.pop_back();
    return number;
}

} // namespace

VirtualDisplay::VirtualDisplay(std::optional<int> maxClients)
{
    std::array<int, 2> pipe;
    if (pipe2(pipe.data(), O_CLOEXEC) != 0)
        throw std::system_error(errno, std::generic_category(), "pipe2");

    // The server writes its display number to its descriptor 3, and keeps its chatter to itself.
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, pipe[1], 3);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    const std::string limit = std::to_string(maxClients.value_or(0));
    std::vector<const char*> arguments{"Xvfb",     "-displayfd", "3", "-nolisten",  "tcp",
                                       "-noreset", "-screen",    "0", "1024x768x24"};
    if (maxClients)
        arguments.insert(arguments.end(), {"-maxclients", limit.c_str()});
    arguments.push_back(nullptr);
    const int failure =
        posix_spawnp(&m_server, "Xvfb", &actions, nullptr, const_cast<char**>(arguments.data()), environ);
    posix_spawn_file_actions_destroy(&actions);
    // If this process kept its write end, the read would not see the end of the pipe when the
    // server dies.
    close(pipe[1]);
    if (failure != 0)
    {
        close(pipe[0]);
        throw std::system_error(failure, std::generic_category(), "Cannot start Xvfb: is the package xvfb installed?");
    }

    const std::string number = ReadDisplayNumber(pipe[0]);
    close(pipe[0]);
    if (number.empty())
    {
        // A constructor that throws gets no destructor call, so the server must be ended here.
        Stop(m_server);
        throw std::runtime_error("Xvfb did not take connections within " + std::to_string(kStartLimit.count()) + " s");
    }
    m_name = ":" + number;
}

VirtualDisplay::~VirtualDisplay()
{
    Stop(m_server);
}

} // namespace support
