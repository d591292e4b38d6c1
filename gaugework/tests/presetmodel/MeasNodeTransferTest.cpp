// The building blocks of the preset transfers between two preset files:
// package and sub-tree copies with custom nodes found by GUID, deletions,
// imports replacing the packages they supersede, renames in the source and
// the rows of single report templates. Results are read with sqlite3.

#include "MeasTransferFixture.h"
#include "ScopedAssertRecorder.h"
#include "ScopedNlsTable.h"

#include <algorithm>
#include <functional>

using namespace transfer_test;
using Access = UMeasStudyDBServiceTestAccess;

namespace
{
// Has to equal the GUID under which the destination files hold op 10000030: the linking case gives
// this GUID to an op with another id and expects that op to be found through it.
constexpr const char* kOpGuid = "{0F1E2D3C-0000-0000-0000-000010000030}";

// A second package of exam mode B with a study holding a node of each
// kind the cases need: the custom op (by id or under another id), a pseudo
// op below the custom op.
std::string OtherPackageRows(int32_t n_custom_op_id)
{
    const std::string str_op = std::to_string(n_custom_op_id);
    // The package is hung below the root -1 and the study below the package, and the study also
    // gets a Pack2StudyEdge row, since a package's link to its study is kept in both MeasDAG and
    // Pack2StudyEdge.
    std::string str_sql = R"SQL(
INSERT INTO MeasPackage VALUES(10000070,'Other Pack',0,3,'','');
INSERT INTO DAGNodeType VALUES(10000070,2,'');
INSERT INTO DAGNodeType VALUES(10000071,12,'');
INSERT INTO MeasStudy VALUES(10000071,3,'Other Study',-1,0,3,2001,1,0,'','');
INSERT INTO MeasDAG VALUES(-1,10000070);
INSERT INTO MeasDAG VALUES(10000070,10000071);
INSERT INTO Pack2StudyEdge VALUES(10000070,10000071,0);
INSERT INTO Pack2Exam VALUES(10000070,1,1,'B0000000-0000-0000-0000-00000000000B');
)SQL";
    // Written before the deletions below, which match 10000030 alone: with id 10000080 the edge
    // 10000071 to 10000080 survives them, while the edges above and below the old op go.
    str_sql += "INSERT INTO MeasDAG VALUES(10000071," + str_op + ");";
    // Under another id the op is the source's only one.
    if (n_custom_op_id != 10000030)
        str_sql += "DELETE FROM MeasOp; DELETE FROM DAGNodeType WHERE Id = 10000030; DELETE FROM MeasResult WHERE "
                   "ParentId = 10000030; DELETE FROM MeasDAG WHERE 10000030 IN (ParentId, ChildId);"
                   "INSERT INTO DAGNodeType VALUES(" + str_op + ",33,'" + kOpGuid + "');"
                   "INSERT INTO MeasOp VALUES(" + str_op + ",'Moved Op*','','USER.MOP.Moved',10000071,-1,1,-1,0,'');";
    return str_sql;
}
} // namespace

// Adds nothing to the fixture; it gives these cases a suite name of their own. Each case calls
// Start before it dereferences m_pService.
class MeasNodeTransferTest : public MeasTransferTest
{
};

TEST_F(MeasNodeTransferTest, CopiedPackageCarriesItsUserNodesAndLinksStandardOnes)
{
    Start();
    // The extra edge hangs 6001 below the pseudo op 10000050, so the copied tree meets a standard
    // node at two depths: 3001 right below the study and 6001 one level further down.
    const std::string str_src = MakePresetFile("src.db", true, "INSERT INTO MeasDAG VALUES(10000050,6001);");
    const std::string str_dst = MakePresetFile("dst.db", false);
    {
        // The tool lives in a block of its own, so it is gone before Sql opens the destination
        // file to read the result.
        UPresetDBTransferTool tool(str_src, str_dst);
        ASSERT_TRUE(Access::CopySrcPackageToDst(*m_pService, 10000010, tool));
        ASSERT_TRUE(tool.Commit());
    }
    // Five of these nodes make up the copied tree: package 10000010, study 10000020, custom op
    // 10000030, pseudo op 10000050 and item 100000001. 3001 and 6001 are missing here although the
    // edges below name them, which shows that they were linked and not copied.
    EXPECT_EQ(Sql(str_dst, "SELECT Id, Type FROM DAGNodeType ORDER BY Id;"),
              "1000000|2\n10000010|2\n10000020|12\n10000030|33\n10000050|32\n100000001|21\n");
    // The standard op is only linked: its definition stays the system's own.
    EXPECT_EQ(Sql(str_dst, "SELECT ParentId, ChildId FROM MeasDAG ORDER BY ParentId, ChildId;"),
              "-1|1000000\n-1|10000010\n1000000|10000030\n1000000|100000001\n10000010|10000020\n"
              "10000020|3001\n10000020|10000030\n10000020|10000050\n10000030|100000001\n10000050|6001\n");
    // The edge data of the ops comes along with the MeasDAG edges: one row for the custom op and
    // its item, one for the pseudo op and the standard 6001.
    EXPECT_EQ(Sql(str_dst, "SELECT ParentId, ChildId FROM MeasResult ORDER BY ParentId;"),
              "10000030|100000001\n10000050|6001\n");
    EXPECT_EQ(Sql(str_dst, "SELECT * FROM Pack2StudyEdge;"), "10000010|10000020|0\n");
    EXPECT_EQ(Sql(str_dst, "SELECT IMTId, Angle FROM IMTAngle ORDER BY Angle;"), "10000050|60\n10000050|120\n");
    // Sorted by id, so the package 1000000, which holds the custom ops, comes before the copied
    // 10000010.
    EXPECT_EQ(Sql(str_dst, "SELECT PackName FROM MeasPackage ORDER BY PackId;"), "_CUSTOM_OP_TOP_PACK_\nMy Pack\n");
    {
        // A second tool on the same two files: the export has to work on a destination that
        // already holds the first package, and has to bring the study 10000061 of package 10000060
        // with it.
        UPresetDBTransferTool tool(str_src, str_dst);
        EXPECT_TRUE(Access::ExportPackage(*m_pService, 10000060, tool));
    }
    EXPECT_EQ(Sql(str_dst, "SELECT COUNT(*) FROM MeasStudy WHERE Id = 10000061;"), "1\n");
}

// A custom op the destination holds under the same GUID is linked, never
// copied again, whether the source has it under the same id or another.
TEST_F(MeasNodeTransferTest, CustomOpOfTheDestinationIsLinkedByItsGuid)
{
    Start();
    // The first id equals the destination's own; the second forces the lookup by GUID, as the
    // destination has no node 10000080.
    for (int32_t n_src_id : {10000030, 10000080})
    {
        // The tag keeps the files of the two rounds apart, so the second round does not start from
        // rows the first one wrote.
        const std::string str_tag = std::to_string(n_src_id);
        const std::string str_src = MakePresetFile("src" + str_tag + ".db", true, OtherPackageRows(n_src_id));
        const std::string str_dst = MakePresetFile("dst" + str_tag + ".db", true);
        {
            // There is no Commit here, yet the rows are expected below: work that is not rolled
            // back is kept once the tool leaves its block.
            UPresetDBTransferTool tool(str_src, str_dst);
            ASSERT_TRUE(Access::CopySrcPackageToDst(*m_pService, 10000070, tool)) << n_src_id;
        }
        // A second copy of the op would make this 2, as the destination was built with its own.
        EXPECT_EQ(Sql(str_dst, "SELECT COUNT(*) FROM MeasOp;"), "1\n") << n_src_id;
        EXPECT_EQ(Sql(str_dst, "SELECT COUNT(*) FROM DAGNodeType WHERE Type = 33;"), "1\n") << n_src_id;
        // For source id 10000080 the edge is 10000071 to 10000080 in the source and has to arrive
        // as 10000071 to 10000030. Copied unchanged, it would name a node the destination does not
        // hold.
        EXPECT_EQ(Sql(str_dst, "SELECT ChildId FROM MeasDAG WHERE ParentId = 10000071;"), "10000030\n") << n_src_id;
        // Linking must leave the op's own edge data alone; copying the source's rows again would
        // count 2 here.
        EXPECT_EQ(Sql(str_dst, "SELECT COUNT(*) FROM MeasResult WHERE ParentId = 10000030;"), "1\n") << n_src_id;
    }
}

// A user node below a custom op keeps its id unless the destination uses
// that id for another node; then it comes under a new id.
TEST_F(MeasNodeTransferTest, NodeBelowACustomOpMovesOnlyWhenItsIdIsTaken)
{
    Start();
    // The child is a user pseudo op (type 32) below op 10000030, so the copy reaches it by way of
    // the custom op and not directly from the study.
    const std::string str_child = R"SQL(
INSERT INTO DAGNodeType VALUES(10000090,32,'');
INSERT INTO MeasDAG VALUES(10000030,10000090);
INSERT INTO MeasPseudoOp VALUES(10000090,'Child IMT*','','USER.MOP.Child',10000030,3001,1,-1,0,'');
)SQL";
    for (bool b_taken : {false, true})
    {
        const std::string str_tag = b_taken ? "taken" : "free";
        const std::string str_src = MakePresetFile("src-" + str_tag + ".db", true, str_child);
        // A bare DAGNodeType row of another type (12) is enough to make the id count as taken; no
        // study row belongs to it.
        const std::string str_dst =
            MakePresetFile("dst-" + str_tag + ".db", false, b_taken ? "INSERT INTO DAGNodeType VALUES(10000090,12,'');" : "");
        {
            UPresetDBTransferTool tool(str_src, str_dst);
            ASSERT_TRUE(Access::CopySrcPackageToDst(*m_pService, 10000010, tool)) << str_tag;
        }
        // Looked up by caption because the id is what may change. The text ends in a newline,
        // which is why the next check compares with \"10000090\\n\"; inside the later SQL the
        // newline is mere white space.
        const std::string str_id = Sql(str_dst, "SELECT Id FROM MeasPseudoOp WHERE Caption = 'Child IMT*';");
        EXPECT_EQ(str_id == "10000090\n", !b_taken) << str_id;
        // With the id taken, the row still has to show 12: the incoming node must not overwrite
        // the one that was there. With the id free, it is the copied pseudo op, 32.
        EXPECT_EQ(Sql(str_dst, "SELECT Type FROM DAGNodeType WHERE Id = 10000090;"), b_taken ? "12\n" : "32\n");
        EXPECT_EQ(Sql(str_dst, "SELECT COUNT(*) FROM MeasDAG WHERE ParentId = 10000030 AND ChildId = " + str_id + ";"),
                  "1\n");
        // The source's own file is where the rename happened.
        EXPECT_EQ(Sql(str_src, "SELECT COUNT(*) FROM MeasPseudoOp WHERE Id = 10000090;"), b_taken ? "0\n" : "1\n");
    }
}

TEST_F(MeasNodeTransferTest, DeletedPackageTakesItsUserNodesOnly)
{
    Start();
    // The deletion works on the destination; the source is there because the tool is made from two
    // files.
    const std::string str_src = MakePresetFile("src.db", false);
    const std::string str_dst = MakePresetFile("dst.db", true, "INSERT INTO MeasDAG VALUES(10000050,6001);");
    // Two queries in one text, run before and after the deletion, so that any change to the
    // standard ops or to the children of 3001 shows up as a difference.
    const std::string str_standard = "SELECT * FROM MeasOpStd; SELECT * FROM MeasDAG WHERE ParentId = 3001 ORDER BY ChildId;";
    const std::string str_before = Sql(str_dst, str_standard);
    {
        UPresetDBTransferTool tool(str_src, str_dst);
        ASSERT_TRUE(Access::DeleteDstPackage(*m_pService, 10000010, tool));
        // A parent without edge data loses only the MeasDAG row.
        ASSERT_TRUE(Access::DeleteChildParentRelation(*m_pService, 6002, 3001, tool));
    }
    // Eight counts, one line of result for each, in the order of the queries. Together they cover
    // the package, its study and pseudo op, the angles, the edge data, the node types and the
    // edges in MeasDAG.
    EXPECT_EQ(Sql(str_dst, "SELECT COUNT(*) FROM MeasPackage WHERE PackId = 10000010;"
                           "SELECT COUNT(*) FROM MeasStudy WHERE Id = 10000020;"
                           "SELECT COUNT(*) FROM MeasPseudoOp WHERE Id = 10000050;"
                           "SELECT COUNT(*) FROM IMTAngle;"
                           "SELECT COUNT(*) FROM Pack2StudyEdge WHERE ParentId = 10000010;"
                           "SELECT COUNT(*) FROM MeasResult WHERE ParentId = 10000050;"
                           "SELECT COUNT(*) FROM DAGNodeType WHERE Id IN (10000010, 10000020, 10000050);"
                           "SELECT COUNT(*) FROM MeasDAG WHERE ParentId IN (10000010, 10000020) OR ChildId = 10000010;"),
              "0\n0\n0\n0\n0\n0\n0\n0\n");
    // The custom op keeps its rows; only the edge to it went.
    EXPECT_EQ(Sql(str_dst, "SELECT COUNT(*) FROM MeasOp WHERE Id = 10000030; SELECT COUNT(*) FROM MeasResult WHERE "
                           "ParentId = 10000030; SELECT ParentId FROM MeasDAG WHERE ChildId = 10000030;"),
              "1\n1\n1000000\n");
    // The other half of the single edge deletion: the MeasResult row of 3001 and 6002 stays
    // although its MeasDAG edge is gone.
    EXPECT_EQ(Sql(str_dst, "SELECT COUNT(*) FROM MeasResult WHERE ParentId = 3001 AND ChildId = 6002;"), "1\n");
    std::string str_expected = str_before;
    str_expected.erase(str_expected.find("3001|6002\n"), std::string("3001|6002\n").size());
    EXPECT_EQ(Sql(str_dst, str_standard), str_expected);
}

// A node of a type that names no table (11) makes the copy, the import and
// the deletion that meet it fail, each reported.
TEST_F(MeasNodeTransferTest, NodeOfATypeWithoutTableFailsTheStep)
{
    Start();
    // One edge from the study to node 2999 is all it takes: the walk from package 10000010 reaches
    // that node through study 10000020.
    const std::string str_odd = "INSERT INTO MeasDAG VALUES(10000020,2999);";
    const std::string str_src = MakePresetFile("src.db", true, str_odd);
    const std::string str_dst = MakePresetFile("dst.db", true, str_odd);
    // Copy and import share this file as their destination. The deletion needs one that already
    // holds the package, hence the separate dst.db.
    const std::string str_empty = MakePresetFile("empty.db", false);
    struct Case
    {
        const char* szName;
        // Each step is wrapped in a function, so that it runs inside the loop, while the recorder
        // of its own case is listening.
        std::function<bool()> run;
    } cases[] = {
        {"copy",
         [&] {
             UPresetDBTransferTool tool(str_src, str_empty);
             const bool b = Access::CopySrcPackageToDst(*m_pService, 10000010, tool);
             // Drops the rows copied before the failure. Without it the import case, which writes
             // to the same file, would start from a half-copied package.
             tool.RollBack();
             return b;
         }},
        {"import",
         [&] {
             // An import names the exam mode it works for in the tool's third argument; the plain
             // copy above does without.
             UPresetDBTransferTool tool(str_src, str_empty, UGUID(kExamA));
             const bool b = Access::ImportPackage(*m_pService, 10000010, tool);
             tool.RollBack();
             return b;
         }},
        {"delete",
         [&] {
             UPresetDBTransferTool tool(str_src, str_dst);
             const bool b = Access::DeleteDstPackage(*m_pService, 10000010, tool);
             tool.RollBack();
             return b;
         }},
    };
    for (const Case& c : cases)
    {
        // Made anew for each case, so a report from one step cannot satisfy the check of the next.
        ScopedAssertRecorder asserts;
        EXPECT_FALSE(c.run()) << c.szName;
        const auto& reported = asserts.Reported();
        // Searched for and not compared as a whole list, since a step may report more than these
        // two on its way out.
        EXPECT_NE(std::find(reported.begin(), reported.end(), "p_id_field"), reported.end()) << c.szName;
        EXPECT_NE(std::find(reported.begin(), reported.end(), "p_table_def"), reported.end()) << c.szName;
    }
}

// A rename in the source reaches every column that holds the node's id, so
// no row is left naming the old id.
TEST_F(MeasNodeTransferTest, RenamesReachEveryColumnOfTheNode)
{
    Start();
    // The fixture's rows are completed with a CustomMeasInfo row and a report template, so that
    // the columns CustomMeasInfo.MeasId and ReportTemplate.RootStudyId listed below hold the ids
    // too.
    const std::string str_src = MakePresetFile(
        "src.db", true,
        "INSERT INTO CustomMeasInfo VALUES(100000001,3,7);"
        "INSERT INTO ReportTemplate (Id, Name, RootStudyId) VALUES('T9','Liver Report',9000001);");
    const std::string str_dst = MakePresetFile("dst.db", false);
    struct Case
    {
        int32_t nOld;
        // Must be unused in the source: the new id's counts after the rename are compared with the
        // old id's counts before it, so a row already holding this id would spoil the comparison.
        int32_t nNew;
        // The three rename functions share this signature, so one loop can drive nodes, packages
        // and report root studies.
        bool (*rename)(UMeasStudyDBService&, int32_t, int32_t, UPresetDBTransferTool&);
        const char* szColumns; // "table.column" texts holding the id
    } cases[] = {
        {10000050, 10000099, &Access::UpdateSrcDAGNodeId,
         "MeasPseudoOp.Id MeasResult.ParentId IMTAngle.IMTId MeasDAG.ChildId DAGNodeType.Id"},
        {100000001, 100000099, &Access::UpdateSrcDAGNodeId,
         "MeasItem.Id MeasResult.ChildId CalcRef.ChildId MeasItemMethod.MeasId CustomMeasInfo.MeasId MeasDAG.ChildId "
         "DAGNodeType.Id"},
        {10000020, 10000098, &Access::UpdateSrcDAGNodeId,
         "MeasStudy.Id Pack2StudyEdge.ChildId MeasOp.ParentId MeasPseudoOp.ParentId MeasDAG.ParentId MeasDAG.ChildId "
         "DAGNodeType.Id"},
        {10000010, 10000097, &Access::UpdateSrcPackageId,
         "Pack2Exam.PackId MeasPackage.PackId MeasDAG.ParentId MeasDAG.ChildId Pack2StudyEdge.ParentId DAGNodeType.Id"},
        {9000001, 9000099, &Access::UpdateSrcRptRootStudyId,
         "ReportTemplate.RootStudyId ReportStudy.Id MeasDAG.ParentId MeasDAG.ChildId DAGNodeType.Id"},
    };
    // The cases share one source file and see the renames of those before them. This works because
    // no case starts from an id that an earlier one has changed.
    for (const Case& c : cases)
    {
        std::string str_count;
        std::istringstream columns(c.szColumns);
        std::vector<std::string> vec_columns;
        for (std::string str_col; columns >> str_col;)
            vec_columns.push_back(str_col);
        // Makes one SELECT per column and returns one line for each. IMTAngle.IMTId with 10000050
        // becomes SELECT COUNT(*) FROM IMTAngle WHERE IMTId = 10000050; so two ids can be compared
        // as plain text, column by column.
        auto count = [&](int32_t n_id) {
            std::string str_sql;
            for (const std::string& str_col : vec_columns)
            {
                const std::size_t n_dot = str_col.find('.');
                str_sql += "SELECT COUNT(*) FROM " + str_col.substr(0, n_dot) + " WHERE " + str_col.substr(n_dot + 1) +
                           " = " + std::to_string(n_id) + ";";
            }
            return Sql(str_src, str_sql);
        };
        const std::string str_before = count(c.nOld);
        EXPECT_EQ(str_before.find("\n0\n"), std::string::npos) << c.nOld << ": every column holds it first";
        {
            // The tool must be gone before the counts are taken again, as they read the source
            // file itself.
            UPresetDBTransferTool tool(str_src, str_dst);
            ASSERT_TRUE(c.rename(*m_pService, c.nOld, c.nNew, tool)) << c.nOld;
        }
        // Equal texts mean that each column holds the new id exactly as often as it held the old
        // one, so no row was lost or doubled.
        EXPECT_EQ(count(c.nNew), str_before) << c.nOld;
        // One zero line per column: for 10000050 with its five columns, five times \"0\\n\".
        std::string str_none;
        for (std::size_t i = 0; i < vec_columns.size(); ++i)
            str_none += "0\n";
        EXPECT_EQ(count(c.nOld), str_none) << c.nOld;
    }
    UPresetDBTransferTool tool(str_src, str_dst);
    EXPECT_FALSE(Access::UpdateSrcDAGNodeId(*m_pService, 4242, 4243, tool)) << "no such node";
}

// An incoming application package replaces the local package of the same
// name, directly or through translation, and takes over its bindings; an
// incoming general package replaces the exam mode's general package.
TEST_F(MeasNodeTransferTest, ImportedPackageReplacesTheLocalPackageItSupersedes)
{
    ScopedNlsTable nls;
    // Pairs of a name and its translation, each closed by a zero byte. The size is taken with
    // sizeof, 14 bytes with the literal's own terminator; a string length would stop after the 7
    // letters of Cardiac.
    static const char block[] = "Cardiac\0Herz\0";
    NLSSetup(block, sizeof(block));
    Start();
    // The incoming package is called Cardiac in all four rounds. The local names Cardiac and Herz
    // match it, directly and through the table above, and Other does not. In the last round both
    // packages are general ones, so the name plays no part.
    struct Case
    {
        const char* szLocalName;
        int32_t nIncomingKind; // Pack2Exam.Type of the incoming package
        bool bReplaced;
    } cases[] = {
        {"Cardiac", 1, true}, {"Herz", 1, true}, {"Other", 1, false}, {"Other", 0, true},
    };
    int n_case = 0;
    for (const Case& c : cases)
    {
        const std::string str_tag = std::to_string(n_case++);
        const std::string str_src = MakePresetFile(
            "src" + str_tag + ".db", false,
            "INSERT INTO MeasPackage VALUES(10000070,'Cardiac',0,3,'','');"
            "INSERT INTO DAGNodeType VALUES(10000070,2,'');INSERT INTO MeasDAG VALUES(-1,10000070);"
            "INSERT INTO Pack2Exam VALUES(10000070,1," +
                std::to_string(c.nIncomingKind) + ",'" + kExamA + "');");
        // The local package gets the name of the case and the same binding type as the incoming
        // one, so the name alone decides between the application cases.
        const std::string str_dst = MakePresetFile(
            "dst" + str_tag + ".db", true,
            "UPDATE MeasPackage SET PackName = '" + std::string(c.szLocalName) +
                "' WHERE PackId = 10000010; UPDATE Pack2Exam SET Type = " + (c.nIncomingKind == 1 ? "1" : "0") +
                " WHERE PackId = 10000010;");
        {
            UPresetDBTransferTool tool(str_src, str_dst, UGUID(kExamA));
            ASSERT_TRUE(Access::ImportPackage(*m_pService, 10000070, tool)) << str_tag;
        }
        EXPECT_EQ(Sql(str_dst, "SELECT COUNT(*) FROM MeasPackage WHERE PackId = 10000010;"), c.bReplaced ? "0\n" : "1\n")
            << str_tag;
        // A replaced package takes its study along; a package that is merely joined by the new one
        // keeps it.
        EXPECT_EQ(Sql(str_dst, "SELECT COUNT(*) FROM MeasStudy WHERE Id = 10000020;"), c.bReplaced ? "0\n" : "1\n");
        EXPECT_EQ(Sql(str_dst, "SELECT PackName FROM MeasPackage WHERE PackId = 10000070;"), "Cardiac\n") << str_tag;
        if (c.nIncomingKind == 1)
        {
            // The incoming binding is marked as default in the source too. Still, one single row
            // is expected: 10000070 when it took over from the local package, and 10000010 when
            // both exist side by side.
            EXPECT_EQ(Sql(str_dst, "SELECT PackId FROM Pack2Exam WHERE ExamMode = '" + std::string(kExamA) +
                                       "' AND IsDefault = 1;"),
                      c.bReplaced ? "10000070\n" : "10000010\n")
                << str_tag;
        }
    }
    // Nothing is imported for a package the source does not hold.
    const std::string str_src = MakePresetFile("none.db", false);
    const std::string str_dst = MakePresetFile("none-dst.db", false);
    UPresetDBTransferTool tool(str_src, str_dst, UGUID(kExamA));
    // An absent package is no failure: the import returns true and has nothing to do.
    EXPECT_TRUE(Access::ImportPackage(*m_pService, 10000070, tool));
}

TEST_F(MeasNodeTransferTest, ReportTemplateRowsTravelWithTheirRootStudy)
{
    Start();
    // The template T9 points to root study 9000002, and that study has the user item 100000001
    // below it, so a complete export has to carry the template row, its image row, the study and
    // the edge to the item.
    const std::string str_template =
        "INSERT INTO ReportStudy VALUES(9000002,-1,'Liver Root','','');INSERT INTO DAGNodeType VALUES(9000002,62,'');"
        "INSERT INTO MeasDAG VALUES(-1,9000002);INSERT INTO MeasDAG VALUES(9000002,100000001);"
        "INSERT INTO ReportTemplate (Id, Name, RootStudyId) VALUES('T9','Liver Report',9000002);"
        "INSERT INTO RptTemplate2AnatomyImage VALUES('T9','Abdomen.png');";
    const std::string str_src = MakePresetFile("src.db", true, str_template);
    const std::string str_dst = MakePresetFile("dst.db", false);
    {
        UPresetDBTransferTool tool(str_src, str_dst);
        ASSERT_TRUE(Access::ExportRptTemplate(*m_pService, "T9", tool));
    }
    // The root study keeps its id 9000002, as the destination does not use it, and so RootStudyId
    // still fits.
    EXPECT_EQ(Sql(str_dst, "SELECT Id, RootStudyId FROM ReportTemplate; SELECT * FROM RptTemplate2AnatomyImage;"
                           "SELECT Id FROM ReportStudy; SELECT ParentId, ChildId FROM MeasDAG WHERE ParentId = 9000002;"),
              "T9|9000002\nT9|Abdomen.png\n9000002\n9000002|100000001\n");

    // The import replaces the local template of that name and moves its
    // exam-mode binding; built-in templates are never imported.
    const std::string str_local = MakePresetFile(
        "local.db", true,
        "INSERT INTO ReportStudy VALUES(9000050,-1,'Old','','');INSERT INTO DAGNodeType VALUES(9000050,62,'');"
        "INSERT INTO MeasDAG VALUES(-1,9000050);"
        "INSERT INTO ReportTemplate (Id, Name, RootStudyId) VALUES('L1','Liver Report',9000050);"
        "INSERT INTO Exam2ReportTemplate VALUES('" +
            std::string(kExamB) + "','L1');");
    {
        // The file the export has just filled is now the source, so the import runs on what an
        // export really leaves behind.
        UPresetDBTransferTool tool(str_dst, str_local);
        // The ids differ, T9 here and L1 in the local file; the shared name Liver Report is what
        // makes the one replace the other.
        ASSERT_TRUE(Access::ImportRptTemplate(*m_pService, "T9", tool));
        // Returns true although nothing is imported: a built-in template is passed over and does
        // not count as an error. The list of templates below, with T9 alone, confirms it.
        EXPECT_TRUE(Access::ImportRptTemplate(*m_pService, "IMTReportTemplate", tool));
        EXPECT_TRUE(Access::ImportRptTemplate(*m_pService, "EM_OB", tool));
    }
    // The exam mode's binding named L1 before and has to name T9 now, and the old root study
    // 9000050 goes together with its template.
    EXPECT_EQ(Sql(str_local, "SELECT Id FROM ReportTemplate; SELECT ReportTemplateId FROM Exam2ReportTemplate;"
                             "SELECT COUNT(*) FROM ReportStudy WHERE Id = 9000050;"),
              "T9\nT9\n0\n");
    EXPECT_EQ(Sql(str_local, DanglingRowsSql()), "");
    {
        // The deletion acts on the second file, local.db; src.db keeps its own T9.
        UPresetDBTransferTool tool(str_src, str_local);
        ASSERT_TRUE(Access::DeleteRptTemplate(*m_pService, "T9", tool));
    }
    EXPECT_EQ(Sql(str_local, "SELECT COUNT(*) FROM ReportTemplate; SELECT COUNT(*) FROM RptTemplate2AnatomyImage;"),
              "0\n0\n");
}

// A template whose own row cannot be copied fails, even when its root
// study could be.
TEST_F(MeasNodeTransferTest, TemplateWhoseRowIsRefusedFails)
{
    Start();
    const std::string str_src = MakePresetFile(
        "src.db", true, "INSERT INTO ReportTemplate (Id, Name, RootStudyId) VALUES('T9','Liver Report',9000001);");
    // The trigger makes sqlite refuse any insert into ReportTemplate while the other tables stay
    // writable, so the failure comes from the template's row and not from its root study.
    const std::string str_dst = MakePresetFile(
        "dst.db", false, "CREATE TRIGGER refuse BEFORE INSERT ON ReportTemplate BEGIN SELECT RAISE(ABORT, 'no'); END;");
    UPresetDBTransferTool tool(str_src, str_dst);
    EXPECT_FALSE(Access::ExportRptTemplate(*m_pService, "T9", tool));
    // Undoes whatever was copied before the refusal, as leaving the scope without this would keep
    // it.
    tool.RollBack();
}
