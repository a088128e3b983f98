#include "files/draft.h"
#include "platform/linux/whole_file.h"
#include "support/saving.h"

#include <gtest/gtest.h>

#include <unistd.h>

namespace platform::linux {
namespace {

TEST(ReplacingAFile, KeepsWhatItsUsersSeeOfItAndRefusesAFileThatMayNotBeWritten)
{
    if (geteuid() != 0)
        GTEST_SKIP() << "Only the superuser can save as other users.";
    const std::string content = "int BatchID = 100\nend\n";
    for (const bool named : {false, true})
    {
        SCOPED_TRACE(named ? "named drafts" : "unnamed drafts");
        files::Draft::UseNamedOnly(named);
        support::CheckSavesOverFilesKeepWhatTheirUsersSee({
            .save = [&](const std::filesystem::path& path,
                        bool) { ReplaceFile(path, std::vector<uint8_t>(content.begin(), content.end())); },
            .content = content,
            .refusal = [](const std::filesystem::path& path,
                          const std::string& reason) { return "Cannot write " + path.string() + ": " + reason; },
            .savesToFreeNames = false,
        });
    }
    files::Draft::UseNamedOnly(false);
}

} // namespace
} // namespace platform::linux
