// The round trip program: exit status 0 with the page count, 1 with the error, 2 for a wrong call.
#include "pdf/sample_files.h"
#include "support/pdf_checks.h"

namespace pdf {
namespace {

using support::RunCommand;

const std::string kProgram = PDF_ROUNDTRIP_PROGRAM;

TEST(RoundTripProgram, UpdatesFilesOfEachKind)
{
    for (const auto& [name, file] : {std::pair{"own", OwnFile()},
                                     {"qpdf", Rewritten(OwnFile(), {"qpdf", "--object-streams=disable"})},
                                     {"mutool", MutoolFile()}})
    {
        const support::TempFolder folder;
        support::WriteFile(folder / "in.pdf", file);
        const support::CommandResult result = RunCommand({kProgram, folder / "in.pdf", folder / "out.pdf"});
        EXPECT_EQ(result.exitCode, 0) << name;
        EXPECT_EQ(result.output, "3\n") << name;

        const Bytes updated = support::ReadBytes(folder / "out.pdf");
        EXPECT_TRUE(support::IsValidPdf(updated)) << name;
        EXPECT_EQ(support::PdfPageCount(updated), 4) << name;
        EXPECT_EQ(support::PdfPageText(updated, 1), "One\nAdded by pdf_roundtrip\n") << name;
    }
}

TEST(RoundTripProgram, SaysWhatIsWrong)
{
    const support::TempFolder folder;
    support::WriteFile(folder / "text.pdf", "Not a PDF file at all.");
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
    EXPECT_FALSE(std::filesystem::exists(folder / "out.pdf"));
}

} // namespace
} // namespace pdf
