/*
 * Checks that writing over a file in place leaves exactly the new content after Finish, and the
 * old content if the writer goes without it. Each case writes the old text, opens it with
 * OpenToWriteOver, passes the descriptor to InPlace and reads the file back by its path.
 */
#include "files/in_place.h"
#include "support/files.h"

#include <gtest/gtest.h>

#include <fcntl.h>

#include <string>

namespace files {
namespace {

using support::ReadText;
using support::TempFolder;
using support::WriteFile;

/// Text of `size` bytes, with `every`th byte changed from what Text(size, 0) gives.
std::string Text(size_t size, size_t every)
{
    std::string text(size, '\0');
    // With `every` at 7, byte 7 becomes 'i' instead of 'h', and byte 0 changes too. Zero is tested
    // first, as it would be a division by zero.
    for (size_t i = 0; i < size; ++i)
        text[i] = static_cast<char>('a' + i % 23 + (every && i % every == 0 ? 1 : 0));
    return text;
}

std::span<const uint8_t> Bytes(const std::string& text)
{
    // Only a view, so the string must outlive it.
    return {reinterpret_cast<const uint8_t*>(text.data()), text.size()};
}

TEST(WritingInPlace, LeavesTheNewContentWhateverTheOldOne)
{
    const TempFolder folder;
    const auto path = folder / "file";
    // Covers an empty, equal, slightly changed, longer, shorter and emptied file.
    const std::vector<std::pair<std::string, std::string>> cases{
        {"", Text(100'000, 0)},
        {Text(100'000, 0), Text(100'000, 0)},
        {Text(100'000, 0), Text(100'000, 7)},
        {Text(100'000, 0), Text(300'000, 1000)},
        {Text(300'000, 0), Text(100'000, 3)},
        {Text(300'000, 0), ""},
    };
    for (const auto& [old, now] : cases)
    {
        WriteFile(path, old);
        const FileDescriptor file = OpenToWriteOver(path);
        InPlace inPlace(file.Get());
        // In pieces of every size, as a document is written.
        for (size_t at = 0, piece = 1; at < now.size(); at += piece, piece = piece * 3 % 70'001)
            ASSERT_TRUE(inPlace.Write(Bytes(now).subspan(at, std::min(piece, now.size() - at))));
        ASSERT_TRUE(inPlace.Finish());
        EXPECT_TRUE(ReadText(path) == now) << old.size() << " " << now.size();
    }
}

TEST(WritingInPlace, GivesTheOldContentBackWhenItEndsUnfinished)
{
    const TempFolder folder;
    const auto path = folder / "file";
    for (const auto& [old, now] : {std::pair{Text(100'000, 0), Text(400'000, 5)}, {Text(400'000, 0), Text(1000, 5)}})
    {
        WriteFile(path, old);
        const FileDescriptor file = OpenToWriteOver(path);
        {
            // The inner block destroys the writer before the file is read.
            InPlace inPlace(file.Get());
            ASSERT_TRUE(inPlace.Write(Bytes(now)));
        }
        EXPECT_TRUE(ReadText(path) == old) << old.size() << " " << now.size();
    }
}

} // namespace
} // namespace files
