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
    support::CheckSavesOverFilesKeepWhatTheirUsersSee({
        .save = [&](const std::filesystem::path& path,
                    bool) { ReplaceFile(path, std::vector<uint8_t>(content.begin(), content.end())); },
        .content = content,
        .refusal = [](const std::filesystem::path& path,
                      const std::string& reason) { return "Cannot write " + path.string() + ": " + reason; },
        .savesToFreeNames = false,
        .contentOf = [](unsigned which) { return std::string(100'000 + 150'000 * which, char('a' + which)); },
        .saveOf =
            [](const std::filesystem::path& path, unsigned which) {
                const std::string text(100'000 + 150'000 * which, char('a' + which));
                ReplaceFile(path, std::vector<uint8_t>(text.begin(), text.end()));
            },
    });
}

} // namespace
} // namespace platform::linux
