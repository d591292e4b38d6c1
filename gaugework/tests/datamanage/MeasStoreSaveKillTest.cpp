// A store save killed part-way leaves the file whole: all old rows or all
// new ones, and a save that reported success survives a kill.

#include "KilledChild.h"
#include "SqliteFileTestSupport.h"
#include "UDBSession.h"
#include "UMeasDataServiceInit.h"
#include "UMeasDataTransfer.h"

#include <gtest/gtest.h>

#include <string>

namespace
{
constexpr int kOldRows = 7;
constexpr int kNewRows = 20000;

bool FillWorking(UDBSession& session, int n_rows)
{
    UMeasDataServiceInit init(&session);
    if (!init.InitMeasDB() || !session.StartTransaction())
        return false;
    for (int n = 0; n < n_rows; ++n)
        if (!session.ExecDML(("INSERT INTO MeasData VALUES (" + std::to_string(n) +
                              ",'Left',0,'2.0000000',0,3,2,0,1,'00000000-0000-0000-0000-000000000001')")
                                 .c_str()))
            return false;
    return session.CommitTransaction();
}

// Kills a child that saves kNewRows rows into the file: after `n_wait_bytes`
// bytes (1: the save has begun, 2: it returned true) and `n_spin` rounds.
void SaveAndKill(const std::string& file, int n_wait_bytes, long n_spin)
{
    UDBSession* p_working = nullptr;
    kill_test::RunAndKill(
        [&] {
            p_working = new UDBSession(":memory:");
            return FillWorking(*p_working, kNewRows);
        },
        [&] { return UMeasDataTransfer::SaveData(p_working, file.c_str()); }, n_wait_bytes, n_spin);
}

void MakeOldStore(const std::string& file)
{
    UDBSession working(":memory:");
    ASSERT_TRUE(FillWorking(working, kOldRows));
    ASSERT_TRUE(UMeasDataTransfer::SaveData(&working, file.c_str()));
}

TEST(MeasStoreSaveKillTest, KilledSaveLeavesAllOldOrAllNewRows)
{
    for (long n_spin : {0L, 100000L, 1000000L, 5000000L, 20000000L})
    {
        SCOPED_TRACE(n_spin);
        TempFolder folder;
        const std::string file = folder.File("exam.db");
        MakeOldStore(file);
        SaveAndKill(file, 1, n_spin);
        EXPECT_EQ(RunSqliteCli(file, "PRAGMA integrity_check;").output, "ok\n");
        const std::string count = RunSqliteCli(file, "SELECT COUNT(*) FROM MeasData;").output;
        EXPECT_TRUE(count == std::to_string(kOldRows) + "\n" || count == std::to_string(kNewRows) + "\n") << count;
        EXPECT_EQ(RunSqliteCli(file, "PRAGMA user_version;").output, "10020\n");
    }
}

TEST(MeasStoreSaveKillTest, SaveThatReturnedTrueSurvivesAKill)
{
    TempFolder folder;
    const std::string file = folder.File("exam.db");
    MakeOldStore(file);
    SaveAndKill(file, 2, 0);
    EXPECT_EQ(RunSqliteCli(file, "PRAGMA integrity_check;").output, "ok\n");
    EXPECT_EQ(RunSqliteCli(file, "SELECT COUNT(*) FROM MeasData;").output, std::to_string(kNewRows) + "\n");
}
} // namespace
