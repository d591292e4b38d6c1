// A store saved with UMeasDataTransfer::SaveData against the same save done
// the plain way (the file made or kept, then each of the ten tables emptied
// and filled with INSERT ... SELECT in one transaction): sqlite3 reads every
// table of both files back, row by row with its rowid and every value
// quoted, beside the schema and the header settings, and the two must be
// the same.

#include "SqliteFileTestSupport.h"
#include "UDBSession.h"
#include "UMeasDBTableDefs.h"
#include "UMeasDataServiceInit.h"
#include "UMeasDataTransfer.h"
#include "UTableDef.h"

#include <gtest/gtest.h>

#include <cctype>
#include <filesystem>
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

// The save done the plain way into `str_file`, which exists or is made.
bool PlainSave(UDBSession& working, const std::string& str_file)
{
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
        b_ok = b_ok && working.ExecDML(("DELETE FROM PlainCopy." + str_table).c_str()) &&
               working.ExecDML(("INSERT INTO PlainCopy." + str_table + " SELECT * FROM main." + str_table).c_str());
    }
    b_ok = b_ok && working.CommitTransaction();
    working.DetachDatabase("PlainCopy");
    return b_ok;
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
    {"over an earlier, larger exam", 60, "", ""},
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
    auto p_working = MakeCompareWorking(20);
    if (c.szOnWorking[0] != '\0')
    {
        ASSERT_TRUE(p_working->ExecDML(c.szOnWorking));
    }

    ASSERT_TRUE(PlainSave(*p_working, str_plain));
    ASSERT_TRUE(UMeasDataTransfer::SaveData(p_working.get(), str_saved.c_str()));

    const std::string str_expected = ReadBackEveryTable(str_plain);
    // The plain copy holds the working rows, so an empty or partial save
    // cannot match it.
    ASSERT_NE(str_expected.find("MeasData|20|"), std::string::npos) << str_expected;
    EXPECT_EQ(str_expected.substr(0, 3), "ok\n");
    EXPECT_EQ(ReadBackEveryTable(str_saved), str_expected);
}

INSTANTIATE_TEST_SUITE_P(Cases, MeasStoreSaveCompareTest, ::testing::ValuesIn(kSaveCompareCases),
                         [](const ::testing::TestParamInfo<SaveCompareCase>& info) {
                             std::string str_name;
                             for (const char* p = info.param.szName; *p != '\0'; ++p)
                                 if (std::isalnum(static_cast<unsigned char>(*p)))
                                     str_name += *p;
                             return str_name;
                         });
} // namespace
