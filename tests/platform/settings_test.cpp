#include "platform/linux/settings_file.h"
#include "platform/number_text.h"
#include "support/files.h"

#include <gmock/gmock.h>

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cmath>
#include <csignal>
#include <limits>
#include <thread>

namespace platform::linux {
namespace {

using namespace std::string_literals;
using support::ReadText;
using support::WriteFile;
using testing::HasSubstr;
using testing::Optional;
using testing::ThrowsMessage;
using Limits = std::numeric_limits<double>;

TEST(SettingsStore, GivesAValueByItsTypeOrAsText)
{
    SettingsStore store;
    store.Set("Hue", 25.5);
    // The type is replaced along with the value, so reading a double now throws, while a missing
    // name gives nullopt.
    store.Set("Hue", 25);
    EXPECT_EQ(store.Get<int32_t>("Hue"), 25);
    EXPECT_EQ(store.Text("Hue"), "25");
    EXPECT_THAT([&] { store.Get<double>("Hue"); }, ThrowsMessage<std::runtime_error>(HasSubstr("Hue holds a value")));
    EXPECT_FALSE(store.Contains("hue"));

    store.Remove("Hue");
    EXPECT_EQ(store.Get<double>("Hue"), std::nullopt);
    EXPECT_EQ(store.Text("Hue"), std::nullopt);
}

TEST(SettingsStore, KeepsTheChangesOfABatchWithOneWriteOrTakesThemBack)
{
    struct Disk : SettingsStore
    {
        void Keep(const Values& values) override
        {
            // Thrown before the values are recorded, so kept lists successful writes only.
            if (full)
                throw std::runtime_error("The disk is full.");
            kept.push_back(values);
        }
        bool full = false;
        std::vector<Values> kept;
    } store;
    using Values = SettingsStore::Values;

    {
        SettingsStore::Batch batch(store);
        store.Set("A", 1);
        store.Set("B", "two");
        {
            SettingsStore::Batch joined(store);
            store.Remove("A");
            // Committing an inner batch writes nothing yet; its changes go out with the outer
            // commit.
            joined.Commit();
        }
        EXPECT_EQ(store.All(), (Values{{"B", "two"}}));
        EXPECT_THAT(store.kept, testing::IsEmpty());
        batch.Commit();
    }
    EXPECT_THAT(store.kept, testing::ElementsAre(Values{{"B", "two"}}));

    {
        // Without a commit, the end of the scope takes C back.
        SettingsStore::Batch dropped(store);
        store.Set("C", 3.0);
    }
    store.full = true;
    SettingsStore::Batch failing(store);
    store.Set("D", 4);
    EXPECT_THAT([&] { failing.Commit(); }, ThrowsMessage<std::runtime_error>("The disk is full."));
    // The failed batch is still in scope here, so it is Commit() itself that has put the old
    // values back.
    EXPECT_EQ(store.All(), (Values{{"B", "two"}}));
    EXPECT_EQ(store.kept.size(), 1U);
}

TEST(NumberText, IsShortAndPlain)
{
    // 1e5 is written out in full although 1e+05 would be shorter.
    for (auto [number, text] : {std::pair{0.0, "0"}, {0.1, "0.1"}, {-2.5, "-2.5"}, {1e5, "100000"}, {1e20, "1e+20"}})
        EXPECT_EQ(ToText(number), text);
}

TEST(NumberText, IsReadWholeOrNotAtAll)
{
    EXPECT_EQ(ParseNumber<double>(" +1.5e2\t"), 150);
    EXPECT_EQ(ParseNumber<int32_t>("-7"), -7);
    for (const char* text : {"", " ", "+", "+-1", "1,5", "1 2", "1x", "1e999"})
        EXPECT_EQ(ParseNumber<double>(text), std::nullopt) << text;
    // 2147483648 is one more than an int32_t can hold.
    for (const char* text : {"1.0", "2147483648"})
        EXPECT_EQ(ParseNumber<int32_t>(text), std::nullopt) << text;
}

class SettingsOnDisk : public testing::Test
{
protected:
    support::TempFolder folder;
    std::filesystem::path file = folder / "config/robot/settings.txt";
};

TEST_F(SettingsOnDisk, KeepEveryValueAndItsTypeOverARestart)
{
    std::string everyByte;
    for (int byte = 0; byte < 256; ++byte)
        everyByte += static_cast<char>(byte);
    // The first three differ in type but share a digit, so the file has to record types. The names
    // and texts with quotes, equals signs, line breaks and an "end" line must not be taken for the
    // file's own syntax.
    const SettingsStore::Values values = {
        {"double", 1.0},
        {"integer", 1},
        {"text", "1"s},
        {"third", 1.0 / 3},
        {"tiny", Limits::denorm_min()},
        {"huge", Limits::lowest()},
        {"endless", Limits::infinity()},
        {"least", std::numeric_limits<int32_t>::min()},
        {"", ""s},
        {" a = b ", " \"\\x41\"\nend\nint x = 1 "s},
        {everyByte, everyByte},
    };

    SettingsFile store(file);
    EXPECT_EQ(store.Notice(), std::nullopt);
    for (const auto& [key, value] : values)
        store.Set(key, value);
    // NaN is not equal to itself, so it is tested apart and removed before the whole maps are
    // compared.
    store.Set("nan", Limits::quiet_NaN());
    EXPECT_TRUE(std::isnan(SettingsFile(file).Get<double>("nan").value()));
    store.Remove("nan");

    EXPECT_EQ(SettingsFile(file).All(), values);
    EXPECT_EQ(SettingsFile(file).Notice(), std::nullopt);
}

TEST_F(SettingsOnDisk, CanBeReadAndEditedByHand)
{
    WriteFile(file, "# Mine\r\n\r\ntext Run = \"Löse ihn\" \r\ndouble Area = 0.010\r\nend");
    SettingsFile(file).Set("BatchID", 100);
    // The entries come back sorted by name, not by type, and 0.010 is shortened to 0.01. The start
    // of the file is left open by EndsWith.
    EXPECT_THAT(ReadText(file),
                testing::EndsWith("\ndouble Area = 0.01\nint BatchID = 100\ntext Run = \"Löse ihn\"\nend\n"));
}

TEST_F(SettingsOnDisk, KeepEachDamagedFileAsideAndSaySo)
{
    // Most texts break a single rule. "double Near = 15" lacks only the end line, without which a
    // number cut short, say from 150, would pass for whole.
    const std::array damaged = {
        ""s,
        "\0\0\0\0"s,
        "double Near = 15"s,
        "int A = 1.5\nend\n"s,
        "int A = 1\nint A = 2\nend\n"s,
        "long A = 1\nend\n"s,
        "int = 1\nend\n"s,
        "text A = \"\nend\n"s,
        "text A = \"\\x4\"\nend\n"s,
        "text A = \"\\xzz\"\nend\n"s,
        "end\nint A = 1\n"s,
    };
    // Counts from 1, so the first damaged file ends in ".damaged-1". The numbers go up because the
    // earlier copies stay in the folder.
    const auto aside = [&](size_t index) { return file.string() + ".damaged-" + std::to_string(index + 1); };

    for (size_t i = 0; i < damaged.size(); ++i)
    {
        WriteFile(file, damaged[i]);
        SettingsFile store(file);
        EXPECT_THAT(store.All(), testing::IsEmpty()) << damaged[i];
        EXPECT_THAT(store.Notice(), Optional(HasSubstr(aside(i)))) << damaged[i];
        store.Set("Fresh", 1);
        EXPECT_EQ(SettingsFile(file).Get<int32_t>("Fresh"), 1);
    }
    // Compared only after the whole loop, to show that no later copy has replaced an earlier one.
    for (size_t i = 0; i < damaged.size(); ++i)
        EXPECT_EQ(ReadText(aside(i)), damaged[i]);
}

TEST_F(SettingsOnDisk, NeverReplaceAFileThatCannotBeRead)
{
    // A link to itself stops even root from reading, and nothing stops a rename over it.
    std::filesystem::create_directories(file.parent_path());
    std::filesystem::create_symlink(file, file);

    SettingsFile store(file);
    EXPECT_THAT(store.Notice(), Optional(HasSubstr("Cannot read " + file.string())));
    EXPECT_THAT([&] { store.Set("A", 1); }, ThrowsMessage<std::runtime_error>(HasSubstr("cannot be saved")));
    EXPECT_TRUE(std::filesystem::is_symlink(file));
}

TEST_F(SettingsOnDisk, StayAsTheyWereWhenTheDiskFillsUp)
{
    // A file with a second name is written in place.
    for (const bool twoNames : {false, true})
    {
        std::filesystem::remove_all(file.parent_path());
        SettingsFile store(file);
        store.Set("A", 1);
        if (twoNames)
            std::filesystem::create_hard_link(file, file.parent_path() / "other.txt");
        const std::string before = ReadText(file);

        rlimit usual{};
        getrlimit(RLIMIT_FSIZE, &usual);
        // Only the soft limit drops to 4096 bytes. The hard limit stays, as an ordinary process
        // could not raise it again.
        const rlimit tight{4096, usual.rlim_max};
        // Passing the limit raises SIGXFSZ, which ends the process by default. When it is ignored,
        // the write fails with "File too large" instead.
        const auto usualHandler = signal(SIGXFSZ, SIG_IGN);
        setrlimit(RLIMIT_FSIZE, &tight);
        EXPECT_THAT([&] { store.Set("A", std::string(2 * tight.rlim_cur, 'x')); },
                    ThrowsMessage<std::system_error>("Cannot write " + file.string() + ": File too large"));
        setrlimit(RLIMIT_FSIZE, &usual);
        signal(SIGXFSZ, usualHandler);

        EXPECT_EQ(store.Get<int32_t>("A"), 1);
        EXPECT_EQ(ReadText(file), before) << twoNames;
        EXPECT_EQ(SettingsFile(file).Get<int32_t>("A"), 1);
        // One entry, or two with the hard link: the failed write leaves no temporary file behind.
        EXPECT_EQ(std::distance(std::filesystem::directory_iterator(file.parent_path()), {}), twoNames ? 2 : 1);
    }
}

/// Counts "Count" and "Twin" up together for ever, and sends each count once it is stored.
[[noreturn]] void CountForEver(SettingsStore& store, int pipe)
{
    // Goes on from the stored count, so the numbers keep rising from one killed writer to the
    // next.
    for (int32_t count = store.Get<int32_t>("Count").value_or(0) + 1;; ++count)
    {
        SettingsStore::Batch batch(store);
        store.Set("Count", count);
        store.Set("Twin", count);
        batch.Commit();
        // Sent only after the commit, so a count that arrives is stored for certain.
        if (write(pipe, &count, sizeof count) < 0)
            _exit(1);
    }
}

/// Gives the last count that the killed process is known to have stored.
int32_t KillWhileCounting(SettingsStore& store, std::chrono::microseconds after)
{
    std::array<int, 2> ends{};
    const pid_t writer = pipe(ends.data()) == 0 ? fork() : -1;
    if (writer < 0)
        throw std::runtime_error("Cannot start the writer.");
    if (writer == 0)
        CountForEver(store, ends[1]);
    // While the parent held this end open, the reading below would never come to an end.
    close(ends[1]);

    int32_t count = 0;
    // Waits for the first stored count, so that the delay starts with a writer already at work.
    EXPECT_GT(read(ends[0], &count, sizeof count), 0);
    std::this_thread::sleep_for(after);
    kill(writer, SIGKILL);
    waitpid(writer, nullptr, 0);
    // A pipe keeps its data after the writer's death. Reading it empty leaves the last count sent,
    // as the final read of 0 bytes does not touch the variable.
    while (read(ends[0], &count, sizeof count) > 0)
        continue;
    close(ends[0]);
    return count;
}

TEST_F(SettingsOnDisk, AreTheOldOrTheNewAfterTheWriterIsKilled)
{
    // Makes every write longer, which raises the chance that the kill lands in the middle of one.
    const std::string ballast(20'000, 'x');
    SettingsFile(file).Set("Ballast", ballast);

    for (int round = 0; round < 60; ++round)
    {
        SettingsFile before(file);
        // The delay grows from 0 to 4130 microseconds, to hit the writer at different moments.
        const int32_t stored = KillWhileCounting(before, std::chrono::microseconds(round * 70));

        const SettingsFile after(file);
        ASSERT_EQ(after.Notice(), std::nullopt);
        ASSERT_TRUE(after.Text("Ballast") == ballast);
        // The writer may die between commit and send: if 41 was the last count sent, the file may
        // hold 42.
        ASSERT_THAT(after.Get<int32_t>("Count"), Optional(testing::AnyOf(stored, stored + 1)));
        // Both were set in one batch, so a difference would mean that half a batch was stored.
        ASSERT_EQ(after.Get<int32_t>("Twin"), after.Get<int32_t>("Count"));
    }
}

} // namespace
} // namespace platform::linux
