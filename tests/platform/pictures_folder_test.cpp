/*
 * Checks that PicturesFolder gives files back whole, refuses names that are paths, and tells the
 * file and the cause when it fails. Each test has its own temporary home, in which the Pictures
 * folder does not exist at first. Await() and FailureMessage() take the tasks to their end with
 * the clock.
 */
#include "platform/linux/pictures_folder.h"
#include "support/await.h"
#include "support/files.h"

#include <gmock/gmock.h>

namespace platform::linux {
namespace {

using namespace std::string_literals;
using support::Await;
using support::FailureMessage;
using Bytes = std::vector<uint8_t>;

class Pictures : public testing::Test
{
protected:
    VirtualClock clock;
    support::TempFolder home;
    PicturesFolder pictures{home / "Pictures"};
};

TEST_F(Pictures, AreCreatedReplacedAndReadBack)
{
    // The contents shrink from 100,000 bytes to 3 and then to none, so a rewrite that kept the old
    // tail would show.
    for (const Bytes& content : {Bytes(100'000, 7), Bytes{0, 255, 10}, Bytes{}})
    {
        Await(clock, pictures.Write("100.pdf", content));
        EXPECT_EQ(support::ReadBytes(home / "Pictures/100.pdf"), content);
        EXPECT_EQ(Await(clock, pictures.Read("100.pdf")), content);
    }
    // A single entry means that no temporary file stays behind.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(home / "Pictures"), {}), 1);
}

TEST_F(Pictures, WrittenAtOnceUnderOneNameDoNotMix)
{
    constexpr size_t kSize = 500'000;
    std::vector<Task<>> writes;
    for (uint8_t value = 0; value < 8; ++value)
        writes.push_back(pictures.Write("photo.pix", Bytes(kSize, value)));
    for (Task<>& write : writes)
        EXPECT_EQ(FailureMessage(clock, std::move(write)), std::nullopt);

    const Bytes content = Await(clock, pictures.Read("photo.pix"));
    // Whichever write came last, the file must hold 500,000 equal bytes and no mixture.
    EXPECT_TRUE(content == Bytes(kSize, content.at(0)));
}

TEST_F(Pictures, RefuseNamesThatArePaths)
{
    const auto refused = testing::Optional(testing::StartsWith("Not a plain file name"));
    // The s suffix keeps the zero byte inside the last name, which would read as ".." if it were
    // cut there.
    for (const std::string& name : {""s, "."s, ".."s, "../out"s, "a/b"s, (home / "out").string(), "..\0x"s})
    {
        EXPECT_THAT(FailureMessage(clock, pictures.Write(name, {1})), refused) << name;
        EXPECT_THAT(FailureMessage(clock, pictures.Read(name)), refused) << name;
    }
    EXPECT_TRUE(std::filesystem::is_empty(home.Path()));
}

TEST_F(Pictures, NameTheFileAndTheCauseOfAFailure)
{
    const std::string file = home / "Pictures/a.pix";
    EXPECT_EQ(FailureMessage(clock, pictures.Read("a.pix")), "Cannot read " + file + ": No such file or directory");
    support::WriteFile(home / "Pictures", "in the way");
    EXPECT_EQ(FailureMessage(clock, pictures.Write("a.pix", {1})), "Cannot write " + file + ": Not a directory");
}

} // namespace
} // namespace platform::linux
