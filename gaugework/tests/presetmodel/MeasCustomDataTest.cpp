// The custom measurement data file through the service's messages: the
// export (only the custom top package's sub-tree), the name clash check and
// the import into another system, which links the nodes it knows by GUID,
// adds the others under free ids and attaches calculation items to the
// user operations measuring what they reference.

#include "MeasTransferFixture.h"
#include "ScopedAssertRecorder.h"

#include <algorithm>

using namespace transfer_test;

namespace
{
constexpr const char* kCalcOpGuid = "{0F1E2D3C-0000-0000-0000-000010000040}";

// The rows of the tables a custom data file holds, one table after another.
std::string CustomTables(const std::string& str_file)
{
    std::string str_dump;
    for (const char* sz_table : {"MeasPackage", "DAGNodeType", "MeasDAG", "MeasOp", "MeasItem", "CalcOp", "CalcItem",
                                 "CalcRef", "MeasResult", "MeasItemMethod", "CustomMeasInfo"})
        str_dump += std::string("[") + sz_table + "]\n" +
                    SqliteCli(str_file, std::string("SELECT * FROM ") + sz_table + " ORDER BY 1, 2;");
    return str_dump;
}
} // namespace

class MeasCustomDataTest : public MeasTransferTest
{
protected:
    long long SendPath(int n_msg, const std::string& str_path) { return Send(n_msg, str_path.c_str()); }
};

TEST_F(MeasCustomDataTest, ExportWritesOnlyTheCustomTopPackageAndAgainTheSame)
{
    Start("INSERT INTO CustomMeasInfo VALUES(100000001,3,7);");
    const std::string str_file = m_host.File("custom.db");
    // Rows of an earlier export that no longer hold go.
    MakePresetFile("custom.db", false, "INSERT INTO MeasOp (Id, Caption) VALUES(10000099,'Stale*');");
    ASSERT_EQ(SendPath(UMeasStudyDBService::MSG_EXPORT_CUSTOM_DATA, str_file), 1);
    EXPECT_EQ(Sql(str_file, "SELECT PackId, PackName FROM MeasPackage; SELECT Id FROM DAGNodeType ORDER BY Id;"),
              "1000000|_CUSTOM_OP_TOP_PACK_\n1000000\n10000030\n10000040\n100000001\n100000002\n");
    EXPECT_EQ(Sql(str_file, "SELECT ParentId, ChildId FROM MeasDAG ORDER BY ParentId, ChildId;"),
              "-1|1000000\n1000000|10000030\n1000000|10000040\n1000000|100000001\n1000000|100000002\n"
              "10000030|100000001\n10000040|100000002\n100000002|6001\n100000002|100000001\n");
    EXPECT_EQ(Sql(str_file, "SELECT Id FROM MeasOp; SELECT COUNT(*) FROM CalcRef; SELECT MeasId FROM MeasItemMethod;"
                            "SELECT COUNT(*) FROM Pack2Exam; SELECT COUNT(*) FROM MeasStudy;"
                            "SELECT COUNT(*) FROM CustomMeasInfo;"),
              "10000030\n2\n100000001\n0\n0\n0\n");
    const std::string str_first = CustomTables(str_file);
    ASSERT_EQ(SendPath(UMeasStudyDBService::MSG_EXPORT_CUSTOM_DATA, str_file), 1);
    EXPECT_EQ(CustomTables(str_file), str_first);
    // Never into the working presets, whose tables the export would empty.
    EXPECT_EQ(SendPath(UMeasStudyDBService::MSG_EXPORT_CUSTOM_DATA, m_strDb), 0);
    EXPECT_EQ(Sql(m_strDb, "SELECT COUNT(*) FROM MeasStudy;"), "2\n");

    // Without a top package the file's tables are just emptied.
    Restart("DELETE FROM MeasPackage WHERE PackId = 1000000;");
    ASSERT_EQ(SendPath(UMeasStudyDBService::MSG_EXPORT_CUSTOM_DATA, str_file), 1);
    EXPECT_EQ(Sql(str_file, "SELECT COUNT(*) FROM DAGNodeType; SELECT COUNT(*) FROM MeasDAG;"
                            "SELECT COUNT(*) FROM MeasPackage;"),
              "0\n0\n0\n");
}

TEST_F(MeasCustomDataTest, CheckReportsCaptionsTakenByOtherNodes)
{
    Start();
    const std::string str_tables = "CREATE TABLE MeasOp (Id INTEGER, Caption TEXT);"
                                   "CREATE TABLE CalcItem (Id INTEGER, Caption TEXT);"
                                   "CREATE TABLE DAGNodeType (Id INTEGER, Type INTEGER, Guid TEXT);";
    struct Case
    {
        const char* szName;
        std::string strRows;
        long long nAnswer;
    } cases[] = {
        {"same op", "INSERT INTO MeasOp VALUES(5,'My Op*');INSERT INTO DAGNodeType VALUES(5,33,"
                    "'{0F1E2D3C-0000-0000-0000-000010000030}');",
         0},
        {"other op", "INSERT INTO MeasOp VALUES(5,'My Op*');INSERT INTO DAGNodeType VALUES(5,33,'{OTHER}');", 1},
        {"op without node", "INSERT INTO MeasOp VALUES(5,'My Op*');", 1},
        {"calc item as the calc op", std::string("INSERT INTO CalcItem VALUES(6,'My Calc*');INSERT INTO DAGNodeType "
                                                 "VALUES(6,23,'") + kCalcOpGuid + "');",
         1},
        {"other caption", "INSERT INTO MeasOp VALUES(5,'Your Op*');INSERT INTO DAGNodeType VALUES(5,33,'{OTHER}');", 0},
        {"no tables", "", 0},
    };
    int n_case = 0;
    for (const Case& c : cases)
    {
        const std::string str_file = m_host.File("check" + std::to_string(n_case++) + ".db");
        Sql(str_file, (c.strRows.empty() ? "CREATE TABLE Other (x);" : str_tables) + c.strRows);
        EXPECT_EQ(SendPath(UMeasStudyDBService::MSG_CHECK_CUSTOM_DATA, str_file), c.nAnswer) << c.szName;
    }
    EXPECT_EQ(SendPath(UMeasStudyDBService::MSG_CHECK_CUSTOM_DATA, ""), 0);
    EXPECT_EQ(SendPath(UMeasStudyDBService::MSG_CHECK_CUSTOM_DATA, m_host.File("missing.db")), 0);
    EXPECT_FALSE(fs::exists(m_host.File("missing.db")));

    // A custom child the manager knows no GUID of fails the check, reported.
    Restart("UPDATE DAGNodeType SET Guid = '' WHERE Id = 10000030;");
    const std::string str_file = m_host.File("check1.db");
    ScopedAssertRecorder asserts;
    EXPECT_EQ(SendPath(UMeasStudyDBService::MSG_CHECK_CUSTOM_DATA, str_file), 0);
    EXPECT_EQ(asserts.Count(), 1u);
}

TEST_F(MeasCustomDataTest, ImportLinksKnownNodesAddsOthersAndAttachesCalcItems)
{
    Start("INSERT INTO MeasResult VALUES(10000050,100000001,1,1,1);INSERT INTO MeasDAG VALUES(10000050,6001);"
          "INSERT INTO MeasDAG VALUES(10000050,100000001);");
    const std::string str_file = m_host.File("custom.db");
    ASSERT_EQ(SendPath(UMeasStudyDBService::MSG_EXPORT_CUSTOM_DATA, str_file), 1);
    const std::vector<unsigned char> file = ReadBytes(str_file);

    // System 2 has another calculation op at 10000040 and its own method for
    // the shared item; its op 10000050 measures both items the incoming
    // calculation item references.
    Restart("UPDATE DAGNodeType SET Guid = '{0F1E2D3C-0000-0000-0000-0000FFFF0040}' WHERE Id = 10000040;"
            "UPDATE MeasItemMethod SET Method = 9 WHERE MeasId = 100000001;"
            "INSERT INTO MeasResult VALUES(10000050,100000001,1,1,1);INSERT INTO MeasDAG VALUES(10000050,6001);"
            "INSERT INTO MeasDAG VALUES(10000050,100000001);");
    ASSERT_EQ(Sql(m_strDb, DanglingRowsSql()), "");
    EXPECT_EQ(SendPath(UMeasStudyDBService::MSG_CHECK_CUSTOM_DATA, str_file), 1) << "'My Calc*' is taken";
    ASSERT_EQ(SendPath(UMeasStudyDBService::MSG_IMPORT_CUSTOM_DATA, str_file), 1);
    EXPECT_EQ(ReadBytes(str_file), file) << "the file is only read";
    EXPECT_EQ(Sql(m_strDb, DanglingRowsSql()), "");

    // Known by GUID: linked once. New: under a fresh id, the local node of
    // the old id untouched.
    EXPECT_EQ(Sql(m_strDb, "SELECT COUNT(*) FROM MeasOp; SELECT COUNT(*) FROM MeasItem;"
                           "SELECT Guid FROM DAGNodeType WHERE Id = 10000040;"),
              "1\n1\n{0F1E2D3C-0000-0000-0000-0000FFFF0040}\n");
    const std::string str_new =
        Sql(m_strDb, std::string("SELECT Id FROM DAGNodeType WHERE Guid = '") + kCalcOpGuid + "';");
    ASSERT_FALSE(str_new.empty());
    const std::string str_id = str_new.substr(0, str_new.size() - 1);
    EXPECT_NE(str_id, "10000040");
    EXPECT_EQ(Sql(m_strDb, "SELECT Caption FROM CalcOp WHERE Id = " + str_id +
                               "; SELECT COUNT(*) FROM MeasDAG WHERE ParentId = 1000000 AND ChildId = " + str_id + ";"),
              "My Calc*\n1\n");
    EXPECT_EQ(Sql(m_strDb, "SELECT Method FROM MeasItemMethod WHERE MeasId = 100000001;"), "2\n");

    // The calculation item became a result of each user op measuring an item
    // it references, once, whatever the number of such items; not of the
    // standard op.
    EXPECT_EQ(Sql(m_strDb, "SELECT ParentId, OutputType, IsDisplay, RptDisplay FROM MeasResult WHERE ChildId = "
                           "100000002 ORDER BY ParentId;"
                           "SELECT ParentId FROM MeasDAG WHERE ChildId = 100000002 ORDER BY ParentId;"),
              "10000030|255|1|1\n10000050|255|1|1\n"
              "1000000\n10000030\n10000040\n10000050\n" +
                  str_id + "\n");
}

TEST_F(MeasCustomDataTest, FailedImportChangesNothingAndBadPathsAreRefused)
{
    Start();
    const std::string str_file = m_host.File("custom.db");
    ASSERT_EQ(SendPath(UMeasStudyDBService::MSG_EXPORT_CUSTOM_DATA, str_file), 1);
    for (const char* sz_table : {"CalcOp", "MeasResult"})
    {
        Restart(std::string("UPDATE DAGNodeType SET Guid = '{X}' WHERE Id = 10000040;"
                            "DELETE FROM MeasResult WHERE ParentId = 10000030;"
                            "CREATE TRIGGER refuse BEFORE INSERT ON ") +
                sz_table + " BEGIN SELECT RAISE(ABORT, 'no'); END;");
        const std::vector<unsigned char> db = ReadBytes(m_strDb);
        EXPECT_EQ(SendPath(UMeasStudyDBService::MSG_IMPORT_CUSTOM_DATA, str_file), 0) << sz_table;
        EXPECT_EQ(ReadBytes(m_strDb), db) << sz_table;
    }
    ScopedAssertRecorder asserts;
    EXPECT_EQ(SendPath(UMeasStudyDBService::MSG_IMPORT_CUSTOM_DATA, ""), 0);
    EXPECT_EQ(SendPath(UMeasStudyDBService::MSG_EXPORT_CUSTOM_DATA, ""), 0);
    EXPECT_EQ(Send(UMeasStudyDBService::MSG_IMPORT_CUSTOM_DATA, nullptr), 0);
    EXPECT_EQ(asserts.Reported(),
              (std::vector<std::string>{"!strSrcPath.empty()", "!strTargetPath.empty()", "!strSrcPath.empty()"}));
    EXPECT_EQ(SendPath(UMeasStudyDBService::MSG_IMPORT_CUSTOM_DATA, m_host.File("missing.db")), 0);
    EXPECT_FALSE(fs::exists(m_host.File("missing.db")));
    // A file that is no database is refused and left as it was.
    const std::string str_text = m_host.File("notes.txt");
    std::ofstream(str_text) << "not a database\n";
    EXPECT_EQ(SendPath(UMeasStudyDBService::MSG_EXPORT_CUSTOM_DATA, str_text), 0);
    EXPECT_EQ(SendPath(UMeasStudyDBService::MSG_IMPORT_CUSTOM_DATA, str_text), 0);
    EXPECT_EQ(SendPath(UMeasStudyDBService::MSG_CHECK_CUSTOM_DATA, str_text), 0);
    EXPECT_EQ(ReadText(str_text), "not a database\n");
}
