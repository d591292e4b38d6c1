// A host that ended after it answered an object "stored", at each of the
// filing's changes to the file system in turn, and started again: the start
// files the object again, and it is filed whole. A second end during that
// filing again, at each of its changes, and one more start: the object is
// filed, or set aside with a note that says its filing did not finish twice,
// or (the second end came before its filing again began) handed back to be
// filed again; it is never lost, and the exam folder holds only what a
// record names, whole.

#include "FiledCount.h"
#include "FiledImageState.h"
#include "FilingWarmUp.h"
#include "KilledAtFileChange.h"
#include "KilledChild.h"
#include "ReceivedFolderSupport.h"
#include "ScopedLargeBufPools.h"
#include "StoreSvcTestSupport.h"
#include "UDcmImportQueue.h"
#include "UImageFilingLock.h"
#include "UPatientArchiveToolForDcmThread.h"
#include "UPatientArchives.h"
#include "UReceivedFileKeeper.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

using namespace store_test;

// Named: the test files of a program are compiled together.
namespace filing_again_kill
{
constexpr const char* kSop = "1.2.826.0.1.3680043.10.543.12.1.1.1";
constexpr const char* kLanded = "00000001_1.2.826.0.1.3680043.10.543.12.1.1.1.dcm";
constexpr auto kChildLimit = std::chrono::seconds(60);

std::vector<FixtureSpec> Specs()
{
    return {{"object.dcm",
             {"--patient-id", "AGAIN", "--study-uid", "1.2.826.0.1.3680043.10.543.12.1", "--series-uid",
              "1.2.826.0.1.3680043.10.543.12.1.1", "--sop-uid", kSop, "--photometric", "RGB", "--rows", "32",
              "--columns", "48", "--frames", "2", "--pattern", "random", "--seed", "12"}}};
}

// A started service in a child: what the start hands back is queued first,
// then what waits in the received folder; true once all of it is filed.
bool StartAndFile(const std::string& received)
{
    const std::vector<std::string> again =
        UPatientArchiveToolForDcmThread::RecoverReceived(UReceivedFolder::LandingFolderOf(received), received);
    filed_count::Reset();
    auto* queue = new UDcmImportQueue;
    queue->SetLocalDbAddedNotify(&filed_count::Filed);
    auto* worker = new UPatientArchiveToolForDcmThread(queue);
    worker->start();
    int count = 0;
    for (const std::string& path : again)
    {
        queue->AddReceivedFile(path);
        ++count;
    }
    for (const std::string& path : received_folder::WaitingInFolder(received))
    {
        queue->AddReceivedFile(path);
        ++count;
    }
    return filed_count::Await(count, kChildLimit);
}

class FilingAgainKill : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(MakeBatch(m_Base / "sources", Specs()));
        ScopedImportConfig warm(m_Base / "warm", m_Base / "warmtemp");
        WarmUpFiling(m_Source, m_Base / "warm");
    }

    // A fresh archive and received folder holding the received object, as
    // the storage provider leaves it once answered.
    void Fresh(ScopedMemoryTempDir& root)
    {
        m_strDb = root / "db";
        m_strLanding = received_folder::Made(root / "landing", m_strDb);
        std::filesystem::copy_file(m_Source, m_strLanding + "/" + kLanded);
    }

    ScopedMemoryTempDir m_Base;
    const std::string m_Source = m_Base / "sources/object.dcm";
    ScopedDicomLibrary m_Library;
    ScopedLargeBufPools m_Pools{4 * 1024 * 1024};
    std::string m_strDb;
    // The received folder.
    std::string m_strLanding;
};

TEST_F(FilingAgainKill, AnObjectAnsweredStoredIsFiledAgainOnceAfterAnEnd)
{
    for (int n_kill = 0;; ++n_kill)
    {
        SCOPED_TRACE(n_kill);
        ASSERT_LT(n_kill, 500) << "the filing never finished";
        ScopedMemoryTempDir root;
        Fresh(root);
        ScopedImportConfig config(m_strDb, root / "temp");
        const kill_test::FileChangeRun run =
            kill_test::KillAtFileChange({}, [&] { return StartAndFile(m_strLanding); }, n_kill);
        // The next start, to its end.
        kill_test::RunAndKill({}, [&] { return StartAndFile(m_strLanding); }, 2, 0);
        filed_image::ExpectFiledWholeWithNothingLeft(m_strDb, m_strLanding, m_Source, kSop);
        if (run.bFinished)
            break;
    }
}

TEST_F(FilingAgainKill, AnObjectWhoseFilingAgainDoesNotFinishEitherIsSetAsideWithItsNote)
{
    const std::string twice = "Filing did not finish: the launcher or the storage service filing it"
                              " ended while filing it, and again when it was filed once more at the next start";
    int setAside = 0;
    for (int n_kill = 0;; ++n_kill)
    {
        SCOPED_TRACE(n_kill);
        ASSERT_LT(n_kill, 500) << "the filing again never finished";
        ScopedMemoryTempDir root;
        Fresh(root);
        ScopedImportConfig config(m_strDb, root / "temp");
        // The first end left the object in filing.
        UReceivedFileKeeper::BeginFiling(m_strLanding + "/" + kLanded);
        ASSERT_EQ(UReceivedFileKeeper::InterruptedOnce(m_strLanding),
                  std::vector<std::string>{m_strLanding + "/" + UReceivedFileKeeper::kFilingFolder + "/" + kLanded});
        const kill_test::FileChangeRun again =
            kill_test::KillAtFileChange({}, [&] { return StartAndFile(m_strLanding); }, n_kill);

        // The start after that, before any worker files: what the ends left
        // in the exam folder goes, and an object whose filing again began
        // and did not finish is set aside.
        const std::vector<std::string> handedBack =
            UPatientArchiveToolForDcmThread::RecoverReceived(UReceivedFolder::LandingFolderOf(m_strLanding),
                                                             m_strLanding);
        const filed_image::State state = filed_image::Of(m_strDb, m_Source, kSop);
        filed_image::ExpectWholeOrNone(state);
        const bool aside = filed_image::SetAsideWithNote(m_strLanding, kLanded, m_Source, twice);
        if (aside)
        {
            ++setAside;
            EXPECT_EQ(handedBack, std::vector<std::string>{});
        }
        // Filed, set aside, or still to be filed again: never lost, and never
        // kept twice. An end after the record and before the received file
        // went leaves it filed and set aside both (its filing did not finish;
        // imported again it is found filed).
        EXPECT_TRUE(state.rows == 1 || aside || !handedBack.empty()) << "the object was lost";
        EXPECT_LE((aside ? 1 : 0) + static_cast<int>(handedBack.size()), 1)
            << "rows " << state.rows << ", handed back " << handedBack.size();
        if (again.bFinished)
        {
            EXPECT_EQ(state.rows, 1);
            break;
        }
    }
    // Some second ends came while the object was filed again.
    EXPECT_GT(setAside, 0);
}
} // namespace filing_again_kill
