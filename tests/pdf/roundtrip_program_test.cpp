// The round trip program: exit status 0 with the page count, 1 with the error, 2 for a wrong call.
#include "pdf/sample_files.h"
#include "support/pdf_checks.h"

#include <unistd.h>

namespace pdf {
namespace {

using support::RunCommand;

// Runs the built program as a separate process and judges it from outside, by its exit status, its
// output and the files it leaves. Each run works in a temporary folder, so no test sees another's
// files. The tests cover updates of files from several writers, saves that are cut short, a folder
// without write permission, and wrong calls. The build must define the macro with the program's
// path.
const std::string kProgram = PDF_ROUNDTRIP_PROGRAM;

TEST(RoundTripProgram, UpdatesFilesOfEachKind)
{
    // Not all with the same number of pages, so that a fixed count would not pass.
    for (const auto& [name, file, pages] : {std::tuple{"own", OwnFile(), 3},
                                            {"qpdf", Rewritten(OwnFile(), {"qpdf", "--object-streams=disable"}), 3},
                                            {"mutool", MutoolFile({"One", "Two", "Three", "Four", "Five"}), 5}})
    {
        const support::TempFolder folder;
        support::WriteFile(folder / "in.pdf", file);
        const support::CommandResult result = RunCommand({kProgram, folder / "in.pdf", folder / "out.pdf"});
        EXPECT_EQ(result.exitCode, 0) << name;
        // The printed count is that of the input; the page that the program adds shows only in the
        // saved file, checked below.
        EXPECT_EQ(result.output, std::to_string(pages) + "\n") << name;

        const Bytes updated = support::ReadBytes(folder / "out.pdf");
        EXPECT_TRUE(support::IsValidPdf(updated)) << name;
        EXPECT_EQ(support::PdfPageCount(updated), pages + 1) << name;
        EXPECT_EQ(support::PdfPageText(updated, 1), "One\nAdded by pdf_roundtrip\n") << name;
    }
}

TEST(RoundTripProgram, LeavesTheFileAsItWasWhenTheSaveIsCutShort)
{
    std::vector<std::string> texts(40, "Page");
    const Bytes original = MutoolFile(texts);
    // Bash counts the limit in units of 1024 bytes. A file of 10,000 bytes gives 4, so writing
    // stops at 4096 bytes, well before a whole copy is out.
    const std::string halfInKilobytes = std::to_string(original.size() / 2 / 1024);
    // Keeps the limit at 2 or more, so that the save is cut midway and not at its first byte.
    ASSERT_GT(original.size(), 4096u);
    // With the signal ignored, the write fails as on a full disk; otherwise the signal stops the process midway.
    for (const char* signal : {"trap '' XFSZ; ", ""})
        for (const char* output : {"in.pdf", "out.pdf"})
        {
            const support::TempFolder folder;
            support::WriteFile(folder / "in.pdf", original);
            // The argument after the command text becomes $0, here the program. Both the file size
            // limit and an ignored signal survive exec, and the exit status is then the program's
            // own.
            const std::string command =
                std::string(signal) + "ulimit -f " + halfInKilobytes + "; exec \"$0\" in.pdf " + output;
            const support::CommandResult result =
                RunCommand({"bash", "-c", "cd " + folder.Path().string() + " && " + command, kProgram});
            EXPECT_NE(result.exitCode, 0) << command;
            // Compared inside EXPECT_TRUE so that a failure does not print both files byte by
            // byte.
            EXPECT_TRUE(support::ReadBytes(folder / "in.pdf") == original) << command;
            std::vector<std::string> files;
            for (const auto& entry : std::filesystem::directory_iterator(folder.Path()))
                files.push_back(entry.path().filename());
            // Neither a partial out.pdf nor a temporary file may remain, whichever way the write
            // ended.
            EXPECT_EQ(files, std::vector<std::string>{"in.pdf"}) << command;
        }
}

TEST(RoundTripProgram, UpdatesInPlaceAFileInAFolderThatOthersMayNotWriteTo)
{
    // Changing the user below needs root, so other users skip the test instead of failing it.
    if (geteuid() != 0)
        GTEST_SKIP() << "Only the superuser can run the program as another user.";
    namespace fs = std::filesystem;
    // The build folder may lie where the other user cannot reach it.
    const support::TempFolder programs;
    fs::copy_file(kProgram, programs / "pdf_roundtrip");
    // The other user has to enter this folder and read and run the copy, but needs no right to
    // write.
    fs::permissions(programs.Path(), fs::perms::owner_all | fs::perms::others_read | fs::perms::others_exec);
    const support::TempFolder folder;
    support::WriteFile(folder / "in.pdf", OwnFile());
    fs::permissions(folder / "in.pdf", fs::perms::all);
    // The file is open to all but its folder is not, so a new file cannot be made beside it and
    // renamed over it. The update has to write into the existing file.
    fs::permissions(folder.Path(), fs::perms::owner_all | fs::perms::others_read | fs::perms::others_exec);
    // Clearing the groups matters: a supplementary group kept from root could grant access that
    // this user should not have.
    const support::CommandResult result =
        RunCommand({"setpriv", "--reuid=65534", "--regid=65534", "--clear-groups", programs / "pdf_roundtrip",
                    folder / "in.pdf", folder / "in.pdf"});
    EXPECT_EQ(result.exitCode, 0) << result.output;
    // Three pages and the added one.
    EXPECT_EQ(support::PdfPageCount(support::ReadBytes(folder / "in.pdf")), 4);
}

TEST(RoundTripProgram, SaysWhatIsWrong)
{
    const support::TempFolder folder;
    support::WriteFile(folder / "text.pdf", "Not a PDF file at all.");
    // Status 1 stands for a file that cannot be read as a PDF or opened at all, and 2 for a
    // missing argument, where the usage line is printed instead of an error.
    for (const auto& [arguments, exitCode, output] : {
             std::tuple{std::vector<std::string>{kProgram, folder / "text.pdf", folder / "out.pdf"}, 1,
                        "PDF Object error #51: [ PDF file signature not found. ]\n"},
             {{kProgram, folder / "missing.pdf", folder / "out.pdf"},
              1,
              "PDF Object error #1: [ Loading text from a file failed: No such file or directory ]\n"},
             {{kProgram, folder / "text.pdf"}, 2, "usage: pdf_roundtrip IN OUT\n"},
         })
    {
        const support::CommandResult result = RunCommand(arguments);
        EXPECT_EQ(result.exitCode, exitCode) << output;
        EXPECT_EQ(result.output, output);
    }
    // Checked after all the calls: none that failed may have created the output file.
    EXPECT_FALSE(std::filesystem::exists(folder / "out.pdf"));
}

} // namespace
} // namespace pdf
