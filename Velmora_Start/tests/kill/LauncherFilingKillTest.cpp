// A launcher that ended (killed) at each of its worker's changes to the file
// system in turn while it filed an object it had answered "stored", and was
// started again: its start files the object again, whole and once. A second
// end during that filing again, at each of its changes, and one more start:
// the object is filed, or set aside with a note that says its filing did not
// finish twice; it is never lost, and the exam folder holds only what a
// record names, whole. Each launcher runs its start as the program builds
// it (the application, its architecture under the holds of the landing
// folder and its received folder,
// the DICOM manager's announcements) in a child of this process, its worker
// fed as the exam browser feeds it.

#include "AnnouncedFiling.h"
#include "AppConfigSupport.h"
#include "DicomPeerSupport.h"
#include "FiledImageState.h"
#include "KilledAtFileChange.h"
#include "KilledChild.h"
#include "ReceivedFolderSupport.h"
#include "ScopedEnvironmentVariable.h"
#include "StoreSvcTestSupport.h"
#include "UDicomConfigure.h"
#include "UEnvironmentConfig.h"
#include "UImageFilingLock.h"
#include "UReceivedFileKeeper.h"
#include "UVelmoraStartApp.h"
#include "UZufMsgLoopTrigger.h"

#include <QCoreApplication>

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

using namespace store_test;

// Named: the test files of a program are compiled together.
namespace launcher_filing_kill
{
constexpr const char* kSop = "1.2.826.0.1.3680043.10.543.13.1.1.1";
constexpr const char* kLanded = "00000001_1.2.826.0.1.3680043.10.543.13.1.1.1.dcm";

class LauncherFilingKill : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(MakeBatch(m_Base / "sources",
                              {{"object.dcm",
                                {"--patient-id", "LAUNCHED", "--study-uid", "1.2.826.0.1.3680043.10.543.13.1",
                                 "--series-uid", "1.2.826.0.1.3680043.10.543.13.1.1", "--sop-uid", kSop,
                                 "--photometric", "RGB", "--rows", "32", "--columns", "48", "--frames", "2",
                                 "--pattern", "random", "--seed", "13"}}}));
        // The launcher's DICOM manager listens on a port of its own.
        WriteWholeFile(m_Base / "dicom.ini", "[Local]\r\nPort=" +
                                                 std::to_string(dicom_service_test::FreeLoopbackPort()) +
                                                 "\r\nTimeout=2\r\n");
    }

    // A fresh launcher folder with its settings, and the received folder of
    // its landing folder holding the received object as the storage
    // provider leaves it.
    void Fresh(ScopedMemoryTempDir& root)
    {
        m_strRoot = root.Path();
        m_strDb = root / "db";
        WriteAppConfiguration(m_strRoot);
        WriteWholeFile(m_strRoot + "/envconfig.ini",
                       ReadWholeFile(m_strRoot + "/envconfig.ini") +
                           "DICOMStorageSCPPath=%Root%/landing\nDcmPatTempDir=%Root%/pattemp\n");
        m_strLanding = received_folder::Made(root / "landing", m_strDb);
        std::filesystem::copy_file(m_Source, m_strLanding + "/" + kLanded);
    }

    // In the child: the launcher's start, which holds the landing folder,
    // recovers what an end left and announces the received files to the
    // worker. Nothing of it is freed: the child ends with _exit.
    bool Start()
    {
        UEnvironmentConfig::GetInstance()->ResetForTesting();
        UEnvironmentConfig::GetInstance()->BindProfileFile((m_strRoot + "/envconfig.ini").c_str());
        // The framework's loop trigger runs a Qt timer, as in the program.
        static int argc = 1;
        static char name[] = "Velmora_Start";
        static char* argv[] = {name, nullptr};
        new QCoreApplication(argc, argv);
        if (!CreateVelmoraStartApp(new UZufMsgLoopTrigger))
            return false;
        m_pFiling = new AnnouncedFiling;
        return true;
    }

    // In the child: the launcher runs until its received folder holds no
    // received file, each filed or set aside.
    bool FileAll() { return m_pFiling->RunUntilFiled(m_strLanding, 0); }

    // A start to its end, in a child that is killed once it is there.
    void StartToTheEnd()
    {
        kill_test::RunAndKill({}, [&] { return Start() && FileAll(); }, 2, 0);
    }

    ScopedMemoryTempDir m_Base;
    const std::string m_Source = m_Base / "sources/object.dcm";
    const ScopedEnvironmentVariable m_DicomSettings{UDicomConfigure::kSettingsVariable,
                                                    (m_Base / "dicom.ini").c_str()};
    std::string m_strRoot;
    std::string m_strDb;
    // The received folder.
    std::string m_strLanding;
    AnnouncedFiling* m_pFiling = nullptr;
};

TEST_F(LauncherFilingKill, AnObjectAnsweredStoredIsFiledAgainOnceAfterTheLauncherEnded)
{
    for (int n_kill = 0;; ++n_kill)
    {
        SCOPED_TRACE(n_kill);
        ASSERT_LT(n_kill, 500) << "the filing never finished";
        ScopedMemoryTempDir root;
        Fresh(root);
        const kill_test::FileChangeRun run = kill_test::KillAtFileChange([&] { return Start(); },
                                                                         [&] { return FileAll(); }, n_kill);
        // The next start, to its end.
        StartToTheEnd();
        filed_image::ExpectFiledWholeWithNothingLeft(m_strDb, m_strLanding, m_Source, kSop);
        if (run.bFinished)
            break;
    }
}

TEST_F(LauncherFilingKill, AnObjectWhoseFilingAgainDoesNotFinishEitherIsSetAsideWithItsNote)
{
    const std::string twice = "Filing did not finish: the launcher or the storage service filing it ended while "
                              "filing it, and again when it was filed once more at the next start";
    int setAside = 0;
    for (int n_kill = 0;; ++n_kill)
    {
        SCOPED_TRACE(n_kill);
        ASSERT_LT(n_kill, 500) << "the filing again never finished";
        ScopedMemoryTempDir root;
        Fresh(root);
        // The first end left the object in filing.
        UReceivedFileKeeper::BeginFiling(m_strLanding + "/" + kLanded);
        ASSERT_EQ(received_folder::ReceivedFilesBelow(m_strLanding),
                  std::vector<std::string>{std::string(UReceivedFileKeeper::kFilingFolder) + "/" + kLanded});
        const kill_test::FileChangeRun again = kill_test::KillAtFileChange([&] { return Start(); },
                                                                           [&] { return FileAll(); }, n_kill);

        // The start after that: an object whose filing again began and did
        // not finish is set aside; one whose filing again had not begun is
        // filed again.
        StartToTheEnd();
        const filed_image::State state = filed_image::Of(m_strDb, m_Source, kSop);
        filed_image::ExpectWholeOrNone(state);
        const bool aside = filed_image::SetAsideWithNote(m_strLanding, kLanded, m_Source, twice);
        setAside += aside ? 1 : 0;
        // Filed or set aside: never lost. An end after the record and before
        // the received file went leaves it filed and set aside both (its
        // filing did not finish; imported again it is found filed).
        EXPECT_TRUE(state.rows == 1 || aside) << "the object was lost";
        EXPECT_EQ(received_folder::ReceivedFilesBelow(m_strLanding), std::vector<std::string>{});
        EXPECT_EQ(FilesBelow(m_strDb + "/" + UImageFilingLock::kFolder), std::vector<std::string>{});
        if (again.bFinished)
        {
            EXPECT_EQ(state.rows, 1);
            EXPECT_FALSE(aside);
            break;
        }
    }
    // Some second ends came while the object was filed again.
    EXPECT_GT(setAside, 0);
}
} // namespace launcher_filing_kill
