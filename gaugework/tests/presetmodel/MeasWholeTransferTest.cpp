// The whole measurement presets between systems: export into a folder,
// import from it (export, import and export again gives the same rows,
// modulo the ids custom nodes take), the factory load, and failures that
// leave the working database and its folders as they were.

#include "MeasTransferFixture.h"
#include "ScopedAssertRecorder.h"

#include <algorithm>

using namespace transfer_test;

namespace
{
const std::string kWholeModeA = preset_test::kExamA;

// Rows of every table a whole transfer carries.
std::string WholeSystemRows(const std::string& str_tag)
{
    return "INSERT INTO MeasDAG VALUES(10000050,6001);"
           "UPDATE MeasPackage SET PackName = '" + str_tag + " Pack' WHERE PackId = 10000010;"
           "INSERT INTO Exam2ReportTemplate VALUES('" + kWholeModeA + "','T1');"
           "INSERT INTO RstWndPosition VALUES(1,10,20,30,40);"
           "INSERT INTO Exam2PwParam (ExamModeId, PS) VALUES('" + kWholeModeA + "',1);"
           "INSERT INTO MeasMethod VALUES(3001,12);"
           "INSERT INTO RptTemplate2AnatomyImage VALUES('T1','User Defined/liver.png');"
           "INSERT INTO MeasFindGroupDef VALUES('F1000000-0000-0000-0000-000000000001',3,'Group');"
           "INSERT INTO MeasFindItemDef VALUES('E1000000-0000-0000-0000-000000000001',3,'Item',0,'',"
           "'D1000000-0000-0000-0000-000000000001',0,1);"
           "INSERT INTO FindGroup2Item VALUES('F1000000-0000-0000-0000-000000000001',"
           "'E1000000-0000-0000-0000-000000000001');"
           "INSERT INTO Report2FindItem VALUES('T1','F1000000-0000-0000-0000-000000000001');"
           "INSERT INTO MeasShortkey (FuncId, Level, MeasId) VALUES(7,0,10000010);";
}

// Another system's own rows of the same tables, all to be replaced.
std::string OtherSystemRows()
{
    return "INSERT INTO MeasDAG VALUES(10000050,6001);"
           "INSERT INTO MeasPackage VALUES(10000090,'Local Pack',0,3,'','');"
           "INSERT INTO DAGNodeType VALUES(10000090,2,'');INSERT INTO MeasDAG VALUES(-1,10000090);"
           "INSERT INTO Pack2Exam VALUES(10000090,0,1,'" + kWholeModeA + "');"
           "INSERT INTO RstWndPosition VALUES(2,1,1,1,1);"
           "INSERT INTO MeasMethod VALUES(3002,99);"
           "INSERT INTO MeasShortkey (FuncId, Level, MeasId) VALUES(9,0,10000090);"
           "INSERT INTO MeasFindItemDef VALUES('E9000000-0000-0000-0000-000000000009',3,'Local',0,'',"
           "'D9000000-0000-0000-0000-000000000009',0,1);";
}

// System 2's custom item under another id: the same GUID as system 1's
// 100000001 (so the import links it) at 100000007.
const char* MovedCustomItemRows()
{
    return "UPDATE MeasItem SET Id = 100000007 WHERE Id = 100000001;"
           "UPDATE DAGNodeType SET Id = 100000007 WHERE Id = 100000001;"
           "UPDATE MeasDAG SET ChildId = 100000007 WHERE ChildId = 100000001;"
           "UPDATE MeasResult SET ChildId = 100000007 WHERE ChildId = 100000001;"
           "UPDATE CalcRef SET ChildId = 100000007 WHERE ChildId = 100000001;"
           "UPDATE MeasItemMethod SET MeasId = 100000007 WHERE MeasId = 100000001;";
}

// The rows of the tables a whole transfer writes, each table's rows sorted,
// with an id replaced by another where asked.
std::string WholeDump(const std::string& str_file, const std::string& str_from = "", const std::string& str_to = "")
{
    static const char* const tables[] = {
        "MeasPackage", "DAGNodeType", "MeasDAG", "MeasStudy", "MeasOp", "MeasItem", "MeasPseudoOp",
        "Pack2StudyEdge", "MeasResult", "CalcRef", "IMTAngle", "Pack2Exam", "Exam2ReportTemplate", "MeasItemMethod",
        "RstWndPosition", "Exam2PwParam", "MeasMethod", "RptTemplate2AnatomyImage", "MeasFindGroupDef",
        "MeasFindItemDef", "FindGroup2Item", "Report2FindItem", "MeasShortkey"};
    std::string str_dump;
    for (const char* sz_table : tables)
    {
        std::string str_rows = SqliteCli(str_file, std::string("SELECT * FROM ") + sz_table + ";");
        if (!str_from.empty())
            for (std::size_t n = str_rows.find(str_from); n != std::string::npos; n = str_rows.find(str_from, n))
                str_rows.replace(n, str_from.size(), str_to);
        std::vector<std::string> vec_lines;
        std::istringstream in(str_rows);
        for (std::string str_line; std::getline(in, str_line);)
            vec_lines.push_back(str_line);
        std::sort(vec_lines.begin(), vec_lines.end());
        str_dump += std::string("[") + sz_table + "]\n";
        for (const std::string& str_line : vec_lines)
            str_dump += str_line + "\n";
    }
    return str_dump;
}

// The stored text of the null identifier.
constexpr const char* kNullGuidText = "00000000-0000-0000-0000-000000000000";
} // namespace

class MeasWholeTransferTest : public MeasTransferTest
{
protected:
    void StartSystemOne()
    {
        Restart(WholeSystemRows("Mine"));
        WriteTemplateFolder(Reports(), {{"T1", "Liver Report", "<ReportTopStudy Caption=\"Top\"><StdMeasItem "
                                                               "Id=\"100000001\"/></ReportTopStudy>"}});
        WriteImage("liver.png", "L");
    }
};

TEST_F(MeasWholeTransferTest, ExportCarriesEveryPackageButTheTopOneWithTheTemplateFolder)
{
    StartSystemOne();
    const std::vector<unsigned char> working = ReadBytes(m_strDb);
    ASSERT_TRUE(m_pService->Export(m_strExport, m_notifier));
    EXPECT_EQ(Progress(), (std::vector<double>{20, 40, 20, 20}));
    EXPECT_TRUE(ReportsCarryTheService());
    EXPECT_EQ(ReadBytes(m_strDb), working);
    const std::string str_file = ExportFile();
    // The top package comes only as the home of the custom nodes the
    // packages use: the custom calculation op no package uses stays behind.
    EXPECT_EQ(Sql(str_file, "SELECT PackName FROM MeasPackage ORDER BY PackName; SELECT COUNT(*) FROM CalcOp;"
                            "SELECT COUNT(*) FROM MeasOp; SELECT COUNT(*) FROM MeasItem;"),
              "B Pack\nMine Pack\n_CUSTOM_OP_TOP_PACK_\n0\n1\n1\n");
    EXPECT_EQ(Sql(str_file, "SELECT COUNT(*) FROM Pack2Exam; SELECT * FROM RstWndPosition; SELECT * FROM MeasMethod;"
                            "SELECT FuncId FROM MeasShortkey; SELECT Caption FROM MeasFindItemDef;"),
              "3\n1|10|20|30|40\n3001|12\n7\nItem\n");
    EXPECT_EQ(Snapshot(ExportReports()), Snapshot(Reports()));
    EXPECT_EQ(ReadText(UMeasStudyDBService::GetCustomAnatomyImgsPath(str_file) + "User Defined/liver.png"), "L");
}

// Export, import into another system and export again gives the same rows;
// where that system holds a custom node of the same GUID under another id,
// the import links that node and the templates name its id.
TEST_F(MeasWholeTransferTest, ExportImportExportGivesTheSameRows)
{
    for (bool b_moved : {false, true})
    {
        const std::string str_tag = b_moved ? "moved" : "same";
        StartSystemOne();
        const std::string str_first = m_host.File("first-" + str_tag);
        ASSERT_TRUE(m_pService->Export(str_first, m_notifier)) << str_tag;
        const std::string str_first_file = m_pService->GetMainFile(str_first, "");
        const auto first_folder = Snapshot(str_first);

        Restart(OtherSystemRows() + (b_moved ? MovedCustomItemRows() : ""));
        WriteTemplateFolder(Reports(), {{"L1", "Local Report", ""}});
        m_notify.m_Reports.clear();
        ASSERT_TRUE(m_pService->Import(str_first, m_notifier)) << str_tag;
        EXPECT_EQ(Progress(), (std::vector<double>{20, 40, 20, 20})) << str_tag;
        EXPECT_EQ(Snapshot(str_first), first_folder) << str_tag << ": the imported folder is only read";
        EXPECT_EQ(Sql(m_strDb, "SELECT COUNT(*) FROM MeasPackage WHERE PackId = 10000090;"
                               "SELECT COUNT(*) FROM CalcOp WHERE Id = 10000040;"),
                  "0\n1\n")
            << str_tag << ": the local package goes, the top package's nodes stay";
        EXPECT_FALSE(fs::exists(Reports() + "L1")) << str_tag;
        const std::string str_xml = ReadText(UMeasXmlReportMng::TemplateFile(Reports(), "T1"));
        EXPECT_NE(str_xml.find(b_moved ? "Id=\"100000007\"" : "Id=\"100000001\""), std::string::npos) << str_xml;

        const std::string str_second = m_host.File("second-" + str_tag);
        ASSERT_TRUE(m_pService->Export(str_second, m_notifier)) << str_tag;
        const std::string str_second_file = m_pService->GetMainFile(str_second, "");
        EXPECT_EQ(WholeDump(str_second_file, b_moved ? "100000007" : "", "100000001"), WholeDump(str_first_file))
            << str_tag;
    }
}

// Before the copy the method rows of nodes that are gone are dropped, and
// the rows the source brings replace those of the same items; in a file
// without a graph every row goes.
TEST_F(MeasWholeTransferTest, ImportKeepsOnlyTheMethodRowsOfNodesThatStay)
{
    StartSystemOne();
    ASSERT_TRUE(m_pService->Export(m_strExport, m_notifier));
    struct Case
    {
        const char* szRows;
        const char* szMethods;
    } cases[] = {
        {"INSERT INTO MeasItemMethod VALUES(6002,3,-1);INSERT INTO MeasItemMethod VALUES(4242,1,-1);"
         "UPDATE MeasItemMethod SET Method = 9 WHERE MeasId = 100000001;",
         "6002|3\n100000001|2\n"},
        {"INSERT INTO MeasItemMethod VALUES(6002,3,-1);DELETE FROM DAGNodeType;DELETE FROM MeasDAG;"
         "DELETE FROM MeasPackage;DELETE FROM MeasStudy;DELETE FROM MeasOp;DELETE FROM MeasItem;"
         "DELETE FROM MeasPseudoOp;DELETE FROM MeasResult;DELETE FROM Pack2StudyEdge;DELETE FROM IMTAngle;",
         "100000001|2\n"},
    };
    for (const Case& c : cases)
    {
        Restart(c.szRows);
        ASSERT_TRUE(m_pService->Import(m_strExport, m_notifier)) << c.szRows;
        EXPECT_EQ(Sql(m_strDb, "SELECT MeasId, Method FROM MeasItemMethod ORDER BY MeasId;"), c.szMethods) << c.szRows;
    }
}

TEST_F(MeasWholeTransferTest, FactoryLoadReplacesAllButTheUsersOwnFindItems)
{
    Start("INSERT INTO MeasFindItemDef VALUES('E7000000-0000-0000-0000-000000000007',3,'Mine',0,'','" +
          std::string(kNullGuidText) + "',0,1);"
          "INSERT INTO MeasFindItemDef VALUES('E8000000-0000-0000-0000-000000000008',3,'Old standard',0,'',"
          "'D8000000-0000-0000-0000-000000000008',0,1);");
    WriteTemplateFolder(Reports(), {{"L1", "Local Report", ""}});
    const std::string str_factory = m_pService->GetFactoryFile();
    fs::create_directories(fs::path(str_factory).parent_path());
    const CliResult r = RunSqliteCli(str_factory, preset_test::ReadFixture() + preset_test::PresetRows() +
                                                      "UPDATE MeasPackage SET PackName = 'Factory Pack' WHERE PackId "
                                                      "= 10000010;");
    ASSERT_EQ(r.status, 0) << r.output;
    ASSERT_TRUE(UMeasStudyDBServiceTestAccess::InitDBFile(*m_pService, str_factory));
    Sql(str_factory, "INSERT INTO MeasFindItemDef VALUES('E1000000-0000-0000-0000-000000000001',3,'New standard',0,'',"
                     "'D1000000-0000-0000-0000-000000000001',0,1);");
    WriteTemplateFolder(UMeasStudyDBService::GetXmlReportPath(str_factory), {{"F1", "Factory Report", ""}});
    const std::vector<unsigned char> factory = ReadBytes(str_factory);

    ASSERT_TRUE(m_pService->LoadFactory(m_notifier));
    EXPECT_EQ(Progress(), (std::vector<double>{20, 40, 20, 20}));
    EXPECT_EQ(ReadBytes(str_factory), factory);
    EXPECT_EQ(Sql(m_strDb, "SELECT PackName FROM MeasPackage WHERE PackId = 10000010;"
                           "SELECT Caption FROM MeasFindItemDef ORDER BY Caption;"),
              "Factory Pack\nMine\nNew standard\n");
    EXPECT_EQ(Snapshot(Reports()), Snapshot(UMeasStudyDBService::GetXmlReportPath(str_factory)));
    EXPECT_EQ(m_host.Interface().m_nRestoreCalls, 0);
}

// Without a factory database the host is asked to restore it; when it is
// still missing nothing is loaded and nothing changes.
TEST_F(MeasWholeTransferTest, FactoryLoadWithoutFactoryChangesNothing)
{
    Start();
    WriteTemplateFolder(Reports(), {{"L1", "Local Report", ""}});
    const std::vector<unsigned char> working = ReadBytes(m_strDb);
    const auto reports = Snapshot(Reports());
    for (bool b_answer : {false, true})
    {
        m_host.Interface().m_bRestoreAnswer = b_answer;
        EXPECT_FALSE(m_pService->LoadFactory(m_notifier)) << b_answer;
        EXPECT_EQ(ReadBytes(m_strDb), working) << b_answer;
        EXPECT_EQ(Snapshot(Reports()), reports) << b_answer;
        EXPECT_FALSE(fs::exists(m_pService->GetFactoryFile())) << b_answer;
    }
    EXPECT_EQ(m_host.Interface().m_nRestoreCalls, 2);
    EXPECT_TRUE(Progress().empty());
}

// The template folder is replaced only once the database part is known to
// succeed: a failed step leaves the database and both folders as they were.
TEST_F(MeasWholeTransferTest, FailedImportChangesNothing)
{
    StartSystemOne();
    ASSERT_TRUE(m_pService->Export(m_strExport, m_notifier));
    const auto exported = Snapshot(m_strExport);
    for (const char* sz_table : {"MeasPackage", "MeasShortkey", "MeasItemMethod"})
    {
        Restart(OtherSystemRows() + "CREATE TRIGGER refuse BEFORE INSERT ON " + sz_table +
                " BEGIN SELECT RAISE(ABORT, 'no'); END;");
        WriteTemplateFolder(Reports(), {{"L1", "Local Report", ""}});
        const std::vector<unsigned char> db = ReadBytes(m_strDb);
        const auto reports = Snapshot(Reports());
        const auto images = Snapshot(Images());
        EXPECT_FALSE(m_pService->Import(m_strExport, m_notifier)) << sz_table;
        EXPECT_EQ(ReadBytes(m_strDb), db) << sz_table;
        EXPECT_EQ(Snapshot(Reports()), reports) << sz_table;
        EXPECT_EQ(Snapshot(Images()), images) << sz_table;
        EXPECT_EQ(Snapshot(m_strExport), exported) << sz_table;
    }
}
