#include "support/saving.h"

#include "support/files.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <grp.h>
#include <sys/file.h>
#include <sys/inotify.h>
#include <sys/mount.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <sys/sysmacros.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <csignal>
#include <cstring>
#include <iostream>
#include <mutex>
#include <set>
#include <thread>
#include <utility>

namespace {

/// The files that this process has synced, by device and inode. Saves in several threads at once sync them too.
std::set<std::pair<dev_t, ino_t>>& Synced()
{
    static std::set<std::pair<dev_t, ino_t>> synced;
    return synced;
}

std::mutex& SyncedLock()
{
    static std::mutex lock;
    return lock;
}

} // namespace

/// Stands in for the system's, so that a test sees which files a save synced.
extern "C" int fsync(int file)
{
    struct stat status
    {};
    if (fstat(file, &status) == 0)
    {
        const std::scoped_lock locked(SyncedLock());
        Synced().emplace(status.st_dev, status.st_ino);
    }
    return static_cast<int>(syscall(SYS_fsync, file));
}

namespace support {
namespace {

namespace fs = std::filesystem;

constexpr uid_t kNobody = 65534;
constexpr uid_t kOther = 4321;
constexpr gid_t kShared = 777;

// Long enough to see a save that waits on another's lock for good.
constexpr unsigned kLongestSaveSeconds = 20;

// Long after a save began, and well within the turn that it waits for.
constexpr std::chrono::milliseconds kLate{700};
constexpr size_t kLengthened = 300'000;
// As the user is told.
constexpr std::chrono::seconds kLongestTurn{5};
constexpr unsigned kAtOnce = 4;
constexpr int kRoundsAtOnce = 5;
// What the reader of a pipe takes before it leaves.
constexpr size_t kTakenBeforeLeaving = 10;
// The content saved to that pipe, more than the pipe holds.
constexpr unsigned kPastThePipe = kAtOnce - 1;
constexpr size_t kPipeHolds = 65536;

} // namespace

namespace {

/// A child process that works as a user, and the pipe on which it says what it threw.
struct Child
{
    pid_t pid;
    int said;
};

Child StartAsUser(const User& user, const std::function<void()>& work)
{
    std::array<int, 2> ends{};
    const pid_t child = pipe(ends.data()) == 0 ? fork() : -1;
    if (child < 0)
        throw std::runtime_error("Cannot start a child process.");
    if (child == 0)
    {
        close(ends[0]);
        std::string failure;
        alarm(kLongestSaveSeconds);
        if (setgroups(user.groups.size(), user.groups.data()) != 0 || setgid(user.gid) != 0 || setuid(user.uid) != 0)
            failure = "Cannot become the user.";
        else
            try
            {
                work();
            }
            catch (const std::exception& error)
            {
                failure = error.what();
            }
        const bool sent = write(ends[1], failure.data(), failure.size()) == static_cast<ssize_t>(failure.size());
        _exit(failure.empty() && sent ? 0 : 1);
    }
    close(ends[1]);
    return {child, ends[0]};
}

std::optional<std::string> WaitFor(const Child& child)
{
    std::string message;
    std::array<char, 256> buffer{};
    for (ssize_t count = 0; (count = read(child.said, buffer.data(), buffer.size())) > 0;)
        message.append(buffer.data(), static_cast<size_t>(count));
    close(child.said);
    int status = 0;
    waitpid(child.pid, &status, 0);
    if (!WIFEXITED(status))
        return "Ended by signal " + std::to_string(WTERMSIG(status));
    if (WEXITSTATUS(status) == 0)
        return std::nullopt;
    return message;
}

/// Runs `work` in a child process, and returns at once with its id; the child ends with `_exit`, so that it runs none
/// of the parent's ends.
pid_t Helper(const std::function<void()>& work)
{
    const pid_t child = fork();
    if (child < 0)
        throw std::runtime_error("Cannot start a child process.");
    if (child == 0)
    {
        alarm(kLongestSaveSeconds);
        work();
        _exit(0);
    }
    return child;
}

} // namespace

std::optional<std::string> AsUser(const User& user, const std::function<void()>& work)
{
    return WaitFor(StartAsUser(user, work));
}

std::vector<std::string> Names(const fs::path& folder)
{
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder))
        names.push_back(entry.path().filename());
    std::ranges::sort(names);
    return names;
}

namespace {

enum class Shape
{
    Plain,
    WithTwoNames,
    WithAttribute,
    MountedOnName,
    InFolderLockedByAnother,
    LinkToFile,
    LinkToNoFileYet,
    FreeNameBeside,
    PipeReadLate, ///< A named pipe, whose reader comes a while after the save began.
    PipeLeft,     ///< A named pipe, whose reader takes a few bytes of more than the pipe holds and leaves.
};

/// What other writers of the file do while the case is saved.
enum class Meanwhile
{
    Nothing,
    KeepsTurn,    ///< One holds the file's lock for longer than a save may wait.
    KeepsReading, ///< One holds it as a reader of the whole file, as long.
    Lengthens,    ///< One holds the lock for a while, and makes the file longer before it lets go.
    WritesAtOnce, ///< Other saves of other lengths start at the same time.
};

/// What has the name that every save of the file would use for its draft.
enum class Thing
{
    File,   ///< A draft that another save left, or is writing.
    Socket, ///< That a program listens on.
    Folder,
    Pipe,       ///< Not to be opened: a writer that waits for its reader would go on.
    Device,     ///< Not to be opened either.
    LinkToFile, ///< To a file beside the folder, which keeps its bytes.
    LinkToPipe,
    SecondName, ///< Of a file beside the folder.
    Program,    ///< A draft of the saver's own, left, that runs as a program; it may not be opened for writing.
    HeldOpen,   ///< A draft of the saver's own, left, that another program holds open and writes to after the save.
};

struct Draft
{
    uid_t owner;
    mode_t mode;
    bool locked;
    Thing thing = Thing::File;
};

/// A draft that the saver left goes; all else stays as it was.
bool Stays(const Draft& draft)
{
    return draft.thing != Thing::Program && draft.thing != Thing::HeldOpen;
}

struct Case
{
    const char* name;
    mode_t folderMode;
    gid_t folderGroup;
    mode_t fileMode;
    uid_t owner;
    gid_t group;
    Shape shape;
    User saver;
    std::optional<std::string> refusal; ///< The system's words.
    std::optional<Draft> draft = std::nullopt;
    bool longer = false; ///< The file is longer than what is saved over it.
    Meanwhile meanwhile = Meanwhile::Nothing;
    /// Of a file with a long name, rather than doc.pdf.
    size_t nameBytes = 0;
};

constexpr std::string_view kOrigin = "https://example.com/doc.pdf";

std::vector<Case> Cases()
{
    const User root{0, 0, {}};
    const User other{kOther, kOther, {}};
    const User member{kOther, kOther, {kShared}};
    return {
        {"root saves another's file", 0755, 0, 0640, kNobody, kNobody, Shape::Plain, root, std::nullopt},
        {"a member saves the group's file", 0770, kShared, 0660, kNobody, kShared, Shape::Plain, member, std::nullopt},
        {"one's own read-only file", 0777, 0, 0444, kOther, kOther, Shape::Plain, other, "Permission denied"},
        {"another's read-only file", 0777, 0, 0444, 0, 0, Shape::Plain, other, "Permission denied"},
        {"root saves a read-only file", 0755, 0, 0444, kNobody, kNobody, Shape::Plain, root, std::nullopt},
        {"a file with two names", 0755, 0, 0644, 0, 0, Shape::WithTwoNames, root, std::nullopt},
        {"a file with an attribute", 0755, 0, 0644, 0, 0, Shape::WithAttribute, root, std::nullopt},
        {"a longer file with two names", 0755, 0, 0644, 0, 0, Shape::WithTwoNames, root, std::nullopt, std::nullopt,
         true},
        {"a file mounted on its name", 0755, 0, 0644, kNobody, kNobody, Shape::MountedOnName, root, std::nullopt},
        {"another's file in a sticky folder", 01777, 0, 0666, 0, 0, Shape::Plain, other, std::nullopt},
        {"one's file beside another's draft in a sticky folder", 01777, 0, 0644, kOther, kOther, Shape::Plain, other,
         std::nullopt, Draft{kNobody, 0644, false}},
        {"one's file beside another member's draft", 02770, kShared, 0660, kOther, kShared, Shape::Plain, member,
         std::nullopt, Draft{kNobody, 0600, false}},
        {"a file whose draft another holds locked", 0777, 0, 0644, kOther, kOther, Shape::Plain, other, std::nullopt,
         Draft{kNobody, 0666, true}},
        {"a file in a folder that another holds locked", 0755, 0, 0644, 0, 0, Shape::InFolderLockedByAnother, root,
         std::nullopt},
        {"a folder that may not be read", 0733, 0, 0644, kOther, kOther, Shape::Plain, other, std::nullopt},
        {"a free name in a folder that may not be read", 0733, 0, 0644, kOther, kOther, Shape::FreeNameBeside, other,
         std::nullopt},
        {"a link to a file", 0755, 0, 0640, kNobody, kNobody, Shape::LinkToFile, root, std::nullopt},
        {"a link to no file yet", 0755, 0, 0, 0, 0, Shape::LinkToNoFileYet, root, std::nullopt},
        // Other writers at work.
        {"a file with two names that another keeps writing", 0755, 0, 0644, 0, 0, Shape::WithTwoNames, root,
         "Another program is writing the file", std::nullopt, false, Meanwhile::KeepsTurn},
        {"a file with two names that another keeps reading", 0755, 0, 0644, 0, 0, Shape::WithTwoNames, root,
         "Another program is using the file", std::nullopt, false, Meanwhile::KeepsReading},
        {"a file with two names that another makes longer meanwhile", 0755, 0, 0644, 0, 0, Shape::WithTwoNames, root,
         std::nullopt, std::nullopt, false, Meanwhile::Lengthens},
        {"a file with two names that others save at once", 0755, 0, 0644, 0, 0, Shape::WithTwoNames, root, std::nullopt,
         std::nullopt, false, Meanwhile::WritesAtOnce},
        {"another's pipe whose reader comes late", 0755, 0, 0620, kNobody, kNobody, Shape::PipeReadLate, root,
         std::nullopt},
        {"a pipe whose reader leaves", 0755, 0, 0620, kNobody, kNobody, Shape::PipeLeft, root, "Broken pipe"},
        // Whatever else has the draft's name: what the save may not use is neither opened nor removed.
        {"another's socket at the draft's name in a sticky folder", 01777, 0, 0644, kOther, kOther, Shape::Plain, other,
         std::nullopt, Draft{kNobody, 0777, false, Thing::Socket}},
        {"a folder at the draft's name", 0755, 0, 0644, 0, 0, Shape::Plain, root, std::nullopt,
         Draft{kNobody, 0755, false, Thing::Folder}},
        {"a pipe at the draft's name", 0755, 0, 0644, 0, 0, Shape::Plain, root, std::nullopt,
         Draft{kNobody, 0666, false, Thing::Pipe}},
        {"a device at the draft's name", 0755, 0, 0644, 0, 0, Shape::Plain, root, std::nullopt,
         Draft{0, 0666, false, Thing::Device}},
        {"a link to another's file at the draft's name", 0777, 0, 0644, kOther, kOther, Shape::Plain, other,
         std::nullopt, Draft{kNobody, 0644, false, Thing::LinkToFile}},
        {"a link to a pipe at the draft's name", 0755, 0, 0644, 0, 0, Shape::Plain, root, std::nullopt,
         Draft{kNobody, 0666, false, Thing::LinkToPipe}},
        {"a second name of another's file at the draft's name", 0755, 0, 0644, 0, 0, Shape::Plain, root, std::nullopt,
         Draft{kNobody, 0644, false, Thing::SecondName}},
        {"one's draft left at its name that runs as a program", 0777, 0, 0644, kOther, kOther, Shape::Plain, other,
         std::nullopt, Draft{kOther, 0755, false, Thing::Program}},
        {"one's draft left at its name that another program writes to", 0777, 0, 0644, kOther, kOther, Shape::Plain,
         other, std::nullopt, Draft{kOther, 0644, false, Thing::HeldOpen}},
        {"a name of 255 bytes", 0755, 0, 0644, 0, 0, Shape::Plain, root, std::nullopt, std::nullopt, false,
         Meanwhile::Nothing, 255},
        {"a name of 249 bytes", 0777, 0, 0644, kOther, kOther, Shape::Plain, other, std::nullopt, std::nullopt, false,
         Meanwhile::Nothing, 249},
    };
}

bool SameFile(const struct stat& one, const struct stat& other)
{
    return one.st_dev == other.st_dev && one.st_ino == other.st_ino;
}

/// doc.pdf, or a name of the case's length in characters of two bytes.
std::string FileName(const Case& row)
{
    if (row.nameBytes == 0)
        return "doc.pdf";
    constexpr std::string_view kExtension = ".pdf";
    std::string name;
    while (name.size() + 2 + kExtension.size() <= row.nameBytes)
        name += "\xc3\xa9";
    name.resize(row.nameBytes - kExtension.size(), 'x');
    return name.append(kExtension);
}

fs::path DraftPath(const Case& row, const fs::path& in)
{
    return in / ("." + FileName(row) + ".draft");
}

/// Where what has the draft's name leads, beside the folder.
fs::path Kept(const fs::path& in)
{
    return in.parent_path() / "kept";
}

bool WasSynced(const fs::path& file)
{
    struct stat status
    {};
    if (stat(file.c_str(), &status) != 0)
        return false;
    const std::scoped_lock locked(SyncedLock());
    return Synced().contains({status.st_dev, status.st_ino});
}

bool Linked(const Case& row)
{
    return row.shape == Shape::LinkToFile || row.shape == Shape::LinkToNoFileYet;
}

/// The file that the save must change.
fs::path Saved(const Case& row, const fs::path& in)
{
    if (Linked(row))
        return in / "real.pdf";
    return in / (row.shape == Shape::FreeNameBeside ? "doc(1).pdf" : FileName(row));
}

std::string OldContent(const Case& row)
{
    return row.longer ? std::string(100'000, 'o') : "old";
}

/// What another process holds while the case is saved, and the mount on the file's name.
class Held
{
public:
    Held() = default;
    Held(const Held&) = delete;
    Held& operator=(const Held&) = delete;
    ~Held()
    {
        Join();
        for (const int file : m_locks)
            close(file);
        if (!m_mounted.empty())
            umount2(m_mounted.c_str(), MNT_DETACH);
        if (m_program > 0)
        {
            kill(m_program, SIGKILL);
            waitpid(m_program, nullptr, 0);
        }
    }

    void Lock(const fs::path& path, int lock = LOCK_EX)
    {
        const int file = open(path.c_str(), O_RDONLY | O_CLOEXEC);
        if (file < 0 || flock(file, lock | LOCK_NB) != 0)
            throw std::runtime_error("Cannot lock " + path.string());
        m_locks.push_back(file);
    }

    /// Holds the lock as another writer in its turn, for a while, and makes the file longer before it lets go.
    void LengthenLate(const fs::path& path)
    {
        std::array<int, 2> locked{};
        if (pipe(locked.data()) != 0)
            throw std::runtime_error("Cannot make a pipe.");
        m_helper = Helper([&] {
            const int file = open(path.c_str(), O_WRONLY | O_APPEND | O_CLOEXEC);
            if (file < 0 || flock(file, LOCK_EX | LOCK_NB) != 0 || write(locked[1], "", 1) != 1)
                _exit(1);
            std::this_thread::sleep_for(kLate);
            const std::string more(kLengthened, 'm');
            _exit(write(file, more.data(), more.size()) == static_cast<ssize_t>(more.size()) ? 0 : 1);
        });
        close(locked[1]);
        char byte = 0;
        const bool holds = read(locked[0], &byte, 1) == 1;
        close(locked[0]);
        if (!holds)
            throw std::runtime_error("Cannot lock " + path.string());
    }

    /// Opens the pipe for reading a while after, and reads it for as long as a writer holds it open. What it got must
    /// fit in a pipe.
    void ReadLate(const fs::path& pipe)
    {
        std::array<int, 2> got{};
        if (::pipe(got.data()) != 0)
            throw std::runtime_error("Cannot make a pipe.");
        m_helper = Helper([&] {
            close(got[0]);
            std::this_thread::sleep_for(kLate);
            // Not waiting for a writer: a save that has come and gone has lost what it wrote.
            const int file = open(pipe.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
            if (file < 0 || fcntl(file, F_SETFL, 0) != 0)
                _exit(1);
            std::array<char, 4096> buffer{};
            for (ssize_t count = 0; (count = TEMP_FAILURE_RETRY(read(file, buffer.data(), buffer.size()))) > 0;)
                if (write(got[1], buffer.data(), static_cast<size_t>(count)) != count)
                    _exit(1);
        });
        close(got[1]);
        m_got = got[0];
    }

    /// Waits for a writer of the pipe, takes a few bytes and leaves.
    void TakeAFewAndLeave(const fs::path& pipe)
    {
        std::array<int, 2> got{};
        if (::pipe(got.data()) != 0)
            throw std::runtime_error("Cannot make a pipe.");
        m_helper = Helper([&] {
            close(got[0]);
            const int file = open(pipe.c_str(), O_RDONLY | O_CLOEXEC);
            std::array<char, kTakenBeforeLeaving> buffer{};
            size_t taken = 0;
            for (ssize_t count = 0;
                 file >= 0 && taken < buffer.size() &&
                 (count = TEMP_FAILURE_RETRY(read(file, &buffer[taken], buffer.size() - taken))) > 0;)
                taken += static_cast<size_t>(count);
            _exit(write(got[1], buffer.data(), taken) == static_cast<ssize_t>(taken) ? 0 : 1);
        });
        close(got[1]);
        m_got = got[0];
    }

    /// What the pipe's reader got, once the writer has closed it.
    std::string Read()
    {
        std::string read;
        std::array<char, 4096> buffer{};
        for (ssize_t count = 0; m_got >= 0 && (count = ::read(m_got, buffer.data(), buffer.size())) > 0;)
            read.append(buffer.data(), static_cast<size_t>(count));
        Join();
        return read;
    }

    /// False where this system may not mount.
    bool Mount(const fs::path& file, const fs::path& on)
    {
        if (mount(file.c_str(), on.c_str(), nullptr, MS_BIND, nullptr) != 0)
            return false;
        m_mounted = on;
        return true;
    }

    /// Holds the file open for writing, to write to it after the save.
    void KeepOpen(const fs::path& path)
    {
        const int file = open(path.c_str(), O_WRONLY | O_CLOEXEC);
        if (file < 0)
            throw std::runtime_error("Cannot open " + path.string());
        m_locks.push_back(file);
        m_written.push_back(file);
    }

    /// Writes to the files held open, as their program would go on doing.
    void WriteToThoseKeptOpen() const
    {
        for (const int file : m_written)
            if (pwrite(file, "scribbled", 9, 0) != 9)
                throw std::runtime_error("Cannot write to a file kept open.");
    }

    void Listen(const fs::path& path)
    {
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        if (path.string().size() >= sizeof(address.sun_path))
            throw std::runtime_error("The socket's name is too long.");
        path.string().copy(address.sun_path, sizeof(address.sun_path) - 1);
        const int listener = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
        m_locks.push_back(listener);
        if (listener < 0 || bind(listener, reinterpret_cast<const sockaddr*>(&address), sizeof(address)) != 0 ||
            listen(listener, 1) != 0)
            throw std::runtime_error("Cannot listen on " + path.string());
    }

    /// Runs the program, and returns once it runs.
    void Run(const fs::path& program)
    {
        std::array<int, 2> ends{};
        if (pipe2(ends.data(), O_CLOEXEC) != 0 || (m_program = fork()) < 0)
            throw std::runtime_error("Cannot start " + program.string());
        if (m_program == 0)
        {
            execl(program.c_str(), program.c_str(), "60", nullptr);
            _exit(127);
        }
        // The pipe's end closes as the program starts.
        close(ends[1]);
        char byte = 0;
        while (read(ends[0], &byte, 1) > 0)
            ;
        close(ends[0]);
    }

    /// Sees whether what has the name, or what a link there leads to, is opened.
    void Watch(const fs::path& path)
    {
        m_watch = inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
        m_locks.push_back(m_watch);
        if (m_watch < 0 || inotify_add_watch(m_watch, path.c_str(), IN_OPEN) < 0)
            throw std::runtime_error("Cannot watch " + path.string());
    }

    bool WasOpened() const
    {
        std::array<char, 4096> events{};
        const ssize_t size = m_watch < 0 ? 0 : read(m_watch, events.data(), events.size());
        for (ssize_t at = 0; at + static_cast<ssize_t>(sizeof(inotify_event)) <= size;)
        {
            inotify_event event{};
            std::memcpy(&event, events.data() + at, sizeof(event));
            // A watch also tells of its own end, where the file goes.
            if (event.mask & IN_OPEN)
                return true;
            at += static_cast<ssize_t>(sizeof(event) + event.len);
        }
        return false;
    }

private:
    void Join()
    {
        if (m_got >= 0)
            close(m_got);
        m_got = -1;
        if (m_helper > 0)
            waitpid(m_helper, nullptr, 0);
        m_helper = -1;
    }

    std::vector<int> m_locks; ///< And every other descriptor held.
    std::vector<int> m_written;
    fs::path m_mounted;
    pid_t m_helper = -1;
    int m_got = -1;
    pid_t m_program = 0;
    int m_watch = -1;
};

void GiveOwner(const fs::path& path, uid_t owner, gid_t group, mode_t mode)
{
    if (chown(path.c_str(), owner, group) != 0)
        throw std::runtime_error("Cannot give " + path.string() + " its owner.");
    fs::permissions(path, fs::perms(mode));
}

/// Puts what the case has at the draft's name. False where this system may not make it.
bool LayDraft(const Draft& draft, const fs::path& path, Held& held)
{
    const fs::path kept = Kept(path.parent_path());
    switch (draft.thing)
    {
    case Thing::File:
    case Thing::HeldOpen:
        WriteFile(path, "partial");
        break;
    case Thing::Socket:
        held.Listen(path);
        break;
    case Thing::Folder:
        fs::create_directory(path);
        break;
    case Thing::Pipe:
        if (mkfifo(path.c_str(), 0600) != 0)
            throw std::runtime_error("Cannot make a pipe.");
        break;
    case Thing::Device:
        // The null device, which has no effects to see, but whose opening is seen all the same.
        if (mknod(path.c_str(), S_IFCHR | 0600, makedev(1, 3)) != 0)
            return false;
        break;
    case Thing::LinkToFile:
    case Thing::SecondName:
        WriteFile(kept, "kept");
        GiveOwner(kept, draft.owner, draft.owner, draft.mode);
        if (draft.thing == Thing::SecondName)
            fs::create_hard_link(kept, path);
        else
            fs::create_symlink(kept, path);
        break;
    case Thing::LinkToPipe:
        if (mkfifo(kept.c_str(), 0600) != 0)
            throw std::runtime_error("Cannot make a pipe.");
        GiveOwner(kept, draft.owner, draft.owner, draft.mode);
        fs::create_symlink(kept, path);
        break;
    case Thing::Program:
        fs::copy_file("/bin/sleep", path);
        break;
    }
    if (lchown(path.c_str(), draft.owner, draft.owner) != 0)
        throw std::runtime_error("Cannot give " + path.string() + " its owner.");
    if (!fs::is_symlink(path))
        fs::permissions(path, fs::perms(draft.mode));
    if (draft.locked)
        held.Lock(path);
    if (draft.thing == Thing::HeldOpen)
        held.KeepOpen(path);
    if (draft.thing == Thing::Program)
        held.Run(path);
    if (Stays(draft) && draft.thing != Thing::File)
        held.Watch(path);
    return true;
}

/// Makes the folder `in` with the case's file doc.pdf in it. False where the case cannot be laid on this system.
bool Lay(const Case& row, const fs::path& in, Held& held)
{
    fs::create_directory(in);
    const fs::path path = in / FileName(row);
    if (row.shape == Shape::PipeReadLate || row.shape == Shape::PipeLeft)
    {
        if (mkfifo(path.c_str(), 0600) != 0)
            throw std::runtime_error("Cannot make the pipe.");
        GiveOwner(path, row.owner, row.group, row.fileMode);
    }
    else if (row.shape != Shape::LinkToNoFileYet)
    {
        const fs::path old = row.shape == Shape::LinkToFile      ? Saved(row, in)
                             : row.shape == Shape::MountedOnName ? in.parent_path() / "mounted.pdf"
                                                                 : path;
        WriteFile(old, OldContent(row));
        GiveOwner(old, row.owner, row.group, row.fileMode);
    }
    if (Linked(row))
        fs::create_symlink("real.pdf", path);
    if (row.shape == Shape::WithTwoNames)
        fs::create_hard_link(path, in / "other.pdf");
    if (row.shape == Shape::WithAttribute && setxattr(path.c_str(), "user.origin", kOrigin.data(), kOrigin.size(), 0))
        throw std::runtime_error("Cannot give the file an attribute.");
    if (row.shape == Shape::MountedOnName)
    {
        WriteFile(path, "");
        if (!held.Mount(in.parent_path() / "mounted.pdf", path))
            return false;
    }
    if (row.draft && !LayDraft(*row.draft, DraftPath(row, in), held))
        return false;
    if (row.shape == Shape::InFolderLockedByAnother)
        held.Lock(in);
    if (row.meanwhile == Meanwhile::KeepsTurn)
        held.Lock(path);
    if (row.meanwhile == Meanwhile::KeepsReading)
        held.Lock(path, LOCK_SH);
    if (chown(in.c_str(), 0, row.folderGroup) != 0)
        throw std::runtime_error("Cannot give the folder its group.");
    fs::permissions(in, fs::perms(row.folderMode));
    if (row.meanwhile == Meanwhile::Lengthens)
        held.LengthenLate(path);
    if (row.shape == Shape::PipeReadLate)
        held.ReadLate(path);
    if (row.shape == Shape::PipeLeft)
        held.TakeAFewAndLeave(path);
    return true;
}

void ExpectKept(const Case& row, const fs::path& in, const std::string& content, Held& held)
{
    const fs::path real = Saved(row, in);
    struct stat status
    {};
    if (stat(real.c_str(), &status) != 0)
    {
        ADD_FAILURE() << row.name << ": " << real << " is missing.";
        return;
    }
    const bool piped = row.shape == Shape::PipeReadLate || row.shape == Shape::PipeLeft;
    const std::string now = piped ? held.Read() : ReadText(real);
    EXPECT_TRUE(now == (row.refusal && !piped ? OldContent(row) : content))
        << row.name << ": " << now.size() << " bytes";
    if (row.shape != Shape::FreeNameBeside && row.shape != Shape::LinkToNoFileYet)
    {
        EXPECT_EQ(status.st_uid, row.owner) << row.name;
        EXPECT_EQ(status.st_gid, row.group) << row.name;
        EXPECT_EQ(status.st_mode & 07777, row.fileMode) << row.name;
    }
    if (Linked(row))
    {
        EXPECT_TRUE(fs::is_symlink(in / FileName(row))) << row.name;
    }
    if (row.shape == Shape::MountedOnName)
    {
        struct stat mounted
        {};
        EXPECT_TRUE(stat((in.parent_path() / "mounted.pdf").c_str(), &mounted) == 0 && SameFile(mounted, status))
            << row.name;
    }
    if (row.shape == Shape::WithTwoNames)
    {
        EXPECT_EQ(status.st_nlink, 2u) << row.name;
        EXPECT_TRUE(ReadText(in / "other.pdf") == (row.refusal ? OldContent(row) : content)) << row.name;
    }
    if (row.shape == Shape::WithAttribute)
    {
        std::string origin(kOrigin.size() + 1, '\0');
        const ssize_t size = getxattr(real.c_str(), "user.origin", origin.data(), origin.size());
        origin.resize(static_cast<size_t>(std::max<ssize_t>(0, size)));
        EXPECT_EQ(origin, kOrigin) << row.name;
    }
}

/// Saves the file with several contents at once, in rounds, and gives what the last round left. Each round must leave
/// one writer's whole content.
std::string SaveAtOnce(const Case& row, const Saver& saver, const fs::path& path)
{
    std::vector<std::string> contents;
    for (unsigned which = 0; which < kAtOnce; ++which)
        contents.push_back(saver.contentOf(which));
    std::string left;
    for (int round = 0; round < kRoundsAtOnce; ++round)
    {
        WriteFile(path, OldContent(row));
        // The writers start together once the last is ready.
        std::array<int, 2> start{};
        if (pipe(start.data()) != 0)
            throw std::runtime_error("Cannot make a pipe.");
        std::vector<Child> writers;
        for (unsigned which = 0; which < kAtOnce; ++which)
            writers.push_back(StartAsUser(row.saver, [&, which] {
                close(start[1]);
                char byte = 0;
                if (read(start[0], &byte, 1) != 0)
                    throw std::runtime_error("Not started.");
                saver.saveOf(path, which);
            }));
        close(start[0]);
        close(start[1]);
        for (const Child& writer : writers)
            EXPECT_EQ(WaitFor(writer), std::nullopt) << row.name;
        left = ReadText(path);
        if (std::ranges::find(contents, left) == contents.end())
        {
            ADD_FAILURE() << row.name << ": round " << round << " left " << left.size() << " bytes, not one save's.";
            break;
        }
    }
    return left;
}

} // namespace

void CheckSavesOverFilesKeepWhatTheirUsersSee(const Saver& saver)
{
    for (const Case& row : Cases())
    {
        if ((row.shape == Shape::FreeNameBeside && !saver.savesToFreeNames) ||
            (row.folderMode == 0733 && !saver.savesInFoldersThatMayNotBeRead) ||
            ((row.meanwhile == Meanwhile::WritesAtOnce || row.shape == Shape::PipeLeft) && !saver.saveOf))
            continue;
        const TempFolder top;
        fs::permissions(top.Path(), fs::perms(0755));
        const fs::path in = top / "in";
        Held held;
        if (!Lay(row, in, held))
        {
            std::cout << row.name << ": left out, since this system may not make it.\n";
            continue;
        }
        std::vector<std::string> names = Names(in);
        if (!row.refusal && (row.shape == Shape::FreeNameBeside || row.shape == Shape::LinkToNoFileYet))
            names.push_back(Saved(row, in).filename());
        struct stat atDraft
        {};
        if (row.draft && !Stays(*row.draft))
            std::erase(names, DraftPath(row, in).filename());
        else if (row.draft && lstat(DraftPath(row, in).c_str(), &atDraft) != 0)
            throw std::runtime_error("Nothing has the draft's name.");
        std::ranges::sort(names);

        const fs::path path = in / FileName(row);
        if (row.meanwhile == Meanwhile::WritesAtOnce)
        {
            const std::string left = SaveAtOnce(row, saver, path);
            EXPECT_EQ(Names(in), names) << row.name;
            ExpectKept(row, in, left, held);
            continue;
        }
        const bool left = row.shape == Shape::PipeLeft;
        const auto& refused = left && saver.writeRefusal ? saver.writeRefusal : saver.refusal;
        const auto refusal = row.refusal ? std::optional(refused(path, *row.refusal)) : std::nullopt;
        const std::string content = left ? saver.contentOf(kPastThePipe) : saver.content;
        if (left && content.size() <= kPipeHolds + kTakenBeforeLeaving)
            throw std::runtime_error("The content fits in the pipe.");
        const auto save = [&] {
            if (left)
                saver.saveOf(path, kPastThePipe);
            else
                saver.save(path, row.shape != Shape::FreeNameBeside);
            // A pipe has nothing to sync.
            if (!row.refusal && row.shape != Shape::PipeReadLate && !WasSynced(Saved(row, in)))
                throw std::runtime_error("The saved file was not synced.");
        };
        const auto start = std::chrono::steady_clock::now();
        EXPECT_EQ(AsUser(row.saver, save), refusal) << row.name;
        const auto waited = std::chrono::steady_clock::now() - start;
        EXPECT_FALSE(held.WasOpened()) << row.name << ": what has the draft's name was opened.";
        held.WriteToThoseKeptOpen();
        EXPECT_EQ(Names(in), names) << row.name;
        ExpectKept(row, in, left ? content.substr(0, kTakenBeforeLeaving) : content, held);
        if (row.meanwhile == Meanwhile::KeepsTurn || row.meanwhile == Meanwhile::KeepsReading)
        {
            EXPECT_TRUE(waited >= kLongestTurn && waited < kLongestTurn * 3) << row.name;
        }
        if (row.draft && Stays(*row.draft))
        {
            struct stat after
            {};
            EXPECT_TRUE(lstat(DraftPath(row, in).c_str(), &after) == 0 && SameFile(after, atDraft) &&
                        after.st_mode == atDraft.st_mode && after.st_size == atDraft.st_size)
                << row.name << ": what has the draft's name changed.";
        }
        if (row.draft && fs::is_regular_file(Kept(in)))
        {
            EXPECT_EQ(ReadText(Kept(in)), "kept") << row.name;
        }
    }
}

} // namespace support
