/// Saving over files of other users and of every kind, as a save's users see them.
#pragma once

#include <sys/types.h>

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace support {

struct User
{
    uid_t uid;
    gid_t gid;
    std::vector<gid_t> groups;
};

/// Runs `work` in a child process as `user`, and gives what it threw, or nothing when it ended well.
std::optional<std::string> AsUser(const User& user, const std::function<void()>& work);

/// The names in the folder, in order.
std::vector<std::string> Names(const std::filesystem::path& folder);

/// A way of saving a file whole, and what it says when it may not.
struct Saver
{
    /// Writes `content` to the path or, without `overwrite`, to a free name beside it.
    std::function<void(const std::filesystem::path& path, bool overwrite)> save;
    std::string content;
    std::function<std::string(const std::filesystem::path& path, const std::string& reason)> refusal;
    /// What it says where a write fails once the file is open, where that is not `refusal`.
    std::function<std::string(const std::filesystem::path& path, const std::string& reason)> writeRefusal = {};
    bool savesToFreeNames = true;
    bool savesInFoldersThatMayNotBeRead = true;
    /// The `which`th of a few contents of different lengths, and its save over the path, for saves at once.
    std::function<std::string(unsigned which)> contentOf;
    std::function<void(const std::filesystem::path& path, unsigned which)> saveOf;
};

/// Saves, as the users that each case needs, over another user's file, a group's, a read-only one, one with two names
/// or an attribute, one mounted on its name, one in a sticky folder or in a folder that may not be read, one beside
/// another's draft or lock, and links; while other writers write the file, and over a pipe whose reader comes late or
/// leaves.
/// Each file must keep its owner, group, mode, names and attributes, hold what was saved and nothing more, and be
/// synced; one that may not be written, or whose turn does not come, must be refused and kept as it was. Only the
/// superuser can run it; a case that needs a mount is left out where the system may not mount.
void CheckSavesOverFilesKeepWhatTheirUsersSee(const Saver& saver);

} // namespace support
