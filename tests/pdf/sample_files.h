/// Files whose pages say One, Two, Three and so on, three unless said otherwise, written by this engine and by other
/// programs.
#pragma once

#include "pdf/helpers.h"
#include "support/command.h"
#include "support/files.h"

namespace pdf {

inline std::string Showing(const std::string& text)
{
    return "BT /F1 12 Tf 20 200 Td (" + text + ") Tj ET\n";
}

inline Bytes OwnFile()
{
    PdfDocument document;
    document.Init();
    for (const char* text : {"One", "Two", "Three"})
        document.get_Pages().Add().get_Canvas().DrawText(text, "x=20; y=200", document.get_Fonts().get_Item("Courier"));
    return document.SaveToMemory();
}

/// The file that the command leaves at `output`.
inline Bytes MadeBy(const std::vector<std::string>& command, const std::filesystem::path& output)
{
    const support::CommandResult result = support::RunCommand(command);
    EXPECT_EQ(result.exitCode, 0) << result.output;
    return support::ReadBytes(output);
}

inline Bytes MutoolFile(const std::vector<std::string>& texts)
{
    const support::TempFolder folder;
    std::vector<std::string> command{"mutool", "create", "-o", folder / "out.pdf"};
    for (const std::string& text : texts)
    {
        support::WriteFile(folder / text, "%%MediaBox 0 0 300 300\n%%Font F1 Helvetica\n" + Showing(text));
        command.push_back(folder / text);
    }
    return MadeBy(command, folder / "out.pdf");
}

inline Bytes MutoolFile()
{
    return MutoolFile({"One", "Two", "Three"});
}

/// The file as the command, given an input and an output path after its own arguments, rewrites it.
inline Bytes Rewritten(ByteView file, std::vector<std::string> command)
{
    const support::TempFolder folder;
    support::WriteFile(folder / "in.pdf", file);
    command.insert(command.end(), {folder / "in.pdf", folder / "out.pdf"});
    return MadeBy(command, folder / "out.pdf");
}

} // namespace pdf
