// Stores saved and loaded with UMeasDataTransfer against the same copy done
// the plain way (the file made or kept, then each of the ten tables of the
// destination emptied and filled with INSERT ... SELECT in one
// transaction): sqlite3 reads every table of both results back, row by row
// with its rowid and every value quoted, beside the schema and the header
// settings, and the two must be the same.

#include "SqliteFileTestSupport.h"
#include "UDBSession.h"
#include "UMeasDBTableDefs.h"
#include "UMeasDataServiceInit.h"
#include "UMeasDataTransfer.h"
#include "UDBManage.h"
#include "UTableDef.h"

#include <gtest/gtest.h>

#include <cctype>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>

namespace
{
// Everything sqlite3 reads from a store file: the header settings, the
// schema in order with its pages, and every row of every table.
std::string ReadBackEveryTable(const std::string& str_file)
{
    const std::string str_queries = SqliteCli(
        str_file, "SELECT 'SELECT ''' || m.name || ''', rowid, ' || (SELECT group_concat('quote(\"' || p.name || "
                  "'\")', ', ') FROM pragma_table_info(m.name) p) || ' FROM \"' || m.name || '\" ORDER BY rowid;' "
                  "FROM sqlite_master m WHERE m.type = 'table' ORDER BY m.rowid;");
    return SqliteCli(str_file, "PRAGMA integrity_check; PRAGMA user_version; PRAGMA application_id; "
                               "PRAGMA page_size; PRAGMA auto_vacuum; PRAGMA encoding; PRAGMA journal_mode; "
                               "SELECT rowid, type, name, tbl_name, rootpage, quote(sql) FROM sqlite_master "
                               "ORDER BY rowid;\n" +
                                   str_queries);
}

// Rows per table of the stores copied: enough for a store of a few hundred
// pages, which the copy takes page by page where it can (smaller stores go
// table by table).
constexpr int kCompareRows = 1500;

// A working store with `n_rows` rows in each of the ten tables, values of
// every storage class among them.
std::unique_ptr<UDBSession> MakeCompareWorking(int n_rows)
{
    auto p_session = std::make_unique<UDBSession>(":memory:");
    UMeasDataServiceInit init(p_session.get());
    EXPECT_TRUE(init.InitMeasDB());
    EXPECT_TRUE(p_session->StartTransaction());
    for (const UTableDef* p_def : UMeasDBTableDefs::AllTables())
        for (int n = 0; n < n_rows; ++n)
        {
            std::string str_values;
            for (int i = 0; i < p_def->nFieldNum; ++i)
            {
                static const char* const s_szKinds[] = {"NULL", "X'00FF10'", "'it''s'", "2.5", "-7", "'1.0000000'"};
                const int n_kind = (n + i) % 7;
                str_values += (i > 0 ? "," : "") +
                              (n_kind < 6 ? std::string(s_szKinds[n_kind]) : "'" + std::to_string(n * 31 + i) + "'");
            }
            EXPECT_TRUE(p_session->ExecDML(
                (std::string("INSERT INTO ") + p_def->szTableFullName + " VALUES (" + str_values + ")").c_str()));
        }
    EXPECT_TRUE(p_session->CommitTransaction());
    return p_session;
}

// The copy done the plain way between the working store and `str_file`
// (made or kept for a save).
bool PlainCopy(UDBSession& working, const std::string& str_file, bool b_to_file)
{
    if (b_to_file)
    {
        UMeasDataServiceInit init(str_file.c_str());
        if (!init.InitMeasDB())
            return false;
    }
    if (!working.AttachDatabase(str_file.c_str(), "PlainCopy") || !working.StartImmediateTransaction())
        return false;
    bool b_ok = true;
    for (const UTableDef* p_def : UMeasDBTableDefs::AllTables())
    {
        const std::string str_table = p_def->szTableFullName;
        const std::string str_dest = (b_to_file ? "PlainCopy." : "main.") + str_table;
        const std::string str_src = (b_to_file ? "main." : "PlainCopy.") + str_table;
        b_ok = b_ok && working.ExecDML(("DELETE FROM " + str_dest).c_str()) &&
               working.ExecDML(("INSERT INTO " + str_dest + " SELECT * FROM " + str_src).c_str());
    }
    b_ok = b_ok && working.CommitTransaction();
    working.DetachDatabase("PlainCopy");
    return b_ok;
}

// The store in `str_file` reads back as the plain copy in `str_plain`,
// which holds copied rows, so that an empty or partial copy cannot match.
void ExpectSameStore(const std::string& str_file, const std::string& str_plain)
{
    const std::string str_expected = ReadBackEveryTable(str_plain);
    ASSERT_NE(str_expected.find("MeasData|1|"), std::string::npos) << str_expected;
    EXPECT_EQ(str_expected.substr(0, 3), "ok\n");
    EXPECT_EQ(ReadBackEveryTable(str_file), str_expected);
}

// A case's name as a test name: its letters and digits.
template <typename Case>
std::string CaseName(const ::testing::TestParamInfo<Case>& info)
{
    std::string str_name;
    for (const char* p = info.param.szName; *p != '\0'; ++p)
        if (std::isalnum(static_cast<unsigned char>(*p)))
            str_name += *p;
    return str_name;
}

struct SaveCompareCase
{
    const char* szName;
    // The earlier exam in the file before the save, or 0 rows: no file.
    int nEarlierRows;
    // SQL run on the earlier file (made by a save) before the save.
    const char* szOnEarlierFile;
    // SQL run on the working store before the save.
    const char* szOnWorking;
};

const SaveCompareCase kSaveCompareCases[] = {
    {"new file", 0, "", ""},
    {"over an earlier, larger exam", kCompareRows + 200, "", ""},
    {"over an earlier, smaller exam", 3, "", ""},
    {"working store with deleted rows", 0, "",
     "DELETE FROM MeasData WHERE rowid % 3 = 0; DELETE FROM SpecialData WHERE rowid > 5;"},
    {"file with a table of its own", 3, "CREATE TABLE Notes (Text); INSERT INTO Notes VALUES ('kept');", ""},
    {"file with an index of its own", 3, "CREATE INDEX NoteIdx ON MeasAnalysis (StrValue);", ""},
    {"working store with a table of its own", 0, "", "CREATE TABLE Scratch (n); INSERT INTO Scratch VALUES (1);"},
    {"file with a version row of its own", 3, "UPDATE FileDBVersion SET FileDescription = 'edited' WHERE rowid = 1;",
     ""},
    {"file with other header settings", 3, "PRAGMA application_id = 77;", ""},
    {"file kept in write-ahead mode", 3, "PRAGMA journal_mode = WAL;", ""},
};

class MeasStoreSaveCompareTest : public ::testing::TestWithParam<SaveCompareCase>
{
};

TEST_P(MeasStoreSaveCompareTest, SavedFileReadsBackAsThePlainCopy)
{
    const SaveCompareCase& c = GetParam();
    TempFolder folder;
    const std::string str_saved = folder.File("saved.db");
    const std::string str_plain = folder.File("plain.db");
    if (c.nEarlierRows > 0)
    {
        auto p_earlier = MakeCompareWorking(c.nEarlierRows);
        ASSERT_TRUE(UMeasDataTransfer::SaveData(p_earlier.get(), str_saved.c_str()));
        if (c.szOnEarlierFile[0] != '\0')
            SqliteCli(str_saved, c.szOnEarlierFile);
        std::filesystem::copy_file(str_saved, str_plain);
    }
    auto p_working = MakeCompareWorking(kCompareRows);
    if (c.szOnWorking[0] != '\0')
    {
        ASSERT_TRUE(p_working->ExecDML(c.szOnWorking));
    }

    ASSERT_TRUE(PlainCopy(*p_working, str_plain, true));
    ASSERT_TRUE(UMeasDataTransfer::SaveData(p_working.get(), str_saved.c_str()));

    ExpectSameStore(str_saved, str_plain);
}

INSTANTIATE_TEST_SUITE_P(Cases, MeasStoreSaveCompareTest, ::testing::ValuesIn(kSaveCompareCases),
                         CaseName<SaveCompareCase>);

// A value deleted from the working store before a save is nowhere in the
// saved file's bytes, whether the working connection wipes what it deletes
// or not.
TEST(MeasStoreSaveTraceTest, DeletedWorkingValueIsNotInTheSavedFile)
{
    for (const char* sz_wipe : {"PRAGMA secure_delete = 1", "PRAGMA secure_delete = 0"})
    {
        SCOPED_TRACE(sz_wipe);
        TempFolder folder;
        const std::string str_file = folder.File("exam.db");
        auto p_working = MakeCompareWorking(kCompareRows);
        ASSERT_TRUE(p_working->ExecDML(sz_wipe));
        ASSERT_TRUE(p_working->ExecDML("INSERT INTO MeasAnalysis VALUES ('9', 'q', 'deleted-finding-text')"));
        ASSERT_TRUE(p_working->ExecDML("DELETE FROM MeasAnalysis WHERE StrValue = 'deleted-finding-text'"));
        ASSERT_TRUE(UMeasDataTransfer::SaveData(p_working.get(), str_file.c_str()));
        std::ifstream in(str_file, std::ios::binary);
        const std::string str_bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        ASSERT_FALSE(str_bytes.empty());
        EXPECT_EQ(str_bytes.find("deleted-finding-text"), std::string::npos);
    }
}

struct LoadCompareCase
{
    const char* szName;
    // Rows the working store holds before the load.
    int nWorkingRows;
    // SQL run on the saved file before the load.
    const char* szOnFile;
    // SQL run on both working stores before the load.
    const char* szOnWorking;
    // Loaded with LoadCurrentData instead of LoadData.
    bool bCurrent;
    // Rows of the saved exam.
    int nFileRows = kCompareRows;
    // The file holds pages of deleted rows, which the working store must
    // not take over (the plain copy into a new store has none).
    bool bFreePages = false;
};

const LoadCompareCase kLoadCompareCases[] = {
    {"into a new working store", 0, "", "", false},
    {"current file into a new working store", 0, "", "", true},
    {"over rows of the working store", 45, "", "", false},
    {"file with deleted rows", 0, "DELETE FROM MeasData WHERE rowid > 2; DELETE FROM SpecialData;", "", false,
     kCompareRows, true},
    {"file with a table of its own", 0, "CREATE TABLE Notes (Text); INSERT INTO Notes VALUES ('kept');", "", false},
    {"working store with a version row of its own", 0, "",
     "UPDATE FileDBVersion SET FileDescription = 'edited' WHERE rowid = 2;", false},
    {"working store with a trigger of its own", 0, "",
     "CREATE TEMP TABLE Seen (n); CREATE TEMP TRIGGER SeenRow AFTER INSERT ON main.MeasData "
     "BEGIN INSERT INTO Seen VALUES (new.rowid); END;",
     false},
};

class MeasStoreLoadCompareTest : public ::testing::TestWithParam<LoadCompareCase>
{
};

TEST_P(MeasStoreLoadCompareTest, LoadedStoreReadsBackAsThePlainCopy)
{
    const LoadCompareCase& c = GetParam();
    TempFolder folder;
    const std::string str_file = folder.File("exam.db");
    {
        auto p_exam = MakeCompareWorking(c.nFileRows);
        ASSERT_TRUE(UMeasDataTransfer::SaveData(p_exam.get(), str_file.c_str()));
    }
    if (c.szOnFile[0] != '\0')
        SqliteCli(str_file, c.szOnFile);
    if (c.bFreePages)
    {
        ASSERT_NE(SqliteCli(str_file, "PRAGMA freelist_count;"), "0\n");
    }
    auto p_loaded = MakeCompareWorking(c.nWorkingRows);
    auto p_plain = MakeCompareWorking(c.nWorkingRows);
    if (c.szOnWorking[0] != '\0')
    {
        ASSERT_TRUE(p_loaded->ExecDML(c.szOnWorking));
        ASSERT_TRUE(p_plain->ExecDML(c.szOnWorking));
    }
    UDBManage::ChangeStamp before;
    ASSERT_TRUE(p_loaded->GetDBManage()->ReadChangeStamp(before));

    ASSERT_TRUE(PlainCopy(*p_plain, str_file, false));
    if (c.bCurrent)
    {
        bool b_loaded = false;
        ASSERT_TRUE(UMeasDataTransfer::LoadCurrentData(p_loaded.get(), str_file.c_str(), b_loaded));
        ASSERT_TRUE(b_loaded);
    }
    else
    {
        ASSERT_TRUE(UMeasDataTransfer::LoadData(p_loaded.get(), str_file.c_str()));
    }

    // Whatever a reader kept from the working store before is seen as old.
    UDBManage::ChangeStamp after;
    ASSERT_TRUE(p_loaded->GetDBManage()->ReadChangeStamp(after));
    EXPECT_FALSE(after == before);
    int n_seen_loaded = -1;
    int n_seen_plain = -1;
    if (std::string(c.szOnWorking).find("Seen") != std::string::npos)
    {
        p_loaded->Get(&n_seen_loaded, DB_INT, "SELECT COUNT(*) FROM temp.Seen");
        p_plain->Get(&n_seen_plain, DB_INT, "SELECT COUNT(*) FROM temp.Seen");
        EXPECT_GT(n_seen_plain, 0);
    }
    EXPECT_EQ(n_seen_loaded, n_seen_plain);
    const std::string str_loaded = folder.File("loaded.db");
    const std::string str_plain = folder.File("plain.db");
    ASSERT_TRUE(p_loaded->BackupDB(str_loaded.c_str()));
    ASSERT_TRUE(p_plain->BackupDB(str_plain.c_str()));
    if (c.bFreePages)
    {
        EXPECT_EQ(SqliteCli(str_loaded, "PRAGMA freelist_count;"), SqliteCli(str_plain, "PRAGMA freelist_count;"));
    }
    ExpectSameStore(str_loaded, str_plain);
}

INSTANTIATE_TEST_SUITE_P(Cases, MeasStoreLoadCompareTest, ::testing::ValuesIn(kLoadCompareCases),
                         CaseName<LoadCompareCase>);
} // namespace
