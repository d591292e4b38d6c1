/*
 * Checks that UArchiveHelper packs selected files and folders by running an external 7-Zip
 * program, and that UArchiveProgressNotify passes progress and abort answers on. The program's
 * path comes from the 7Z_DLL entry of a configuration root that each test puts in place before it
 * calls the helper. Some tests run the real program and read its archive back; others use small
 * shell scripts whose output is fixed, so that progress and aborts can be checked exactly. The
 * helper is one shared instance, so the fixture resets it around each test.
 */
#include "CaptureLogOutput.h"
#include "FileTestSupport.h"
#include "RunProgram.h"
#include "ScopedBaseConfigRoot.h"
#include "UArchiveHelper.h"
#include "UArchiveProgressNotify.h"
#include "UFileUtilProgressNotify.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <list>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

namespace
{
namespace fs = std::filesystem;

const char* const kSevenZip = "/usr/bin/7zz";

// Records every progress notice; answers `answer` from the notice numbered
// `answerFrom` on (counting from 0), 0 before.
class RecordingProgress : public UFileUtilProgressNotify
{
public:
    // The notice is stored before the answer is chosen, so the size is already one higher than the
    // notice's number. With answerFrom 1, the first call gives 1 > 1 and answers 0, the second
    // gives 2 > 1 and answers `answer`.
    int NoticeProgess(int64_t total, int64_t done) override
    {
        calls.emplace_back(total, done);
        return static_cast<int>(calls.size()) > answerFrom ? answer : 0;
    }
    std::vector<std::pair<int64_t, int64_t>> calls;
    int answer = 0;
    int answerFrom = 0;
};

// The entry paths of an archive, as 7-Zip lists them.
std::vector<std::string> ListArchive(const std::string& archive)
{
    std::string listing;
    // "-slt" prints one "Path = " line for each entry. "-ba" leaves out the header, which would
    // add such a line for the archive itself.
    EXPECT_EQ(RunProgram({"7zz", "l", "-slt", "-ba", archive}, listing), 0);
    std::vector<std::string> paths;
    std::istringstream in(listing);
    for (std::string line; std::getline(in, line);)
        if (line.rfind("Path = ", 0) == 0)
            paths.push_back(line.substr(7));
    // Sorted, so that the tests do not depend on the order inside the archive.
    std::sort(paths.begin(), paths.end());
    return paths;
}

// Gives the same bytes on every run, and bytes that hardly compress, so packing them is real work.
// The start value must not be 0, because shifting and xoring would then yield zeros forever.
std::string RandomBytes(size_t n)
{
    std::string bytes(n, '\0');
    uint32_t x = 2463534242u;
    for (auto& b : bytes)
    {
        x ^= x << 13;
        x ^= x >> 17;
        x ^= x << 5;
        b = static_cast<char>(x);
    }
    return bytes;
}

class ArchiveHelperTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        UArchiveHelper::ResetForTesting();
        fs::create_directories(src / "logs/sub/deeper");
        WriteWholeFile(src / "single.log", "single file\n");
        WriteWholeFile(src / "logs/a.txt", "a\n");
        WriteWholeFile(src / "logs/sub/b.txt", RandomBytes(200000));
        WriteWholeFile(src / "logs/sub/deeper/c.txt", "c\n");
        // Lies beside the selected paths and must not appear in any archive.
        WriteWholeFile(src / "not-selected.txt", "left out\n");
    }
    void TearDown() override { UArchiveHelper::ResetForTesting(); }

    // The last path does not exist; the helper has to skip it and still pack the other two.
    std::list<std::string> Selection() const { return {src / "single.log", src / "logs", src / "missing"}; }

    ScopedTempDir src;
    // Separate from the sources, so that counting the files in here shows whether a failed or
    // aborted run left anything behind.
    ScopedTempDir out;
};
} // namespace

// One file, one folder tree and one missing path: exactly the file and the
// whole tree are packed, and extract unchanged.
TEST_F(ArchiveHelperTest, PacksTheSelectedFilesAndFolders)
{
    ScopedBaseConfigRoot root(std::string("[CONFIG]\n7Z_DLL=") + kSevenZip + "\n");
    RecordingProgress progress;
    // Given without an extension: the helper adds ".7z", and nothing may appear under the bare
    // name.
    const std::string archive = out / "export";
    ASSERT_TRUE(UArchiveHelper::Instance()->CompressFils(Selection(), archive.c_str(), &progress));

    EXPECT_FALSE(FileExists(archive));
    // Entries are named from the selected item downwards, so "logs" is kept as the top folder and
    // the path of the temporary folder is not stored.
    EXPECT_EQ(ListArchive(archive + ".7z"), (std::vector<std::string>{"logs", "logs/a.txt", "logs/sub", "logs/sub/b.txt",
                                                                       "logs/sub/deeper", "logs/sub/deeper/c.txt",
                                                                       "single.log"}));
    const std::string unpacked = out / "unpacked";
    ASSERT_EQ(RunProgram({"7zz", "x", "-bso0", "-bsp0", "-o" + unpacked, archive + ".7z"}), 0);
    for (const char* name : {"single.log", "logs/a.txt", "logs/sub/b.txt", "logs/sub/deeper/c.txt"})
        EXPECT_EQ(ReadWholeFile(unpacked + "/" + name), ReadWholeFile(src / name)) << name;

    // Progress: the total of the packed files, rising from 0 to the end.
    const int64_t total = 12 + 2 + 200000 + 2;
    ASSERT_GE(progress.calls.size(), 2u);
    EXPECT_EQ(progress.calls.front(), std::make_pair(total, int64_t{0}));
    EXPECT_EQ(progress.calls.back(), std::make_pair(total, total));
    for (size_t i = 1; i < progress.calls.size(); ++i)
    {
        EXPECT_EQ(progress.calls[i].first, total);
        EXPECT_GE(progress.calls[i].second, progress.calls[i - 1].second);
        EXPECT_LE(progress.calls[i].second, total);
    }
}

// The program's percentages, drawn over each other with backspaces and
// split across writes, become sizes done; the program gets the argument
// vector of an "add" in 7z format. A stand-in program prints fixed output.
TEST_F(ArchiveHelperTest, ProgressFollowsTheProgramsPercentages)
{
    const std::string fake = out / "fake7z";
    const std::string argsFile = out / "args";
    // The script writes each argument on a line of its own, then prints "42%" in two pieces, "  4"
    // and "2%". A reader that treats each piece by itself would miss the number or take it for 2.
    WriteWholeFile(fake, "#!/bin/sh\n"
                         "for a in \"$@\"; do echo \"$a\" >> '" + argsFile + "'; done\n"
                         "printf '  0%%\\b\\b\\b\\b  4'\n"
                         "printf '2%% + logs/a.txt\\b\\b\\b\\b 100%%'\n");
    // Without the execute permission the script could not be started.
    fs::permissions(fake, fs::perms::owner_all);
    ScopedBaseConfigRoot root("[CONFIG]\n7Z_DLL=" + fake + "\n");
    RecordingProgress progress;
    const std::string archive = out / "export";
    ASSERT_TRUE(UArchiveHelper::Instance()->CompressFils(Selection(), archive.c_str(), &progress));
    const int64_t total = 12 + 2 + 200000 + 2;
    // 200016 * 42 / 100 is 84006 in whole numbers. The leading 0 is the notice at the start, and
    // the printed "0%" adds no second one. The total comes twice, once for the printed 100% and
    // once for the end.
    EXPECT_EQ(progress.calls, (std::vector<std::pair<int64_t, int64_t>>{
                                  {total, 0}, {total, total * 42 / 100}, {total, total}, {total, total}}));
    // "--" ends the switches, so a path that begins with a dash is still taken as a path. The
    // missing file is not handed to the program.
    EXPECT_EQ(ReadWholeFile(argsFile), "a\n-t7z\n-bsp1\n-bso0\n-spd\n-y\n--\n" + archive + ".7z\n" +
                                           (src / "single.log") + "\n" + (src / "logs") + "\n");
}

// An archive name that already ends in ".7z" keeps its name.
TEST_F(ArchiveHelperTest, KeepsTheExtensionGiven)
{
    ScopedBaseConfigRoot root(std::string("[CONFIG]\n7Z_DLL=") + kSevenZip + "\n");
    const std::string archive = out / "logs.7z";
    // A null progress object is allowed and simply means that nobody is told.
    ASSERT_TRUE(UArchiveHelper::Instance()->CompressFils({src / "single.log"}, archive.c_str(), nullptr));
    EXPECT_EQ(ListArchive(archive), std::vector<std::string>{"single.log"});
}

// A progress object that answers 1 stops the compression: false, and no
// archive is left.
TEST_F(ArchiveHelperTest, AnAbortLeavesNoArchive)
{
    // Eight more megabytes that hardly compress, so that a run which ignored the abort would have
    // real work to do.
    WriteWholeFile(src / "logs/big.bin", RandomBytes(8 << 20));
    ScopedBaseConfigRoot root(std::string("[CONFIG]\n7Z_DLL=") + kSevenZip + "\n");
    RecordingProgress progress;
    progress.answer = 1;
    const std::string archive = out / "aborted";
    EXPECT_FALSE(UArchiveHelper::Instance()->CompressFils(Selection(), archive.c_str(), &progress));
    // The very first notice is answered with 1, and no further notice may follow.
    EXPECT_EQ(progress.calls.size(), 1u);
    EXPECT_EQ(FileCountIn(out.Path()), 0);
}

// A stop asked for while the program is writing ends it and removes the
// archive it began. The stand-in program starts the archive, reports 5 % and
// then waits until it is ended.
TEST_F(ArchiveHelperTest, AnAbortDuringWritingEndsTheProgramAndRemovesTheArchive)
{
    // Kept in the source folder, since the check at the end expects the output folder to be empty.
    const std::string fake = src / "fake7z";
    const std::string archive = out / "aborted";
    // "exec" replaces the shell with tail, so ending the started process ends the waiting too.
    // Otherwise tail would be a child that could live on and hold the output pipe open.
    WriteWholeFile(fake, "#!/bin/sh\n"
                         "echo partial > '" + archive + ".7z'\n"
                         "printf ' 5%%'\n"
                         "exec tail -f /dev/null\n");
    fs::permissions(fake, fs::perms::owner_all);
    ScopedBaseConfigRoot root("[CONFIG]\n7Z_DLL=" + fake + "\n");
    RecordingProgress progress;
    progress.answer = 1;
    progress.answerFrom = 1; // the 0 at the start passes, the 5 % stops
    EXPECT_FALSE(UArchiveHelper::Instance()->CompressFils(Selection(), archive.c_str(), &progress));
    ASSERT_EQ(progress.calls.size(), 2u);
    // 200016 * 5 / 100 is 10000 in whole numbers.
    EXPECT_EQ(progress.calls[1].second, (12 + 2 + 200000 + 2) * 5 / 100);
    EXPECT_EQ(FileCountIn(out.Path()), 0);
}

TEST_F(ArchiveHelperTest, FailuresGiveFalse)
{
    const struct
    {
        const char* name;
        std::string config;
        std::list<std::string> paths;
        // How many "p_archive_engine" reports are expected in the log. Only a configuration
        // without the 7Z_DLL entry makes one; a configured program that does not exist just gives
        // false.
        int engineReports;
    } cases[] = {
        {"nothing exists", std::string("7Z_DLL=") + kSevenZip, {src / "missing", src / "gone"}, 0},
        {"no paths", std::string("7Z_DLL=") + kSevenZip, {}, 0},
        {"program missing", "7Z_DLL=" + (src / "no-7zz"), {src / "single.log"}, 0},
        {"no location", "Other=x", {src / "single.log"}, 1},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        // SetUp runs once for the whole test, so each case needs its own reset before its
        // configuration is put in place.
        UArchiveHelper::ResetForTesting();
        ScopedBaseConfigRoot root("[CONFIG]\n" + c.config + "\n");
        ScopedCaptureLog log;
        RecordingProgress progress;
        const std::string archive = out / "failed";
        EXPECT_FALSE(UArchiveHelper::Instance()->CompressFils(c.paths, archive.c_str(), &progress));
        EXPECT_EQ(log.AssertCount("p_archive_engine"), c.engineReports);
        EXPECT_EQ(FileCountIn(out.Path()), 0);
    }
}

TEST(ArchiveProgressNotifyTest, PassesProgressAndTheAbortAnswer)
{
    RecordingProgress progress;
    UArchiveProgressNotify notify(&progress);
    notify.OnStartWithTotal("a.7z", 500);
    // Starting only stores the total; the first notice comes with the first progress.
    EXPECT_TRUE(progress.calls.empty());
    EXPECT_FALSE(notify.OnCheckBreak());

    const struct
    {
        int answer;
        uint64_t done;
        bool abort;
    } steps[] = {{0, 100, false}, {1, 200, true}, {2, 300, false}, {1, 400, true}, {-1, 450, false}};
    // Only the answer 1 means abort, not 2 or -1. The latest answer counts: after the 1 at 200,
    // the 2 at 300 takes the abort back.
    for (const auto& s : steps)
    {
        progress.answer = s.answer;
        notify.OnProgress("a.7z", s.done);
        EXPECT_EQ(progress.calls.back(), std::make_pair(int64_t{500}, static_cast<int64_t>(s.done)));
        EXPECT_EQ(notify.OnCheckBreak(), s.abort) << s.answer;
    }
    notify.OnFileDone("a.7z", "x", 1);
    // Counted after OnFileDone, so the check below covers the one notice that OnDone adds,
    // whatever OnFileDone does.
    const size_t before = progress.calls.size();
    notify.OnDone("a.7z");
    ASSERT_EQ(progress.calls.size(), before + 1);
    // OnDone reports the full total, although the last progress stood at 450.
    EXPECT_EQ(progress.calls.back(), std::make_pair(int64_t{500}, int64_t{500}));
}

// Each callback has to cope with a null progress object, and with nobody to ask there is no abort.
TEST(ArchiveProgressNotifyTest, WithoutAProgressObjectNothingIsReported)
{
    UArchiveProgressNotify notify(nullptr);
    notify.OnStartWithTotal("a.7z", 10);
    notify.OnProgress("a.7z", 5);
    notify.OnDone("a.7z");
    EXPECT_FALSE(notify.OnCheckBreak());
}
