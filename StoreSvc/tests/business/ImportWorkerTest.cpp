#include "BoundedWait.h"
#include "BusinessFixtures.h"
#include "CaptureLogOutput.h"
#include "DcmJpegLsDecoder.h"
#include "JpegLsProgramForTest.h"
#include "ScopedLargeBufPools.h"
#include "SmallFileSystemChild.h"
#include "StoreSvcTestSupport.h"
#include "UDcmImportQueue.h"
#include "UPatientArchiveToolForDcmThread.h"
#include "UReceivedFileKeeper.h"
#include "URetryClock.h"

#include <QMetaType>

#include <gtest/gtest.h>

#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <condition_variable>
#include <cstring>
#include <filesystem>
#include <mutex>
#include <string>
#include <vector>

using namespace store_test;
namespace fx = business_fixtures;

namespace
{
// What the host's plain callbacks heard, in order.
std::mutex g_WorkerLock;
std::condition_variable g_Changed;
std::vector<std::string> g_WorkerHeard;
int g_Done = 0;
int g_Added = 0;

// Records what was heard and bumps its counter in one step, so a waiter
// that sees the counter also sees the entry.
void WorkerHear(const std::string& what, int* counter = nullptr)
{
    {
        std::lock_guard<std::mutex> lock(g_WorkerLock);
        g_WorkerHeard.push_back(what);
        if (counter)
            ++*counter;
    }
    g_Changed.notify_all();
}

void OnProgress(int percent) { WorkerHear(std::to_string(percent)); }
void OnDone(int value) { WorkerHear("done" + std::to_string(value), &g_Done); }
void OnAdded(int file, int patient, int study, int series)
{
    WorkerHear("added" + std::to_string(file) + "/" + std::to_string(patient) + "/" + std::to_string(study) + "/" +
                   std::to_string(series),
               &g_Added);
}

std::string WorkerHeard()
{
    std::lock_guard<std::mutex> lock(g_WorkerLock);
    std::string all;
    for (const std::string& one : g_WorkerHeard)
        all += (all.empty() ? "" : " ") + one;
    return all;
}

// Waits, bounded, until the condition on the counters holds.
void AwaitCount(int& counter, int value, const char* what)
{
    std::unique_lock<std::mutex> lock(g_WorkerLock);
    if (!g_Changed.wait_for(lock, synctest::kMustHappen, [&] { return counter >= value; }))
    {
        std::fprintf(stderr, "FAILED: never happened: %s\n", what);
        std::_Exit(1);
    }
}

class ImportWorkerTest : public ::testing::Test
{
protected:
    ImportWorkerTest() : m_Worker(&m_Queue)
    {
        std::lock_guard<std::mutex> lock(g_WorkerLock);
        g_WorkerHeard.clear();
        g_Done = 0;
        g_Added = 0;
        m_Queue.SetLocalDbAddedNotify(&OnAdded);
        QObject::connect(&m_Worker, &UPatientArchiveToolForDcmThread::dcmImported,
                         [this](const UExamFilesInfo& record) {
                             std::lock_guard<std::mutex> hold(g_WorkerLock);
                             m_Imported.push_back(record);
                             m_nWorkerNiceness = ::getpriority(PRIO_PROCESS, static_cast<id_t>(::gettid()));
                         });
    }

    std::string Query(const std::string& sql) { return Sql(m_Folders.DbFile(), sql); }

    // Starts the worker and files the first image of the series ("rgb.dcm")
    // as a received file; the landing folder.
    std::string StartWithTheFirstImageFiled()
    {
        const std::string landing = m_Folders.Root() + "/landing";
        std::filesystem::create_directories(landing);
        m_Worker.start();
        std::filesystem::copy_file(fx::Path("rgb.dcm"), landing + "/a.dcm");
        m_Queue.AddReceivedFile(landing + "/a.dcm");
        AwaitCount(g_Added, 1, "the first received file filed");
        return landing;
    }

    ScopedDicomLibrary m_Library;
    ScopedLargeBufPools m_Pools{16 * 1024 * 1024};
    ImportFolders m_Folders;
    UDcmImportQueue m_Queue;
    std::vector<UExamFilesInfo> m_Imported;
    // The scheduling niceness of the thread that filed the last file.
    int m_nWorkerNiceness = -100;
    // Last: taken down (and waited for) before everything it uses.
    UPatientArchiveToolForDcmThread m_Worker;
};

TEST_F(ImportWorkerTest, TaskOfTwoFilesReportsItsPercentagesThenDone)
{
    m_Worker.start();
    ASSERT_TRUE(m_Queue.StartTaskWithFiles({fx::Path("rgb.dcm"), fx::Path("rgb_second.dcm")}, &OnDone, &OnProgress));
    AwaitCount(g_Done, 1, "the task's done callback");
    EXPECT_EQ(WorkerHeard(), "5 10 18 25 28 30 38 45 45 50 added1/1/1/1 55 60 68 75 78 80 88 95 95 100 added2/1/1/1 done0");
    std::lock_guard<std::mutex> lock(g_WorkerLock);
    ASSERT_EQ(m_Imported.size(), 2u);
    EXPECT_EQ(m_Imported[0].m_strFileName, "1.2.826.0.1.3680043.10.543.7.1.1.1.DCM");
    EXPECT_EQ(m_Imported[1].m_nExamFileIndex, 2);
    EXPECT_EQ(Query("SELECT COUNT(*) FROM ExamFilesTable;"), "2\n");
}

// A failed file still counts for its task, but is never announced.
TEST_F(ImportWorkerTest, FailedFileEndsTheTaskWithoutAnnouncement)
{
    m_Worker.start();
    ASSERT_TRUE(m_Queue.StartTaskWithFiles({fx::Path("not_dicom.txt"), fx::Path("rgb.dcm")}, &OnDone, nullptr));
    AwaitCount(g_Done, 1, "the task's done callback");
    EXPECT_EQ(WorkerHeard(), "added1/1/1/1 done0");
    std::lock_guard<std::mutex> lock(g_WorkerLock);
    EXPECT_EQ(m_Imported.size(), 1u);
}

// A received file leaves the landing folder once filed; one that failed goes
// to "Rejected" beside it, with the lines that say why, and nothing of the
// filing stays behind. A file announced a second time after it was filed is
// neither filed nor reported again.
TEST_F(ImportWorkerTest, ReceivedFileIsFiledOrSetAsideWithItsReason)
{
    const std::string landing = m_Folders.Root() + "/landing";
    std::filesystem::create_directories(landing);
    std::filesystem::copy_file(fx::Path("rgb.dcm"), landing + "/a.dcm");
    std::filesystem::copy_file(fx::Path("not_dicom.txt"), landing + "/b.dcm");
    std::filesystem::copy_file(fx::Path("rgb_second.dcm"), landing + "/c.dcm");
    m_Worker.start();
    m_Queue.AddReceivedFile(landing + "/a.dcm");
    m_Queue.AddReceivedFile(landing + "/b.dcm");
    m_Queue.AddReceivedFile(landing + "/a.dcm");
    m_Queue.AddReceivedFile(landing + "/c.dcm");
    AwaitCount(g_Added, 2, "two received files filed");
    // The notify of a filed file comes after its landing copy went; the
    // failed one was taken before the last.
    EXPECT_EQ(FilesBelow(landing), std::vector<std::string>{});
    EXPECT_FALSE(std::filesystem::exists(landing + "/.filing"));
    EXPECT_EQ(WorkerHeard(), "added1/1/1/1 added2/1/1/1");
    EXPECT_EQ(Query("SELECT COUNT(*) FROM ExamFilesTable;"), "2\n");
    EXPECT_EQ(ReadWholeFile(m_Folders.Db() + "/Patient1/Exam1/1.2.826.0.1.3680043.10.543.7.1.1.1.DCM"),
              ReadWholeFile(fx::Path("rgb.dcm")));

    const std::string rejected = m_Folders.Root() + "/Rejected";
    EXPECT_EQ(FilesBelow(rejected), (std::vector<std::string>{"b.dcm", "b.dcm.txt"}));
    EXPECT_EQ(ReadWholeFile(rejected + "/b.dcm"), ReadWholeFile(fx::Path("not_dicom.txt")));
    // A received file is read where it is filed from: no temporary copy.
    EXPECT_EQ(ReadWholeFile(rejected + "/b.dcm.txt"),
              "b.dcm: StoreSvc-UArchiveToolForDcm::SaveDcm, fail to load " + landing + "/.filing/b.dcm\n");
    EXPECT_FALSE(std::filesystem::exists(m_Folders.Temp()));
    EXPECT_EQ(std::filesystem::status(rejected).permissions(), std::filesystem::perms::owner_all);
}

// A received file that is refused while the disk of its landing folder is
// full gets its note beside it in "Rejected" when it is refused, set aside
// by the keeper itself (forty of them) or refused by the worker (its frame
// does not decode): the folder of the landing folder keeps room for notes.
// The landing folder
// lies on a small memory file system that is filled after the service
// started or the files began their filing; the archive lies elsewhere.
TEST_F(ImportWorkerTest, AFileRefusedWhileTheDiskIsFullGetsItsNoteAtOnce)
{
    const struct
    {
        const char* name;
        bool byTheWorker;
        int files;
    } cases[] = {
        {"set aside by the keeper", false, 40},
        {"refused by the worker", true, 3},
    };
    const std::string refused = ReadWholeFile(fx::Path("rle_hostile.dcm"));
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        const std::string small = m_Folders.Root() + "/small" + (c.byTheWorker ? "1" : "0");
        std::filesystem::create_directories(small);
        const small_fs::Result result = small_fs::Run(small, 4 << 20, [&](small_fs::Checks& checks) {
            const std::string landing = small + "/landing";
            std::filesystem::create_directories(landing);
            std::vector<std::string> names;
            for (int n = 1; n <= c.files; ++n)
                names.push_back((n < 10 ? "0000000" : "000000") + std::to_string(n) + "_refused.dcm");
            for (const std::string& name : names)
                WriteWholeFile(landing + "/" + name, refused);
            // The service started before the disk filled up, or the files
            // began their filing then.
            std::vector<std::string> filing;
            if (c.byTheWorker)
                UPatientArchiveToolForDcmThread::RecoverInterruptedFiling(landing);
            else
                for (const std::string& name : names)
                    filing.push_back(UReceivedFileKeeper::BeginFiling(landing + "/" + name));
            checks.Check(small_fs::Fill(small), "the file system was not filled");
            if (c.byTheWorker)
            {
                m_Worker.start();
                for (const std::string& name : names)
                    m_Queue.AddReceivedFile(landing + "/" + name);
            }
            else
                for (const std::string& path : filing)
                    checks.Check(UReceivedFileKeeper::Reject(path, "its first frame was refused"),
                                 path + " was not set aside");
            const std::string rejected = small + "/Rejected";
            for (const std::string& name : names)
            {
                // The worker is done with a file once its note is whole.
                if (c.byTheWorker)
                    synctest::WaitUntil([&] { return SetAsideWithItsNote(rejected, name); },
                                        "the refused file set aside with its note");
                const std::string note = ReadWholeFile(rejected + "/" + name + ".txt");
                checks.Check(note.rfind(name + ": ", 0) == 0 &&
                                 note.find(c.byTheWorker ? "fail to save the thumbnail" : "its first frame was refused") !=
                                     std::string::npos,
                             name + " has no note that says why: \"" + note + "\"");
                checks.Check(ReadWholeFile(rejected + "/" + name) == refused, name + " is not in Rejected whole");
                checks.Check(!std::filesystem::exists(landing + "/.filing/" + name), name + " stayed in filing");
            }
            if (c.byTheWorker)
            {
                m_Queue.RequestStop();
                m_Worker.wait();
            }
        });
        if (!result.skipReason.empty())
            GTEST_SKIP() << result.skipReason;
        EXPECT_EQ(result.failures, "");
    }
}

// Received images of a filed exam's series, filed in one batch with a sound
// one: an RLE frame the reader refuses is set aside with a note in the words
// of what refused it, and leaves nothing in the exam, no folder named by its
// UID and no record; a JPEG-LS image while the decoder program is missing is
// this machine's want, not the image's: it waits in ".filing", said once
// with the system's words, and is filed once the program is back (its
// back-off over, on the retry clock the test moves), without a restart. The
// images filed before and with them keep all their files.
TEST_F(ImportWorkerTest, AReceivedImageWhoseFrameIsRefusedLeavesNothingAndOneWithoutItsDecoderWaitsForIt)
{
    URetryClock::FakeForTests();
    struct RealClockAfter
    {
        ~RealClockAfter() { URetryClock::RealForTests(); }
    } realAfter;
    ScopedCaptureLog log;
    const auto linesWith = [&](const std::string& part) {
        std::vector<std::string> found;
        for (const CapturedLine& line : log.Lines())
            if (line.text.find(part) != std::string::npos)
                found.push_back(line.text);
        return found;
    };
    const std::string missing = m_Folders.Root() + "/no-decoder";
    const dicom_test::JpegLsProgramForTest putBack(missing);
    const std::string landing = StartWithTheFirstImageFiled();
    for (const auto& [fixture, name] : {std::pair{"ls_rgb.dcm", "b.dcm"}, std::pair{"rle_hostile.dcm", "c.dcm"},
                                        std::pair{"rgb_second.dcm", "d.dcm"}})
    {
        std::filesystem::copy_file(fx::Path(fixture), landing + "/" + name);
        m_Queue.AddReceivedFile(landing + "/" + name);
    }
    AwaitCount(g_Added, 2, "the sound file after them filed");
    const std::string rejected = m_Folders.Root() + "/Rejected";
    synctest::WaitUntil([&] { return SetAsideWithItsNote(rejected, "c.dcm"); }, "the refused file set aside");
    EXPECT_EQ(FilesBelow(rejected), (std::vector<std::string>{"c.dcm", "c.dcm.txt"}));
    const std::string filing = landing + "/" + UReceivedFileKeeper::kFilingFolder;
    const std::string exam = m_Folders.Db() + "/Patient1/Exam1";
    EXPECT_EQ(ReadWholeFile(rejected + "/c.dcm.txt"),
              "c.dcm: StoreSvc-UArchiveToolForDcm::SaveImg, fail to save the thumbnail for the dcm in the " + exam +
                  "/1.2.826.0.1.3680043.10.543.7.1.1.6: its first frame was refused: its RLE segment 2 starts at "
                  "byte 2147483632, not after the one before it inside its 280 bytes\n"
                  "StoreSvc-UArchiveToolForDcm::SaveDcm, SaveImg failed,path:" +
                  filing + "/c.dcm\n");
    EXPECT_EQ(FilesBelow(landing), std::vector<std::string>{std::string(UReceivedFileKeeper::kFilingFolder) + "/b.dcm"});
    const std::vector<std::string> waits = linesWith(filing + "/b.dcm could not be filed now for want of");
    ASSERT_EQ(waits.size(), 1u);
    EXPECT_NE(waits[0].find("is tried again in 2 s"), std::string::npos) << waits[0];
    EXPECT_NE(waits[0].find("the JPEG-LS decoder program " + missing + " is missing: No such file or directory"),
              std::string::npos)
        << waits[0];
    std::vector<std::string> kept;
    for (const std::string& sop : {std::string("1.2.826.0.1.3680043.10.543.7.1.1.1"),
                                   std::string("1.2.826.0.1.3680043.10.543.7.1.1.2")})
        for (const char* name : {".DCM", "/0.jpg", "/BasicInfo.txt", "/DcmRegionPara.xml"})
            kept.push_back(sop + name);
    EXPECT_EQ(FilesBelow(exam), kept);
    for (const char* sop : {"1.2.826.0.1.3680043.10.543.7.1.1.13", "1.2.826.0.1.3680043.10.543.7.1.1.6"})
        EXPECT_FALSE(std::filesystem::exists(exam + "/" + sop)) << sop;
    EXPECT_EQ(ReadWholeFile(exam + "/1.2.826.0.1.3680043.10.543.7.1.1.1.DCM"), ReadWholeFile(fx::Path("rgb.dcm")));
    EXPECT_EQ(Query("SELECT TAG_FileName FROM ExamFilesTable ORDER BY 1;"),
              "1.2.826.0.1.3680043.10.543.7.1.1.1.DCM\n1.2.826.0.1.3680043.10.543.7.1.1.2.DCM\n");

    // The program is back: its back-off over, the image is filed.
    DcmJpegLsDecoder::SetProgramForTests("");
    URetryClock::AdvanceForTests(2000);
    AwaitCount(g_Added, 3, "the image that waited for its decoder filed");
    EXPECT_EQ(Query("SELECT COUNT(*) FROM ExamFilesTable WHERE TAG_FileName = "
                    "'1.2.826.0.1.3680043.10.543.7.1.1.13.DCM';"),
              "1\n");
    EXPECT_TRUE(std::filesystem::exists(exam + "/1.2.826.0.1.3680043.10.543.7.1.1.13/0.jpg"));
    EXPECT_EQ(FilesBelow(landing), std::vector<std::string>{});
    EXPECT_EQ(FilesBelow(rejected), (std::vector<std::string>{"c.dcm", "c.dcm.txt"}));
    EXPECT_EQ(linesWith(filing + "/b.dcm is filed after it waited").size(), 1u);
    EXPECT_EQ(linesWith("could not be filed now for want of").size(), 1u);
}

// A received file whose files cannot all be put in place (a folder holds
// the name of its stored copy) is set aside with a note that says which
// step failed, in the system's words; what of it went into place goes
// again, and the folder in the way stays as it was.
TEST_F(ImportWorkerTest, AReceivedFileNotPutInPlaceSaysWhyInItsNote)
{
    const std::string first = "1.2.826.0.1.3680043.10.543.7.1.1.1";
    const std::string second = "1.2.826.0.1.3680043.10.543.7.1.1.2";
    const std::string landing = StartWithTheFirstImageFiled();
    const std::string exam = m_Folders.Db() + "/Patient1/Exam1";
    const std::string stored = exam + "/" + second + ".DCM";
    std::filesystem::create_directories(stored);
    WriteWholeFile(stored + "/kept", "kept");
    const std::vector<std::string> before = FilesBelow(exam);

    std::filesystem::copy_file(fx::Path("rgb_second.dcm"), landing + "/b.dcm");
    m_Queue.AddReceivedFile(landing + "/b.dcm");
    const std::string rejected = m_Folders.Root() + "/Rejected";
    synctest::WaitUntil([&] { return SetAsideWithItsNote(rejected, "b.dcm"); },
                        "the file not put in place set aside with its note");
    const std::string note = ReadWholeFile(rejected + "/b.dcm.txt");
    const std::string start = "b.dcm: StoreSvc-UArchiveToolForDcm::SaveImg, the files of " + landing +
                              "/.filing/b.dcm could not be synced into place: " + stored + "~";
    const std::string end = " could not be renamed to " + stored + ": " + std::strerror(EISDIR) + "\n";
    EXPECT_EQ(note.rfind(start, 0), 0u) << note;
    EXPECT_TRUE(note.size() > end.size() && note.compare(note.size() - end.size(), end.size(), end) == 0) << note;
    EXPECT_EQ(ReadWholeFile(rejected + "/b.dcm"), ReadWholeFile(fx::Path("rgb_second.dcm")));
    EXPECT_EQ(FilesBelow(exam), before);
    EXPECT_FALSE(std::filesystem::exists(exam + "/" + second));
    EXPECT_EQ(ReadWholeFile(stored + "/kept"), "kept");
    EXPECT_EQ(Query("SELECT TAG_FileName FROM ExamFilesTable;"), first + ".DCM\n");
    EXPECT_EQ(FilesBelow(landing), std::vector<std::string>{});
}

// What an announcement of a received file found in the archive folder (set
// by the test that listens).
std::string g_AnnouncedDb;
std::vector<std::string> g_FoundAtAnnouncement;

void OnAddedLookingAtTheArchive(int file, int patient, int study, int series)
{
    const std::string exam = g_AnnouncedDb + "/Patient" + std::to_string(patient) + "/Exam" + std::to_string(series);
    std::string found;
    for (const std::string& name : FilesBelow(exam))
        found += (found.empty() ? "" : " ") + name;
    found += " rows=" + Sql(g_AnnouncedDb + "/PatientArchive.db",
                            "SELECT COUNT(*) FROM ExamFilesTable WHERE TAG_ExamFileIndex = " + std::to_string(file) + ";");
    {
        std::lock_guard<std::mutex> lock(g_WorkerLock);
        g_FoundAtAnnouncement.push_back(found);
    }
    OnAdded(file, patient, study, series);
}

// Received files waiting together are filed together; each is announced
// only once its files are synced into their places (no temporary name left)
// and its record is stored.
TEST_F(ImportWorkerTest, ReceivedFilesFiledTogetherAreAnnouncedOnlyInPlace)
{
    const std::string landing = m_Folders.Root() + "/landing";
    std::filesystem::create_directories(landing);
    const std::vector<std::string> names = {"rgb.dcm", "rgb_second.dcm", "new_study.dcm"};
    for (const std::string& name : names)
    {
        std::filesystem::copy_file(fx::Path(name), landing + "/" + name);
        m_Queue.AddReceivedFile(landing + "/" + name);
    }
    g_AnnouncedDb = m_Folders.Db();
    g_FoundAtAnnouncement.clear();
    m_Queue.SetLocalDbAddedNotify(&OnAddedLookingAtTheArchive);
    m_Worker.start();
    AwaitCount(g_Added, 3, "three received files filed");
    m_Queue.SetLocalDbAddedNotify(&OnAdded);
    EXPECT_EQ(WorkerHeard(), "added1/1/1/1 added2/1/1/1 added3/1/2/2");
    const std::string first = "1.2.826.0.1.3680043.10.543.7.1.1.1";
    const std::string second = "1.2.826.0.1.3680043.10.543.7.1.1.2";
    const auto image = [](const std::string& sop) {
        return sop + ".DCM " + sop + "/0.jpg " + sop + "/BasicInfo.txt " + sop + "/DcmRegionPara.xml";
    };
    std::lock_guard<std::mutex> lock(g_WorkerLock);
    ASSERT_EQ(g_FoundAtAnnouncement.size(), 3u);
    // The files of the whole batch were in place before the first
    // announcement.
    EXPECT_EQ(g_FoundAtAnnouncement[0], image(first) + " " + image(second) + " rows=1\n");
    EXPECT_EQ(g_FoundAtAnnouncement[1], g_FoundAtAnnouncement[0]);
    EXPECT_EQ(g_FoundAtAnnouncement[2], image("1.2.826.0.1.3680043.10.543.7.2.1.1") + " rows=1\n");
    // Filing yields to receiving; the test's own thread keeps its priority.
    const int own = ::getpriority(PRIO_PROCESS, static_cast<id_t>(::gettid()));
    EXPECT_EQ(m_nWorkerNiceness, std::min(own + UPatientArchiveToolForDcmThread::kFilingNiceness, 19));
    EXPECT_EQ(FilesBelow(landing), std::vector<std::string>{});
}

// What a filing killed while staging left in an exam folder is removed at
// the next start when that filing left a received file in ".filing" (it is
// to be filed again, and handed back for that), in ".filing-again" (its
// second filing was cut short too: it is set aside) or, where the landing
// folder refused ".filing", in the landing folder (it waits to be filed
// again); names that are not its own stay, in the exam folder and beside
// the database folder. Without such a file nothing was interrupted, and the
// start walks no exam folder: the same names stay (a hidden file of the
// landing folder is no received file). Either way the worker then files
// what waits.
TEST_F(ImportWorkerTest, StartRemovesWhatAKilledFilingStagedOnlyAfterAnInterruptedFiling)
{
    const std::string sop = "1.2.826.0.1.3680043.10.543.7.1.1.1";
    const std::string exam = m_Folders.Db() + "/Patient1/Exam1";
    const std::vector<std::string> staged = {sop + ".DCM~k1ll3d", sop + "/0.jpg~Abc123", sop + "/BasicInfo.txt~zzzzzz",
                                             sop + "/DcmRegionPara.xml~000000"};
    const std::string landing = m_Folders.Root() + "/landing";
    const std::string filing = landing + "/" + UReceivedFileKeeper::kFilingFolder;
    const std::string rejected = UReceivedFileKeeper::RejectedFolderOf(landing);
    const std::string again = landing + "/" + UReceivedFileKeeper::kFilingAgainFolder;
    enum class Left
    {
        kNothing,
        kInFiling,
        kInFilingAgain,
        kInLanding,
    };
    for (const Left left : {Left::kNothing, Left::kInFiling, Left::kInFilingAgain, Left::kInLanding})
    {
        SCOPED_TRACE(left == Left::kNothing         ? "nothing left in filing or landing"
                     : left == Left::kInFiling      ? "a file left in filing"
                     : left == Left::kInFilingAgain ? "a file left in filing again"
                                                    : "a file left where it landed");
        std::error_code ec;
        std::filesystem::remove_all(exam, ec);
        std::filesystem::remove_all(rejected, ec);
        std::filesystem::remove_all(landing, ec);
        std::filesystem::create_directories(exam + "/" + sop);
        for (const std::string& part : staged)
            WriteWholeFile(exam + "/" + part, "cut");
        WriteWholeFile(exam + "/" + sop + ".DCM~k1ll3", "not staged");
        WriteWholeFile(m_Folders.Root() + "/" + sop + ".DCM~k1ll3d", "not in the archive");
        std::filesystem::create_directories(filing);
        WriteWholeFile(landing + "/.hidden", "no received file");
        if (left == Left::kInFiling)
            WriteWholeFile(filing + "/b.dcm", "being filed");
        if (left == Left::kInFilingAgain)
        {
            std::filesystem::create_directories(again);
            WriteWholeFile(again + "/d.dcm", "being filed again");
        }
        if (left == Left::kInLanding)
            WriteWholeFile(landing + "/c.dcm", "being filed where it landed");

        EXPECT_EQ(UPatientArchiveToolForDcmThread::RecoverInterruptedFiling(landing),
                  left == Left::kInFiling ? std::vector<std::string>{filing + "/b.dcm"} : std::vector<std::string>{});

        std::vector<std::string> expected = {sop + ".DCM~k1ll3"};
        if (left == Left::kNothing)
            expected.insert(expected.end(), staged.begin(), staged.end());
        std::sort(expected.begin(), expected.end());
        EXPECT_EQ(FilesBelow(exam), expected);
        EXPECT_EQ(ReadWholeFile(exam + "/" + sop + ".DCM~k1ll3"), "not staged");
        EXPECT_EQ(ReadWholeFile(m_Folders.Root() + "/" + sop + ".DCM~k1ll3d"), "not in the archive");
        EXPECT_EQ(ReadWholeFile(filing + "/b.dcm"), left == Left::kInFiling ? "being filed" : "");
        EXPECT_EQ(ReadWholeFile(rejected + "/d.dcm"), left == Left::kInFilingAgain ? "being filed again" : "");
        EXPECT_EQ(ReadWholeFile(rejected + "/d.dcm.txt"),
                  left == Left::kInFilingAgain ? "d.dcm: Filing did not finish: the launcher or the storage service "
                                                 "filing it ended while filing it, and again when it was filed once "
                                                 "more at the next start\n"
                                               : "");
        EXPECT_FALSE(std::filesystem::exists(again));
        EXPECT_FALSE(std::filesystem::exists(rejected + "/b.dcm"));
        EXPECT_EQ(ReadWholeFile(landing + "/c.dcm"), left == Left::kInLanding ? "being filed where it landed" : "");
    }
    std::filesystem::remove(landing + "/c.dcm");
    std::filesystem::remove(filing + "/b.dcm");
    // The worker files the next received file; its start removes nothing.
    std::filesystem::copy_file(fx::Path("rgb.dcm"), landing + "/a.dcm");
    WriteWholeFile(exam + "/" + sop + "/0.jpg~Abc123", "cut");
    m_Queue.AddReceivedFile(landing + "/a.dcm");
    m_Worker.start();
    AwaitCount(g_Added, 1, "the received file filed");
    EXPECT_EQ(FilesBelow(exam), (std::vector<std::string>{sop + ".DCM", sop + ".DCM~k1ll3", sop + "/0.jpg",
                                                          sop + "/0.jpg~Abc123", sop + "/BasicInfo.txt",
                                                          sop + "/DcmRegionPara.xml"}));
    EXPECT_EQ(ReadWholeFile(exam + "/" + sop + ".DCM"), ReadWholeFile(fx::Path("rgb.dcm")));
}

// A task file is never deleted, filed or not.
TEST_F(ImportWorkerTest, TaskFilesStayWhereTheyAre)
{
    const std::string source = m_Folders.Sources() + "/a.dcm";
    std::filesystem::copy_file(fx::Path("rgb.dcm"), source);
    m_Worker.start();
    ASSERT_TRUE(m_Queue.StartTaskWithFiles({source, source}, &OnDone, nullptr));
    AwaitCount(g_Done, 1, "the task's done callback");
    EXPECT_EQ(ReadWholeFile(source), ReadWholeFile(fx::Path("rgb.dcm")));
    EXPECT_EQ(WorkerHeard(), "added1/1/1/1 added1/1/1/1 done0");
}

// A worker whose archive cannot be opened reports the files of a task as
// failed, refused for now with the open's words: the machine's want.
TEST_F(ImportWorkerTest, WorkerWithoutAnArchiveReportsEveryFileAsFailed)
{
    const std::string tooLong = m_Folders.Root() + "/" + std::string(240, 'x');
    ScopedImportConfig config(tooLong, m_Folders.Temp());
    ScopedCaptureLog log;
    m_Worker.start();
    ASSERT_TRUE(m_Queue.StartTaskWithFiles({fx::Path("rgb.dcm")}, &OnDone, &OnProgress));
    AwaitCount(g_Done, 1, "the task's done callback");
    EXPECT_EQ(WorkerHeard(), "done0");
    EXPECT_EQ(FilesBelow(m_Folders.Root()), std::vector<std::string>());
    std::vector<std::string> said;
    for (const CapturedLine& line : log.LinesOf("velmora.StoreSvc"))
        if (line.text.find("the import of " + fx::Path("rgb.dcm")) != std::string::npos)
            said.push_back(line.text);
    EXPECT_EQ(said, (std::vector<std::string>{"StoreSvc-UArchiveToolForDcm, the import of " + fx::Path("rgb.dcm") +
                                              " is refused for now: this computer could not read or file it now "
                                              "(open the patient archive of " +
                                              tooLong + ": " + std::strerror(ENAMETOOLONG) + "): try again later"}));
}

TEST_F(ImportWorkerTest, StopEndsAnIdleWorker)
{
    m_Worker.start();
    m_Queue.RequestStop();
    EXPECT_TRUE(m_Worker.wait(synctest::kMustHappenMs));
}

TEST_F(ImportWorkerTest, RecordTypeIsKnownToQt)
{
    EXPECT_NE(QMetaType::type("UExamFilesInfo"), static_cast<int>(QMetaType::UnknownType));
    EXPECT_EQ(qMetaTypeId<UExamFilesInfo>(), QMetaType::type("UExamFilesInfo"));
}
} // namespace
