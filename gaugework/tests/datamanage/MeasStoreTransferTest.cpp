// Creating a store file, checking it, and copying a store between a working
// connection and a file; sqlite3 reads the files back.

#include "FileTestSupport.h"
#include "SqliteFileTestSupport.h"
#include "UDBSession.h"
#include "UMeasDataServiceInit.h"
#include "UMeasDataTransfer.h"

#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <sstream>

namespace
{

// A working store in memory holding a few rows of several tables.
std::unique_ptr<UDBSession> MakeWorkingStore(int n_rows)
{
    // The in-memory database lives only as long as this session. Init keeps working on the raw
    // pointer, which stays the same when the unique_ptr is returned.
    auto session = std::make_unique<UDBSession>(":memory:");
    UMeasDataServiceInit init(session.get());
    // A function with a return value cannot use the ASSERT macros, so failures here are reported
    // while the rest still runs.
    EXPECT_TRUE(init.InitMeasDB());
    EXPECT_TRUE(session->StartTransaction());
    for (int n = 0; n < n_rows; ++n)
    {
        const std::string row = std::to_string(n);
        // The number n fills both the first and the third column, so a row can be recognised in a
        // dump. Only the last digit of n ends the id, which keeps its length fixed: row 12 would
        // repeat the id of row 2.
        EXPECT_TRUE(session->ExecDML(("INSERT INTO MeasData VALUES (" + row + ",'Left'," + row +
                                      ",'1.5000000',0,3,2,0,1,'00000000-0000-0000-0000-00000000000" +
                                      std::to_string(n % 10) + "')")
                                         .c_str()));
    }
    // The doubled quote is SQL spelling for one quote, so the stored text is it's. It shows
    // whether a copy keeps quotes intact.
    EXPECT_TRUE(session->ExecDML("INSERT INTO MeasAnalysis VALUES ('12','q','it''s')"));
    EXPECT_TRUE(session->ExecDML("INSERT INTO RptTemplateData VALUES ('Abd',1,'p.bmp',0)"));
    EXPECT_TRUE(session->CommitTransaction());
    return session;
}

int CountRows(UDBSession& session, const char* sz_table)
{
    // Starting at -1 keeps a query that delivers nothing apart from a real count of 0.
    int n_count = -1;
    session.Get(&n_count, DB_INT, (std::string("SELECT COUNT(*) FROM ") + sz_table).c_str());
    return n_count;
}

// Only MeasData holds several rows here, so only it needs an order for the dump to compare as
// text.
const char* const kDump = "SELECT * FROM MeasData ORDER BY rowid; SELECT * FROM MeasAnalysis; "
                          "SELECT * FROM RptTemplateData;";

TEST(MeasStoreTransferTest, SaveCreatesACurrentStoreWithVersionRows)
{
    TempFolder folder;
    const std::string file = folder.File("exam.db");
    auto working = MakeWorkingStore(3);
    ASSERT_TRUE(UMeasDataTransfer::SaveData(working.get(), file.c_str()));

    // This is an exact text comparison, so the order and spelling of the CREATE statements must
    // match the schema file too.
    EXPECT_EQ(SqliteCli(file, ".schema"), ReadWholeFile(std::string(TEST_DATA_DIR) + "/store/store.schema"));
    EXPECT_EQ(SqliteCli(file, "PRAGMA user_version;"), "10020\n");
    // FileDBVersion itself is listed first with the store's version 10020; the ten data tables
    // follow at 10000, in the order in which their rows were inserted.
    EXPECT_EQ(SqliteCli(file, "SELECT * FROM FileDBVersion ORDER BY rowid;"),
              "|21|.PID|FileDBVersion|10020\n"
              "|21|.PID|MeasData|10000\n|21|.PID|ControllerRelative|10000\n|21|.PID|SpecialData|10000\n"
              "|21|.PID|MeasTypeDef|10000\n|21|.PID|MeasMethodInfo|10000\n|21|.PID|FormulaInfo|10000\n"
              "|21|.PID|AssignData|10000\n|21|.PID|RptTemplateData|10000\n|21|.PID|MeasAnalysis|10000\n"
              "|21|.PID|ElasSpecialRptData|10000\n");
    // The value keeps its trailing zeros, so it travels as text and is not turned into a number on
    // the way.
    EXPECT_EQ(SqliteCli(file, kDump), "0|Left|0|1.5000000|0|3|2|0|1|00000000-0000-0000-0000-000000000000\n"
                                "1|Left|1|1.5000000|0|3|2|0|1|00000000-0000-0000-0000-000000000001\n"
                                "2|Left|2|1.5000000|0|3|2|0|1|00000000-0000-0000-0000-000000000002\n"
                                "12|q|it's\nAbd|1|p.bmp|0\n");
    // The database list prints the temporary path, which differs in each run, so only the three
    // characters of the check's answer are compared.
    EXPECT_EQ(SqliteCli(file, "PRAGMA integrity_check; PRAGMA database_list;").substr(0, 3), "ok\n");
}

TEST(MeasStoreTransferTest, SaveReplacesTheFileTablesAndLoadReplacesTheWorkingTables)
{
    TempFolder folder;
    const std::string file = folder.File("exam.db");
    auto first = MakeWorkingStore(5);
    ASSERT_TRUE(UMeasDataTransfer::SaveData(first.get(), file.c_str()));
    auto second = MakeWorkingStore(2);
    ASSERT_TRUE(UMeasDataTransfer::SaveData(second.get(), file.c_str()));
    // Appending would give 5 + 2 = 7 values and two analysis rows; 2 and 1 show that the second
    // save replaced the first.
    EXPECT_EQ(SqliteCli(file, "SELECT COUNT(*) FROM MeasData; SELECT COUNT(*) FROM MeasAnalysis;"), "2\n1\n");

    // The first store still holds its five rows, so a count of 2 afterwards can only come from the
    // file.
    ASSERT_TRUE(UMeasDataTransfer::LoadData(first.get(), file.c_str()));
    EXPECT_EQ(CountRows(*first, "MeasData"), 2);
    EXPECT_EQ(CountRows(*first, "MeasAnalysis"), 1);
    EXPECT_EQ(CountRows(*first, "RptTemplateData"), 1);
    // The attachment is gone after the copy.
    EXPECT_FALSE(first->IsTableExists("MeasData", "Hist_DB"));
}

TEST(MeasStoreTransferTest, SaveCommitsThePendingWorkingTransactionFirst)
{
    TempFolder folder;
    const std::string file = folder.File("exam.db");
    auto working = MakeWorkingStore(1);
    // The helper has already committed its own rows, so this transaction holds row 77 alone.
    ASSERT_TRUE(working->StartTransaction());
    ASSERT_TRUE(working->ExecDML("INSERT INTO MeasData(ItemId, Qualifier, MeasSequence) VALUES (77,'Right',0)"));
    ASSERT_TRUE(UMeasDataTransfer::SaveData(working.get(), file.c_str()));
    // Saving ends the caller's transaction, so a caller can no longer roll back row 77 after this
    // call.
    EXPECT_FALSE(working->IsDBInTransaction());
    EXPECT_EQ(SqliteCli(file, "SELECT ItemId FROM MeasData ORDER BY rowid;"), "0\n77\n");
}

// Files this release must not write into stay byte for byte as they were.
TEST(MeasStoreTransferTest, RefusedFilesStayByteIdentical)
{
    struct Case
    {
        const char* name;
        const char* setup;
    };
    // The first file is refused for a version above 10020. The second has the current version, so
    // its foreign version row is what must cause the refusal.
    const Case cases[] = {
        {"newer data version", "PRAGMA user_version=10030;"},
        {"other machine type", "PRAGMA user_version=10020;"
                               "INSERT INTO FileDBVersion VALUES ('OtherMachine',21,'.PID','MeasData',10000);"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        TempFolder folder;
        const std::string file = folder.File("exam.db");
        SqliteCli(file, std::string(ReadWholeFile(std::string(TEST_DATA_DIR) + "/store/store.schema")) +
                      "INSERT INTO MeasData(ItemId, Qualifier, MeasSequence, Value) VALUES (5,'Left',0,'kept');" +
                      c.setup);
        const auto before = ReadBytes(file);
        // Without this, two failed reads would compare as equal and the test would pass without
        // proving anything.
        ASSERT_FALSE(before.empty());
        auto working = MakeWorkingStore(4);
        EXPECT_FALSE(UMeasDataTransfer::SaveData(working.get(), file.c_str()));
        EXPECT_EQ(ReadBytes(file), before);
        EXPECT_EQ(CountRows(*working, "MeasData"), 4);
    }
}

TEST(MeasStoreTransferTest, AFailedCopyChangesNoDestinationTable)
{
    TempFolder folder;
    const std::string file = folder.File("broken.db");
    // The file's last table lacks a column, so its copy fails after the
    // first nine tables were already replaced inside the transaction.
    std::string schema = ReadWholeFile(std::string(TEST_DATA_DIR) + "/store/store.schema");
    const std::string full = "SourceUID ,UserDefine TEXT )";
    // If the schema file no longer contains this text, find gives npos and replace throws, so the
    // test cannot quietly run on an undamaged table.
    schema.replace(schema.find(full), full.size(), "SourceUID )");
    // The current version number gets the file past the version check, so the failure comes from
    // the copy itself.
    SqliteCli(file, schema + "PRAGMA user_version=10020; INSERT INTO MeasData(ItemId) VALUES (9);");

    auto working = MakeWorkingStore(3);
    EXPECT_FALSE(UMeasDataTransfer::LoadData(working.get(), file.c_str()));
    // The file holds one value row and no analysis row. Counts of 3 and 1 therefore show that the
    // tables already replaced were rolled back.
    EXPECT_EQ(CountRows(*working, "MeasData"), 3);
    EXPECT_EQ(CountRows(*working, "MeasAnalysis"), 1);
    EXPECT_FALSE(working->IsTableExists("MeasData", "Hist_DB"));

    const auto before = ReadBytes(file);
    // The same missing column must also stop the other direction, with the file as destination.
    EXPECT_FALSE(UMeasDataTransfer::SaveData(working.get(), file.c_str()));
    EXPECT_EQ(ReadBytes(file), before);
}

TEST(MeasStoreTransferTest, MissingOrEmptyPathsTouchNothing)
{
    TempFolder folder;
    auto working = MakeWorkingStore(2);
    const std::string missing = folder.File("none.db");
    EXPECT_FALSE(UMeasDataTransfer::LoadData(working.get(), missing.c_str()));
    // SQLite creates a missing file by default when it opens one, so a refused load must not leave
    // an empty store behind.
    EXPECT_FALSE(std::filesystem::exists(missing));
    EXPECT_FALSE(UMeasDataTransfer::LoadData(working.get(), ""));
    EXPECT_FALSE(UMeasDataTransfer::LoadData(working.get(), nullptr));
    EXPECT_FALSE(UMeasDataTransfer::SaveData(working.get(), ""));
    EXPECT_FALSE(UMeasDataTransfer::SaveData(nullptr, missing.c_str()));
    EXPECT_EQ(CountRows(*working, "MeasData"), 2);
}

TEST(MeasStoreTransferTest, ClearEmptiesEveryTableAndCheckAcceptsACurrentStore)
{
    auto working = MakeWorkingStore(3);
    UMeasDataServiceInit init(working.get());
    // The helper has already set this store up, so this second call meets existing tables and must
    // accept them.
    EXPECT_TRUE(init.InitMeasDB());
    init.ClearMeasDB();
    // A count of 0 rather than -1 means that the tables still exist and only their rows are gone.
    for (const char* sz_table : {"MeasData", "MeasAnalysis", "RptTemplateData"})
        EXPECT_EQ(CountRows(*working, sz_table), 0) << sz_table;
    EXPECT_EQ(working->GetDBCustomVersion(), 10020);
}
} // namespace
