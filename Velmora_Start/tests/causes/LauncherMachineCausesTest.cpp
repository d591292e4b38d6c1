// The launcher's build of the filing under calls of the system that fail
// as a machine makes them fail, tested as the storage service's is
// (StoreSvc/tests/causes): a start whose listing of the received folder
// fails has the worker do its recovery again on the back-off, and each call
// of a received file's filing failed in turn leaves the file waiting, said
// with the system's words, never set aside, and filed whole once the
// machine gives it. The retry clock stands still unless a test moves it.

#include "BoundedWait.h"
#include "BusinessFixtures.h"
#include "CallFaults.h"
#include "CaptureLogOutput.h"
#include "LauncherFilingFolders.h"
#include "NumberedImages.h"
#include "ScopedLargeBufPools.h"
#include "StoreSvcTestSupport.h"
#include "UArchiveToolForDcm.h"
#include "UFilingOutcomeText.h"
#include "UFilingWaits.h"
#include "UPatientArchiveToolForDcmThread.h"
#include "UPatientArchives.h"
#include "UReceivedFileKeeper.h"
#include "URetryClock.h"
#include "UStagedFiles.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

using namespace store_test;
namespace fx = business_fixtures;

namespace
{
constexpr long long kFirstBackOffMs = std::chrono::milliseconds(UFilingWaits::kFirstBackOff).count();
constexpr long long kLongestBackOffMs = std::chrono::milliseconds(UFilingWaits::kLongestBackOff).count();


class LauncherMachineCausesTest : public ::testing::Test
{
protected:
    LauncherMachineCausesTest()
    {
        URetryClock::FakeForTests();
        QObject::connect(
            &m_Worker, &UPatientArchiveToolForDcmThread::dcmImported, &m_Worker,
            [this](const UExamFilesInfo&) { ++m_nFiled; }, Qt::DirectConnection);
        QObject::connect(
            &m_Worker, &UPatientArchiveToolForDcmThread::dcmNotFiled, &m_Worker,
            [this](const QString&, const QString&, const QString&, int) { ++m_nNotFiled; }, Qt::DirectConnection);
    }
    ~LauncherMachineCausesTest() override { URetryClock::RealForTests(); }

    void SetUp() override
    {
        if (!call_faults::Ready())
            GTEST_SKIP() << "libfiu's wrappers of the system's calls are not installed";
    }

    std::string Filing() const { return m_Folders.Received() + "/" + UReceivedFileKeeper::kFilingFolder; }
    std::string Rejected() const { return UReceivedFileKeeper::RejectedFolderOf(m_Folders.Received()); }
    std::string Exam() const { return m_Folders.Db() + "/Patient1/Exam1"; }

    std::vector<std::string> LinesWith(const std::string& text)
    {
        std::vector<std::string> lines;
        for (const CapturedLine& line : m_Log.Lines())
            if (line.text.find(text) != std::string::npos)
                lines.push_back(line.text);
        return lines;
    }

    ScopedDicomLibrary m_Library;
    ScopedLargeBufPools m_Pools{16 * 1024 * 1024};
    LauncherFilingFolders m_Folders;
    ScopedCaptureLog m_Log;
    std::atomic<int> m_nFiled{0};
    std::atomic<int> m_nNotFiled{0};
    // Last: it stops, and is waited for, before what it uses goes.
    UPatientArchiveToolForDcmThread m_Worker;
};

// The launcher's start could not list its received folder: the process's
// worker takes the recovery over at the exam browser's next tick and does
// it again on its back-off, and the file a killed program left in its
// ".filing" is filed once the folder can be listed.
TEST_F(LauncherMachineCausesTest, AStartWhoseListingFailsHasTheWorkerFileWhatALaterListingFinds)
{
    const std::string bytes = ReadWholeFile(fx::Path("rgb.dcm"));
    std::filesystem::create_directories(Filing());
    WriteWholeFile(Filing() + "/b.dcm", bytes);

    call_faults::Failing listing("posix/io/dir/readdir", EIO);
    UCallFailure incomplete;
    EXPECT_TRUE(
        UPatientArchiveToolForDcmThread::RecoverReceived(m_Folders.Landing(), m_Folders.Received(), &incomplete)
            .empty());
    ASSERT_TRUE(incomplete.Failed());
    EXPECT_EQ(incomplete.error, EIO);
    // As the launcher's start does; the exam browser's loop ticks.
    UPatientArchiveToolForDcmThread::RecoverLaterInThisProcess(m_Folders.Received(), incomplete.Text());
    m_Worker.StartAgainIfDue();
    synctest::WaitUntil([&] { return !LinesWith("could not be done whole").empty(); },
                        "the worker said that the recovery is done again");
    EXPECT_EQ(m_nFiled.load(), 0);
    EXPECT_TRUE(std::filesystem::exists(Filing() + "/b.dcm"));
    listing.Lift();

    URetryClock::AdvanceForTests(kFirstBackOffMs);
    synctest::WaitUntil([&] { return m_nFiled == 1; }, "the file left in .filing filed once it could be listed");
    EXPECT_TRUE(ReadWholeFile(Exam() + "/1.2.826.0.1.3680043.10.543.7.1.1.1.DCM") == bytes);
    EXPECT_FALSE(std::filesystem::exists(Filing() + "/b.dcm"));
    EXPECT_FALSE(std::filesystem::exists(Rejected()));
    EXPECT_EQ(m_nNotFiled.load(), 0);
    synctest::WaitUntil([&] { return !LinesWith("is done whole after it waited").empty(); },
                        "the recovery said done whole");
    EXPECT_EQ(LinesWith("is done whole after it waited").size(), 1u);
}

// Each call of the launcher's filing of a received file failed in turn, as
// the storage service's test fails them: the file is filed at once or
// waits with the system's words, is filed on the back-off, never goes
// aside, and no try leaves a staged file.
TEST_F(LauncherMachineCausesTest, EachCallOfAFilingFailedInTurnMakesTheFileWaitAndNeverGoesAside)
{
    struct FailedCall
    {
        const char* point;
        int error;
        bool once;
    };
    const std::vector<FailedCall> calls = {
        {"posix/io/oc/open", EIO, true},     {"posix/io/rw/write", ENOSPC, true},
        {"posix/io/rw/pwrite", ENOSPC, true}, {"posix/io/rw/pwrite", EIO, true},
        {"posix/io/sync/fsync", EIO, true},  {"posix/io/sync/fdatasync", EIO, true},
        {"posix/io/dir/rename", EIO, true},  {"posix/io/rw/pread", EIO, false},
        {"posix/io/dir/unlink", EIO, true},
    };
    std::filesystem::copy_file(fx::Path("rgb.dcm"), m_Folders.Received() + "/a.dcm");
    m_Worker.Receive(m_Folders.Received() + "/a.dcm");
    synctest::WaitUntil([&] { return m_nFiled == 1; }, "the first image of the series filed");

    int number = 0;
    for (const FailedCall& c : calls)
    {
        int waitedTries = 0;
        for (int nth = 1;; ++nth)
        {
            SCOPED_TRACE(std::string(c.point) + " " + std::strerror(c.error) + ", call " + std::to_string(nth));
            // The second image under a UID of its own each time.
            const std::string renamed = numbered_images::Uid(number);
            const std::string bytes = numbered_images::SecondImage(number);
            const std::string name = "n" + std::to_string(number++) + ".dcm";
            WriteWholeFile(m_Folders.Received() + "/" + name, bytes);
            const int before = m_nFiled;
            int seen = 0;
            {
                call_faults::Failing failing(c.point, c.error, nth, c.once);
                m_Worker.Receive(m_Folders.Received() + "/" + name);
                synctest::WaitUntil(
                    [&] {
                        return m_nFiled > before || m_nNotFiled > 0 ||
                               !LinesWith(name + " could not be filed now").empty();
                    },
                    "the file filed, waiting or set aside");
                failing.Lift();
                seen = failing.Calls();
            }
            const bool waited = m_nFiled == before && m_nNotFiled == 0;
            if (waited)
            {
                ++waitedTries;
                URetryClock::AdvanceForTests(kLongestBackOffMs);
                synctest::WaitUntil([&] { return m_nFiled > before || m_nNotFiled > 0; },
                                    "the waiting file filed or set aside");
                const std::vector<std::string> waits = LinesWith(name + " could not be filed now");
                ASSERT_EQ(waits.size(), 1u);
                EXPECT_NE(waits[0].find(std::strerror(c.error)), std::string::npos) << waits[0];
            }
            ASSERT_EQ(m_nNotFiled.load(), 0) << ReadWholeFile(Rejected() + "/" + name + ".txt");
            ASSERT_EQ(m_nFiled.load(), before + 1);
            EXPECT_TRUE(ReadWholeFile(Exam() + "/" + renamed + ".DCM") == bytes) << "the stored copy is not the file";
            for (const std::string& file : FilesBelow(m_Folders.Db()))
                EXPECT_TRUE(UStagedFiles::TargetNameOf(std::filesystem::path(file).filename().string()).empty())
                    << file;
            // A filed file whose removal failed is removed again on the
            // back-off.
            if (std::filesystem::exists(Filing() + "/" + name))
            {
                EXPECT_EQ(LinesWith(name + " is filed and could not be removed").size(), 1u);
                URetryClock::AdvanceForTests(kFirstBackOffMs);
                synctest::WaitUntil([&] { return !std::filesystem::exists(Filing() + "/" + name); },
                                    "the filed file removed again on the back-off");
            }
            if (seen < nth)
                break;
        }
        EXPECT_TRUE(waitedTries > 0 || std::string(c.point) == "posix/io/dir/unlink")
            << c.point << " " << std::strerror(c.error);
    }
    EXPECT_FALSE(std::filesystem::exists(Rejected()));
}
// The launcher's import (its user's own file, copied into the temporary
// folder through CopyOneFileWin) with each of its calls failed in turn: it
// is imported, or refused for now with the system's words ("this computer
// could not read it now (...)", "the disk is full (...)"), never as a file
// that cannot be read, nothing of the try left, and the same import files
// it once the call goes through.
TEST_F(LauncherMachineCausesTest, EachCallOfAnImportFailedInTurnRefusesItForNowWithTheSystemsWords)
{
    struct FailedCall
    {
        const char* point;
        int error;
        bool once;
    };
    const std::vector<FailedCall> calls = {
        {"posix/io/oc/open", EMFILE, true},  {"posix/io/rw/write", ENOSPC, true},
        {"posix/io/rw/pwrite", EIO, true},   {"posix/io/sync/fsync", EIO, true},
        {"posix/io/dir/rename", EIO, true},  {"posix/io/rw/pread", EIO, false},
    };
    using Outcome = UArchiveToolForDcm::FilingOutcome;
    UPatientArchives archive(m_Folders.Db().c_str(), true, nullptr);
    ASSERT_TRUE(archive.IsOpen());
    ASSERT_TRUE(UArchiveToolForDcm::SaveDcm(nullptr, fx::Path("rgb.dcm").c_str(), nullptr, &archive,
                                            UArchiveToolForDcm::kExamTypeAny));
    int number = 0;
    for (const FailedCall& c : calls)
    {
        int refusedTries = 0;
        for (int nth = 1;; ++nth)
        {
            SCOPED_TRACE(std::string(c.point) + " " + std::strerror(c.error) + ", call " + std::to_string(nth));
            const std::string renamed = numbered_images::Uid(number);
            const std::string bytes = numbered_images::SecondImage(number);
            const std::string source = m_Folders.Sources() + "/i" + std::to_string(number++) + ".dcm";
            WriteWholeFile(source, bytes);
            Outcome outcome;
            bool filed = false;
            int seen = 0;
            {
                call_faults::Failing failing(c.point, c.error, nth, c.once);
                filed = UArchiveToolForDcm::SaveDcm(nullptr, source.c_str(), nullptr, &archive,
                                                    UArchiveToolForDcm::kExamTypeAny, &outcome);
                failing.Lift();
                seen = failing.Calls();
            }
            if (!filed)
            {
                ++refusedTries;
                ASSERT_TRUE(outcome.eReason == Outcome::kNotReadNow || outcome.eReason == Outcome::kNoRoom)
                    << outcome.eReason << " " << outcome.strDetail;
                EXPECT_EQ(outcome.eReason == Outcome::kNoRoom, c.error == ENOSPC) << outcome.strDetail;
                EXPECT_NE(outcome.strDetail.find(std::strerror(c.error)), std::string::npos) << outcome.strDetail;
                const QString text =
                    UFilingOutcomeText::Reason(outcome.eReason, QString::fromStdString(outcome.strDetail));
                EXPECT_TRUE(text.startsWith(c.error == ENOSPC ? "the disk is full (" : "this computer could not read it now ("))
                    << text.toStdString();
                EXPECT_EQ(FilesBelow(m_Folders.Temp()), std::vector<std::string>{});
                ASSERT_TRUE(UArchiveToolForDcm::SaveDcm(nullptr, source.c_str(), nullptr, &archive,
                                                        UArchiveToolForDcm::kExamTypeAny, &outcome));
            }
            EXPECT_EQ(outcome.eKind, Outcome::kStored);
            EXPECT_TRUE(ReadWholeFile(Exam() + "/" + renamed + ".DCM") == bytes) << "the stored copy is not the file";
            for (const std::string& file : FilesBelow(m_Folders.Db()))
                EXPECT_TRUE(UStagedFiles::TargetNameOf(std::filesystem::path(file).filename().string()).empty())
                    << file;
            if (seen < nth)
                break;
        }
        EXPECT_GT(refusedTries, 0) << c.point << " " << std::strerror(c.error);
    }
}
} // namespace
