// Received files filed while the archive's own file system is full: the
// disk's want of room is the machine's, never the object's. Each one waits
// in ".filing", said once in the words of the system ("No space left on
// device") or of the database ("database or disk is full") beside the step
// of its filing that met the full disk, leaves nothing of itself in the
// archive meanwhile and nothing in "Rejected", and is filed whole once room
// is made, on the worker's back-off, without a restart. A file filed on its
// own (an import's) is refused for want of room the same way. The archive
// lies on a small memory file system of a child of its own; the landing
// folder, and the "Rejected" folder beside it, on another file system, so
// that the received file is copied into the archive rather than linked.

#include "BoundedWait.h"
#include "BusinessFixtures.h"
#include "CaptureLogOutput.h"
#include "FileTestSupport.h"
#include "LockSafeReads.h"
#include "RunProgram.h"
#include "ScopedLargeBufPools.h"
#include "SmallFileSystemChild.h"
#include "StoreSvcTestSupport.h"
#include "UArchiveToolForDcm.h"
#include "UArchiveToolLog.h"
#include "UDcmImportQueue.h"
#include "UFilingWaits.h"
#include "UDicomFile.h"
#include "UPatientArchiveInfo.h"
#include "UPatientArchiveToolForDcmThread.h"
#include "UPatientArchives.h"
#include "UReceivedFileKeeper.h"
#include "URetryClock.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <condition_variable>
#include <cstring>
#include <filesystem>
#include <mutex>
#include <sstream>
#include <string>
#include <vector>

using namespace store_test;
namespace fx = business_fixtures;

// Named: the test files of a program are compiled together.
namespace full_archive
{
std::mutex g_Lock;
std::condition_variable g_Changed;
int g_Filed = 0;

void OnFiled(int, int, int, int)
{
    {
        std::lock_guard<std::mutex> lock(g_Lock);
        ++g_Filed;
    }
    g_Changed.notify_all();
}

// Whether `count` files were announced filed within the bound of a wait
// that must end.
bool FiledReaches(int count)
{
    std::unique_lock<std::mutex> lock(g_Lock);
    return g_Changed.wait_for(lock, synctest::kMustHappen, [&] { return g_Filed >= count; });
}

// The pages of the memory file system that `bytes` of a file's data take.
std::size_t PagesOf(std::uintmax_t bytes)
{
    const auto page = static_cast<std::uintmax_t>(::sysconf(_SC_PAGESIZE));
    return static_cast<std::size_t>((bytes + page - 1) / page);
}

std::vector<std::string> LinesOf(const std::string& text)
{
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    return lines;
}

std::string Joined(const std::vector<std::string>& names)
{
    std::string all;
    for (const std::string& name : names)
        all += (all.empty() ? "" : " ") + name;
    return all;
}

// The rows of a query on the archive's database, run by sqlite3 with the
// query on its command line: nothing is written beside the database.
std::string Rows(const std::string& db_file, const std::string& query)
{
    std::string output;
    return RunProgram({"sqlite3", db_file, query}, output) == 0 ? output : "sqlite3 failed: " + output;
}

// One write of a filing that meets the full archive: the file filed, what
// of it the archive holds once it is filed (its exam folder and its SOP
// Instance UID) and a text of it that nothing else filed holds; the room the
// archive is left with; and the line that says so, with its reason.
struct FullStep
{
    const char* step;
    const char* fixture;
    const char* exam;
    std::string sop;
    std::string mark;
    std::size_t room;
    const char* line;
    std::string reason;
};

// The archive's file system full at each write of a filing in turn: the
// room left is what the writes before it take, page by page, so that the
// write of the step is the first that finds none. The file is one of a
// series filed before (its patient, study and series are not written
// again), or, for the patient information, the first of a new study.
std::vector<FullStep> FullSteps()
{
    const std::string image = "1.2.826.0.1.3680043.10.543.7.1.1.2";
    const std::string study = "1.2.826.0.1.3680043.10.543.7.2";
    // What the second image's side files and stored copy take.
    UDicomFile file;
    EXPECT_TRUE(file.LoadFile(fx::Path("rgb_second.dcm").c_str()));
    ScopedTempDir scratch;
    UPatientAttributeDef::Labels labels = 0;
    EXPECT_TRUE(UArchiveToolForDcm::SaveDcmThumbnail(file, scratch.Path().c_str()));
    EXPECT_TRUE(UArchiveToolForDcm::SaveDcmRegionPara(file, scratch.Path().c_str()));
    EXPECT_TRUE(UArchiveToolForDcm::SaveDcmBasicInfo(file, scratch.Path().c_str(), labels));
    const UPatientArchiveInfo* names = UPatientArchiveInfo::GetInstance();
    std::error_code ec;
    const std::size_t thumbnail = PagesOf(std::filesystem::file_size(scratch / names->GetExamFileNameForThumbnail(), ec));
    const std::size_t regions = PagesOf(std::filesystem::file_size(scratch / names->GetExamFileNameForDcmRegionPara(), ec));
    const std::size_t basic = PagesOf(std::filesystem::file_size(scratch / names->GetExamFileNameForDcmBasicInfo(), ec));
    const std::size_t stored = PagesOf(std::filesystem::file_size(fx::Path("rgb_second.dcm"), ec));
    // The line of the lock's note is one page.
    const std::size_t note = 1;
    const std::string noSpace = std::strerror(ENOSPC);
    const std::string dbFull = "database or disk is full";
    return {
        {"the patient information", "new_study.dcm", "Patient1/Exam2", study + ".1.1", study, 0,
         "StoreSvc-UArchiveToolForDcm::SaveDcm, fail to save patient information into DB", dbFull},
        {"the lock's note", "rgb_second.dcm", "Patient1/Exam1", image, image, 0,
         "StoreSvc-UArchiveToolForDcm::SaveImg, fail to note the filing in ", noSpace},
        {"the thumbnail", "rgb_second.dcm", "Patient1/Exam1", image, image, note,
         "StoreSvc-UArchiveToolForDcm::SaveImg, fail to save the thumbnail for the dcm in the ", noSpace},
        {"the region parameters", "rgb_second.dcm", "Patient1/Exam1", image, image, note + thumbnail,
         "StoreSvc-UArchiveToolForDcm::SaveImg, fail to save the region parameters for the dcm in the ", noSpace},
        {"the basic information", "rgb_second.dcm", "Patient1/Exam1", image, image, note + thumbnail + regions,
         "StoreSvc-UArchiveToolForDcm::SaveImg, fail to save basic information for the dcm in the ", noSpace},
        {"the stored copy", "rgb_second.dcm", "Patient1/Exam1", image, image, note + thumbnail + regions + basic,
         "StoreSvc-UArchiveToolForDcm::SaveImg, fail to copy dcm", noSpace},
        {"the record", "rgb_second.dcm", "Patient1/Exam1", image, image, note + thumbnail + regions + basic + stored,
         "StoreSvc-UArchiveToolForDcm::SaveImg, SaveExamFile failed", dbFull},
    };
}

// Checks that the text (the lines of a filing) has the step's line, which
// says the reason in the failing call's words after the step.
void CheckSaysWhy(small_fs::Checks& checks, const std::string& text, const FullStep& c)
{
    const std::vector<std::string> lines = LinesOf(text);
    const auto said = std::find_if(lines.begin(), lines.end(), [&](const std::string& line) {
        return line.find(c.line) != std::string::npos;
    });
    checks.Check(said != lines.end() && said->find(": " + c.reason, said->find(c.line) + std::strlen(c.line)) !=
                                            std::string::npos,
                 "it does not say \"" + c.reason + "\" where it says \"" + c.line + "\": " + text);
}

// The lines the capture holds, one text.
std::string TextOf(ScopedCaptureLog& log)
{
    std::string text;
    for (const CapturedLine& line : log.Lines())
        text += line.text + "\n";
    return text;
}

// Checks that the archive holds nothing of the file that waits: the files
// `before` (and the filler), no byte of its mark, one record.
void CheckNothingLeft(small_fs::Checks& checks, const std::string& db, const std::vector<std::string>& before,
                      const FullStep& c)
{
    std::vector<std::string> after = FilesBelow(db);
    after.erase(std::remove(after.begin(), after.end(), "filler"), after.end());
    checks.Check(after == before, "the archive holds " + Joined(after) + " instead of " + Joined(before));
    for (const lock_safe_reads::FileBytes& file : lock_safe_reads::FilesBelow(db))
        checks.Check(file.name == "filler" || file.bytes.find(c.mark) == std::string::npos,
                     file.name + " holds " + c.mark);
    checks.Check(Rows(db + "/PatientArchive.db", "SELECT COUNT(*) FROM ExamFilesTable;") == "1\n",
                 "a record of the refused file");
}

// Checks that the file is filed whole: its stored copy, its side files and
// its record.
void CheckFiledWhole(small_fs::Checks& checks, const std::string& db, const std::string& bytes, const FullStep& c)
{
    const std::string exam = db + "/" + c.exam;
    checks.Check(ReadWholeFile(exam + "/" + c.sop + ".DCM") == bytes, "the stored copy is not the file");
    for (const char* side : {"/0.jpg", "/BasicInfo.txt", "/DcmRegionPara.xml"})
        checks.Check(!ReadWholeFile(exam + "/" + c.sop + side).empty(), c.sop + side + " is not filed");
    checks.Check(Rows(db + "/PatientArchive.db",
                      "SELECT TAG_FileName FROM ExamFilesTable WHERE TAG_FileName = '" + c.sop + ".DCM';") ==
                     c.sop + ".DCM\n",
                 "no record of the file filed with room");
}

class FullArchiveFilingTest : public ::testing::Test
{
protected:
    FullArchiveFilingTest() : m_Worker(&m_Queue)
    {
        std::lock_guard<std::mutex> lock(g_Lock);
        g_Filed = 0;
        m_Queue.SetLocalDbAddedNotify(&OnFiled);
    }

    ScopedDicomLibrary m_Library;
    ScopedLargeBufPools m_Pools{16 * 1024 * 1024};
    ImportFolders m_Folders;
    UDcmImportQueue m_Queue;
    // Last: taken down (and waited for) before everything it uses.
    UPatientArchiveToolForDcmThread m_Worker;
};

// A received file, filed by the worker (staged, put in place, recorded),
// waits for room in ".filing" with a line that says why, and is filed whole
// on the back-off once room is made.
TEST_F(FullArchiveFilingTest, AReceivedFileWaitsForRoomOnAFullArchiveAndIsFiledWholeOnceThereIsRoom)
{
    const std::string db = m_Folders.Db();
    int n = 0;
    for (const FullStep& c : FullSteps())
    {
        SCOPED_TRACE(c.step);
        // The landing folder of each case lies outside the archive, on the
        // test's own file system, which every child sees.
        const std::string landing = m_Folders.Root() + "/case" + std::to_string(n++) + "/landing";
        std::filesystem::create_directories(landing);
        const std::string received = landing + "/received.dcm";
        const std::string waiting = landing + "/" + UReceivedFileKeeper::kFilingFolder + "/received.dcm";
        const std::string bytes = ReadWholeFile(fx::Path(c.fixture));
        const small_fs::Result result = small_fs::Run(db, 8 << 20, [&](small_fs::Checks& checks) {
            // The back-off moves only when the test moves it.
            URetryClock::FakeForTests();
            ScopedCaptureLog log;
            m_Worker.start();
            std::filesystem::copy_file(fx::Path("rgb.dcm"), landing + "/first.dcm");
            m_Queue.AddReceivedFile(landing + "/first.dcm");
            checks.Check(FiledReaches(1), "the first image of the series was not filed");
            const std::vector<std::string> before = FilesBelow(db);

            checks.Check(small_fs::FillLeaving(db, c.room), "the file system was not filled");
            WriteWholeFile(received, bytes);
            m_Queue.AddReceivedFile(received);
            const auto waitsForRoom = [&] {
                for (const CapturedLine& line : log.Lines())
                    if (line.text.find(waiting + " could not be filed now: the disk is full (") != std::string::npos)
                        return true;
                return false;
            };
            synctest::WaitUntil(waitsForRoom, "the received file said to wait for room");
            const std::string lines = TextOf(log);
            CheckSaysWhy(checks, lines, c);
            checks.Check(lines.find("set aside") == std::string::npos, "a line of setting it aside: " + lines);
            checks.Check(ReadWholeFile(waiting) == bytes, "the received file does not wait whole in .filing");
            const std::string rejected = UReceivedFileKeeper::RejectedFolderOf(landing);
            checks.Check(!std::filesystem::exists(rejected + "/received.dcm") &&
                             !std::filesystem::exists(rejected + "/received.dcm.txt"),
                         "the received file was set aside");
            CheckNothingLeft(checks, db, before, c);

            // With room again, the back-off's first step files it whole.
            checks.Check(small_fs::Unfill(db), "the file system was not emptied");
            URetryClock::AdvanceForTests(std::chrono::milliseconds(UFilingWaits::kFirstBackOff).count());
            checks.Check(FiledReaches(2), "the file was not filed with room");
            CheckFiledWhole(checks, db, bytes, c);
            checks.Check(!std::filesystem::exists(waiting), "the filed file stayed in .filing");
            checks.Check(!std::filesystem::exists(rejected + "/received.dcm"), "the filed file was set aside");
            const std::string after = TextOf(log);
            checks.Check(after.find(waiting + " is filed after it waited") != std::string::npos,
                         "no line says that it was filed after it waited: " + after);
            m_Queue.RequestStop();
            m_Worker.wait();
            URetryClock::RealForTests();
        });
        if (!result.skipReason.empty())
            GTEST_SKIP() << result.skipReason;
        EXPECT_EQ(result.failures, "");
    }
}

// A file filed on its own (an import's, or the launcher's: written in place
// one by one through its temporary copy) is refused for want of room with
// the same lines, never for its own bytes, and its source stays as it was.
TEST_F(FullArchiveFilingTest, AFileFiledOnItsOwnIntoAFullArchiveIsRefusedForWantOfRoom)
{
    const std::string db = m_Folders.Db();
    for (const FullStep& c : FullSteps())
    {
        SCOPED_TRACE(c.step);
        const std::string bytes = ReadWholeFile(fx::Path(c.fixture));
        const small_fs::Result result = small_fs::Run(db, 8 << 20, [&](small_fs::Checks& checks) {
            UPatientArchives archive(db.c_str(), true, nullptr);
            checks.Check(archive.IsOpen(), "the archive was not opened");
            checks.Check(UArchiveToolForDcm::SaveDcm(nullptr, fx::Path("rgb.dcm").c_str(), nullptr, &archive),
                         "the first image of the series was not filed");
            const std::vector<std::string> before = FilesBelow(db);

            checks.Check(small_fs::FillLeaving(db, c.room), "the file system was not filled");
            {
                UArchiveToolLog::Recorder why;
                checks.Check(!UArchiveToolForDcm::SaveDcm(nullptr, fx::Path(c.fixture).c_str(), nullptr, &archive),
                             "the file was filed into a full archive");
                CheckSaysWhy(checks, why.Text(), c);
                checks.Check(why.GetVerdict() == UArchiveToolLog::Verdict::kNoRoom && !why.SetsAside(),
                             "the full disk is not its want of room: " + why.Text());
                checks.Check(why.MachineCause().find(c.reason) != std::string::npos,
                             "its cause does not say " + c.reason + ": " + why.MachineCause());
            }
            checks.Check(ReadWholeFile(fx::Path(c.fixture)) == bytes, "the source changed");
            CheckNothingLeft(checks, db, before, c);

            checks.Check(small_fs::Unfill(db), "the file system was not emptied");
            checks.Check(UArchiveToolForDcm::SaveDcm(nullptr, fx::Path(c.fixture).c_str(), nullptr, &archive),
                         "the file was not filed with room");
            CheckFiledWhole(checks, db, bytes, c);
        });
        if (!result.skipReason.empty())
            GTEST_SKIP() << result.skipReason;
        EXPECT_EQ(result.failures, "");
    }
}
} // namespace full_archive
