// Two filings of one image (one SOP Instance UID), killed at each of their
// changes to the file system in turn, then a start: two received copies of
// it filed by the worker (a peer that sent it twice at once), or a received
// copy filed while an import files the same image. After the start's
// clean-up, before anything is filed again, the exam folders hold no file
// that no record names and every file a record names is whole; once what
// was being filed is filed again and what waits is filed, the image is
// filed once and whole, nothing is set aside and no lock is left.

#include "ChildFilingService.h"
#include "FiledCount.h"
#include "FilingWarmUp.h"
#include "KilledAtFileChange.h"
#include "ReceivedFolderSupport.h"
#include "ScopedLargeBufPools.h"
#include "StoreSvcTestSupport.h"
#include "UArchiveToolForDcm.h"
#include "UDcmImportQueue.h"
#include "UImageFilingLock.h"
#include "UPatientArchiveToolForDcmThread.h"
#include "UPatientArchives.h"
#include "UReceivedFileKeeper.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

using namespace store_test;

// Named: the test files of a program are compiled together.
namespace same_image_kill
{
constexpr const char* kSop = "1.2.826.0.1.3680043.10.543.11.1.1.1";
constexpr const char* kImage = "image.dcm";
// A child's wait for its files that never ends within this long is a hang.
constexpr auto kChildLimit = std::chrono::seconds(60);

std::vector<FixtureSpec> Specs()
{
    return {{kImage,
             {"--patient-id", "TWICE", "--study-uid", "1.2.826.0.1.3680043.10.543.11.1", "--series-uid",
              "1.2.826.0.1.3680043.10.543.11.1.1", "--sop-uid", kSop, "--photometric", "RGB", "--rows", "48",
              "--columns", "64", "--frames", "2", "--pattern", "random", "--seed", "11"}}};
}


// How the two filings come: two received copies, or one received copy and
// an import of the source on a thread of its own.
enum class TwoFilings
{
    kReceivedTwice,
    kReceivedAndImported,
};

struct TwiceCase
{
    const char* name;
    TwoFilings filings;
};

// "<exam folder>|<folder name>|<file name>" of every row, the exam folder
// relative to the database folder.
std::set<std::string> RowsOf(const std::string& db)
{
    std::set<std::string> rows;
    const std::string file = db + "/PatientArchive.db";
    if (!std::filesystem::exists(file) ||
        Sql(file, "SELECT count(*) FROM sqlite_master WHERE name = 'ExamFilesTable';") != "1\n")
        return rows;
    std::istringstream lines(Sql(file, "SELECT 'Patient' || TAG_PatientIndex || '/Exam' || TAG_SeriesIndex, "
                                       "TAG_FolderName, TAG_FileName FROM ExamFilesTable;"));
    for (std::string line; std::getline(lines, line);)
        rows.insert(line);
    return rows;
}

// The files below the exam folders that no row names, and the named files
// that are missing or not as a filing of the image alone writes them.
std::vector<std::string> Unsound(const std::string& db, const std::map<std::string, std::string>& alone)
{
    std::vector<std::string> wrong;
    std::set<std::string> named;
    for (const std::string& row : RowsOf(db))
    {
        const std::string exam = row.substr(0, row.find('|'));
        const std::string rest = row.substr(row.find('|') + 1);
        const std::string folder = rest.substr(0, rest.find('|'));
        const std::string stored = rest.substr(rest.find('|') + 1);
        for (const std::string& name : {stored, folder + "/0.jpg", folder + "/BasicInfo.txt",
                                        folder + "/DcmRegionPara.xml"})
        {
            named.insert(exam + "/" + name);
            const std::string key = name == stored ? std::string("stored") : name.substr(folder.size() + 1);
            const auto expected = alone.find(key);
            if (expected == alone.end() || ReadWholeFile(db + "/" + exam + "/" + name) != expected->second)
                wrong.push_back("not whole: " + exam + "/" + name);
        }
    }
    for (const std::string& file : FilesBelow(db))
        if (file.rfind(UPatientArchives::s_szDBFileName, 0) != 0 && file.rfind("Patient", 0) == 0 &&
            named.count(file) == 0)
            wrong.push_back("named by no row: " + file);
    return wrong;
}

bool AwaitTwice(int count)
{
    return filed_count::Await(count, kChildLimit);
}

TEST(SameImageKill, AStartAfterAKillInTwoFilingsOfOneImageLeavesOnlyWhatARecordNames)
{
    ScopedMemoryTempDir base;
    const std::string sources = base / "sources";
    ASSERT_TRUE(MakeBatch(sources, Specs()));
    const std::string source = sources + "/" + kImage;
    ScopedDicomLibrary library;
    ScopedLargeBufPools pools(4 * 1024 * 1024);
    // The files of the image filed alone: what every named file must be.
    std::map<std::string, std::string> alone;
    {
        ScopedImportConfig warm(base / "warm", base / "warmtemp");
        WarmUpFiling(source, base / "warm");
        const std::string folder = base / "warm/Patient1/Exam1";
        alone["stored"] = ReadWholeFile(folder + "/" + kSop + ".DCM");
        for (const char* side : {"0.jpg", "BasicInfo.txt", "DcmRegionPara.xml"})
            alone[side] = ReadWholeFile(folder + "/" + kSop + "/" + side);
        ASSERT_EQ(alone["stored"], ReadWholeFile(source));
    }

    const TwiceCase cases[] = {
        {"received twice at once", TwoFilings::kReceivedTwice},
        {"received while it is imported", TwoFilings::kReceivedAndImported},
    };
    for (const TwiceCase& c : cases)
    {
        SCOPED_TRACE(c.name);
        for (int n_kill = 0;; ++n_kill)
        {
            SCOPED_TRACE(n_kill);
            ASSERT_LT(n_kill, 2000) << "the filings never finished";
            ScopedMemoryTempDir root;
            const std::string db = root / "db";
            const std::string landing = root / "landing";
            ScopedImportConfig config(db, root / "temp");
            const std::string folder = received_folder::Made(landing, db);
            std::vector<std::string> received = {folder + "/00000001_a.dcm"};
            if (c.filings == TwoFilings::kReceivedTwice)
                received.push_back(folder + "/00000002_b.dcm");
            for (const std::string& path : received)
                std::filesystem::copy_file(source, path);

            const kill_test::FileChangeRun run = kill_test::KillAtFileChange(
                {},
                [&] {
                    auto* child = new ChildFilingService;
                    std::thread import;
                    bool imported = true;
                    if (c.filings == TwoFilings::kReceivedAndImported)
                        import = std::thread([&] {
                            UPatientArchives archive(db.c_str(), true, nullptr);
                            imported = UArchiveToolForDcm::SaveDcm(nullptr, source.c_str(), nullptr, &archive);
                        });
                    for (const std::string& path : received)
                        child->queue.AddReceivedFile(path);
                    const bool filed = AwaitTwice(static_cast<int>(received.size()));
                    if (import.joinable())
                        import.join();
                    return filed && imported;
                },
                n_kill);

            // The start's clean-up, before any worker files again.
            const std::vector<std::string> again = UPatientArchiveToolForDcmThread::RecoverReceived(landing, folder);
            EXPECT_EQ(Unsound(db, alone), std::vector<std::string>{});

            // What was being filed is filed again, and what waits is filed.
            kill_test::RunAndKill(
                {},
                [&] {
                    auto* child = new ChildFilingService;
                    for (const std::string& path : again)
                        child->queue.AddReceivedFile(path);
                    int waiting = static_cast<int>(again.size());
                    for (const std::string& path : received_folder::WaitingInFolder(folder))
                    {
                        child->queue.AddReceivedFile(path);
                        ++waiting;
                    }
                    return AwaitTwice(waiting);
                },
                2, 0);
            EXPECT_EQ(Unsound(db, alone), std::vector<std::string>{});
            // One end cuts no answered object off: the image is filed once,
            // nothing is set aside, and no lock is left.
            EXPECT_EQ(RowsOf(db).size(), 1u);
            EXPECT_FALSE(std::filesystem::exists(UReceivedFileKeeper::RejectedFolderOf(folder)));
            EXPECT_EQ(received_folder::ReceivedFilesBelow(folder), std::vector<std::string>{});
            EXPECT_EQ(FilesBelow(landing), std::vector<std::string>{});
            for (const std::string& lock : FilesBelow(db + "/" + UImageFilingLock::kFolder))
                ADD_FAILURE() << "a lock is left: " << lock << ": "
                              << ReadWholeFile(db + "/" + UImageFilingLock::kFolder + "/" + lock);
            if (run.bFinished)
            {
                EXPECT_TRUE(run.bStepOk);
                break;
            }
        }
    }
}
} // namespace same_image_kill
