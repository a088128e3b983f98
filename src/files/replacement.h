/// What a save that puts a draft in the place of an existing file needs to know of both: whether the draft can stand
/// for the file, and how it becomes like it. Failures come back as results, with errno, for the caller to report.
#pragma once

#include <sys/stat.h>

#include <filesystem>
#include <string_view>

namespace files {

bool SameFile(const struct stat& one, const struct stat& other);

/// The draft's name beside `target`: without `own`, the same for every save of the file, so that drafts cannot pile up;
/// with it, a name that only the save that `own` stands for uses. It fits the folder's file system however long the
/// file's name is: a name too long to keep whole keeps its start, and a sum of the whole that tells it from others.
std::filesystem::path DraftName(const std::filesystem::path& target, std::string_view own = {});

/// Whether a file put in the place of `target`, which `file` holds open and `old` describes, can keep the old file's
/// other names, and whether the rename is allowed.
bool MayBeReplaced(const struct stat& old, int file, const std::filesystem::path& target);

/// Gives the draft the owner, group, attributes and mode of the file, where the user may, and says whether it has them.
bool BecomeLike(int draft, int file, const struct stat& old);

/// Some file systems cannot sync a folder, and say so with EINVAL.
bool SyncFolder(int folder);

} // namespace files
