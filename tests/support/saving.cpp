#include "support/saving.h"

#include "support/files.h"

#include <gtest/gtest.h>

#include <grp.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <algorithm>
#include <array>

namespace support {
namespace {

namespace fs = std::filesystem;

constexpr uid_t kNobody = 65534;
constexpr uid_t kOther = 4321;
constexpr gid_t kShared = 777;

} // namespace

std::optional<std::string> AsUser(const User& user, const std::function<void()>& work)
{
    std::array<int, 2> ends{};
    const pid_t child = pipe(ends.data()) == 0 ? fork() : -1;
    if (child < 0)
        throw std::runtime_error("Cannot start a child process.");
    if (child == 0)
    {
        close(ends[0]);
        std::string failure;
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
    std::string message;
    std::array<char, 256> buffer{};
    for (ssize_t count = 0; (count = read(ends[0], buffer.data(), buffer.size())) > 0;)
        message.append(buffer.data(), static_cast<size_t>(count));
    close(ends[0]);
    int status = 0;
    waitpid(child, &status, 0);
    if (!WIFEXITED(status))
        return "Ended by signal " + std::to_string(WTERMSIG(status));
    if (WEXITSTATUS(status) == 0)
        return std::nullopt;
    return message;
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
    LinkToFile,
    LinkToNoFileYet,
    FreeNameBeside,
};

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
        {"another's file in a sticky folder", 01777, 0, 0666, 0, 0, Shape::Plain, other, std::nullopt},
        {"a folder that may not be read", 0733, 0, 0644, kOther, kOther, Shape::Plain, other, std::nullopt},
        {"a free name in a folder that may not be read", 0733, 0, 0644, kOther, kOther, Shape::FreeNameBeside, other,
         std::nullopt},
        {"a link to a file", 0755, 0, 0640, kNobody, kNobody, Shape::LinkToFile, root, std::nullopt},
        {"a link to no file yet", 0755, 0, 0, 0, 0, Shape::LinkToNoFileYet, root, std::nullopt},
    };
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
    return in / (row.shape == Shape::FreeNameBeside ? "doc(1).pdf" : "doc.pdf");
}

/// Makes the folder `in` with the case's file doc.pdf in it.
void Lay(const Case& row, const fs::path& in)
{
    fs::create_directory(in);
    const fs::path path = in / "doc.pdf";
    if (row.shape != Shape::LinkToNoFileYet)
    {
        const fs::path old = row.shape == Shape::LinkToFile ? Saved(row, in) : path;
        WriteFile(old, "old");
        if (chown(old.c_str(), row.owner, row.group) != 0)
            throw std::runtime_error("Cannot give the file its owner.");
        fs::permissions(old, fs::perms(row.fileMode));
    }
    if (Linked(row))
        fs::create_symlink("real.pdf", path);
    if (row.shape == Shape::WithTwoNames)
        fs::create_hard_link(path, in / "other.pdf");
    if (row.shape == Shape::WithAttribute && setxattr(path.c_str(), "user.origin", kOrigin.data(), kOrigin.size(), 0))
        throw std::runtime_error("Cannot give the file an attribute.");
    if (chown(in.c_str(), 0, row.folderGroup) != 0)
        throw std::runtime_error("Cannot give the folder its group.");
    fs::permissions(in, fs::perms(row.folderMode));
}

void ExpectKept(const Case& row, const fs::path& in, const std::string& content)
{
    const fs::path real = Saved(row, in);
    struct stat status
    {};
    if (stat(real.c_str(), &status) != 0)
    {
        ADD_FAILURE() << row.name << ": " << real << " is missing.";
        return;
    }
    EXPECT_EQ(ReadText(real), row.refusal ? "old" : content) << row.name;
    if (row.shape != Shape::FreeNameBeside && row.shape != Shape::LinkToNoFileYet)
    {
        EXPECT_EQ(status.st_uid, row.owner) << row.name;
        EXPECT_EQ(status.st_gid, row.group) << row.name;
        EXPECT_EQ(status.st_mode & 07777, row.fileMode) << row.name;
    }
    if (Linked(row))
    {
        EXPECT_TRUE(fs::is_symlink(in / "doc.pdf")) << row.name;
    }
    if (row.shape == Shape::WithTwoNames)
    {
        EXPECT_EQ(status.st_nlink, 2u) << row.name;
        EXPECT_EQ(ReadText(in / "other.pdf"), content) << row.name;
    }
    if (row.shape == Shape::WithAttribute)
    {
        std::string origin(kOrigin.size() + 1, '\0');
        const ssize_t size = getxattr(real.c_str(), "user.origin", origin.data(), origin.size());
        origin.resize(static_cast<size_t>(std::max<ssize_t>(0, size)));
        EXPECT_EQ(origin, kOrigin) << row.name;
    }
}

} // namespace

void CheckSavesOverFilesKeepWhatTheirUsersSee(const Saver& saver)
{
    for (const Case& row : Cases())
    {
        if ((row.shape == Shape::FreeNameBeside && !saver.savesToFreeNames) ||
            (row.folderMode == 0733 && !saver.savesInFoldersThatMayNotBeRead))
            continue;
        const TempFolder top;
        fs::permissions(top.Path(), fs::perms(0755));
        const fs::path in = top / "in";
        Lay(row, in);
        std::vector<std::string> names = Names(in);
        if (!row.refusal && (row.shape == Shape::FreeNameBeside || row.shape == Shape::LinkToNoFileYet))
            names.push_back(Saved(row, in).filename());
        std::ranges::sort(names);

        const fs::path path = in / "doc.pdf";
        const auto refusal = row.refusal ? std::optional(saver.refusal(path, *row.refusal)) : std::nullopt;
        EXPECT_EQ(AsUser(row.saver, [&] { saver.save(path, row.shape != Shape::FreeNameBeside); }), refusal)
            << row.name;
        EXPECT_EQ(Names(in), names) << row.name;
        ExpectKept(row, in, saver.content);
    }
}

} // namespace support
