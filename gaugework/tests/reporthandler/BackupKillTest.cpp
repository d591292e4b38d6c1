// The backup of the live store that opening a report makes, killed at
// several points: the backup file is then absent or whole, never a part.

#include "KilledChild.h"
#include "ReportHandlerFixture.h"
#include "UDBSession.h"
#include "UMeasDataServiceInit.h"
#include "UMeasDataHandlerFactory.h"
#include "UReportBasicDataHandler.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <string>

namespace
{
constexpr int kBackupRows = 4000;
// Bound of the wait for a backup to begin.
constexpr auto kBackupStartBound = std::chrono::seconds(120);

// A store file of many rows, written straight through a session.
bool WriteLargeStore(const std::string& str_file)
{
    UDBSession session(str_file.c_str());
    UMeasDataServiceInit init(&session);
    if (!init.InitMeasDB() || !session.StartTransaction())
        return false;
    for (int n = 0; n < kBackupRows; ++n)
    {
        if (!session.ExecDML(("INSERT INTO MeasData VALUES (" + std::to_string(97001) + ",'" + std::to_string(n) +
                              "',0,'2.0000000',0,3001,2,0,1,'00000000-0000-0000-0000-000000000001')")
                                 .c_str()))
            return false;
    }
    return session.CommitTransaction();
}

class BackupKillTest : public handler_test::ReportHandlerFixture
{
protected:
    // A child opens a report (which backs the live store up); it writes one
    // byte just before opening and one after. It is killed after `n_wait`
    // bytes, then (with `str_backup`) once a file of the backup's name has
    // appeared beside it (the save has begun), and the spin.
    void OpenAndKill(int n_wait, long n_spin, const std::string& str_backup = "")
    {
        auto open_report = [] {
            auto* p_handler =
                static_cast<UReportBasicDataHandler*>(UMeasDataHandlerFactory::GetInstance()->CreateDataHandler(1));
            UMeasPatientInfoDataDef info;
            info.m_nExamIndex = 5;
            p_handler->InitReportData(nullptr, 1, 2, 5, UGUID(0), 5, 1, "", info);
            return true;
        };
        auto wait_for_backup = [&] {
            if (str_backup.empty())
                return;
            const std::string str_name = std::filesystem::path(str_backup).filename().string();
            const auto deadline = std::chrono::steady_clock::now() + kBackupStartBound;
            bool b_begun = false;
            while (!b_begun && std::chrono::steady_clock::now() < deadline)
            {
                for (const auto& entry : std::filesystem::directory_iterator(m_folder.Path()))
                {
                    if (entry.path().filename().string().find(str_name) != std::string::npos)
                        b_begun = true;
                }
            }
            EXPECT_TRUE(b_begun);
        };
        kill_test::RunAndKill({}, open_report, n_wait, n_spin, wait_for_backup);
    }
};
} // namespace

TEST_F(BackupKillTest, KilledBackupIsAbsentOrWhole)
{
    const std::string str_large = m_folder.File("large.db");
    ASSERT_TRUE(WriteLargeStore(str_large));
    ASSERT_TRUE(UMeasDBTransfer::LoadMeasData(m_pLive, str_large.c_str(), false));
    for (long n_spin : {0L, 100000L, 1000000L, 5000000L, 20000000L})
    {
        SCOPED_TRACE(n_spin);
        const std::string str_backup = m_folder.File("backup-" + std::to_string(n_spin) + ".db");
        BindKeys({{"MeasDBTempBackupPath", str_backup}});
        OpenAndKill(1, n_spin, str_backup);
        if (!std::filesystem::exists(str_backup))
            continue;
        EXPECT_EQ(RunSqliteCli(str_backup, "PRAGMA integrity_check;").output, "ok\n");
        EXPECT_EQ(RunSqliteCli(str_backup, "SELECT COUNT(*) FROM MeasData;").output,
                  std::to_string(kBackupRows) + "\n");
    }
}

TEST_F(BackupKillTest, FinishedBackupSurvivesAKill)
{
    const std::string str_large = m_folder.File("large.db");
    ASSERT_TRUE(WriteLargeStore(str_large));
    ASSERT_TRUE(UMeasDBTransfer::LoadMeasData(m_pLive, str_large.c_str(), false));
    const std::string str_backup = m_folder.File("backup.db");
    BindKeys({{"MeasDBTempBackupPath", str_backup}});
    OpenAndKill(2, 0);
    EXPECT_EQ(RunSqliteCli(str_backup, "PRAGMA integrity_check;").output, "ok\n");
    EXPECT_EQ(RunSqliteCli(str_backup, "SELECT COUNT(*) FROM MeasData;").output, std::to_string(kBackupRows) + "\n");
}
