// The file helper, and saving to a path.
#include "pdf/helpers.h"
#include "pdf/writer/aux_file.h"
#include "pdf/writer/file_output.h"
#include "support/files.h"

#include <grp.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <csignal>
#include <functional>

namespace pdf {
namespace {

namespace fs = std::filesystem;
using support::ReadText;
using support::TempFolder;
using support::WriteFile;

constexpr uid_t kNobody = 65534;
constexpr uid_t kOther = 4321;
constexpr gid_t kShared = 777;

struct User
{
    uid_t uid;
    gid_t gid;
    std::vector<gid_t> groups;
};

/// Runs `work` in a child process as `user`, and gives what it threw, or nothing when it ended well.
std::optional<std::string> AsUser(const User& user, const std::function<void()>& work)
{
    std::array<int, 2> ends{};
    const pid_t child = pipe(ends.data()) == 0 ? fork() : -1;
    if (child < 0)
        throw std::runtime_error("Cannot start a child process.");
    if (child == 0)
    {
        close(ends[0]);
        std::string failure;
        if (setgroups(user.groups.size(), user.groups.data()) != 0 || setgid(user.gid) != 0 || setuid(user.uid) != 0)
            failure = "Cannot become the user.";
        else
            try
            {
                work();
            }
            catch (const std::exception& error)
            {
                failure = error.what();
            }
        const bool sent = write(ends[1], failure.data(), failure.size()) == static_cast<ssize_t>(failure.size());
        _exit(failure.empty() && sent ? 0 : 1);
    }
    close(ends[1]);
    std::string message;
    std::array<char, 256> buffer{};
    for (ssize_t count = 0; (count = read(ends[0], buffer.data(), buffer.size())) > 0;)
        message.append(buffer.data(), static_cast<size_t>(count));
    close(ends[0]);
    int status = 0;
    waitpid(child, &status, 0);
    if (!WIFEXITED(status))
        return "Ended by signal " + std::to_string(WTERMSIG(status));
    if (WEXITSTATUS(status) == 0)
        return std::nullopt;
    return message;
}

std::vector<std::string> Names(const fs::path& folder)
{
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder))
        names.push_back(entry.path().filename());
    std::ranges::sort(names);
    return names;
}

std::unique_ptr<PdfDocument> Made()
{
    static const PdfManager manager;
    return manager.CreateDocument("00");
}

TEST(AuxFile, ReadsAndWritesAtItsPosition)
{
    const TempFolder folder;
    WriteFile(folder / "data", "abcdef");
    AuxFile file;
    file.OpenForWriting(folder / "data");
    Bytes buffer(6, '.');
    EXPECT_EQ(file.Read(buffer, 1, 2), 2u);
    file.Write(AsBytes("XY"));
    EXPECT_EQ(file.SetPointer(5), 5);
    EXPECT_EQ(file.Read(buffer), 1u);
    EXPECT_EQ(file.Read(buffer, 3), 0u);
    EXPECT_THROW(file.Read(buffer, 5, 2), std::out_of_range);

    EXPECT_EQ(AsChars(buffer), "fab...");
    EXPECT_EQ(ReadText(folder / "data"), "abXYef");
    EXPECT_EQ(file.get_Size(), 6);
    EXPECT_EQ(file.ExtractFileName(), "data");

    using namespace std::chrono;
    const sys_seconds then = sys_days(2020y / 1 / 5) + 10h;
    fs::last_write_time(folder / "data", file_clock::from_sys(then));
    EXPECT_EQ(file.GetFileDates().modified, ToLocalTime(then));
}

TEST(AuxFile, ReportsWhatTheSystemSays)
{
    const TempFolder folder;
    AuxFile file(folder / "no" / "file");
    EXPECT_THAT([&] { file.get_Size(); }, Raises(2, "File not opened."));
    EXPECT_THAT([&] { file.Open(folder / "missing"); }, Raises(58, "No such file or directory"));
    EXPECT_THROW(file.GetFileDates(), fs::filesystem_error);
    EXPECT_THROW(file.CreateUniqueFileName(), fs::filesystem_error);
    EXPECT_THROW(file.SetPointer(0), std::logic_error);

    file.Open(folder.Path());
    Bytes buffer(1);
    EXPECT_THAT([&] { file.Read(buffer); }, Raises(2, "Is a directory"));
    EXPECT_THROW(file.Write(buffer), fs::filesystem_error);
}

TEST(AuxFile, CreatesAFreeNameBesideTheOriginal)
{
    const TempFolder folder;
    const fs::path before = fs::current_path();
    fs::current_path(folder.Path());
    for (const char* taken : {"out/doc.pdf", "out/doc(1).pdf", "./data"})
        WriteFile(taken, "taken");

    for (const auto& [wanted, found] :
         {std::pair{"out/doc.pdf", "out/doc(2).pdf"}, {"data", "data(1)"}, {"free.pdf", "free.pdf"}})
    {
        AuxFile file(wanted);
        file.CreateUniqueFileName();
        EXPECT_EQ(file.m_bstrPath, found);
        EXPECT_EQ(file.m_bstrFileName, fs::path(found).filename());
        EXPECT_EQ(fs::file_size(folder / found), 0u);
    }
    fs::current_path(before);
}

TEST(AuxFile, EscapesAllButPrintableAscii)
{
    EXPECT_EQ(AuxFile::ConvertToAnsi("a b.pdf\té中"), "a b.pdf%09%e9%4e%2d");
}

TEST(Saving, ToAPathWritesWhatSavingToMemoryGives)
{
    const TempFolder folder;
    const auto make = [manager = PdfManager()] { return manager.CreateDocument("00"); };
    const std::string expected(AsChars(make()->SaveToMemory()));
    WriteFile(folder / "doc.pdf", std::string(10'000, 'x'));

    const auto document = make();
    EXPECT_EQ(document->Save(folder / "doc.pdf", false), "doc(1).pdf");
    EXPECT_EQ(document->m_bstrOriginalFilename, "doc.pdf");
    EXPECT_EQ(ReadText(document->m_bstrSavedPath), expected);
    EXPECT_THAT([&] { document->Save(folder / "doc.pdf"); }, Raises(41, "A document cannot be saved more than once ."));
    EXPECT_EQ(fs::file_size(folder / "doc.pdf"), 10'000u);

    EXPECT_EQ(make()->Save(folder / "doc.pdf"), "doc.pdf");
    EXPECT_EQ(ReadText(folder / "doc.pdf"), expected);
}

TEST(Saving, ThatFailsSaysWhyAndCanBeTriedAgain)
{
    const TempFolder folder;
    OnePage one;
    EXPECT_THAT([&] { one.document->Save(folder / "no" / "doc.pdf"); },
                Raises(46, "Opening output file failed: No such file or directory"));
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
    if (geteuid() != 0)
        GTEST_SKIP() << "Only the superuser can save as other users.";
    const std::string saved(AsChars(Made()->SaveToMemory()));
    const User root{0, 0, {}};
    const User other{kOther, kOther, {}};
    const User member{kOther, kOther, {kShared}};
    const auto refused = [](const char* reason) {
        return "PDF Object error #46: [ Opening output file failed: " + std::string(reason) + " ]";
    };
    constexpr std::string_view kOrigin = "https://example.com/doc.pdf";

    enum class Shape
    {
        Plain,
        WithTwoNames,
        WithAttribute,
        LinkToFile,
        LinkToNoFileYet,
        FreeNameBeside,
    };
    struct Case
    {
        const char* name;
        mode_t folderMode;
        gid_t folderGroup;
        mode_t fileMode;
        uid_t owner;
        gid_t group;
        Shape shape;
        User saver;
        std::optional<std::string> refusal;
    };
    for (const Case& row : {
             Case{"root saves another's file", 0755, 0, 0640, kNobody, kNobody, Shape::Plain, root, std::nullopt},
             {"a member saves the group's file", 0770, kShared, 0660, kNobody, kShared, Shape::Plain, member,
              std::nullopt},
             {"one's own read-only file", 0777, 0, 0444, kOther, kOther, Shape::Plain, other,
              refused("Permission denied")},
             {"another's read-only file", 0777, 0, 0444, 0, 0, Shape::Plain, other, refused("Permission denied")},
             {"root saves a read-only file", 0755, 0, 0444, kNobody, kNobody, Shape::Plain, root, std::nullopt},
             {"a file with two names", 0755, 0, 0644, 0, 0, Shape::WithTwoNames, root, std::nullopt},
             {"a file with an attribute", 0755, 0, 0644, 0, 0, Shape::WithAttribute, root, std::nullopt},
             {"another's file in a sticky folder", 01777, 0, 0666, 0, 0, Shape::Plain, other, std::nullopt},
             {"a folder that may not be read", 0733, 0, 0644, kOther, kOther, Shape::Plain, other, std::nullopt},
             {"a free name in a folder that may not be read", 0733, 0, 0644, kOther, kOther, Shape::FreeNameBeside,
              other, std::nullopt},
             {"a link to a file", 0755, 0, 0640, kNobody, kNobody, Shape::LinkToFile, root, std::nullopt},
             {"a link to no file yet", 0755, 0, 0, 0, 0, Shape::LinkToNoFileYet, root, std::nullopt},
         })
    {
        const TempFolder top;
        fs::permissions(top.Path(), fs::perms(0755));
        const fs::path in = top / "in";
        const fs::path path = in / "doc.pdf";
        const fs::path real = row.shape == Shape::LinkToFile || row.shape == Shape::LinkToNoFileYet ? in / "real.pdf"
                              : row.shape == Shape::FreeNameBeside                                  ? in / "doc(1).pdf"
                                                                                                    : path;
        fs::create_directory(in);
        if (row.shape != Shape::LinkToNoFileYet)
        {
            WriteFile(row.shape == Shape::LinkToFile ? real : path, "old");
            ASSERT_EQ(chown((row.shape == Shape::LinkToFile ? real : path).c_str(), row.owner, row.group), 0);
            fs::permissions(row.shape == Shape::LinkToFile ? real : path, fs::perms(row.fileMode));
        }
        if (row.shape == Shape::LinkToFile || row.shape == Shape::LinkToNoFileYet)
            fs::create_symlink("real.pdf", path);
        if (row.shape == Shape::WithTwoNames)
            fs::create_hard_link(path, in / "other.pdf");
        if (row.shape == Shape::WithAttribute)
        {
            ASSERT_EQ(setxattr(path.c_str(), "user.origin", kOrigin.data(), kOrigin.size(), 0), 0);
        }
        ASSERT_EQ(chown(in.c_str(), 0, row.folderGroup), 0);
        fs::permissions(in, fs::perms(row.folderMode));
        std::vector<std::string> names = Names(in);
        if (!row.refusal && (row.shape == Shape::FreeNameBeside || row.shape == Shape::LinkToNoFileYet))
            names.push_back(real.filename());
        std::ranges::sort(names);

        const bool overwrite = row.shape != Shape::FreeNameBeside;
        EXPECT_EQ(AsUser(row.saver, [&] { Made()->Save(path, overwrite); }), row.refusal) << row.name;
        EXPECT_EQ(Names(in), names) << row.name;
        struct stat status
        {};
        if (stat(real.c_str(), &status) != 0)
        {
            ADD_FAILURE() << row.name << ": " << real << " is missing.";
            continue;
        }
        EXPECT_EQ(ReadText(real), row.refusal ? "old" : saved) << row.name;
        if (row.shape != Shape::FreeNameBeside && row.shape != Shape::LinkToNoFileYet)
        {
            EXPECT_EQ(status.st_uid, row.owner) << row.name;
            EXPECT_EQ(status.st_gid, row.group) << row.name;
            EXPECT_EQ(status.st_mode & 07777, row.fileMode) << row.name;
        }
        if (row.shape == Shape::LinkToFile || row.shape == Shape::LinkToNoFileYet)
        {
            EXPECT_TRUE(fs::is_symlink(path)) << row.name;
        }
        if (row.shape == Shape::WithTwoNames)
        {
            EXPECT_EQ(status.st_nlink, 2u) << row.name;
            EXPECT_EQ(ReadText(in / "other.pdf"), saved) << row.name;
        }
        if (row.shape == Shape::WithAttribute)
        {
            std::string origin(kOrigin.size() + 1, '\0');
            origin.resize(static_cast<size_t>(
                std::max<ssize_t>(0, getxattr(real.c_str(), "user.origin", origin.data(), origin.size()))));
            EXPECT_EQ(origin, kOrigin) << row.name;
        }
    }
}

TEST(Saving, WithNamedDraftsTakesOverTheDraftThatAStoppedSaveLeft)
{
    struct NamedDrafts
    {
        NamedDrafts() { PdfOutputToFile::UseNamedDraftsOnly(true); }
        ~NamedDrafts() { PdfOutputToFile::UseNamedDraftsOnly(false); }
    } named;
    const TempFolder folder;
    const fs::path path = folder / "doc.pdf";
    WriteFile(path, "old");
    const auto large = [] {
        auto document = Made();
        for (int i = 0; i < 500; ++i)
            document->get_Pages().Add();
        return document;
    };

    for (int round = 0; round < 3; ++round)
    {
        // The limit stops the process in the middle of its write.
        const pid_t child = fork();
        if (child == 0)
        {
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
        EXPECT_EQ(Names(folder.Path()), (std::vector<std::string>{".doc.pdf.draft", "doc.pdf"}));
    }
    Made()->Save(path);
    EXPECT_EQ(ReadText(path), AsChars(Made()->SaveToMemory()));
    EXPECT_EQ(Names(folder.Path()), std::vector<std::string>{"doc.pdf"});

    // Another user's draft is removed rather than reused.
    WriteFile(folder / ".doc.pdf.draft", "partial");
    if (geteuid() == 0)
    {
        ASSERT_EQ(chown((folder / ".doc.pdf.draft").c_str(), kNobody, kNobody), 0);
    }
    const auto document = large();
    document->Save(path);
    EXPECT_EQ(Names(folder.Path()), std::vector<std::string>{"doc.pdf"});
    EXPECT_EQ(Opened(ReadText(path))->get_Pages().get_Count(), 500);
}

} // namespace
} // namespace pdf
