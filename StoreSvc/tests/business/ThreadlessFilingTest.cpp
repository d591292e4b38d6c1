// The storage service's own threads where none can be had: the threads that
// sync and place a batch of filed files (the filing worker does the work on
// fewer threads, or itself, and every file is filed, with a line that says
// so), and the thread of a file information query (the host is answered on
// its own thread, before the call returns).

#include "BoundedWait.h"
#include "BusinessFixtures.h"
#include "CaptureLogOutput.h"
#include "FileTestSupport.h"
#include "ScopedLargeBufPools.h"
#include "StoreSvcTestSupport.h"
#include "UDcmImportQueue.h"
#include "UPatientArchiveToolForDcmThread.h"
#include "UQueryDcmFilesInfo.h"
#include "UQueryDcmFilesInfoThread.h"
#include "UStagedFiles.h"
#include "UThreadStarts.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <string>
#include <vector>

using namespace store_test;
namespace fx = business_fixtures;

namespace
{
// The lines of the storage service's logger that say a thread was missing.
std::vector<std::string> ThreadlessLines(ScopedCaptureLog& log)
{
    std::vector<std::string> lines;
    for (const CapturedLine& line : log.LinesOf("velmora.StoreSvc"))
        if (line.text.find("no thread") != std::string::npos)
            lines.push_back(line.text);
    return lines;
}

// No start a test asked to fail outlives it.
class ThreadlessFilingTest : public ::testing::Test
{
protected:
    void TearDown() override { UThreadStarts::ClearForTests(); }
};

struct ThreadlessSyncCase
{
    const char* name;
    // Starts that fail at the helpers' place.
    int failing;
    // Lines saying helpers were missing, and starts still to fail after.
    std::size_t lines;
    int left;
};

class ThreadlessSync : public ThreadlessFilingTest, public ::testing::WithParamInterface<ThreadlessSyncCase>
{
};

// Sixteen images of one file each, put in place while some or all of the
// helpers that sync them cannot be started: every file is in place, whole,
// and no temporary file is left. A batch asks for helpers twice (for its
// files, then for their folders), and after a helper that did not start it
// asks for no more that time, saying so once.
TEST_P(ThreadlessSync, EveryFileIsPutInPlaceOnTheThreadsThereAre)
{
    const ThreadlessSyncCase& c = GetParam();
    ScopedTempDir dir;
    std::vector<std::unique_ptr<UStagedFiles>> images;
    std::vector<UStagedFiles*> sets;
    for (int i = 0; i < 16; ++i)
    {
        images.push_back(std::make_unique<UStagedFiles>());
        ASSERT_TRUE(images.back()->Add(dir / ("image" + std::to_string(i)), "bytes of image " + std::to_string(i)));
        sets.push_back(images.back().get());
    }
    UThreadStarts::FailNextForTests(UStagedFiles::kSyncThreadPlace, c.failing);
    ScopedCaptureLog log;
    EXPECT_EQ(UStagedFiles::PutInPlace(sets), std::vector<bool>(16, true));
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(dir.Path()))
        names.push_back(entry.path().filename().string());
    EXPECT_EQ(names.size(), 16u) << "no temporary file is left";
    for (int i = 0; i < 16; ++i)
        EXPECT_EQ(ReadWholeFile(dir / ("image" + std::to_string(i))), "bytes of image " + std::to_string(i));
    const std::vector<std::string> lines = ThreadlessLines(log);
    EXPECT_EQ(lines.size(), c.lines);
    for (const std::string& line : lines)
        EXPECT_EQ(line, "StoreSvc-UArchiveToolForDcm, no thread for syncing filed files (no thread for filing sync: "
                        "Resource temporarily unavailable): its work is done on fewer threads");
    EXPECT_EQ(UThreadStarts::FailingForTests(UStagedFiles::kSyncThreadPlace), c.left);
}

INSTANTIATE_TEST_SUITE_P(Helpers, ThreadlessSync,
                         ::testing::Values(ThreadlessSyncCase{"all_there", 0, 0, 0},
                                           ThreadlessSyncCase{"the_first_missing", 1, 1, 0},
                                           ThreadlessSyncCase{"none_to_be_had", 15, 2, 13}),
                         [](const ::testing::TestParamInfo<ThreadlessSyncCase>& info) { return info.param.name; });

// What the filing worker reported filed.
std::mutex g_ThreadlessLock;
std::vector<std::string> g_ThreadlessAdded;

void ThreadlessAdded(int file, int patient, int study, int series)
{
    std::lock_guard<std::mutex> lock(g_ThreadlessLock);
    g_ThreadlessAdded.push_back(std::to_string(file) + "/" + std::to_string(patient) + "/" + std::to_string(study) +
                                "/" + std::to_string(series));
}

std::size_t ThreadlessAddedCount()
{
    std::lock_guard<std::mutex> lock(g_ThreadlessLock);
    return g_ThreadlessAdded.size();
}

struct ThreadlessWorkerCase
{
    const char* name;
    int placementFailing;
    int syncFailing;
    std::vector<std::string> lines;
};

class ThreadlessWorker : public ThreadlessFilingTest, public ::testing::WithParamInterface<ThreadlessWorkerCase>
{
protected:
    ThreadlessWorker() : m_Worker(&m_Queue)
    {
        std::lock_guard<std::mutex> lock(g_ThreadlessLock);
        g_ThreadlessAdded.clear();
        m_Queue.SetLocalDbAddedNotify(&ThreadlessAdded);
    }

    ScopedDicomLibrary m_Library;
    ScopedLargeBufPools m_Pools{16 * 1024 * 1024};
    ImportFolders m_Folders;
    UDcmImportQueue m_Queue;
    // Last: taken down (and waited for) before everything it uses.
    UPatientArchiveToolForDcmThread m_Worker;
};

// Three received images filed in one batch while the thread that puts a
// batch in place, or those that sync its files, cannot be started: each is
// filed whole and reported, its received file gone, and a line says what
// thread was missing.
TEST_P(ThreadlessWorker, FilesEveryReceivedFileWithoutTheThreadsItCannotHave)
{
    const ThreadlessWorkerCase& c = GetParam();
    const std::string landing = m_Folders.Root() + "/landing";
    std::filesystem::create_directories(landing);
    const std::vector<std::string> names = {"rgb.dcm", "rgb_second.dcm", "new_study.dcm"};
    for (const std::string& name : names)
    {
        std::filesystem::copy_file(fx::Path(name), landing + "/" + name);
        m_Queue.AddReceivedFile(landing + "/" + name);
    }
    UThreadStarts::FailNextForTests(UPatientArchiveToolForDcmThread::kPlacingThreadPlace, c.placementFailing);
    UThreadStarts::FailNextForTests(UStagedFiles::kSyncThreadPlace, c.syncFailing);
    ScopedCaptureLog log;
    m_Worker.start();
    synctest::WaitUntil([] { return ThreadlessAddedCount() == 3; }, "three received files filed");
    {
        std::lock_guard<std::mutex> lock(g_ThreadlessLock);
        EXPECT_EQ(g_ThreadlessAdded, (std::vector<std::string>{"1/1/1/1", "2/1/1/1", "3/1/2/2"}));
    }
    EXPECT_EQ(Sql(m_Folders.DbFile(), "SELECT COUNT(*) FROM ExamFilesTable;"), "3\n");
    EXPECT_EQ(ReadWholeFile(m_Folders.Db() + "/Patient1/Exam1/1.2.826.0.1.3680043.10.543.7.1.1.2.DCM"),
              ReadWholeFile(fx::Path("rgb_second.dcm")));
    EXPECT_TRUE(std::filesystem::exists(m_Folders.Db() + "/Patient1/Exam2/1.2.826.0.1.3680043.10.543.7.2.1.1/0.jpg"));
    EXPECT_EQ(FilesBelow(landing), std::vector<std::string>{});
    EXPECT_FALSE(std::filesystem::exists(m_Folders.Root() + "/Rejected"));
    EXPECT_EQ(ThreadlessLines(log), c.lines);
}

INSTANTIATE_TEST_SUITE_P(
    Missing, ThreadlessWorker,
    ::testing::Values(
        ThreadlessWorkerCase{"placement",
                             1,
                             0,
                             {"StoreSvc-UArchiveToolForDcm, no thread for placing filed files (no thread for filing "
                              "placement: Resource temporarily unavailable): its work is done on fewer threads"}},
        ThreadlessWorkerCase{"sync",
                             0,
                             64,
                             {"StoreSvc-UArchiveToolForDcm, no thread for syncing filed files (no thread for filing "
                              "sync: Resource temporarily unavailable): its work is done on fewer threads",
                              "StoreSvc-UArchiveToolForDcm, no thread for syncing filed files (no thread for filing "
                              "sync: Resource temporarily unavailable): its work is done on fewer threads"}}),
    [](const ::testing::TestParamInfo<ThreadlessWorkerCase>& info) { return info.param.name; });

// What the query's callback heard, and on which thread.
std::mutex g_ThreadlessQueryLock;
std::vector<std::string> g_ThreadlessAnswers;
std::vector<pid_t> g_ThreadlessAnswerThreads;

void ThreadlessAnswer(const char* text)
{
    std::lock_guard<std::mutex> lock(g_ThreadlessQueryLock);
    g_ThreadlessAnswers.push_back(text != nullptr ? text : "");
    g_ThreadlessAnswerThreads.push_back(::gettid());
}

// A query whose thread cannot be started is answered on the caller's thread
// before the call returns, with the answer its thread would have given, and
// a line says so; the next query has its thread again.
TEST_F(ThreadlessFilingTest, AQueryWithoutItsThreadIsAnsweredOnTheCallersThread)
{
    ScopedDicomLibrary library;
    {
        std::lock_guard<std::mutex> lock(g_ThreadlessQueryLock);
        g_ThreadlessAnswers.clear();
        g_ThreadlessAnswerThreads.clear();
    }
    const std::string request = fx::Path("rgb.dcm") + ";" + fx::Path("not_dicom.txt");
    const std::string expected = UQueryDcmFilesInfoThread::BuildAnswer(request);
    ASSERT_NE(expected.find("rgb.dcm"), std::string::npos) << expected;
    {
        // Its destructor waits for the threads of its queries.
        UQueryDcmFilesInfo query;
        UThreadStarts::FailNextForTests(UQueryDcmFilesInfo::kThreadPlace);
        {
            ScopedCaptureLog log;
            query.Query(request.c_str(), &ThreadlessAnswer);
            std::lock_guard<std::mutex> lock(g_ThreadlessQueryLock);
            ASSERT_EQ(g_ThreadlessAnswers, std::vector<std::string>{expected}) << "answered before the call returned";
            EXPECT_EQ(g_ThreadlessAnswerThreads, std::vector<pid_t>{::gettid()});
            EXPECT_EQ(ThreadlessLines(log), std::vector<std::string>{"UQueryDcmFilesInfo, no thread for a query: "
                                                                     "answered on the caller's thread"});
        }
        query.Query(request.c_str(), &ThreadlessAnswer);
    }
    std::lock_guard<std::mutex> lock(g_ThreadlessQueryLock);
    ASSERT_EQ(g_ThreadlessAnswers.size(), 2u);
    EXPECT_EQ(g_ThreadlessAnswers[1], expected);
    EXPECT_NE(g_ThreadlessAnswerThreads[1], ::gettid()) << "on a thread of its own";
}

// The answer a query gives without the memory to read its files is the one
// that lists no file, as a query of no files is answered.
TEST_F(ThreadlessFilingTest, TheAnswerWithoutFilesIsTheOneAQueryOfNoFilesGets)
{
    EXPECT_EQ(std::string(UQueryDcmFilesInfoThread::kNoFilesAnswer), UQueryDcmFilesInfoThread::BuildAnswer(""));
}
} // namespace
