// The file helper, and saving to a path.
#include "files/file_descriptor.h"
#include "pdf/helpers.h"
#include "pdf/writer/aux_file.h"
#include "pdf/writer/file_output.h"
#include "support/files.h"
#include "support/pdf_checks.h"
#include "support/saving.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>

namespace pdf {
namespace {

namespace fs = std::filesystem;
using files::FileDescriptor;
using support::ReadText;
using support::TempFolder;
using support::WriteFile;

// By convention the user "nobody". The test needs an owner other than the superuser.
constexpr uid_t kNobody = 65534;

/// Takes the road of file systems that have no unnamed files while it lives.
struct NamedDrafts
{
    explicit NamedDrafts(bool named) { PdfOutputToFile::UseNamedDraftsOnly(named); }
    // The switch holds for the whole process, and this turns it off rather than back to its former
    // value, so two of these should not be nested. A copy would turn it off too early, hence the
    // deleted copy operations.
    ~NamedDrafts() { PdfOutputToFile::UseNamedDraftsOnly(false); }
    NamedDrafts(const NamedDrafts&) = delete;
    NamedDrafts& operator=(const NamedDrafts&) = delete;
};

std::unique_ptr<PdfDocument> Made(int pages = 0)
{
    // The fixed identifier makes two documents with the same pages save to the same bytes, which
    // the comparisons in the tests below rely on.
    static const PdfManager manager;
    auto document = manager.CreateDocument("00");
    for (int page = 0; page < pages; ++page)
        document->get_Pages().Add();
    return document;
}

TEST(AuxFile, ReadsAndWritesAtItsPosition)
{
    const TempFolder folder;
    WriteFile(folder / "data", "abcdef");
    AuxFile file;
    file.OpenForWriting(folder / "data");
    Bytes buffer(6, '.');
    // The numbers are the place in the buffer and the count. "ab" goes to places 1 and 2 and the
    // file position moves to 2, so "XY" replaces "cd".
    EXPECT_EQ(file.Read(buffer, 1, 2), 2u);
    file.Write(AsBytes("XY"));
    EXPECT_EQ(file.SetPointer(5), 5);
    // Six bytes are asked for but only "f" is left, so it lands at place 0 and the buffer reads
    // "fab...". The next read is at the end and gives 0. Two bytes from place 5 would overrun the
    // buffer of six, which is refused.
    EXPECT_EQ(file.Read(buffer), 1u);
    EXPECT_EQ(file.Read(buffer, 3), 0u);
    EXPECT_THROW(file.Read(buffer, 5, 2), std::out_of_range);

    EXPECT_EQ(AsChars(buffer), "fab...");
    EXPECT_EQ(ReadText(folder / "data"), "abXYef");
    EXPECT_EQ(file.get_Size(), 6);
    EXPECT_EQ(file.ExtractFileName(), "data");

    using namespace std::chrono;
    // The time is set in UTC, while GetFileDates answers in local time, so the expected value has
    // to be converted too.
    const sys_seconds then = sys_days(2020y / 1 / 5) + 10h;
    fs::last_write_time(folder / "data", file_clock::from_sys(then));
    EXPECT_EQ(file.GetFileDates().modified, ToLocalTime(then));
}

TEST(AuxFile, ReportsWhatTheSystemSays)
{
    const TempFolder folder;
    // Naming a path does not open it, so the calls that need an open file fail here.
    AuxFile file(folder / "no" / "file");
    EXPECT_THAT([&] { file.get_Size(); }, Raises(2, "File not opened."));
    EXPECT_THAT([&] { file.Open(folder / "missing"); }, Raises(58, "No such file or directory"));
    EXPECT_THROW(file.GetFileDates(), fs::filesystem_error);
    EXPECT_THROW(file.CreateUniqueFileName(), fs::filesystem_error);
    EXPECT_THROW(file.SetPointer(0), std::logic_error);

    // A directory can be opened for reading. The error comes only with the first read, and the
    // system's own text is passed on.
    file.Open(folder.Path());
    Bytes buffer(1);
    EXPECT_THAT([&] { file.Read(buffer); }, Raises(2, "Is a directory"));
    EXPECT_THROW(file.Write(buffer), fs::filesystem_error);
}

TEST(AuxFile, CreatesAFreeNameBesideTheOriginal)
{
    const TempFolder folder;
    const fs::path before = fs::current_path();
    // Relative names are used to show that the result stays relative, as it was given. The working
    // directory belongs to the whole process, so it is put back at the end for the tests that
    // follow.
    fs::current_path(folder.Path());
    for (const char* taken : {"out/doc.pdf", "out/doc(1).pdf", "./data"})
        WriteFile(taken, "taken");

    // The number goes before the extension and counts up past taken names: doc.pdf and doc(1).pdf
    // exist, so doc(2).pdf is found. A name without an extension gets it at the end, and a free
    // name is kept.
    for (const auto& [wanted, found] :
         {std::pair{"out/doc.pdf", "out/doc(2).pdf"}, {"data", "data(1)"}, {"free.pdf", "free.pdf"}})
    {
        AuxFile file(wanted);
        file.CreateUniqueFileName();
        EXPECT_EQ(file.m_bstrPath, found);
        EXPECT_EQ(file.m_bstrFileName, fs::path(found).filename());
        // The file exists and is empty afterwards, which keeps the name from being found free
        // again.
        EXPECT_EQ(fs::file_size(folder / found), 0u);
    }
    fs::current_path(before);
}

TEST(AuxFile, EscapesAllButPrintableAscii)
{
    // The tab becomes %09, while the space is printable and stays. A character above 255 gives two
    // bytes, the high one first: U+4E2D becomes %4e%2d, but U+00E9 just %e9.
    EXPECT_EQ(AuxFile::ConvertToAnsi("a b.pdf\té中"), "a b.pdf%09%e9%4e%2d");
}

TEST(Saving, ToAPathWritesWhatSavingToMemoryGives)
{
    const TempFolder folder;
    // Each save needs a fresh document, because one that has been saved refuses a second time.
    const auto make = [manager = PdfManager()] { return manager.CreateDocument("00"); };
    const std::string expected(AsChars(make()->SaveToMemory()));
    // The old file is much longer than the new document, so any bytes left over from it would show
    // in the comparison at the end.
    WriteFile(folder / "doc.pdf", std::string(10'000, 'x'));

    const auto document = make();
    // Without overwriting, the save moves on to a free name and returns it, while the document
    // remembers the name that was asked for.
    EXPECT_EQ(document->Save(folder / "doc.pdf", false), "doc(1).pdf");
    EXPECT_EQ(document->m_bstrOriginalFilename, "doc.pdf");
    EXPECT_EQ(ReadText(document->m_bstrSavedPath), expected);
    // This call would overwrite doc.pdf if it went ahead. The size below shows that the refusal
    // comes before the file is touched.
    EXPECT_THAT([&] { document->Save(folder / "doc.pdf"); }, Raises(41, "A document cannot be saved more than once ."));
    EXPECT_EQ(fs::file_size(folder / "doc.pdf"), 10'000u);

    EXPECT_EQ(make()->Save(folder / "doc.pdf"), "doc.pdf");
    EXPECT_EQ(ReadText(folder / "doc.pdf"), expected);
}

TEST(Saving, ThatFailsSaysWhyAndCanBeTriedAgain)
{
    const TempFolder folder;
    // One document goes through both failures and is then saved, so neither may mark it as saved
    // or spoil its contents.
    OnePage one;
    EXPECT_THAT([&] { one.document->Save(folder / "no" / "doc.pdf"); },
                Raises(46, "Opening output file failed: No such file or directory"));
    // Linux lets this device be opened but fails its writes for lack of space. The small document
    // waits in a buffer, so the error appears at the flush; the block of 1 << 20 bytes further
    // down fails in the write itself.
    EXPECT_THAT([&] { one.document->Save("/dev/full"); },
                Raises(46, "Flushing to output file failed: No space left on device"));
    one.document->Save(folder / "doc.pdf");
    EXPECT_EQ(Opened(ReadText(folder / "doc.pdf"))->get_Pages().get_Count(), 1);

    PdfOutputToFile output("/dev/full");
    output.Open();
    EXPECT_THAT([&] { output.Write(Bytes(1 << 20)); },
                Raises(46, "Writing to output file failed: No space left on device"));
}

TEST(Saving, OverAFileKeepsWhatItsUsersSeeOfItAndRefusesWhatWasRefused)
{
    // The check needs to act as several users, which takes the rights of the superuser.
    if (geteuid() != 0)
        GTEST_SKIP() << "Only the superuser can save as other users.";
    for (const bool named : {false, true})
    {
        SCOPED_TRACE(named ? "named drafts" : "unnamed drafts");
        const NamedDrafts drafts(named);
        // The shared check works through these callbacks and knows nothing of documents. The two
        // refusal texts differ in whether opening or writing failed, and neither mentions the
        // path.
        support::CheckSavesOverFilesKeepWhatTheirUsersSee({
            .save = [](const fs::path& path, bool overwrite) { Made()->Save(path, overwrite); },
            .content = std::string(AsChars(Made()->SaveToMemory())),
            .refusal =
                [](const fs::path&, const std::string& reason) {
                    return "PDF Object error #46: [ Opening output file failed: " + reason + " ]";
                },
            .writeRefusal =
                [](const fs::path&, const std::string& reason) {
                    return "PDF Object error #46: [ Writing to output file failed: " + reason + " ]";
                },
            .contentOf = [](unsigned which) { return std::string(AsChars(Made(300 * (which + 1))->SaveToMemory())); },
            .saveOf = [](const fs::path& path, unsigned which) { Made(300 * (which + 1))->Save(path); },
        });
    }
}

TEST(Saving, AnUpdateWrittenInPlaceAndCutShortLeavesTheOldDocument)
{
    const TempFolder folder;
    const fs::path path = folder / "doc.pdf";
    const Bytes old = [] {
        auto document = Made();
        for (int i = 0; i < 500; ++i)
            document->get_Pages().Add();
        return document->SaveToMemory();
    }();
    // A file with two names is written in place.
    WriteFile(path, old);
    // Replacing the file by a new one would leave the second name on the old contents, so both
    // names have to keep leading to the same file.
    fs::create_hard_link(path, folder / "other.pdf");
    // Builds the same change anew for each save: one more page and a higher version. The version
    // stands in the header, so this update has to touch an old byte besides appending.
    const auto update = [&] {
        auto document = Opened(old);
        PdfPage& page = document->get_Pages().Add();
        page.get_Canvas().DrawText("New", "x=20; y=100", document->get_Fonts().get_Item("Courier"));
        document->m_bstrVersion = "1.4";
        return document;
    };

    // The limit cuts the appended bytes short: seen as an error, or as the signal that stops the process.
    for (const bool seen : {true, false})
    {
        // The size limit and the signal setting apply to a whole process, so they are confined to
        // a child. It leaves through _exit, which skips the exit handlers and buffers copied from
        // the test program.
        const pid_t child = fork();
        if (child == 0)
        {
            // The old bytes fit below the limit along with 64 more, so the write breaks off within
            // the appended part.
            const rlimit tight{old.size() + 64, old.size() + 64};
            // With the signal ignored, the write fails with an error that the save can handle;
            // with the default action the process dies at once and can tidy up nothing.
            signal(SIGXFSZ, seen ? SIG_IGN : SIG_DFL);
            setrlimit(RLIMIT_FSIZE, &tight);
            try
            {
                update()->Save(path);
            }
            catch (const PdfException& error)
            {
                // Status 3 stands for the expected error, 1 for another one, and 0 for a save that
                // went through.
                _exit(std::string(error.what()).find("File too large") != std::string::npos ? 3 : 1);
            }
            _exit(0);
        }
        int status = 0;
        waitpid(child, &status, 0);
        const Bytes now = support::ReadBytes(path);
        if (seen)
        {
            EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 3) << status;
            // After an error the save has the chance to cut the file back, so it must equal the
            // old one exactly.
            EXPECT_TRUE(now == old) << now.size();
        }
        else
        {
            EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGXFSZ) << status;
            // A killed process may leave part of the update at the end. What counts is that the
            // old bytes still stand unchanged in front, including the version in the header.
            EXPECT_TRUE(now.size() >= old.size() && std::equal(old.begin(), old.end(), now.begin())) << now.size();
        }
        EXPECT_EQ(fs::hard_link_count(path), 2u);
    }

    // The killed save may have left extra bytes, so the file is set back before the update that is
    // meant to succeed.
    WriteFile(path, old);
    update()->Save(path);
    const Bytes updated = support::ReadBytes(folder / "other.pdf");
    Bytes raised = old;
    // Byte 7 is the last digit in "%PDF-1.3". It is the one old byte that the update may change.
    raised[7] = '4';
    EXPECT_TRUE(std::equal(raised.begin(), raised.end(), updated.begin())) << "The old bytes changed.";
    EXPECT_EQ(updated.size(), update()->SaveToMemory().size());
    EXPECT_TRUE(support::IsValidPdf(updated));
    EXPECT_EQ(support::PdfPageCount(updated), 501);
}

TEST(Saving, WithNamedDraftsTakesOverTheDraftThatAStoppedSaveLeft)
{
    const NamedDrafts named(true);
    const TempFolder folder;
    const fs::path path = folder / "doc.pdf";
    WriteFile(path, "old");
    const auto large = [] {
        auto document = Made();
        for (int i = 0; i < 500; ++i)
            document->get_Pages().Add();
        return document;
    };

    // Every round must leave the same two names. A save that made a new draft instead of taking
    // over the old one would add a file each time.
    for (int round = 0; round < 3; ++round)
    {
        // The limit stops the process in the middle of its write.
        const pid_t child = fork();
        if (child == 0)
        {
            // 8192 bytes are far less than 500 pages need, so the child dies with its draft begun
            // and the target still untouched.
            const rlimit small{8192, 8192};
            setrlimit(RLIMIT_FSIZE, &small);
            signal(SIGXFSZ, SIG_DFL);
            large()->Save(path);
            _exit(0);
        }
        int status = 0;
        waitpid(child, &status, 0);
        EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGXFSZ) << status;
        EXPECT_EQ(ReadText(path), "old");
        EXPECT_EQ(support::Names(folder.Path()), (std::vector<std::string>{".doc.pdf.draft", "doc.pdf"}));
    }
    // This document is much shorter than the draft left behind, so the exact comparison also shows
    // that the rest of the draft was cut off.
    Made()->Save(path);
    EXPECT_EQ(ReadText(path), AsChars(Made()->SaveToMemory()));
    EXPECT_EQ(support::Names(folder.Path()), std::vector<std::string>{"doc.pdf"});

    // Another user's draft is removed rather than reused.
    WriteFile(folder / ".doc.pdf.draft", "partial");
    // Only the superuser can give the file away. For other users the draft stays their own, and
    // the results expected below are the same.
    if (geteuid() == 0)
    {
        ASSERT_EQ(chown((folder / ".doc.pdf.draft").c_str(), kNobody, kNobody), 0);
    }
    large()->Save(path);
    EXPECT_EQ(support::Names(folder.Path()), std::vector<std::string>{"doc.pdf"});
    EXPECT_EQ(Opened(ReadText(path))->get_Pages().get_Count(), 500);

    // Saves of one file at the same time take turns at its draft.
    std::vector<pid_t> savers;
    // The children inherit the named drafts setting through fork. Each writes 500 + 20'000 pages,
    // which makes the saves long enough to overlap.
    for (int i = 0; i < 4; ++i)
        if (const pid_t child = fork(); child == 0)
        {
            const auto document = large();
            for (int page = 0; page < 20'000; ++page)
                document->get_Pages().Add();
            try
            {
                document->Save(path);
            }
            catch (const std::exception&)
            {
                _exit(1);
            }
            _exit(0);
        }
        else
            savers.push_back(child);
    for (const pid_t saver : savers)
    {
        int status = 0;
        waitpid(saver, &status, 0);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
    }
    // Whichever save came last, the file must be one whole document, and no draft may be left
    // over.
    EXPECT_EQ(support::Names(folder.Path()), std::vector<std::string>{"doc.pdf"});
    EXPECT_EQ(Opened(ReadText(path))->get_Pages().get_Count(), 20'500);
}

TEST(Saving, OfAFileWithALongNameLeavesADraftOfItsOwnThatFitsAndIsTakenOver)
{
    const NamedDrafts named(true);
    const TempFolder folder;
    // Names of 255 and 249 bytes in characters of two bytes, the first two alike but for their last letter.
    std::string start;
    // 125 letters of two bytes make 250, and five more reach 255, the usual limit for a file name.
    // The dot and ".draft" add 7, giving 262 and, for the third name, 256, so none of the drafts
    // fits unshortened. The cut at 244 is even and splits no letter.
    for (int i = 0; i < 125; ++i)
        start += "\xc3\xa9";
    const std::vector<std::string> names{start + "a.pdf", start + "b.pdf", start.substr(0, 244) + "c.pdf"};
    // Saves 500 pages in a child that the limit kills midway, which leaves a draft for this name.
    const auto stopped = [&](const std::string& name) {
        const pid_t child = fork();
        if (child == 0)
        {
            const rlimit small{8192, 8192};
            setrlimit(RLIMIT_FSIZE, &small);
            signal(SIGXFSZ, SIG_DFL);
            auto document = Made();
            for (int i = 0; i < 500; ++i)
                document->get_Pages().Add();
            document->Save(folder / name);
            _exit(0);
        }
        int status = 0;
        waitpid(child, &status, 0);
        EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGXFSZ) << status;
    };
    // Tells whether the text consists of whole UTF-8 characters. The first byte gives the length,
    // and each further byte must start with the bits 10. A letter cut in half leaves C3 before a
    // plain character such as ".", which fails that test.
    const auto whole = [](std::string_view text) {
        for (size_t at = 0; at < text.size();)
        {
            const auto lead = static_cast<uint8_t>(text[at]);
            const size_t length = lead < 0x80 ? 1 : lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC0 ? 2 : 0;
            if (length == 0 || at + length > text.size())
                return false;
            for (size_t i = 1; i < length; ++i)
                if ((static_cast<uint8_t>(text[at + i]) & 0xC0) != 0x80)
                    return false;
            at += length;
        }
        return true;
    };

    for (const std::string& name : names)
        WriteFile(folder / name, "old");
    // All the names are stopped before any comes round again, so the first two, alike for 250
    // bytes, must not share a draft: plain cutting would give them the same one.
    for (int round = 0; round < 2; ++round)
        for (const std::string& name : names)
            stopped(name);
    for (const std::string& name : names)
        EXPECT_EQ(ReadText(folder / name), "old");
    // One draft for each file, each taken over by the next save of its file.
    std::vector<std::string> left = support::Names(folder.Path());
    // What remains after taking out the documents are the drafts: three, although six saves were
    // stopped.
    std::erase_if(left, [&](const std::string& name) { return std::ranges::find(names, name) != names.end(); });
    ASSERT_EQ(left.size(), names.size());
    for (const std::string& draft : left)
    {
        EXPECT_LE(draft.size(), 255u);
        EXPECT_TRUE(draft.starts_with("." + start.substr(0, 200)) && draft.ends_with(".draft")) << draft;
        EXPECT_TRUE(whole(draft)) << draft;
    }
    {
        // Where another save holds the common name, the draft's own name fits as well.
        std::vector<FileDescriptor> held;
        // The locks last until this block closes the descriptors. They belong to the open file and
        // not to the process, so the saves below meet them even though they run in the same
        // process.
        for (const std::string& draft : left)
        {
            held.emplace_back(open((folder / draft).c_str(), O_RDONLY | O_CLOEXEC));
            ASSERT_EQ(flock(held.back().Get(), LOCK_EX | LOCK_NB), 0);
        }
        const auto before = support::Names(folder.Path());
        for (const std::string& name : names)
            Made()->Save(folder / name);
        // The saves succeed under other draft names and clean those up, while the held drafts stay
        // where they are.
        EXPECT_EQ(support::Names(folder.Path()), before);
    }
    // With the locks gone, these saves take over the old drafts and use them up, so that only the
    // documents remain.
    for (const std::string& name : names)
    {
        Made()->Save(folder / name);
        EXPECT_EQ(ReadText(folder / name), AsChars(Made()->SaveToMemory()));
    }
    std::vector<std::string> saved = names;
    // The third name comes first in sorted order: its "c" stands where the other two have the
    // higher byte C3.
    std::ranges::sort(saved);
    EXPECT_EQ(support::Names(folder.Path()), saved);
}

} // namespace
} // namespace pdf
