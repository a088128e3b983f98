/*
 * Files are replaced and read under hard conditions: over files of other users, from several
 * threads at once, and without /proc. A file with a second hard link is written in place, which is
 * what makes half-written content possible, so the tests with threads create such a link.
 * UseNamedOnly chooses the kind of draft for the whole process, so a test that changes it has to
 * set it back or do so in a child process.
 */
#include "files/draft.h"
#include "platform/linux/whole_file.h"
#include "support/files.h"
#include "support/saving.h"

#include <gtest/gtest.h>

#include <sched.h>
#include <sys/mount.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <filesystem>
#include <thread>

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
        // The shared check knows nothing of ReplaceFile; it is given the way to save, the wording
        // of a refusal, and contents to tell apart.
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
                    // Must build the same text as contentOf for the same number: 0 gives 100,000
                    // times 'a', 1 gives 250,000 times 'b'. Both the letter and the length differ,
                    // so a mixture of two saves is noticed.
                    const std::string text(100'000 + 150'000 * which, char('a' + which));
                    ReplaceFile(path, std::vector<uint8_t>(text.begin(), text.end()));
                },
        });
    }
    // The setting is static and would otherwise carry over to the tests that follow.
    files::Draft::UseNamedOnly(false);
}

TEST(ReplacingAFile, InPlaceFromThreadsAtOnceLeavesOneWholeContent)
{
    // A file with a second name is written in place, as the pictures' workers may write one at once.
    const support::TempFolder folder;
    const auto path = folder / "101.pdf";
    support::WriteFile(path, "old");
    std::filesystem::create_hard_link(path, folder / "other.pdf");
    std::vector<std::string> contents;
    // Multiplying by 5 modulo 8 shuffles the sizes without repeating one: the factors are 0, 5, 2,
    // 7, 4, 1, 6, 3, so the lengths start with 40,000, 190,000 and 100,000. A short content
    // written over a longer one would show a leftover tail.
    for (size_t which = 0; which < 8; ++which)
        contents.emplace_back(40'000 + 30'000 * (which * 5 % 8), static_cast<char>('a' + which));

    for (int round = 0; round < 10; ++round)
    {
        // Each thread writes only to its own element, so no lock is needed. An exception that left
        // a thread would end the whole program, hence the texts are collected here.
        std::vector<std::string> failures(contents.size());
        std::vector<std::thread> writers;
        for (size_t which = 0; which < contents.size(); ++which)
            writers.emplace_back([&, which] {
                try
                {
                    ReplaceFile(path, std::vector<uint8_t>(contents[which].begin(), contents[which].end()));
                }
                catch (const std::exception& error)
                {
                    failures[which] = error.what();
                }
            });
        for (std::thread& writer : writers)
            writer.join();
        EXPECT_EQ(failures, std::vector<std::string>(contents.size()));
        // Reading through the second name also shows that the link still leads to the same file.
        const std::string left = support::ReadText(folder / "other.pdf");
        // Whichever writer comes last may win, but its content must be whole. The message gives
        // the length, as the text itself would be far too long.
        ASSERT_TRUE(std::ranges::find(contents, left) != contents.end()) << "Round " << round << ": " << left.size();
    }
}

TEST(ReadingAFile, ThatIsWrittenInPlaceMeanwhileGivesOneWholeContent)
{
    const support::TempFolder folder;
    const auto path = folder / "settings.txt";
    const std::vector<std::string> contents{std::string(300'000, 'a'), std::string(600'000, 'b')};
    // Starts with one of the two contents, so that a read before the first save also counts as
    // whole.
    support::WriteFile(path, contents[0]);
    std::filesystem::create_hard_link(path, folder / "other.txt");

    std::atomic<bool> writing = true;
    std::vector<std::thread> writers;
    for (size_t which = 0; which < contents.size(); ++which)
        writers.emplace_back([&, which] {
            for (int round = 0; round < 20; ++round)
                ReplaceFile(path, std::vector<uint8_t>(contents[which].begin(), contents[which].end()));
        });
    // Only the reader adds to this, and the test looks at it after joining the reader, so it needs
    // no lock.
    std::vector<size_t> torn;
    std::thread reader([&] {
        while (writing)
        {
            const std::vector<uint8_t> read = ReadWholeFile(path);
            // A torn read would have a wrong length or mix the two letters, and so match neither
            // content.
            if (std::ranges::find(contents, std::string(read.begin(), read.end())) == contents.end())
                torn.push_back(read.size());
        }
    });
    for (std::thread& writer : writers)
        writer.join();
    // The reader runs until this is cleared, so joining it first would wait forever. Clearing it
    // after the writers are joined keeps the reader busy during all the saves.
    writing = false;
    reader.join();
    EXPECT_EQ(torn, std::vector<size_t>{});
}

TEST(ReplacingAFile, SavesWhereTheProcessFileSystemIsNotMounted)
{
    if (geteuid() != 0)
        GTEST_SKIP() << "Only the superuser can unmount.";
    namespace fs = std::filesystem;
    const support::TempFolder folder;
    struct Row
    {
        const char* name;
        bool named;
        bool exists;
        bool leftover; ///< A draft that a stopped save left at the common name.
    };
    const std::vector<Row> rows{{"a new file", false, false, false},
                                {"over a file", false, true, false},
                                {"over a file, named drafts, a draft left", true, true, true}};
    for (size_t at = 0; at < rows.size(); ++at)
    {
        const Row& row = rows[at];
        SCOPED_TRACE(row.name);
        // Each row gets its own folder, so that the list of names at the end holds only what that
        // row left.
        const fs::path in = folder.Path() / std::to_string(at);
        fs::create_directory(in);
        const fs::path file = in / "settings.txt";
        if (row.exists)
            support::WriteFile(file, "old");
        if (row.leftover)
            support::WriteFile(in / ".settings.txt.draft", "partial");
        // Unmounting and the choice of drafts happen in a child process, so that neither touches
        // the tests that follow.
        const pid_t child = fork();
        if (child == 0)
        {
            // The child gets its own mount namespace, and marking it private keeps the unmounting
            // from spreading to the rest of the system. MNT_DETACH works even while /proc is in
            // use. Exit code 3 says that the system forbids this, as opposed to 1 for a failed
            // save.
            if (unshare(CLONE_NEWNS) != 0 || mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0 ||
                umount2("/proc", MNT_DETACH) != 0)
                _exit(3);
            files::Draft::UseNamedOnly(row.named);
            try
            {
                ReplaceFile(file, std::vector<uint8_t>{'n', 'e', 'w'});
            }
            catch (const std::exception&)
            {
                _exit(1);
            }
            // Unlike a return or exit(), _exit keeps the child from running the remaining tests or
            // the parent's exit handlers.
            _exit(0);
        }
        int status = 0;
        waitpid(child, &status, 0);
        // Leaves the whole test, not only this row.
        if (WIFEXITED(status) && WEXITSTATUS(status) == 3)
            GTEST_SKIP() << "This system may not unmount.";
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
        // A missing file counts as empty, so it gives a plain mismatch instead of an error from
        // reading.
        EXPECT_EQ(fs::exists(file) ? support::ReadText(file) : "", "new");
        // A draft that a stopped save left cannot be opened through what was looked at, and is left alone.
        const std::vector<std::string> left = row.leftover
                                                  ? std::vector<std::string>{".settings.txt.draft", "settings.txt"}
                                                  : std::vector<std::string>{"settings.txt"};
        // Comparing all the names also catches a draft that this save forgot to remove.
        EXPECT_EQ(support::Names(in), left);
    }
}

} // namespace
} // namespace platform::linux
