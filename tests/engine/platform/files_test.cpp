#include "childprocess.h"
#include "platform/files.h"
#include "savegenerations.h"
#include "startup.h"
#include "tempfolder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <filesystem>
#include <future>
#include <iterator>
#include <map>
#include <memory>
#include <random>
#include <regex>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace
{
std::vector<std::string> Names(const fs::path& folder)
{
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder))
        names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

std::string ReadText(const fs::path& file)
{
    std::string bytes;
    platform::ReadFile(file.string(), bytes);
    return bytes;
}

fs::perms Permissions(const fs::path& file)
{
    return fs::status(file).permissions();
}
} // namespace

TEST(ReadFile, ReadsWholeFilesIntoAReusedBufferAndRefusesWhatIsNoFile)
{
    TempFolder folder;
    const std::string big(100000, 'x');
    folder.Write("big.bin", big);
    folder.Write("small.bin", std::string("a\0b", 3));
    folder.Write("empty.bin", "");
    folder.Write("sub/inner.txt", "inner");

    std::string bytes;
    ASSERT_TRUE(platform::ReadFile(folder.Folder() + "big.bin", bytes));
    EXPECT_EQ(bytes, big);
    // A smaller file after a bigger one: no tail of the bigger one is left.
    ASSERT_TRUE(platform::ReadFile(folder.Folder() + "small.bin", bytes));
    EXPECT_EQ(bytes, std::string("a\0b", 3));
    ASSERT_TRUE(platform::ReadFile(folder.Folder() + "empty.bin", bytes));
    EXPECT_EQ(bytes, "");

    for (const char* name : {"missing.bin", "sub", ""})
    {
        bytes = "old";
        EXPECT_FALSE(platform::ReadFile(folder.Folder() + name, bytes)) << name;
        EXPECT_EQ(bytes, "") << name;
    }
}

TEST(WriteFileSafely, ReplacesTheFileWholeOrLeavesTheOldOneAndNoLeftovers)
{
    TempFolder folder;
    const std::string path = folder.Folder() + "level.xml";
    EXPECT_TRUE(platform::WriteFileSafely(path, "first"));
    EXPECT_TRUE(platform::WriteFileSafely(path, "second, longer"));
    EXPECT_EQ(folder.Read("level.xml"), "second, longer");

    // A folder in the way of the rename, and a folder that is not there.
    folder.Write("taken/inside.txt", "kept");
    testing::internal::CaptureStderr();
    EXPECT_FALSE(platform::WriteFileSafely(folder.Folder() + "taken", "lost"));
    EXPECT_FALSE(platform::WriteFileSafely(folder.Folder() + "missing/level.xml", "lost"));
    const std::string errors = testing::internal::GetCapturedStderr();
    EXPECT_NE(errors.find("Error creating " + folder.Folder() + "taken"), std::string::npos) << errors;
    EXPECT_NE(errors.find("Error creating " + folder.Folder() + "missing/level.xml"), std::string::npos) << errors;
    EXPECT_EQ(folder.Read("taken/inside.txt"), "kept");

    EXPECT_EQ(Names(folder.Path()), (std::vector<std::string>{"level.xml", "taken"}));
}

TEST(WriteFileSafely, KeepsTheReplacedFilesPermissionsAndWritesThroughLinks)
{
    TempFolder folder;
    folder.Write("real/level.xml", "old");
    fs::permissions(folder.Path() / "real/level.xml", fs::perms::owner_read | fs::perms::owner_write |
                                                          fs::perms::group_read);
    // A link to a link to the file, and a link to a file not made yet, both relative to their own folders.
    fs::create_directory(folder.Path() / "links");
    fs::create_symlink("../real/level.xml", folder.Path() / "links/first.xml");
    fs::create_symlink("first.xml", folder.Path() / "links/second.xml");
    fs::create_symlink("../real/new.xml", folder.Path() / "links/new.xml");

    EXPECT_TRUE(platform::WriteFileSafely(folder.Folder() + "links/second.xml", "new"));
    EXPECT_TRUE(platform::WriteFileSafely(folder.Folder() + "links/new.xml", "made"));
    EXPECT_EQ(folder.Read("real/level.xml"), "new");
    EXPECT_EQ(folder.Read("real/new.xml"), "made");
    EXPECT_TRUE(fs::is_symlink(folder.Path() / "links/second.xml"));
    EXPECT_TRUE(fs::is_symlink(folder.Path() / "links/first.xml"));
    EXPECT_EQ(Permissions(folder.Path() / "real/level.xml"),
              fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
    EXPECT_EQ(Names(folder.Path() / "real"), (std::vector<std::string>{"level.xml", "new.xml"}));

    // A loop of links ends nowhere: refused and reported, nothing made.
    fs::create_symlink("loop-b", folder.Path() / "links/loop-a");
    fs::create_symlink("loop-a", folder.Path() / "links/loop-b");
    testing::internal::CaptureStderr();
    EXPECT_FALSE(platform::WriteFileSafely(folder.Folder() + "links/loop-a", "lost"));
    EXPECT_NE(testing::internal::GetCapturedStderr().find("Error creating " + folder.Folder() + "links/loop-a"),
              std::string::npos);
    EXPECT_EQ(Names(folder.Path() / "links"),
              (std::vector<std::string>{"first.xml", "loop-a", "loop-b", "new.xml", "second.xml"}));
}

// A save killed at any point leaves the old file or the whole new one, and a temporary no listing shows; the
// next start removes that. Five levels are saved and killed side by side, 250 kills in all.
TEST(WriteFileSafely, ASaveKilledAnywhereLeavesTheOldOrTheNewFileAndNothingListed)
{
    constexpr int kLevels = 5;
    constexpr auto kReadOnlyForOthers = fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read;
    const std::regex kTemporaryOfBig(R"(\.saving-[1-9][0-9]*-[0-9a-f]{16}-Big_xml)");
    TempFolder folder;
    std::vector<fs::path> levels;
    for (int n = 0; n < kLevels; ++n)
    {
        levels.push_back(folder.Path() / ("Assets" + std::to_string(n)) / "XML/Big.xml");
        fs::create_directories(levels.back().parent_path());
        ASSERT_TRUE(platform::WriteFileSafely(levels.back().string(), savegenerations::Contents(0)));
        fs::permissions(levels.back(), kReadOnlyForOthers);
    }

    std::mt19937 random(43);
    std::set<unsigned> seen;
    int leftovers = 0;
    unsigned next = 1;
    for (int round = 0; round < 50; ++round)
    {
        std::vector<std::unique_ptr<ChildProcess>> children;
        for (int n = 0; n < kLevels; ++n, next += 1000)
        {
            const std::string output = folder.Folder() + "child" + std::to_string(n);
            children.push_back(std::make_unique<ChildProcess>(SAVE_CHILD_PATH,
                                                              std::vector<std::string>{levels[n], std::to_string(next)},
                                                              folder.Folder(), output + ".out", output + ".err",
                                                              std::map<std::string, std::string>{}));
            ASSERT_TRUE(children.back()->Started());
        }
        // From their first saves on, each somewhere in its next two or so.
        for (int n = 0; n < kLevels; ++n)
            for (int waited = 0; fs::file_size(folder.Path() / ("child" + std::to_string(n) + ".out")) == 0 &&
                                 waited < 10000;
                 ++waited)
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
        std::vector<std::pair<int, int>> kills;
        for (int n = 0; n < kLevels; ++n)
            kills.emplace_back(static_cast<int>(random() % 50000), n);
        std::sort(kills.begin(), kills.end());
        const auto start = std::chrono::steady_clock::now();
        for (const auto& [at, n] : kills)
        {
            std::this_thread::sleep_until(start + std::chrono::microseconds(at));
            children[n]->Signal(SIGKILL);
        }
        children.clear();

        for (const fs::path& level : levels)
        {
            const std::optional<unsigned> generation = savegenerations::WholeGeneration(ReadText(level));
            ASSERT_TRUE(generation.has_value()) << "round " << round << " " << level;
            seen.insert(*generation);
            ASSERT_EQ(Permissions(level), kReadOnlyForOthers);
            const std::vector<std::string> names = Names(level.parent_path());
            leftovers += names.size() > 1;
            ASSERT_EQ(ListFolderFiles(level.parent_path().string()), std::vector<std::string>{level.string()});
            for (const std::string& name : names)
                ASSERT_TRUE(name == "Big.xml" || std::regex_match(name, kTemporaryOfBig)) << name;
        }
    }
    // The kills fell inside saves as well as between them.
    EXPECT_GT(leftovers, 0);
    EXPECT_GT(seen.size(), 10u);

    for (const fs::path& level : levels)
    {
        const std::string saved = ReadText(level);
        platform::RemoveSaveLeftovers(level.parent_path().string());
        EXPECT_EQ(Names(level.parent_path()), std::vector<std::string>{"Big.xml"});
        EXPECT_EQ(ReadText(level), saved);
    }
}

// Two processes save one file at once while this one cleans the folder up, as another instance starting
// would: every save succeeds, the file always holds one save's whole bytes, and after each save its process
// finds that save or the other's in the file, never an earlier one of its own.
TEST(WriteFileSafely, SavesOfOneFileFromTwoProcessesAtOnceEachReplaceItWhole)
{
    constexpr unsigned kSaves = 60;
    const unsigned firsts[] = {1, 1000000};
    TempFolder folder;
    const fs::path level = folder.Path() / "XML/Big.xml";
    fs::create_directories(level.parent_path());
    std::vector<std::unique_ptr<ChildProcess>> children;
    for (const unsigned first : firsts)
    {
        const std::string output = folder.Folder() + "child" + std::to_string(first);
        children.push_back(std::make_unique<ChildProcess>(
            SAVE_CHILD_PATH, std::vector<std::string>{level.string(), std::to_string(first), std::to_string(kSaves)},
            folder.Folder(), output + ".out", output + ".err", std::map<std::string, std::string>{}));
        ASSERT_TRUE(children.back()->Started());
    }

    std::atomic<bool> saving = true;
    std::set<unsigned> seen;
    int notWhole = 0;
    std::thread watcher([&] {
        std::string text;
        while (saving)
        {
            if (platform::ReadFile(level.string(), text))
            {
                const std::optional<unsigned> generation = savegenerations::WholeGeneration(text);
                notWhole += !generation;
                if (generation)
                    seen.insert(*generation);
            }
            platform::RemoveSaveLeftovers(level.parent_path().string());
        }
    });
    for (std::size_t n = 0; n < children.size(); ++n)
        EXPECT_EQ(children[n]->Wait(), 0) << folder.Read("child" + std::to_string(firsts[n]) + ".err");
    saving = false;
    watcher.join();

    EXPECT_EQ(notWhole, 0);
    // The saves were interleaved: each process's saves were in the file while the other saved.
    for (const unsigned first : firsts)
        EXPECT_GE(std::distance(seen.lower_bound(first), seen.lower_bound(first + kSaves)), 2) << first;
    const std::optional<unsigned> last = savegenerations::WholeGeneration(ReadText(level));
    EXPECT_TRUE(last == firsts[0] + kSaves - 1 || last == firsts[1] + kSaves - 1);
    EXPECT_EQ(Names(level.parent_path()), std::vector<std::string>{"Big.xml"});
}

// Killed saves' temporaries are told by their exact shape, ".saving-<process id>-<16 hex digits>-<name>": a
// user's file that merely looks like one is kept, and so is a temporary whose save may still be running.
TEST(RemoveSaveLeftovers, RemovesOnlyTemporariesOfTheirExactShapeThatNoSaveHolds)
{
    // Linux gives no process an id this high.
    const std::string gone = ".saving-4194304-0123456789abcdef-";
    const std::string mine = ".saving-" + std::to_string(getpid()) + "-0123456789abcdef-";
    const std::string running = ".saving-" + std::to_string(getppid()) + "-0123456789abcdef-";
    const struct
    {
        std::string name;
        bool removed;
    } cases[] = {
        {gone + "Level_xml", true},
        {gone, true},
        // An earlier run's, in a sandbox where every run may get the same process id.
        {mine + "Level_xml", true},
        // Between making its temporary and locking it a save is known by its process alone.
        {running + "Level_xml", false},
        {gone + "Held_xml", false},
        {gone + "Level.xml", false},
        {".saving-04194304-0123456789abcdef-Level_xml", false},
        {".saving-0-0123456789abcdef-Level_xml", false},
        {".saving--5-0123456789abcdef-Level_xml", false},
        {".saving-99999999999999999999-0123456789abcdef-Level_xml", false},
        {".saving-4194304_0123456789abcdef-Level_xml", false},
        {".saving-4194304-0123456789ABCDEF-Level_xml", false},
        {".saving-4194304-0123456789abcde-Level_xml", false},
        {".saving-4194304-0123456789abcdef", false},
        // Users' files, and the names older builds gave their temporaries.
        {".saving-notes.txt", false},
        {"Plan.saving-draft1", false},
        {".saving-Big_xml", false},
        {"Level.xml.saving-AbC123", false},
        {"Level.xml", false},
        {".hidden", false},
    };
    TempFolder folder;
    for (const auto& file : cases)
        folder.Write(file.name, "text");
    // A save under way, from a process whose id means nothing here, holds a lock on its temporary.
    const int held = open((folder.Folder() + gone + "Held_xml").c_str(), O_RDONLY | O_CLOEXEC);
    ASSERT_GE(held, 0);
    ASSERT_EQ(flock(held, LOCK_EX), 0);

    platform::RemoveSaveLeftovers(folder.Folder());
    for (const auto& file : cases)
        EXPECT_EQ(fs::exists(folder.Path() / file.name), !file.removed) << file.name;
    EXPECT_EQ(folder.Read(".saving-notes.txt"), "text");
    close(held);
    platform::RemoveSaveLeftovers(folder.Folder() + "missing");
}

// Nothing but a regular file is opened or removed, never through a link nor in a way that waits: a pipe named
// like a temporary would stop the start-up, and the saves of the file it stood beside, for good.
TEST(RemoveSaveLeftovers, LeavesPipesLinksAndFoldersOfTheShapeAloneAndNeverWaits)
{
    const std::string gone = ".saving-4194304-0123456789abcdef-";
    const std::string pipes[] = {gone + "Pipe_xml", ".saving-Pipe_xml"};
    TempFolder folder;
    folder.Write("notes.txt", "a user's notes");
    for (const std::string& pipe : pipes)
        ASSERT_EQ(mkfifo((folder.Folder() + pipe).c_str(), 0600), 0);
    fs::create_symlink("notes.txt", folder.Path() / (gone + "Notes_txt"));
    fs::create_symlink(pipes[0], folder.Path() / (gone + "ToPipe_xml"));
    fs::create_directory(folder.Path() / (gone + "Folder_xml"));
    std::vector<std::string> expected = Names(folder.Path());

    auto cleaned = std::async(std::launch::async, [&folder] {
        platform::RemoveSaveLeftovers(folder.Folder());
        return platform::WriteFileSafely(folder.Folder() + "Pipe.xml", "saved");
    });
    bool waited = false;
    while (cleaned.wait_for(std::chrono::seconds(5)) != std::future_status::ready)
    {
        // Lets an open that waits for a writer go, so the test ends.
        waited = true;
        for (const std::string& pipe : pipes)
            close(open((folder.Folder() + pipe).c_str(), O_WRONLY | O_NONBLOCK | O_CLOEXEC));
    }
    EXPECT_FALSE(waited) << "waited on a pipe";
    EXPECT_TRUE(cleaned.get());

    expected.push_back("Pipe.xml");
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(Names(folder.Path()), expected);
    EXPECT_EQ(folder.Read("notes.txt"), "a user's notes");
    EXPECT_EQ(folder.Read("Pipe.xml"), "saved");
}
