// Exam-mode preset transfer between two systems: an exam mode's presets
// exported from one working preset file and imported into another whose
// ids overlap, checked row by row with sqlite3 (every renamed id renamed in
// every column that holds it), the method repair of multi-result
// operations, and failures that leave everything as it was.

#include "MeasTransferFixture.h"
#include "ScopedAssertRecorder.h"

#include <algorithm>
#include <csignal>
#include <iostream>

#include <sys/wait.h>
#include <unistd.h>

using namespace transfer_test;

namespace
{
const std::string kModeA = preset_test::kExamA;
const std::string kModeB = preset_test::kExamB;

// System 1: its package of A renamed, the pseudo op's result linked, method
// rows, report templates with find items and anatomy images, PW switches.
std::string ExamSystemOneRows()
{
    return "UPDATE MeasPackage SET PackName = 'Exported Pack' WHERE PackId = 10000010;"
           "INSERT INTO MeasDAG VALUES(10000050,6001);"
           "INSERT INTO MeasItemMethod VALUES(6001,5,3001);"
           "INSERT INTO MeasItemMethod VALUES(100000002,1,-1);"
           "INSERT INTO Exam2ReportTemplate VALUES('" + kModeA + "','T1');"
           "INSERT INTO Exam2ReportTemplate VALUES('" + kModeB + "','T2');"
           "INSERT INTO Report2FindItem VALUES('T1','F1000000-0000-0000-0000-000000000001');"
           "INSERT INTO Report2FindItem VALUES('T2','F2000000-0000-0000-0000-000000000002');"
           "INSERT INTO MeasFindGroupDef VALUES('F1000000-0000-0000-0000-000000000001',3,'Group 1');"
           "INSERT INTO MeasFindGroupDef VALUES('F2000000-0000-0000-0000-000000000002',3,'Group 2');"
           "INSERT INTO FindGroup2Item VALUES('F1000000-0000-0000-0000-000000000001','E1000000-0000-0000-0000-000000000001');"
           "INSERT INTO FindGroup2Item VALUES('F1000000-0000-0000-0000-000000000001','E2000000-0000-0000-0000-000000000002');"
           "INSERT INTO FindGroup2Item VALUES('F2000000-0000-0000-0000-000000000002','E3000000-0000-0000-0000-000000000003');"
           "INSERT INTO MeasFindItemDef VALUES('E1000000-0000-0000-0000-000000000001',3,'Item 1',0,'','',0,1);"
           "INSERT INTO MeasFindItemDef VALUES('E2000000-0000-0000-0000-000000000002',3,'Item 2',0,'','',0,1);"
           "INSERT INTO MeasFindItemDef VALUES('E3000000-0000-0000-0000-000000000003',3,'Item 3',0,'','',0,1);"
           "INSERT INTO RptTemplate2AnatomyImage VALUES('T1','User Defined\\liver.png');"
           "INSERT INTO RptTemplate2AnatomyImage VALUES('T1','Abdomen.png');"
           "INSERT INTO RptTemplate2AnatomyImage VALUES('T1','User Defined/../../outside.png');"
           "INSERT INTO RptTemplate2AnatomyImage VALUES('T2','User Defined/other.png');"
           "INSERT INTO Exam2PwParam (ExamModeId, PS) VALUES('" + kModeA + "',1);"
           "INSERT INTO Exam2PwParam (ExamModeId, PS) VALUES('" + kModeB + "',0);";
}

// System 2: the same ids, but the op at 10000030 is another one, its own
// "Liver Report" template bound to both exam modes and another method for
// the shared custom item.
std::string ExamSystemTwoRows()
{
    return "UPDATE DAGNodeType SET Guid = '{0F1E2D3C-0000-0000-0000-0000FFFF0030}' WHERE Id = 10000030;"
           "INSERT INTO MeasDAG VALUES(10000050,6001);"
           "UPDATE MeasItemMethod SET Method = 7 WHERE MeasId = 100000001;"
           "INSERT INTO Exam2ReportTemplate VALUES('" + kModeA + "','L2');"
           "INSERT INTO Exam2ReportTemplate VALUES('" + kModeB + "','L2');";
}

// Ends its process when asked for an exam mode's region: in the middle of an
// export, after the packages and bindings were copied.
class KillingRegionAccessor : public UMeasPresetInfoAccessor
{
public:
    int32_t GetAppRegion(const UGUID&) override
    {
        raise(SIGKILL);
        return 0;
    }
};

// The one value a query gives, without its line end.
std::string Value(const std::string& str_output)
{
    return str_output.empty() ? str_output : str_output.substr(0, str_output.find('\n'));
}
} // namespace

class MeasExamModeTransferTest : public MeasTransferTest
{
protected:
    // System 1 with its templates and images, exported for exam mode A.
    void ExportSystemOne()
    {
        Start(ExamSystemOneRows());
        WriteTemplateFolder(Reports(), {{"T1", "Liver Report", "<ReportTopStudy Caption=\"Top\"><StdMeasItem "
                                                               "Id=\"10000030\"/><StdMeasItem Id=\"100000001\"/>"
                                                               "</ReportTopStudy>"},
                                        {"T2", "Heart Report", ""}});
        WriteImage("liver.png", "L");
        WriteImage("other.png", "O");
        ASSERT_TRUE(m_pService->ExportExamMode(m_strExport, m_notifier, Modes({kExamA})));
    }
    void StartSystemTwo(const std::string& str_extra = "")
    {
        Restart(ExamSystemTwoRows() + str_extra);
        WriteTemplateFolder(Reports(), {{"L2", "Liver Report", ""}, {"K2", "Kidney Report", ""}});
        m_notify.m_Reports.clear();
    }
};

TEST_F(MeasExamModeTransferTest, ExportWritesTheExamModesPresetsAndLeavesTheWorkingFile)
{
    Start(ExamSystemOneRows());
    WriteTemplateFolder(Reports(), {{"T1", "Liver Report", ""}, {"T2", "Heart Report", ""}});
    WriteImage("liver.png", "L");
    WriteImage("other.png", "O");
    const std::vector<unsigned char> working = ReadBytes(m_strDb);
    ASSERT_TRUE(m_pService->ExportExamMode(m_strExport, m_notifier, Modes({kExamA})));
    EXPECT_EQ(Progress(), (std::vector<double>{20, 40}));
    EXPECT_TRUE(ReportsCarryTheService());
    EXPECT_EQ(ReadBytes(m_strDb), working);

    const std::string str_file = ExportFile();
    EXPECT_EQ(Sql(str_file, "SELECT Id FROM DAGNodeType ORDER BY Id;"),
              "1000000\n10000010\n10000020\n10000030\n10000050\n100000001\n");
    EXPECT_EQ(Sql(str_file, "SELECT * FROM Pack2Exam;"), "10000010|1|0|" + kModeA + "\n");
    EXPECT_EQ(Sql(str_file, "SELECT * FROM Exam2ReportTemplate;"), kModeA + "|T1\n");
    EXPECT_EQ(Sql(str_file, "SELECT RptId FROM Report2FindItem; SELECT Caption FROM MeasFindGroupDef;"
                            "SELECT COUNT(*) FROM FindGroup2Item; SELECT Caption FROM MeasFindItemDef ORDER BY Caption;"),
              "T1\nGroup 1\n2\nItem 1\nItem 2\n");
    EXPECT_EQ(Sql(str_file, "SELECT COUNT(*) FROM RptTemplate2AnatomyImage WHERE ReportTemplateId = 'T1';"
                            "SELECT ExamModeId, PS FROM Exam2PwParam;"),
              "3\n" + kModeA + "|1\n");
    // Method rows: the custom item of A's package (region 3 like A); not the
    // standard item of region 0, nor the custom item no exported package uses.
    EXPECT_EQ(Sql(str_file, "SELECT * FROM MeasItemMethod;"), "100000001|2|3002\n");

    const std::string str_reports = ExportReports();
    EXPECT_TRUE(fs::exists(UMeasXmlReportMng::TemplateFile(str_reports, "T1")));
    EXPECT_FALSE(fs::exists(str_reports + "T2"));
    EXPECT_EQ(ReadText(str_reports + "ReportList.xml").find("T2"), std::string::npos);
    // Only the user's image file of the exported template; a name reaching
    // out of the image folder is not followed.
    const std::string str_images = UMeasStudyDBService::GetCustomAnatomyImgsPath(str_file);
    EXPECT_EQ(Snapshot(str_images), (std::map<std::string, std::string>{{"User Defined", "<dir>"},
                                                                         {"User Defined/liver.png", "L"}}));
}

TEST_F(MeasExamModeTransferTest, ExportOfSeveralModesAndOfAModeWithoutPackages)
{
    const std::string str_mode_c = "C0000000-0000-0000-0000-00000000000C";
    Start("INSERT INTO Pack2Exam VALUES(10000010,1,0,'" + kModeB + "');"
          "INSERT INTO Exam2PwParam (ExamModeId, PS) VALUES('" + str_mode_c + "',1);");
    // A package that is the default of two exam modes is copied once.
    ASSERT_TRUE(m_pService->ExportExamMode(m_strExport, m_notifier, Modes({kExamA, kExamB})));
    EXPECT_EQ(Sql(ExportFile(), "SELECT PackId FROM MeasPackage ORDER BY PackId; SELECT COUNT(*) FROM Pack2Exam;"),
              "1000000\n10000010\n10000060\n3\n");
    // A mode without packages still gets a database with its rows.
    ASSERT_TRUE(m_pService->ExportExamMode(m_strExport, m_notifier, Modes({str_mode_c.c_str()})));
    EXPECT_EQ(Sql(ExportFile(), "SELECT COUNT(*) FROM MeasPackage; SELECT PS FROM Exam2PwParam;"), "0\n1\n");
    // The working database itself is never an export target.
    EXPECT_FALSE(m_pService->ExportExamMode(m_host.Interface().m_strRoot + "/preset", m_notifier, Modes({kExamA})));
    EXPECT_EQ(Sql(m_strDb, "SELECT COUNT(*) FROM MeasPackage;"), "3\n");
}

TEST_F(MeasExamModeTransferTest, ImportIntoASystemWithOverlappingIdsRenumbersConsistently)
{
    ExportSystemOne();
    const auto exported = Snapshot(m_strExport);
    StartSystemTwo();
    ASSERT_EQ(Sql(m_strDb, DanglingRowsSql()), "");
    ASSERT_TRUE(m_pService->ImportExamMode(m_strExport, m_notifier, Modes({kExamA})));
    EXPECT_EQ(Progress(), (std::vector<double>{20, 40, 20}));
    EXPECT_TRUE(ReportsCarryTheService());
    EXPECT_EQ(Snapshot(m_strExport), exported) << "the export folder is only read";
    EXPECT_EQ(Sql(m_strDb, DanglingRowsSql()), "");

    // A's general package is the incoming one under a new id; the local one
    // it replaced went with its study.
    const std::string str_pack =
        Value(Sql(m_strDb, "SELECT PackId FROM Pack2Exam WHERE ExamMode = '" + kModeA + "';"));
    EXPECT_NE(str_pack, "10000010");
    EXPECT_EQ(Sql(m_strDb, "SELECT PackName FROM MeasPackage WHERE PackId = " + str_pack +
                               "; SELECT COUNT(*) FROM MeasPackage WHERE PackId = 10000010;"
                               "SELECT COUNT(*) FROM MeasStudy WHERE Id = 10000020;"),
              "Exported Pack\n0\n0\n");
    const std::string str_study = Value(Sql(m_strDb, "SELECT ChildId FROM MeasDAG WHERE ParentId = " + str_pack + ";"));
    EXPECT_EQ(Sql(m_strDb, "SELECT Name FROM MeasStudy WHERE Id = " + str_study +
                               "; SELECT ImageType FROM Pack2StudyEdge WHERE ParentId = " + str_pack +
                               " AND ChildId = " + str_study + ";"),
              "My Study\n0\n");

    // The incoming op is another op than the local 10000030: it is added
    // under a fresh id, the local one stays; the custom item both systems
    // know (same GUID, same id) is linked, not doubled.
    const std::string str_op = Value(Sql(
        m_strDb, "SELECT Id FROM DAGNodeType WHERE Guid = '{0F1E2D3C-0000-0000-0000-000010000030}';"));
    EXPECT_NE(str_op, "10000030");
    EXPECT_EQ(Sql(m_strDb, "SELECT Caption FROM MeasOp WHERE Id = " + str_op +
                               "; SELECT Guid FROM DAGNodeType WHERE Id = 10000030;"
                               "SELECT COUNT(*) FROM MeasItem WHERE Id = 100000001;"
                               "SELECT COUNT(*) FROM MeasDAG WHERE ParentId = " + str_op +
                               " AND ChildId = 100000001; SELECT COUNT(*) FROM MeasResult WHERE ParentId = " + str_op +
                               " AND ChildId = 100000001;"),
              "My Op*\n{0F1E2D3C-0000-0000-0000-0000FFFF0030}\n1\n1\n1\n");
    // The pseudo op came under a new id with its angles and result.
    const std::string str_pseudo = Value(Sql(
        m_strDb, "SELECT d.ChildId FROM MeasDAG d JOIN DAGNodeType t ON t.Id = d.ChildId WHERE d.ParentId = " +
                     str_study + " AND t.Type = 32;"));
    EXPECT_NE(str_pseudo, "10000050");
    EXPECT_EQ(Sql(m_strDb, "SELECT IMTId, Angle FROM IMTAngle ORDER BY Angle; SELECT ChildId FROM MeasResult WHERE "
                           "ParentId = " + str_pseudo + ";"),
              str_pseudo + "|60\n" + str_pseudo + "|120\n6001\n");
    // The incoming method row replaces the local one of the same item.
    EXPECT_EQ(Sql(m_strDb, "SELECT Method FROM MeasItemMethod WHERE MeasId = 100000001;"), "2\n");

    // The incoming template has a new id; the local one of the same caption
    // gave way, both exam modes now use the incoming one.
    const std::string str_template =
        Value(Sql(m_strDb, "SELECT ReportTemplateId FROM Exam2ReportTemplate WHERE ExamModeId = '" + kModeA + "';"));
    EXPECT_NE(str_template, "T1");
    EXPECT_EQ(Sql(m_strDb, "SELECT DISTINCT ReportTemplateId FROM Exam2ReportTemplate;"), str_template + "\n");
    EXPECT_EQ(Sql(m_strDb, "SELECT RptId FROM Report2FindItem; SELECT COUNT(*) FROM RptTemplate2AnatomyImage WHERE "
                           "ReportTemplateId = '" + str_template + "';"),
              str_template + "\n3\n");
    const std::string str_list = ReadText(Reports() + "ReportList.xml");
    EXPECT_NE(str_list.find(str_template), std::string::npos);
    EXPECT_NE(str_list.find("K2"), std::string::npos);
    EXPECT_EQ(str_list.find("L2"), std::string::npos);
    EXPECT_FALSE(fs::exists(Reports() + "L2"));
    // The template's measurement ids follow the renumbered op.
    const std::string str_xml = ReadText(UMeasXmlReportMng::TemplateFile(Reports(), str_template));
    EXPECT_NE(str_xml.find("Id=\"" + str_op + "\""), std::string::npos) << str_xml;
    EXPECT_NE(str_xml.find("Id=\"100000001\""), std::string::npos) << str_xml;
    EXPECT_EQ(ReadText(Images() + "User Defined/liver.png"), "L");
    EXPECT_EQ(Sql(m_strDb, "SELECT PS FROM Exam2PwParam WHERE ExamModeId = '" + kModeA + "';"), "1\n");
}

TEST_F(MeasExamModeTransferTest, ImportOfTwoModesSharingAPackageImportsItOnce)
{
    const std::string str_linked = "INSERT INTO MeasDAG VALUES(10000050,6001);";
    Start(str_linked + "INSERT INTO Pack2Exam VALUES(10000010,1,0,'" + kModeB + "');");
    ASSERT_TRUE(m_pService->ExportExamMode(m_strExport, m_notifier, Modes({kExamA, kExamB})));
    Restart(str_linked);
    ASSERT_EQ(Sql(m_strDb, DanglingRowsSql()), "");
    ASSERT_TRUE(m_pService->ImportExamMode(m_strExport, m_notifier, Modes({kExamA, kExamB})));
    EXPECT_EQ(Sql(m_strDb, "SELECT COUNT(*) FROM MeasPackage WHERE PackName = 'My Pack';"
                           "SELECT COUNT(DISTINCT PackId) FROM Pack2Exam WHERE PackId IN (SELECT PackId FROM "
                           "MeasPackage WHERE PackName = 'My Pack');"
                           "SELECT COUNT(*) FROM Pack2Exam WHERE PackId IN (SELECT PackId FROM MeasPackage WHERE "
                           "PackName = 'My Pack');"),
              "1\n1\n2\n");
    EXPECT_EQ(Sql(m_strDb, DanglingRowsSql()), "");
}

// A step that fails anywhere leaves the working database, its template and
// image folders and the export folder exactly as they were.
TEST_F(MeasExamModeTransferTest, FailedImportChangesNothing)
{
    ExportSystemOne();
    const auto exported = Snapshot(m_strExport);
    struct Case
    {
        const char* szName;
        std::string strRows; // added to system 2
        std::string strAfterStart;
        bool bImmutable;
    } cases[] = {
        {"trigger", "CREATE TRIGGER refuse BEFORE INSERT ON MeasPackage BEGIN SELECT RAISE(ABORT, 'no'); END;", "",
         false},
        {"late trigger", "CREATE TRIGGER refuse BEFORE INSERT ON Exam2PwParam BEGIN SELECT RAISE(ABORT, 'no'); END;", "",
         false},
        {"missing table", "", "DROP TABLE Report2FindItem;", false},
        {"read-only", "", "", true},
    };
    for (const Case& c : cases)
    {
        StartSystemTwo(c.strRows);
        if (!c.strAfterStart.empty())
            Sql(m_strDb, c.strAfterStart);
        ScopedImmutableFile immutable(m_strDb);
        if (c.bImmutable && !immutable.Set())
        {
            std::cout << "immutable files not supported here; case skipped\n";
            continue;
        }
        const std::vector<unsigned char> db = ReadBytes(m_strDb);
        const auto reports = Snapshot(Reports());
        const auto images = Snapshot(Images());
        ScopedAssertRecorder asserts;
        EXPECT_FALSE(m_pService->ImportExamMode(m_strExport, m_notifier, Modes({kExamA}))) << c.szName;
        EXPECT_EQ(ReadBytes(m_strDb), db) << c.szName;
        EXPECT_EQ(Snapshot(Reports()), reports) << c.szName;
        EXPECT_EQ(Snapshot(Images()), images) << c.szName;
        EXPECT_EQ(Snapshot(m_strExport), exported) << c.szName;
        EXPECT_EQ(Progress(), (std::vector<double>{20})) << c.szName;
        // Nothing of the transfer stays beside the report folder.
        for (const auto& entry : fs::directory_iterator(fs::path(m_strDb).parent_path()))
            EXPECT_EQ(entry.path().filename().string().find(".transfer-"), std::string::npos) << entry.path();
    }
    // A folder without the service's database is no import.
    EXPECT_FALSE(m_pService->ImportExamMode(m_host.File("empty-folder"), m_notifier, Modes({kExamA})));
    EXPECT_FALSE(fs::exists(m_host.File("empty-folder")));
}

// The method rows of a standard operation's result group, after an import:
// a group whose rows disagree is reset to the standard methods.
TEST_F(MeasExamModeTransferTest, MethodGroupsOfMultiResultOpsAreRepaired)
{
    Start();
    // Ops 3101 (ruler 48) and 3102 (65) give groups, 3103 (ruler 1) none;
    // 114734 never counts as a group's op; 6104 is also in a report study,
    // 6105 under two ops.
    Sql(m_strFactory, R"SQL(
INSERT INTO DAGNodeType VALUES(3101,30,''),(3102,30,''),(3103,30,''),(114734,30,'');
INSERT INTO DAGNodeType VALUES(6101,20,''),(6102,20,''),(6104,20,''),(6105,20,''),(6106,20,''),(6107,20,'');
INSERT INTO MeasOpStd VALUES(3101,'V','','VAS.V',-1,-1,48,48,0,''),(3102,'W','','VAS.W',-1,-1,65,65,0,''),
  (3103,'P','','VAS.P',-1,-1,1,1,0,''),(114734,'X','','VAS.X',-1,-1,48,48,0,'');
INSERT INTO MeasDAG VALUES(3101,6101),(3101,6102),(3101,6107),(3101,6105),(3102,6104),(8001,6104),(3001,6105),
  (3103,6106),(114734,6107);
INSERT INTO MeasItemStd VALUES(6101,'A','','VAS.A',8,11,5002,0,0,1,''),(6102,'B','','VAS.B',8,12,5002,0,0,1,''),
  (6107,'C','','VAS.C',8,17,5002,0,0,1,'');
)SQL");
    struct Case
    {
        std::vector<int32_t> vecSource; // the imported method rows' items
        const char* szBefore;           // destination rows (MeasId, Method)
        const char* szAfter;
    } cases[] = {
        {{6101}, "6101|-9\n", "6101|11\n"},
        {{6101}, "6101|-1\n6102|-1\n", "6101|-1\n6102|-1\n"},
        {{6101}, "6101|5\n6102|-9\n", "6101|5\n6102|-9\n"},
        {{6102}, "6101|5\n6102|6\n", "6101|11\n6102|12\n"},
        {{6107}, "6107|-9\n", "6107|17\n"},
        {{6104}, "6104|-9\n", "6104|-9\n"},
        {{6105}, "6105|-9\n", "6105|-9\n"},
        {{6106}, "6106|-9\n", "6106|-9\n"},
        {{100000001, 6101}, "6101|-9\n", "6101|11\n"},
        {{100000001}, "6101|-9\n", "6101|-9\n"},
    };
    int n_case = 0;
    for (const Case& c : cases)
    {
        const std::string str_tag = std::to_string(n_case++);
        const std::string str_table = "CREATE TABLE MeasItemMethod (MeasId INTEGER, Method INTEGER, UnitType INTEGER);";
        std::string str_src_rows = str_table;
        for (int32_t n_id : c.vecSource)
            str_src_rows += "INSERT INTO MeasItemMethod VALUES(" + std::to_string(n_id) + ",1,-1);";
        std::string str_dst_rows = str_table;
        std::istringstream before(c.szBefore);
        for (std::string str_line; std::getline(before, str_line);)
            str_dst_rows += "INSERT INTO MeasItemMethod VALUES(" + str_line.replace(str_line.find('|'), 1, ",") + ",-1);";
        const std::string str_src = m_host.File("vas-src" + str_tag + ".db");
        const std::string str_dst = m_host.File("vas-dst" + str_tag + ".db");
        Sql(str_src, str_src_rows);
        Sql(str_dst, str_dst_rows);
        {
            UPresetDBTransferTool tool(str_src, str_dst);
            EXPECT_TRUE(UMeasStudyDBServiceTestAccess::CheckVasItemMethod(*m_pService, tool)) << str_tag;
        }
        EXPECT_EQ(Sql(str_dst, "SELECT MeasId, Method FROM MeasItemMethod ORDER BY MeasId;"), c.szAfter) << str_tag;
    }
    // Without the definitions' location nothing can be checked: reported,
    // and the rows stay.
    UEnvironmentConfig::GetInstance()->ResetForTesting();
    const std::string str_src = m_host.File("vas-src0.db");
    const std::string str_dst = m_host.File("vas-unchecked.db");
    Sql(str_dst, "CREATE TABLE MeasItemMethod (MeasId INTEGER, Method INTEGER, UnitType INTEGER);"
                 "INSERT INTO MeasItemMethod VALUES(6101,-9,-1);");
    ScopedAssertRecorder asserts;
    {
        UPresetDBTransferTool tool(str_src, str_dst);
        EXPECT_TRUE(UMeasStudyDBServiceTestAccess::CheckVasItemMethod(*m_pService, tool));
    }
    EXPECT_NE(std::find(asserts.Reported().begin(), asserts.Reported().end(), "NULL != db_path"),
              asserts.Reported().end());
    EXPECT_EQ(Sql(str_dst, "SELECT MeasId, Method FROM MeasItemMethod;"), "6101|-9\n");
}

// A process killed in the middle of a first export leaves no export (the
// file is built elsewhere and put in place whole), and the working presets
// are as they were.
TEST_F(MeasExamModeTransferTest, KilledExportLeavesNoHalfExport)
{
    Start(ExamSystemOneRows());
    WriteTemplateFolder(Reports(), {{"T1", "Liver Report", ""}});
    const std::vector<unsigned char> working = ReadBytes(m_strDb);
    const auto reports = Snapshot(Reports());
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0)
    {
        UMeasPresetInfoAccessorMng::Instance()->RegisterAccessor(new KillingRegionAccessor());
        m_pService->ExportExamMode(m_strExport, m_notifier, Modes({kExamA}));
        _exit(3);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status)) << "child exit code " << WEXITSTATUS(status);
    EXPECT_FALSE(fs::exists(ExportFile()));
    EXPECT_FALSE(fs::exists(ExportReports()));
    EXPECT_EQ(ReadBytes(m_strDb), working);
    EXPECT_EQ(Snapshot(Reports()), reports);
}

// Template ids of an imported list that are no plain folder name are left
// out: renumbering and merging never reach a folder outside.
TEST_F(MeasExamModeTransferTest, TemplateIdsThatAreNoFolderNameReachNothingOutside)
{
    ExportSystemOne();
    const std::string str_list = ExportReports() + "ReportList.xml";
    std::string str_text = ReadText(str_list);
    str_text.insert(str_text.find("</ReportTemplateList>"),
                    "<ReportTemplate Id=\"../../../victim\" Caption=\"Kidney Report\"/>"
                    "<ReportTemplate Id=\"..\" Caption=\"Up\"/>");
    std::ofstream(str_list) << str_text;
    const std::string str_victim = m_host.Root() + "/victim";
    fs::create_directories(str_victim);
    std::ofstream(str_victim + "/keep.txt") << "keep";
    StartSystemTwo();
    ASSERT_TRUE(m_pService->ImportExamMode(m_strExport, m_notifier, Modes({kExamA})));
    EXPECT_EQ(Snapshot(str_victim), (std::map<std::string, std::string>{{"keep.txt", "keep"}}));
    // The local "Kidney Report" stays: the entry that named it was dropped.
    EXPECT_TRUE(fs::exists(Reports() + "K2"));
    EXPECT_EQ(ReadText(Reports() + "ReportList.xml").find("victim"), std::string::npos);
}
