// Filing received files, killed at random moments, then started again: a
// child files a first wave of received files to its end, then a second
// wave, and is killed while it works (mostly while a batch is staged); a
// second child then starts as the service does (what was in filing filed
// again) and files what still waits in the received folder. Afterwards no
// staged file is left in the exam folders, every object that was filed
// before the kill is still filed whole, every received object is filed,
// and files named like staged ones that are not (another ending, outside
// the exam folders, outside the database folder) are untouched.

#include "ChildFilingService.h"
#include "FiledCount.h"
#include "FilingWarmUp.h"
#include "KilledAtFileChange.h"
#include "KilledChild.h"
#include "ReceivedFolderSupport.h"
#include "ScopedLargeBufPools.h"
#include "StoreSvcTestSupport.h"
#include "UDcmImportQueue.h"
#include "UPatientArchiveToolForDcmThread.h"
#include "UReceivedFileKeeper.h"
#include "UStagedFiles.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <set>
#include <sstream>
#include <string>
#include <vector>

using namespace store_test;

// Named: the test files of a program are compiled together.
namespace received_filing_kill
{
constexpr int kFirstWave = 4;
constexpr int kFiles = 24;
constexpr int kRounds = 30;
// Rounds whose kill came while a batch was staged; on a machine much faster
// or slower than this one fewer of the first rounds hit staging, so more
// rounds run (the kill moments cycle through the same wide spread) until
// enough did.
constexpr int kRoundsWithStagedWanted = kRounds / 6;
constexpr int kMaxRounds = 3 * kRounds;
// A child's wait for its files that never ends within this long is a hang.
constexpr auto kChildLimit = std::chrono::seconds(60);

std::string SopOf(int n)
{
    return "1.2.826.0.1.3680043.10.543.9." + std::to_string(n + 1);
}

std::string NameOf(int n)
{
    return "r" + std::to_string(100 + n) + ".dcm";
}

// Two patients of one series each; images of a few frames, so that staging
// a batch takes a while.
std::vector<FixtureSpec> Specs()
{
    std::vector<FixtureSpec> specs;
    for (int n = 0; n < kFiles; ++n)
    {
        const std::string study = "1.2.826.0.1.3680043.10.543.9.0." + std::to_string(n % 2);
        specs.push_back({NameOf(n),
                         {"--patient-id", "R" + std::to_string(n % 2), "--study-uid", study, "--series-uid",
                          study + ".1", "--sop-uid", SopOf(n), "--photometric", "RGB", "--rows", "48", "--columns",
                          "64", "--frames", std::to_string(1 + n % 4), "--pattern", "random", "--seed",
                          std::to_string(n)}});
    }
    return specs;
}

bool AwaitFiled(int count)
{
    return filed_count::Await(count, kChildLimit);
}


// The files below `folder` whose names are those of staged files.
std::vector<std::string> StagedBelow(const std::string& folder)
{
    std::vector<std::string> staged;
    for (const std::string& file : FilesBelow(folder))
        if (!UStagedFiles::TargetNameOf(std::filesystem::path(file).filename().string()).empty())
            staged.push_back(file);
    return staged;
}

// SOP Instance UID -> "<patient index>/<series index>" of every filed row.
std::vector<std::pair<std::string, std::string>> FiledRows(const std::string& db)
{
    std::vector<std::pair<std::string, std::string>> rows;
    if (!std::filesystem::exists(db + "/PatientArchive.db"))
        return rows;
    std::istringstream lines(
        Sql(db + "/PatientArchive.db", "SELECT TAG_FolderName, TAG_PatientIndex, TAG_SeriesIndex FROM ExamFilesTable;"));
    for (std::string line; std::getline(lines, line);)
    {
        const std::size_t first = line.find('|');
        const std::size_t second = line.find('|', first + 1);
        if (first == std::string::npos || second == std::string::npos)
            continue;
        rows.emplace_back(line.substr(0, first),
                          line.substr(first + 1, second - first - 1) + "/" + line.substr(second + 1));
    }
    return rows;
}

TEST(ReceivedFilingKill, ARestartAfterAKilledFilingLeavesNoStagedFileAndLosesNothingFiled)
{
    ScopedMemoryTempDir base;
    const std::string sources = base / "sources";
    ASSERT_TRUE(MakeBatch(sources, Specs()));
    ScopedDicomLibrary library;
    ScopedLargeBufPools pools(4 * 1024 * 1024);
    {
        ScopedImportConfig warm(base / "warm", base / "warmtemp");
        WarmUpFiling(sources + "/" + NameOf(0), base / "warm");
    }

    int roundsWithStaged = 0;
    for (int round = 0; round < kRounds || (roundsWithStaged < kRoundsWithStagedWanted && round < kMaxRounds); ++round)
    {
        SCOPED_TRACE(round);
        ScopedMemoryTempDir root;
        const std::string db = root / "db";
        const std::string landing = root / "landing";
        ScopedImportConfig config(db, root / "temp");
        // Where received files wait for their filing.
        const std::string received = received_folder::Made(landing, db);
        for (int n = 0; n < kFiles; ++n)
            std::filesystem::copy_file(sources + "/" + NameOf(n), received + "/" + NameOf(n));
        // Names like staged ones that no filing made: another ending or
        // another target in an exam folder, the name of a staged file
        // outside the exam folders and outside the database folder.
        const std::vector<std::string> lookAlikes = {
            db + "/Patient1/Exam1/" + SopOf(0) + ".DCM~abcde",
            db + "/Patient1/Exam1/notes.txt~abcdef",
            db + "/Patient1/" + SopOf(0) + ".DCM~abcdef",
            root / ("Patient1/Exam1/" + SopOf(0) + ".DCM~abcdef"),
        };
        for (const std::string& path : lookAlikes)
        {
            std::filesystem::create_directories(std::filesystem::path(path).parent_path());
            WriteWholeFile(path, "look-alike");
        }

        ChildFilingService* child = nullptr;
        kill_test::RunAndKill(
            [&] {
                child = new ChildFilingService;
                for (int n = 0; n < kFirstWave; ++n)
                    child->queue.AddReceivedFile(received + "/" + NameOf(n));
                return AwaitFiled(kFirstWave);
            },
            [&] {
                for (int n = kFirstWave; n < kFiles; ++n)
                    child->queue.AddReceivedFile(received + "/" + NameOf(n));
                return AwaitFiled(kFiles);
            },
            1, 400000L * (round % 15 + 1) * (round % 15 + 1));

        // The look-alikes in the database folder that have the names of
        // staged files.
        const std::vector<std::string> namedLikeStaged = {"Patient1/" + SopOf(0) + ".DCM~abcdef",
                                                          "Patient1/Exam1/notes.txt~abcdef"};
        if (StagedBelow(db).size() > namedLikeStaged.size())
            ++roundsWithStaged;
        const auto filedBefore = FiledRows(db);
        EXPECT_GE(filedBefore.size(), static_cast<std::size_t>(kFirstWave));

        // The next start: what the interrupted filing made goes, the worker
        // starts, what was in filing is filed again first, and the files
        // still waiting are announced to it.
        kill_test::RunAndKill(
            {},
            [&] {
                const std::vector<std::string> again =
                    UPatientArchiveToolForDcmThread::RecoverReceived(landing, received);
                child = new ChildFilingService;
                for (const std::string& path : again)
                    child->queue.AddReceivedFile(path);
                int waiting = static_cast<int>(again.size());
                for (const std::string& path : received_folder::WaitingInFolder(received))
                {
                    child->queue.AddReceivedFile(path);
                    ++waiting;
                }
                if (!AwaitFiled(waiting))
                    return false;
                // Ended, so that its start has run also when nothing waited.
                child->queue.RequestStop();
                return child->worker->wait(static_cast<unsigned long>(
                    std::chrono::duration_cast<std::chrono::milliseconds>(kChildLimit).count()));
            },
            2, 0);

        EXPECT_EQ(StagedBelow(db), namedLikeStaged);
        for (const std::string& path : lookAlikes)
            EXPECT_EQ(ReadWholeFile(path), "look-alike") << path;

        // Every object filed before the kill is filed still, whole.
        const auto filedAfter = FiledRows(db);
        const std::set<std::pair<std::string, std::string>> after(filedAfter.begin(), filedAfter.end());
        for (const auto& row : filedBefore)
            EXPECT_EQ(after.count(row), 1u) << row.first << " was lost";
        std::set<std::string> filedSops;
        for (const auto& [sop, owners] : filedAfter)
        {
            const std::string exam = db + "/Patient" + owners.substr(0, owners.find('/')) + "/Exam" +
                                     owners.substr(owners.find('/') + 1);
            const int n = std::stoi(sop.substr(sop.rfind('.') + 1)) - 1;
            ASSERT_TRUE(n >= 0 && n < kFiles) << sop;
            EXPECT_EQ(ReadWholeFile(exam + "/" + sop + ".DCM"), ReadWholeFile(sources + "/" + NameOf(n))) << sop;
            for (const char* side : {"0.jpg", "BasicInfo.txt", "DcmRegionPara.xml"})
                EXPECT_FALSE(ReadWholeFile(exam + "/" + sop + "/" + side).empty()) << sop << "/" << side;
            filedSops.insert(sop);
        }
        // Every received object is filed: what the kill cut short was filed
        // again.
        for (int n = 0; n < kFiles; ++n)
            EXPECT_EQ(filedSops.count(SopOf(n)), 1u) << NameOf(n) << " was lost";
        EXPECT_FALSE(std::filesystem::exists(UReceivedFileKeeper::RejectedFolderOf(received)));
        EXPECT_EQ(received_folder::ReceivedFilesBelow(received), std::vector<std::string>{});
        EXPECT_EQ(FilesBelow(landing), std::vector<std::string>{});
    }
    // The kill moments spread from before the second wave's first batch to
    // after its last: many came while a batch was staged.
    EXPECT_GE(roundsWithStaged, kRoundsWithStagedWanted);
}
// A received folder that refuses the ".filing" folder (a file stands in its
// way) has its received files filed where they landed. The filing is killed
// at each of its changes to the file system in turn (the staged files made,
// put in place, the records written); each time the next start removes
// every staged file the killed filing left, and no received object is lost:
// each is filed or still waits where it landed, and the file in the way is
// left alone.
TEST(ReceivedFilingKill, ARestartSweepsWhatAFilingStagedWhereTheReceivedFolderRefusedFiling)
{
    constexpr int kRefusedFiles = 2;
    ScopedMemoryTempDir base;
    const std::string sources = base / "sources";
    std::vector<FixtureSpec> specs = Specs();
    specs.resize(kRefusedFiles);
    ASSERT_TRUE(MakeBatch(sources, specs));
    ScopedDicomLibrary library;
    ScopedLargeBufPools pools(4 * 1024 * 1024);
    {
        ScopedImportConfig warm(base / "warm", base / "warmtemp");
        WarmUpFiling(sources + "/" + NameOf(0), base / "warm");
    }

    int killsWithStaged = 0;
    for (int n_kill = 0;; ++n_kill)
    {
        SCOPED_TRACE(n_kill);
        ASSERT_LT(n_kill, 2000) << "the filing never finished";
        ScopedMemoryTempDir root;
        const std::string db = root / "db";
        const std::string landing = root / "landing";
        ScopedImportConfig config(db, root / "temp");
        const std::string received = received_folder::Made(landing, db);
        for (int n = 0; n < kRefusedFiles; ++n)
            std::filesystem::copy_file(sources + "/" + NameOf(n), received + "/" + NameOf(n));
        const std::string inTheWay = received + "/" + UReceivedFileKeeper::kFilingFolder;
        WriteWholeFile(inTheWay, "in the way");

        const kill_test::FileChangeRun run = kill_test::KillAtFileChange(
            {},
            [&] {
                auto* child = new ChildFilingService;
                for (int n = 0; n < kRefusedFiles; ++n)
                    child->queue.AddReceivedFile(received + "/" + NameOf(n));
                return AwaitFiled(kRefusedFiles);
            },
            n_kill);
        if (!StagedBelow(db).empty())
            ++killsWithStaged;

        // The next start, before any worker runs.
        UPatientArchiveToolForDcmThread::RecoverReceived(landing, received);
        EXPECT_EQ(StagedBelow(db), std::vector<std::string>{});
        EXPECT_EQ(ReadWholeFile(inTheWay), "in the way");
        // No row is filed before the killed filing made the table.
        std::set<std::string> filedSops;
        const std::string archive = db + "/PatientArchive.db";
        if (std::filesystem::exists(archive) &&
            Sql(archive, "SELECT count(*) FROM sqlite_master WHERE name = 'ExamFilesTable';") == "1\n")
            for (const auto& row : FiledRows(db))
                filedSops.insert(row.first);
        for (int n = 0; n < kRefusedFiles; ++n)
            EXPECT_TRUE(filedSops.count(SopOf(n)) == 1 || std::filesystem::exists(received + "/" + NameOf(n)))
                << NameOf(n) << " was lost";
        if (run.bFinished)
        {
            EXPECT_TRUE(run.bStepOk);
            EXPECT_EQ(filedSops.size(), static_cast<std::size_t>(kRefusedFiles));
            break;
        }
    }
    // Kills while a batch was staged left staged files for the start to take.
    EXPECT_GT(killsWithStaged, 0);
}
} // namespace received_filing_kill
