// The launcher's build of the filing on a full disk, as the storage
// service's: a received file whose filing finds no room waits in ".filing",
// the window hears how many files wait for room, and it is filed whole once
// room is made, on the worker's back-off; an import, which its user starts,
// is refused for want of room with the system's words ("the disk is full"),
// its copy's line saying so, never as a file that cannot be read. The disk
// is a small memory file system of a child of the test's own, the received
// folder on it below the archive, where the launcher keeps received files.

#include "BoundedWait.h"
#include "BusinessFixtures.h"
#include "CaptureLogOutput.h"
#include "LauncherFilingFolders.h"
#include "ReceivedFolderSupport.h"
#include "ScopedLargeBufPools.h"
#include "SmallFileSystemChild.h"
#include "StoreSvcTestSupport.h"
#include "UArchiveToolForDcm.h"
#include "UFilingOutcomeText.h"
#include "UFilingWaits.h"
#include "UPatientArchiveToolForDcmThread.h"
#include "UPatientArchives.h"
#include "UReceivedFileKeeper.h"
#include "URetryClock.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <filesystem>
#include <mutex>
#include <string>
#include <vector>

using namespace store_test;
namespace fx = business_fixtures;

// Named: the test files of a program are compiled together.
namespace launcher_full_disk
{

class LauncherFullDiskTest : public ::testing::Test
{
protected:
    ScopedDicomLibrary m_Library;
    ScopedLargeBufPools m_Pools{16 * 1024 * 1024};
    LauncherFilingFolders m_Folders;
};

// The launcher's worker: the received file that finds the archive's disk
// full waits, the count of files that wait for room goes to 1 and back to 0
// as it is filed once there is room.
TEST_F(LauncherFullDiskTest, AReceivedFileWaitsForRoomTellsTheWindowAndIsFiledOnceThereIsRoom)
{
    const std::string db = m_Folders.Db();
    const std::string landing = m_Folders.Landing();
    const std::string received = m_Folders.Received();
    const std::string waiting = received + "/" + UReceivedFileKeeper::kFilingFolder + "/b.dcm";
    const std::string bytes = ReadWholeFile(fx::Path("rgb_second.dcm"));
    const small_fs::Result result = small_fs::Run(db, 8 << 20, [&](small_fs::Checks& checks) {
        // Below the archive, on its small disk: made there as the launcher's
        // start makes it.
        checks.Check(received_folder::Made(landing, db) == received, "the received folder was not made");
        URetryClock::FakeForTests();
        ScopedCaptureLog log;
        std::mutex lock;
        std::vector<int> told;
        std::atomic<int> filed{0};
        {
            UPatientArchiveToolForDcmThread worker;
            QObject::connect(
                &worker, &UPatientArchiveToolForDcmThread::dcmWaitingForRoom, &worker,
                [&](int count) {
                    std::lock_guard<std::mutex> hold(lock);
                    told.push_back(count);
                },
                Qt::DirectConnection);
            QObject::connect(
                &worker, &UPatientArchiveToolForDcmThread::dcmImported, &worker,
                [&](const UExamFilesInfo&) { ++filed; }, Qt::DirectConnection);
            const auto toldSoFar = [&] {
                std::lock_guard<std::mutex> hold(lock);
                return told;
            };
            std::filesystem::copy_file(fx::Path("rgb.dcm"), received + "/a.dcm");
            worker.Receive(received + "/a.dcm");
            synctest::WaitUntil([&] { return filed == 1; }, "the first image of the series filed");

            // Landed and answered while there was room; then room for the
            // lock's note and little more: its thumbnail finds none.
            WriteWholeFile(received + "/b.dcm", bytes);
            checks.Check(small_fs::FillLeaving(db, 1), "the file system was not filled");
            worker.Receive(received + "/b.dcm");
            synctest::WaitUntil([&] { return toldSoFar() == std::vector<int>{1}; },
                                "the window told that one file waits for room");
            checks.Check(worker.WaitingForRoom() == 1, "the worker does not count the file that waits for room");
            std::string said;
            for (const CapturedLine& line : log.LinesOf("velmora.start"))
                if (line.text.find(waiting + " could not be filed now: the disk is full (") != std::string::npos)
                    said = line.text;
            checks.Check(said.find(std::strerror(ENOSPC)) != std::string::npos,
                         "no line says that it waits for room, with the system's words: " + said);
            checks.Check(ReadWholeFile(waiting) == bytes, "the received file does not wait whole in .filing");
            checks.Check(!std::filesystem::exists(UReceivedFileKeeper::RejectedFolderOf(received)),
                         "the received file was set aside");

            checks.Check(small_fs::Unfill(db), "the file system was not emptied");
            URetryClock::AdvanceForTests(std::chrono::milliseconds(UFilingWaits::kFirstBackOff).count());
            synctest::WaitUntil([&] { return filed == 2; }, "the file filed once there is room");
            synctest::WaitUntil([&] { return toldSoFar() == std::vector<int>{1, 0}; },
                                "the window told that no file waits for room");
            checks.Check(worker.WaitingForRoom() == 0, "the worker still counts a file that waits for room");
            checks.Check(ReadWholeFile(db + "/Patient1/Exam1/1.2.826.0.1.3680043.10.543.7.1.1.2.DCM") == bytes,
                         "the stored copy is not the file");
            checks.Check(!std::filesystem::exists(waiting), "the filed file stayed in .filing");
        }
        URetryClock::RealForTests();
    });
    if (!result.skipReason.empty())
        GTEST_SKIP() << result.skipReason;
    EXPECT_EQ(result.failures, "");
}

// An import whose copy into a full temporary folder finds no room is
// refused for want of room: its copy's line and its outcome carry the
// system's words, the user's text says that the disk is full, and it
// imports once there is room.
TEST_F(LauncherFullDiskTest, AnImportOntoAFullDiskIsRefusedForWantOfRoomWithTheSystemsWords)
{
    const std::string temp = m_Folders.Temp();
    const small_fs::Result result = small_fs::Run(temp, 1 << 20, [&](small_fs::Checks& checks) {
        ScopedCaptureLog log;
        UPatientArchives archive(m_Folders.Db().c_str(), true, nullptr);
        checks.Check(small_fs::Fill(temp), "the file system was not filled");
        using Outcome = UArchiveToolForDcm::FilingOutcome;
        Outcome outcome;
        checks.Check(!UArchiveToolForDcm::SaveDcm(nullptr, fx::Path("rgb.dcm").c_str(), nullptr, &archive,
                                                  UArchiveToolForDcm::kExamTypeAny, &outcome),
                     "the file was imported through a full disk");
        checks.Check(outcome.eKind == Outcome::kRefused && outcome.eReason == Outcome::kNoRoom,
                     "the import is not refused for want of room: " + std::to_string(outcome.eReason));
        const std::string copy = "copy of " + fx::Path("rgb.dcm") + " to " + temp + "/rgb.dcm: " + std::strerror(ENOSPC);
        checks.Check(outcome.strDetail == copy, "its detail is not the copy's words: " + outcome.strDetail);
        const QString text = UFilingOutcomeText::Reason(outcome.eReason, QString::fromStdString(outcome.strDetail));
        checks.Check(text.startsWith("the disk is full (" + QString::fromStdString(copy) + ")"),
                     "the user's text does not say that the disk is full: " + text.toStdString());
        bool copyLine = false;
        for (const CapturedLine& line : log.LinesOf("zuvavir.application"))
            copyLine = copyLine || line.text == "UPatientArchiveToolForDcm::CopyOneFileWin false: " + copy;
        checks.Check(copyLine, "no line of the copy says why it failed");

        checks.Check(small_fs::Unfill(temp), "the file system was not emptied");
        checks.Check(UArchiveToolForDcm::SaveDcm(nullptr, fx::Path("rgb.dcm").c_str(), nullptr, &archive,
                                                 UArchiveToolForDcm::kExamTypeAny, &outcome) &&
                         outcome.eKind == Outcome::kStored,
                     "the file was not imported once there is room");
    });
    if (!result.skipReason.empty())
        GTEST_SKIP() << result.skipReason;
    EXPECT_EQ(result.failures, "");
}
} // namespace launcher_full_disk
