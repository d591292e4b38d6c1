// The definition graph in a real SQLite file made from the fixture script:
// loaded lazily through the definition accessor, walked, changed, saved with
// the session and checked with the sqlite3 program, then reloaded.

#include "CaptureLogOutput.h"
#include "SqliteFileTestSupport.h"
#include "UBaseMeasItemDefEx.h"
#include "UBaseMeasOpDef.h"
#include "UDAGRootNodeIterator.h"
#include "UDBSession.h"
#include "UMeasDAG.h"
#include "UMeasDAGDataAccessor.h"
#include "UMeasDAGNode.h"
#include "UMeasDefEdges.h"
#include "UMeasDefTables.h"
#include "UMeasPackDefEx.h"
#include "UMeasRecords.h"
#include "UString.h"
#include "UTableDef.h"

#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <random>
#include <sstream>
#include <string>
#include <thread>
#include <typeinfo>
#include <vector>

namespace
{
std::string ReadFixture()
{
    std::ifstream in(std::string(TEST_DATA_DIR) + "/definition/measdef.sql");
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

std::string Cli(const std::string& file, const std::string& sql)
{
    CliResult r = RunSqliteCli(file, sql);
    EXPECT_EQ(r.status, 0) << r.output;
    return r.output;
}

// Every table the rows of the graph live in, dumped in a fixed order.
std::string DumpAll(const std::string& file)
{
    std::string sql;
    for (const UTableDef* p : UMeasDefTables::AllTableDefs())
        sql += std::string("SELECT '") + p->szTableFullName + "', * FROM " + p->szTableFullName + " ORDER BY rowid;\n";
    return Cli(file, sql);
}

// The dump's lines sorted: the rows of every table, whatever order a
// rewrite gave them.
std::vector<std::string> SortedLines(const std::string& text)
{
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    std::sort(lines.begin(), lines.end());
    return lines;
}

std::vector<int32_t> Ints(const std::string& text)
{
    std::vector<int32_t> out;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);)
        out.push_back(std::stoi(line));
    return out;
}

template <class T>
T* Node(UMeasDAG& dag, int32_t id)
{
    return dynamic_cast<T*>(dag.SearchNode(id));
}

std::vector<int32_t> ChildIds(UPersistDAGData* p)
{
    std::vector<int32_t> ids;
    for (int32_t i = 0; p != nullptr && i < p->GetChildsNum(); ++i)
        ids.push_back(p->GetChildData(i)->GetNodeId());
    return ids;
}

struct ResultRow
{
    int32_t item;
    int32_t type;
    bool display;
    bool rpt;
    bool operator==(const ResultRow&) const = default;
};

std::vector<ResultRow> Results(UPersistDAGData* p_op)
{
    std::vector<ResultRow> rows;
    UMeasOpDef::OpResult it(p_op);
    while (it.Next())
        rows.push_back({it.CurrTarget() ? it.CurrTarget()->GetNodeId() : -1, it.CurrentType(), it.CurrentIsDispaly(),
                        it.CurrentRptIsDispaly()});
    return rows;
}

std::vector<std::string> Variables(UCalcItemDefEx* p_item)
{
    std::vector<std::string> vars;
    for (int32_t i = 0; i < p_item->GetVariableCount(); ++i)
    {
        UCalcItemDefEx::Variable v = p_item->GetVariableByIndex(i);
        vars.push_back(std::to_string(v.GetId()) + ":" + v.GetVarName() + ":" + std::to_string(v.GetUnit()) + ":" +
                       std::to_string(static_cast<int>(v.GetHighLimit().fValue)));
    }
    return vars;
}

class DefinitionGraphStoreTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_file = m_folder.File("measdef.db");
        Cli(m_file, ReadFixture());
        m_pSession = std::make_unique<UDBSession>(m_file.c_str());
        ASSERT_TRUE(m_pSession->IsDBOpenSuccess());
    }

    std::unique_ptr<UMeasDAG> NewDag()
    {
        auto dag = std::make_unique<UMeasDAG>(new UMeasDAGDataAccessor(m_pSession.get()));
        dag->SetInsertStmtID(&m_nMapStmt);
        return dag;
    }

    TempFolder m_folder;
    std::string m_file;
    std::unique_ptr<UDBSession> m_pSession;
    int32_t m_nMapStmt = -1;
};
} // namespace

TEST_F(DefinitionGraphStoreTest, TableDefinitionsMatchTheStoredColumns)
{
    for (const UTableDef* p : UMeasDefTables::AllTableDefs())
    {
        std::string expected;
        for (int32_t i = 0; i < p->nFieldNum; ++i)
            expected += std::string(p->pTableFieldDef[i].m_FieldName) + "\n";
        EXPECT_EQ(Cli(m_file, std::string("SELECT name FROM pragma_table_info('") + p->szTableFullName + "');"),
                  expected)
            << p->szTableFullName;
    }
}

TEST_F(DefinitionGraphStoreTest, LoadsLazilyAndSkipsNodesWithoutTableOrClass)
{
    ScopedCaptureLog log;
    std::unique_ptr<UMeasDAG> dag = NewDag();
    EXPECT_FALSE(dag->HasNodeInCache(1001));

    std::vector<int32_t> roots;
    {
        UDAGRootNodeIterator it(dag.get());
        while (it.Next())
            roots.push_back(it.Current()->GetNodeId());
    }
    // 7777 has type 77: no class, left out; the other roots load.
    EXPECT_EQ(roots, (std::vector<int32_t>{1001, 1000000, 10000010, 8000, 9000001}));
    EXPECT_FALSE(dag->HasNodeInCache(2001)); // children are read on demand

    auto* p_pack = Node<UMeasPackDefEx>(*dag, 1001);
    ASSERT_NE(p_pack, nullptr);
    EXPECT_STREQ(p_pack->GetCaption(), "Abdomen");
    EXPECT_EQ(p_pack->GetAppRegion(), 0);
    EXPECT_FALSE(p_pack->IsCustom());

    // Views with studies of their own, the fall-backs, and none.
    const struct
    {
        int32_t view;
        int32_t study;
    } views[] = {{0, 2001}, {2, 2001}, {7, 2001}, {3, 2002}, {6, 2002}, {1, -1}, {10, -1}};
    for (const auto& v : views)
    {
        UMeasStudyDefEx* p_study = p_pack->GetStudy4Image(v.view);
        EXPECT_EQ(p_study ? p_study->GetNodeId() : -1, v.study) << "view " << v.view;
        EXPECT_EQ(UMeasPackDefEx::GetStudy4Image(p_pack, v.view), p_study);
    }

    // 2999 has type 11, which has no table: left out, with a log line.
    auto* p_study = Node<UMeasStudyDefExStd>(*dag, 2001);
    ASSERT_NE(p_study, nullptr);
    EXPECT_EQ(ChildIds(p_study), (std::vector<int32_t>{3001, 3002, 4001, 5001}));
    EXPECT_EQ(dag->SearchNode(2999), nullptr);
    EXPECT_EQ(dag->SearchNode(7777), nullptr);
    EXPECT_EQ(log.LinesOf("zuvavir.gaugework").size(), 2u);
    EXPECT_EQ(p_study->GetSubOpCount(true), 3);
    EXPECT_EQ(p_study->GetSubOpCount(false), 4);
    EXPECT_EQ(p_study->GetDefaultId(), 3001);
    EXPECT_STREQ(p_study->GetCaption(), "Abdomen B");

    // One node under two studies.
    auto* p_op = Node<UMeasOpDef>(*dag, 3001);
    ASSERT_NE(p_op, nullptr);
    EXPECT_EQ(Node<UMeasStudyDefExStd>(*dag, 2002)->GetChildData(0), p_op);
    EXPECT_EQ(p_op->GetOpType(), 2);
    EXPECT_EQ(p_op->getParameter(1), 0);
    EXPECT_EQ(p_op->getParameter(2), 1);
    EXPECT_EQ(p_op->getParameter(10), 1); // DefaultRuler column
    EXPECT_EQ(p_op->getParameter(3), -1);
    EXPECT_EQ(p_op->GetFullName(), "ABD Liver");
    EXPECT_EQ(Results(p_op), (std::vector<ResultRow>{{6001, 1, true, true}, {6002, 2, false, true}}));

    auto* p_pseudo = Node<UMeasPseudoOpDef>(*dag, 3002);
    ASSERT_NE(p_pseudo, nullptr);
    EXPECT_EQ(p_pseudo->GetOpType(), 0x12);
    EXPECT_EQ(p_pseudo->GetContext(), p_op);
    EXPECT_EQ(p_pseudo->getParameter(22), 3);

    auto* p_calc_op = Node<UCalcOpDef>(*dag, 4001);
    ASSERT_NE(p_calc_op, nullptr);
    UCalcItemDefEx* p_calc = p_calc_op->GetCalcItemDef();
    ASSERT_NE(p_calc, nullptr);
    EXPECT_EQ(p_calc->GetNodeId(), 7001);
    ASSERT_NE(p_calc->GetFormulaDef(), nullptr);
    EXPECT_STREQ(p_calc->GetFormulaDef()->GetFormulaStr(), "a/b");
    EXPECT_EQ(Variables(p_calc), (std::vector<std::string>{"6001:a:3001:30", "6002:b:3001:20"}));

    auto* p_rpt = Node<UBaseMeasRptStudyDef>(*dag, 8001);
    ASSERT_NE(p_rpt, nullptr);
    EXPECT_TRUE(p_rpt->IsStandard());
    EXPECT_FALSE(p_rpt->IsCustom());
    EXPECT_EQ(p_rpt->GetSubItemCount(), 2);
    auto* p_rpt_custom = Node<UMeasRptStudyDefCustom>(*dag, 9000001);
    ASSERT_NE(p_rpt_custom, nullptr);
    EXPECT_TRUE(p_rpt_custom->IsCustom());
}

TEST_F(DefinitionGraphStoreTest, MeasurementQueriesOfTheAccessor)
{
    UMeasDAGDataAccessor acc(m_pSession.get());
    EXPECT_EQ(acc.GetIdByUniqueName("ABD.Liver.Len"), 6001);
    EXPECT_EQ(acc.GetIdByUniqueName(UString("USER.MOP.MyOp")), 10000030);
    EXPECT_EQ(acc.GetIdByUniqueName("ABD"), 1001);
    EXPECT_EQ(acc.GetIdByUniqueName("no.such.name"), -1);
    EXPECT_EQ(acc.GetIdByUniqueName("x' OR '1'='1"), -1);
    EXPECT_EQ(acc.GetIdByUniqueName(""), -1);
    EXPECT_EQ(acc.GetIdByUniqueName(static_cast<const char*>(nullptr)), -1);
    EXPECT_STREQ(acc.GetUniqueNameById(7001), "ABD.Liver.Ratio");
    EXPECT_STREQ(acc.GetUniqueNameById(2999), "");
    EXPECT_STREQ(acc.GetUniqueNameById(424242), "");

    std::vector<int32_t> ids;
    acc.GetOpListByRefItem(6001, ids);
    EXPECT_EQ(ids, (std::vector<int32_t>{3001, 3002}));
    ids.clear();
    acc.GetCalcIdSetByRefId(6001, ids);
    EXPECT_EQ(ids, (std::vector<int32_t>{7001, 100000002}));
    ids.clear();
    acc.GetRefIdSet4CalcItem(100000002, ids);
    EXPECT_EQ(ids, (std::vector<int32_t>{100000001, 6001}));
    ids.clear();
    acc.GetItemIdSet(2001, ids);
    EXPECT_EQ(ids, (std::vector<int32_t>{6001, 6002, 7001}));
    ids.clear();
    acc.GetMeasItemIdSet(2001, ids);
    EXPECT_EQ(ids, (std::vector<int32_t>{6001, 6002}));
    ids.clear();
    acc.GetCalcItemIdSet(2001, ids);
    EXPECT_EQ(ids, (std::vector<int32_t>{7001}));

    EXPECT_EQ(acc.GetMeasMethod(100000001), 2); // chosen in MeasItemMethod
    EXPECT_EQ(acc.GetMeasMethod(6001), 0);
    EXPECT_EQ(acc.GetCalcMethod(7001), 1);
    EXPECT_EQ(acc.GetCalcMethod(6001), -1);
    EXPECT_EQ(acc.GetDAGNodeType(10000040), 41);
    EXPECT_EQ(acc.GetDAGNodeType(1), -1);
}

TEST_F(DefinitionGraphStoreTest, ChangedCustomNodesAreSavedAndReloaded)
{
    {
        std::unique_ptr<UMeasDAG> dag = NewDag();
        auto* p_op = Node<UMeasOpDefCustom>(*dag, 10000030);
        auto* p_width = Node<UBaseMeasItemDefEx>(*dag, 6002);
        auto* p_calc = Node<UCalcItemDefCustomEx>(*dag, 100000002);
        auto* p_top = Node<UMeasPackDefExCustom>(*dag, 1000000);
        auto* p_pack = Node<UMeasPackDefExCustom>(*dag, 10000010);
        ASSERT_TRUE(p_op && p_width && p_calc && p_top && p_pack);
        EXPECT_EQ(p_op->GetOpType(), 3);
        EXPECT_EQ(Results(p_op), (std::vector<ResultRow>{{100000001, 1, true, true}}));

        // Results: a new one in front, then the old one moved to the end.
        UMeasDefStructApp::MeasResult r;
        r.nOutputType = 7;
        r.bDisplay = false;
        ASSERT_TRUE(p_op->InsertResult(p_width, r, 0));
        auto* p_item = Node<UBaseMeasItemDefEx>(*dag, 100000001);
        r.nOutputType = 9;
        r.bDisplay = true;
        r.bRptDisplay = false;
        ASSERT_TRUE(p_op->InsertResult(p_item, r, -1));
        p_op->setParameter(2, 1);
        p_op->SetCaption("Renamed");
        EXPECT_STREQ(p_op->GetCaption(), "Renamed*");

        UMeasDefStructApp::FormulaRefItem ref;
        ref.nItemId = 6002;
        ref.eUnit = 3001;
        ref.highLimit = UValueWithUnit(20.0f, 3001);
        ref.strVarName = "z";
        ASSERT_TRUE(p_calc->AppendVariable(ref));
        p_pack->SetCaption("Renamed Pack");
        p_pack->SetAppRegion(5);

        // A new custom item under the custom top package.
        auto* p_new = new UMeasItemDefCustomEx(100000003, "New", 3001, 0);
        ASSERT_TRUE(p_top->AddChild(p_new));
        ASSERT_TRUE(m_pSession->SaveDAG(dag.get()));
    }
    EXPECT_EQ(Cli(m_file, "SELECT Id, Type FROM DAGNodeType WHERE Id=100000003;"), "100000003|21\n");
    EXPECT_EQ(Cli(m_file, "SELECT ChildId FROM MeasDAG WHERE ParentId=10000030 ORDER BY rowid;"), "6002\n100000001\n");
    EXPECT_EQ(Cli(m_file, "SELECT ParentId, ChildId, OutputType, IsDisplay, RptDisplay FROM MeasResult WHERE "
                          "ParentId=10000030 ORDER BY OutputType;"),
              "10000030|6002|7|0|1\n10000030|100000001|9|1|0\n");
    EXPECT_EQ(Cli(m_file, "SELECT ChildId, VarName, Unit, HighLimit FROM CalcRef WHERE ParentId=100000002 ORDER BY "
                          "rowid;"),
              "100000001|x|3001|50.0\n6001|y|3001|30.0\n6002|z|3001|20.0\n");
    EXPECT_EQ(Cli(m_file, "SELECT ChildId FROM MeasDAG WHERE ParentId=100000002 ORDER BY rowid;"),
              "100000001\n6001\n6002\n");
    EXPECT_EQ(Cli(m_file, "SELECT Caption, Params FROM MeasOp WHERE Id=10000030;"), "Renamed*|1=3;2=1\n");
    EXPECT_EQ(Cli(m_file, "SELECT PackName, AppRegion FROM MeasPackage WHERE PackId=10000010;"), "Renamed Pack|5\n");
    EXPECT_EQ(Cli(m_file, "SELECT Id, Caption, Unit FROM MeasItem ORDER BY Id;"),
              "100000001|My Item*|3001\n100000003|New*|3001\n");
    EXPECT_EQ(Cli(m_file, "SELECT Guid FROM DAGNodeType WHERE Id=10000030;"),
              "{0F1E2D3C-0000-0000-0000-000010000030}\n");

    // Reload and compare.
    auto check = [this]() {
        std::unique_ptr<UMeasDAG> dag = NewDag();
        auto* p_op = Node<UMeasOpDefCustom>(*dag, 10000030);
        ASSERT_NE(p_op, nullptr);
        EXPECT_STREQ(p_op->GetCaption(), "Renamed*");
        EXPECT_EQ(p_op->getParameter(1), 3);
        EXPECT_EQ(p_op->getParameter(2), 1);
        EXPECT_EQ(Results(p_op), (std::vector<ResultRow>{{6002, 7, false, true}, {100000001, 9, true, false}}));
        auto* p_calc = Node<UCalcItemDefCustomEx>(*dag, 100000002);
        ASSERT_NE(p_calc, nullptr);
        EXPECT_EQ(Variables(p_calc),
                  (std::vector<std::string>{"100000001:x:3001:50", "6001:y:3001:30", "6002:z:3001:20"}));
        auto* p_pack = Node<UMeasPackDefExCustom>(*dag, 10000010);
        ASSERT_NE(p_pack, nullptr);
        EXPECT_STREQ(p_pack->GetCaption(), "Renamed Pack");
        EXPECT_EQ(p_pack->GetAppRegion(), 5);
        EXPECT_EQ(ChildIds(Node<UMeasPackDefExCustom>(*dag, 1000000)),
                  (std::vector<int32_t>{10000030, 10000040, 100000001, 100000002, 100000003}));
        auto* p_new = Node<UMeasItemDefCustomEx>(*dag, 100000003);
        ASSERT_NE(p_new, nullptr);
        EXPECT_STREQ(p_new->GetCaption(), "New*");
        EXPECT_EQ(p_new->GetUnit(), 3001);
    };
    check();

    // A save that changed nothing writes nothing; the graph reads the same.
    const std::string before = DumpAll(m_file);
    {
        std::unique_ptr<UMeasDAG> dag = NewDag();
        for (int32_t id : {10000030, 100000002, 1000000, 10000010, 2001, 2002, 8001})
            ASSERT_NE(dag->SearchNode(id), nullptr) << id;
        ASSERT_TRUE(m_pSession->SaveDAG(dag.get()));
    }
    EXPECT_EQ(DumpAll(m_file), before);
    check();
}

// Renamed nodes of every custom table, saved into two files in turn while
// both stay open: each row lands in its own table and file, whichever file
// or table was written before.
TEST_F(DefinitionGraphStoreTest, RenamedNodesOfEveryTableGoToTheirOwnRowsInEachFile)
{
    const std::string other_file = m_folder.File("other.db");
    Cli(other_file, ReadFixture());
    UDBSession other(other_file.c_str());
    ASSERT_TRUE(other.IsDBOpenSuccess());
    int32_t n_other_map_stmt = -1;
    const std::vector<int32_t> ids = {10000010, 10000020, 10000030, 10000040, 100000001, 100000002};
    const std::string query = "SELECT PackName FROM MeasPackage WHERE PackId=10000010;"
                              "SELECT Name FROM MeasStudy WHERE Id=10000020;"
                              "SELECT Caption FROM MeasOp WHERE Id=10000030;"
                              "SELECT Caption FROM CalcOp WHERE Id=10000040;"
                              "SELECT Caption FROM MeasItem WHERE Id=100000001;"
                              "SELECT Caption FROM CalcItem WHERE Id=100000002;"
                              "SELECT count(*) FROM MeasPackage; SELECT count(*) FROM MeasStudy;"
                              "SELECT count(*) FROM MeasOp; SELECT count(*) FROM CalcOp;"
                              "SELECT count(*) FROM MeasItem; SELECT count(*) FROM CalcItem;";
    // Custom ops and items mark their captions with "*"; packages and
    // studies do not. The row counts stay.
    auto expected = [](const std::string& prefix) {
        std::string out;
        for (const char* sz : {"Pack", "Study", "Op*", "CalcOp*", "Item*", "CalcItem*"})
            out += prefix + sz + "\n";
        return out + "2\n1\n1\n1\n1\n1\n";
    };
    auto rename_and_save = [&](UDBSession* p_session, int32_t* p_map_stmt, const std::string& prefix) {
        auto dag = std::make_unique<UMeasDAG>(new UMeasDAGDataAccessor(p_session));
        dag->SetInsertStmtID(p_map_stmt);
        const char* names[] = {"Pack", "Study", "Op", "CalcOp", "Item", "CalcItem"};
        for (size_t i = 0; i < ids.size(); ++i)
        {
            auto* p_node = Node<UMeasDAGNode>(*dag, ids[i]);
            ASSERT_NE(p_node, nullptr) << ids[i];
            p_node->SetCaption((prefix + names[i]).c_str());
        }
        ASSERT_TRUE(p_session->SaveDAG(dag.get()));
    };
    rename_and_save(m_pSession.get(), &m_nMapStmt, "A ");
    rename_and_save(&other, &n_other_map_stmt, "B ");
    EXPECT_EQ(Cli(m_file, query), expected("A "));
    EXPECT_EQ(Cli(other_file, query), expected("B "));
    rename_and_save(m_pSession.get(), &m_nMapStmt, "C ");
    EXPECT_EQ(Cli(m_file, query), expected("C "));
    EXPECT_EQ(Cli(other_file, query), expected("B "));
}

// A measured item is a leaf as a rule; one that has stored children still
// shows them, however it was reached.
TEST_F(DefinitionGraphStoreTest, ALeafItemWithStoredChildrenShowsThem)
{
    Cli(m_file, "INSERT INTO MeasDAG VALUES(100000001,6002);");
    std::unique_ptr<UMeasDAG> dag = NewDag();
    auto* p_op = Node<UMeasOpDefCustom>(*dag, 10000030);
    ASSERT_NE(p_op, nullptr);
    ASSERT_EQ(ChildIds(p_op), (std::vector<int32_t>{100000001}));
    EXPECT_EQ(ChildIds(p_op->GetChildData(0)), (std::vector<int32_t>{6002}));
    EXPECT_EQ(ChildIds(dag->SearchNode(6002)), std::vector<int32_t>{});
}

TEST_F(DefinitionGraphStoreTest, RemovedResultAndDeletedNodeLeaveNoRows)
{
    {
        std::unique_ptr<UMeasDAG> dag = NewDag();
        auto* p_op = Node<UMeasOpDefCustom>(*dag, 10000030);
        ASSERT_NE(p_op, nullptr);
        ASSERT_TRUE(p_op->RemoveResult(100000001));
        // The item keeps its other parents: it does not become a root.
        EXPECT_FALSE(dag->IsRootNode(dag->SearchNode(100000001)));
        auto* p_top = Node<UMeasPackDefExCustom>(*dag, 1000000);
        auto* p_calc_op = Node<UCalcOpDefCustom>(*dag, 10000040);
        ASSERT_TRUE(p_top && p_calc_op);
        ASSERT_TRUE(p_top->RemoveChild(p_calc_op, true));
        ASSERT_TRUE(m_pSession->SaveDAG(dag.get()));
    }
    EXPECT_EQ(Cli(m_file, "SELECT count(*) FROM MeasResult WHERE ParentId=10000030;"), "0\n");
    EXPECT_EQ(Cli(m_file, "SELECT count(*) FROM MeasDAG WHERE ParentId=10000030;"), "0\n");
    EXPECT_EQ(Cli(m_file, "SELECT count(*) FROM CalcOp;"), "0\n");
    EXPECT_EQ(Cli(m_file, "SELECT count(*) FROM DAGNodeType WHERE Id=10000040;"), "0\n");
    // Its calculation item has another parent (the top package) and stays.
    EXPECT_EQ(Cli(m_file, "SELECT count(*) FROM CalcItem;"), "1\n");
    EXPECT_EQ(Cli(m_file, "SELECT count(*) FROM MeasItem;"), "1\n");
}

TEST_F(DefinitionGraphStoreTest, WalksStopAfterTheirStudyChanged)
{
    std::unique_ptr<UMeasDAG> dag = NewDag();
    auto* p_study = Node<UMeasStudyDefExCustom>(*dag, 10000020);
    ASSERT_NE(p_study, nullptr);
    EXPECT_EQ(p_study->GetContextId(), 2001);
    EXPECT_EQ(p_study->getParameter(5), 3);
    EXPECT_EQ(p_study->getParameter(6), 1);
    {
        UMeasCompositeOpDef::SubOpIterator it(p_study);
        ASSERT_TRUE(it.Next());
        EXPECT_EQ(it.Current()->GetNodeId(), 10000030);
        p_study->DisableAllIterators();
        ScopedCaptureLog log;
        EXPECT_FALSE(it.Next());
        EXPECT_EQ(log.AssertCount(), 1);
    }
    {
        UMeasCompositeOpDef::SubOpIterator it(p_study);
        ASSERT_TRUE(it.Next());
        ASSERT_TRUE(p_study->Remove(10000030, false));
        ScopedCaptureLog log;
        EXPECT_FALSE(it.Next());
    }
    // A fresh walk sees what is left; kinds outside the mask are skipped.
    std::vector<int32_t> seen;
    {
        UMeasCompositeOpDef::SubOpIterator it(p_study, UBaseMeasOpDef::OP_MEAS);
        while (it.Next())
            seen.push_back(it.Current()->GetNodeId());
    }
    EXPECT_EQ(seen, (std::vector<int32_t>{3001}));
    UMeasCompositeOpDef::SubOpIterator calc_only(p_study, UBaseMeasOpDef::OP_CALC);
    EXPECT_FALSE(calc_only.Next());
}

TEST_F(DefinitionGraphStoreTest, RecordsBesideTheGraphRoundTrip)
{
    UMeasItemMethod method;
    method.m_Data = {6001, 3, 3002};
    ASSERT_TRUE(method.Save(m_pSession.get()));
    UMeasFindItemDef find;
    find.m_Data.guidId = UGUID("0F1E2D3C-4B5A-6978-8796-A5B4C3D2E1F0");
    find.m_Data.nRegion = 2;
    find.m_Data.strCaption = "Cyst";
    find.m_Data.bHasLeftRight = true;
    find.m_Data.strValue = "Small\nLarge";
    find.m_Data.bCanEdit = true;
    ASSERT_TRUE(find.Save(m_pSession.get()));
    UMeasPack2ExamData pack2exam;
    pack2exam.m_Data.nPackId = 10000010;
    pack2exam.m_Data.bIsDefault = true;
    pack2exam.m_Data.nType = 1;
    ASSERT_TRUE(pack2exam.Save(m_pSession.get()));

    EXPECT_EQ(Cli(m_file, "SELECT * FROM MeasItemMethod ORDER BY rowid;"), "100000001|2|3002\n6001|3|3002\n");
    EXPECT_EQ(Cli(m_file, "SELECT Region, Caption, HasLeftRight, replace(Value, char(10), '/'), HasMultiFetus, CanEdit, "
                          "length(Id) FROM MeasFindItemDef;"),
              "2|Cyst|1|Small/Large|0|1|36\n");
    EXPECT_EQ(Cli(m_file, "SELECT PackId, IsDefault, Type FROM Pack2Exam;"), "10000010|1|1\n");
    UMeasDAGDataAccessor acc(m_pSession.get());
    EXPECT_EQ(acc.GetMeasMethod(6001), 3);
}

TEST_F(DefinitionGraphStoreTest, RewritingAListWithAnUnloadableChildKeepsItsRows)
{
    {
        ScopedCaptureLog log;
        std::unique_ptr<UMeasDAG> dag = NewDag();
        auto* p_study = Node<UMeasStudyDefExStd>(*dag, 2001);
        ASSERT_NE(p_study, nullptr);
        ASSERT_TRUE(p_study->Remove(5001, true));
        ASSERT_TRUE(m_pSession->SaveDAG(dag.get()));
        EXPECT_EQ(log.AssertCount(), 0);
    }
    EXPECT_EQ(Cli(m_file, "SELECT ChildId FROM MeasDAG WHERE ParentId=2001 ORDER BY rowid;"),
              "3001\n2999\n3002\n4001\n");
    EXPECT_EQ(Cli(m_file, "SELECT count(*) FROM PlaceHolderOp;"), "0\n");
    // The node of type 11 keeps the link the graph cannot see, in its place,
    // its own rows and its children.
    EXPECT_EQ(Cli(m_file, "SELECT Type FROM DAGNodeType WHERE Id=2999;"), "11\n");
    EXPECT_EQ(Cli(m_file, "SELECT ChildId FROM MeasDAG WHERE ParentId=2999;"), "6002\n");
}

// Every node type, stored and new, through a save that rewrites the root
// list and every loaded child list: stored rows of kinds the graph cannot
// load (type 11 without a table, an unknown type) keep their root row, their
// links and their place; nodes of every kind with a class are written and
// read back as the same kind; nothing else changes.
TEST_F(DefinitionGraphStoreTest, EveryNodeTypeSurvivesASaveThatRewritesEveryList)
{
    ScopedCaptureLog log;
    const std::vector<int32_t> stored = Ints(Cli(m_file, "SELECT Id FROM DAGNodeType ORDER BY rowid;"));
    const std::vector<std::string> before = SortedLines(DumpAll(m_file));
    const std::string mapBefore = Cli(m_file, "SELECT ParentId, ChildId FROM MeasDAG ORDER BY rowid;");
    const std::vector<int32_t> kinds = {1,  2,  10, 12, 20, 21, 22, 23, 24, 25, 26, 27,
                                        30, 31, 32, 33, 40, 41, 42, 50, 60, 61, 62};
    constexpr int32_t kNewRoot = 100000100;
    auto newId = [](size_t i) { return kNewRoot + 1 + static_cast<int32_t>(i); };

    std::map<int32_t, std::string> classes;        // stored nodes the graph loads
    std::map<int32_t, std::vector<int32_t>> lists; // their child lists
    {
        std::unique_ptr<UMeasDAG> dag = NewDag();
        for (int32_t id : stored)
            if (UPersistDAGData* p = dag->SearchNode(id))
            {
                classes[id] = typeid(*p).name();
                lists[id] = ChildIds(p);
                p->SetChanged(true);
            }
        ASSERT_EQ(classes.size(), stored.size() - 2) << "all but types 11 and 77 load";
        auto* p_root = new UMeasPackDefExCustom(kNewRoot);
        p_root->SetDataChanged(true);
        ASSERT_TRUE(dag->AttachNode(p_root));
        for (size_t i = 0; i < kinds.size(); ++i)
        {
            UPersistDAGData* p = dag->GetAcessor()->CreateNodeByType(newId(i), kinds[i]);
            ASSERT_NE(p, nullptr) << kinds[i];
            p->SetDataChanged(true);
            ASSERT_TRUE(p_root->AddChild(p)) << kinds[i];
        }
        ASSERT_TRUE(m_pSession->SaveDAG(dag.get()));
    }

    // The stored rows are all still there, the new ones added.
    std::vector<std::string> after = SortedLines(DumpAll(m_file));
    std::vector<std::string> lost;
    std::set_difference(before.begin(), before.end(), after.begin(), after.end(), std::back_inserter(lost));
    EXPECT_EQ(lost, std::vector<std::string>{});
    // The map holds the same rows as before, besides the new nodes' rows;
    // the lists keep their order, the unloadable nodes their places.
    std::string mapAfter = Cli(m_file, "SELECT ParentId, ChildId FROM MeasDAG WHERE ParentId<>" +
                                           std::to_string(kNewRoot) + " AND ChildId<>" + std::to_string(kNewRoot) +
                                           " ORDER BY rowid;");
    EXPECT_EQ(SortedLines(mapAfter), SortedLines(mapBefore));
    EXPECT_EQ(Cli(m_file, "SELECT ChildId FROM MeasDAG WHERE ParentId=-1 ORDER BY rowid;"),
              "1001\n1000000\n10000010\n7777\n8000\n9000001\n" + std::to_string(kNewRoot) + "\n");
    EXPECT_EQ(Cli(m_file, "SELECT ChildId FROM MeasDAG WHERE ParentId=2001 ORDER BY rowid;"),
              "3001\n2999\n3002\n4001\n5001\n");

    std::unique_ptr<UMeasDAG> dag = NewDag();
    for (const auto& [id, name] : classes)
    {
        UPersistDAGData* p = dag->SearchNode(id);
        ASSERT_NE(p, nullptr) << id;
        EXPECT_EQ(typeid(*p).name(), name) << id;
        EXPECT_EQ(ChildIds(p), lists[id]) << id;
    }
    UPersistDAGData* p_root = dag->SearchNode(kNewRoot);
    ASSERT_NE(p_root, nullptr);
    EXPECT_TRUE(dag->IsRootNode(p_root));
    ASSERT_EQ(p_root->GetChildsNum(), static_cast<int32_t>(kinds.size()));
    for (size_t i = 0; i < kinds.size(); ++i)
    {
        UPersistDAGData* p = p_root->GetChildData(static_cast<int32_t>(i));
        ASSERT_NE(p, nullptr) << kinds[i];
        EXPECT_EQ(p->GetNodeId(), newId(i));
        std::unique_ptr<UPersistDAGData> fresh(dag->GetAcessor()->CreateNodeByType(newId(i), kinds[i]));
        ASSERT_NE(fresh, nullptr) << kinds[i];
        const UPersistDAGData& made = *fresh;
        EXPECT_EQ(typeid(*p).name(), typeid(made).name()) << kinds[i];
        EXPECT_EQ(Cli(m_file, std::string("SELECT count(*) FROM ") + UMeasDefTables::NodeTableDef(kinds[i])->szTableFullName +
                                  " WHERE " + UMeasDefTables::NodeIdColumn(kinds[i]) + "=" + std::to_string(newId(i)) + ";"),
                  "1\n")
            << kinds[i];
    }
}

namespace
{
// Refuses the extra work of one node's save while `refuse` is set.
class RefusingAccessor : public UMeasDAGDataAccessor
{
public:
    RefusingAccessor(UDBSession* p_session, int32_t refused) : UMeasDAGDataAccessor(p_session), m_nRefused(refused) {}
    bool SaveNodeExtra(UPersistDAGData* p_node) override
    {
        if (refuse && p_node->GetNodeId() == m_nRefused)
            return false;
        return UMeasDAGDataAccessor::SaveNodeExtra(p_node);
    }
    bool refuse = true;

private:
    int32_t m_nRefused;
};
} // namespace

// A save that fails part way writes nothing, and what it had written before
// the failure is written again by the next save.
TEST_F(DefinitionGraphStoreTest, AFailedSaveWritesNothingAndTheNextSaveWritesAll)
{
    const std::string before = DumpAll(m_file);
    auto* p_accessor = new RefusingAccessor(m_pSession.get(), 10000030);
    UMeasDAG dag(p_accessor);
    dag.SetInsertStmtID(&m_nMapStmt);
    // The list of 2001 is written before the walk reaches 10000030.
    auto* p_study = Node<UMeasStudyDefExStd>(dag, 2001);
    auto* p_op = Node<UMeasOpDefCustom>(dag, 10000030);
    ASSERT_TRUE(p_study && p_op);
    p_study->SwapChild(0, 1);
    p_op->SetCaption("Renamed");
    {
        ScopedCaptureLog log;
        EXPECT_FALSE(m_pSession->SaveDAG(&dag));
    }
    EXPECT_EQ(DumpAll(m_file), before);
    EXPECT_FALSE(m_pSession->IsDBInTransaction());

    p_accessor->refuse = false;
    ASSERT_TRUE(m_pSession->SaveDAG(&dag));
    EXPECT_EQ(Cli(m_file, "SELECT ChildId FROM MeasDAG WHERE ParentId=2001 ORDER BY rowid;"),
              "3002\n3001\n2999\n4001\n5001\n");
    EXPECT_EQ(Cli(m_file, "SELECT Caption FROM MeasOp WHERE Id=10000030;"), "Renamed*\n");
}

// A child process saves the graph over and over, each time with the first
// two children of every list swapped, so that every save rewrites the lists;
// it is killed at random moments of its saves. Whatever the moment, the file
// holds the graph of the last completed save: the same children, only in
// another order, and every row it had.
TEST_F(DefinitionGraphStoreTest, AKilledSaveLeavesTheLastCompletedGraph)
{
    const std::vector<std::string> before = SortedLines(DumpAll(m_file));
    const char* const kMap = "SELECT ParentId, ChildId FROM MeasDAG;";
    const std::vector<std::string> mapBefore = SortedLines(Cli(m_file, kMap));
    const std::vector<int32_t> parents =
        Ints(Cli(m_file, "SELECT ParentId FROM MeasDAG WHERE ParentId<>-1 GROUP BY ParentId HAVING count(*)>1;"));
    ASSERT_GE(parents.size(), 6u);
    std::mt19937 random(20261217);
    constexpr int kKills = 30;
    std::chrono::microseconds save{0};
    for (int kill = 0; kill < kKills; ++kill)
    {
        int progress[2];
        ASSERT_EQ(::pipe(progress), 0);
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0)
        {
            ::close(progress[0]);
            // The child's own connection: the parent's is never used across
            // fork. A killed process loses nothing the system already holds:
            // syncing guards against power loss only, and would slow the saves.
            UDBSession session(m_file.c_str());
            if (!session.IsDBOpenSuccess() || !session.ExecDML("PRAGMA synchronous=OFF;"))
                _exit(2);
            int32_t mapStmt = -1;
            for (;;)
            {
                UMeasDAG dag(new UMeasDAGDataAccessor(&session));
                dag.SetInsertStmtID(&mapStmt);
                for (int32_t id : parents)
                    if (UPersistDAGData* p = dag.SearchNode(id); p != nullptr && p->GetChildsNum() > 1)
                        p->SwapChild(0, 1);
                // 'b' as a save begins, 'e' when it has ended.
                if (::write(progress[1], "b", 1) != 1 || !session.SaveDAG(&dag) || ::write(progress[1], "e", 1) != 1)
                    _exit(3);
            }
        }
        ::close(progress[1]);
        // The kill comes a random time into a save of the child, within as
        // long as the first save of the first child took.
        // A child left running by a failed check is ended all the same.
        int status = 0;
        bool reaped = false;
        std::unique_ptr<void, std::function<void(void*)>> reaper(&status, [&](void*) {
            if (!reaped)
            {
                ::kill(child, SIGKILL);
                ::waitpid(child, &status, 0);
            }
            ::close(progress[0]);
        });
        auto expect = [&](char mark) {
            char got = 0;
            const ssize_t n = ::read(progress[0], &got, 1);
            if (n == 1 && got == mark)
                return ::testing::AssertionSuccess();
            if (n == 0 && ::waitpid(child, &status, 0) == child)
            {
                reaped = true;
                return ::testing::AssertionFailure()
                       << "the child ended before '" << mark << "' with exit code "
                       << (WIFEXITED(status) ? WEXITSTATUS(status) : -1);
            }
            return ::testing::AssertionFailure() << "'" << got << "' instead of '" << mark << "'";
        };
        if (save.count() == 0)
        {
            ASSERT_TRUE(expect('b'));
            const auto begun = std::chrono::steady_clock::now();
            ASSERT_TRUE(expect('e'));
            save = std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now() - begun);
        }
        ASSERT_TRUE(expect('b'));
        std::this_thread::sleep_for(std::chrono::microseconds(random() % (save.count() + 1)));
        ASSERT_EQ(::kill(child, SIGKILL), 0);
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        reaped = true;
        ASSERT_TRUE(WIFSIGNALED(status)) << "child exit code " << WEXITSTATUS(status);
        // No row of any table is gone (a save adds the rows of edges that
        // had none), and every parent has all its children, once each.
        const std::vector<std::string> after = SortedLines(DumpAll(m_file));
        std::vector<std::string> lost;
        std::set_difference(before.begin(), before.end(), after.begin(), after.end(), std::back_inserter(lost));
        ASSERT_EQ(lost, std::vector<std::string>{}) << "after kill " << kill;
        ASSERT_EQ(SortedLines(Cli(m_file, kMap)), mapBefore) << "after kill " << kill;
    }
}

namespace
{
// Every node reachable from the roots, each once: its children, its name,
// caption and row, and for an item the unit it shows.
std::map<int32_t, std::string> WalkedGraph(UMeasDAG& dag)
{
    std::map<int32_t, std::string> out;
    std::vector<UPersistDAGData*> todo;
    UDAGRootNodeIterator it(&dag);
    while (it.Next())
        todo.push_back(it.Current());
    while (!todo.empty())
    {
        UPersistDAGData* p = todo.back();
        todo.pop_back();
        if (out.count(p->GetNodeId()) != 0)
            continue;
        std::string& text = out[p->GetNodeId()];
        for (int32_t i = 0; i < p->GetChildsNum(); ++i)
        {
            text += std::to_string(p->GetChildData(i)->GetNodeId()) + " ";
            todo.push_back(p->GetChildData(i));
        }
        if (auto* p_node = dynamic_cast<UMeasDAGNode*>(p); p_node != nullptr)
            text += std::string("name ") + p_node->GetUniqueName() + " caption " + p_node->GetCaption() + " row " +
                    std::to_string(p_node->GetRowData()) + " ";
        if (auto* p_item = dynamic_cast<UBaseMeasItemDefEx*>(p); p_item != nullptr)
            text += "unit " + std::to_string(p_item->GetUserUnit());
    }
    return out;
}
} // namespace

// A list loaded in its own transaction reads its items' chosen units and
// its leaves' child rows together; loaded inside a transaction already open
// it reads them query by query. Both give the same graph: an item's last
// chosen row holds (a unit of 0 or less leaves the item's own), and a leaf
// with rows of its own shows them.
TEST_F(DefinitionGraphStoreTest, ListsReadTogetherGiveTheGraphOfListsReadOneByOne)
{
    Cli(m_file, "INSERT INTO MeasItemMethod VALUES(6001,0,3003);"
                "INSERT INTO MeasItemMethod VALUES(6002,0,3007);"
                "INSERT INTO MeasItemMethod VALUES(7001,1,13005);"
                "INSERT INTO MeasItemMethod VALUES(6001,0,3005);"
                "INSERT INTO MeasItemMethod VALUES(6002,0,-1);"
                "INSERT INTO MeasItemMethod VALUES(5001,0,3009);"
                "INSERT INTO MeasDAG VALUES(6001,100000002);");
    std::map<int32_t, std::string> together;
    {
        std::unique_ptr<UMeasDAG> dag = NewDag();
        together = WalkedGraph(*dag);
        EXPECT_EQ(Node<UBaseMeasItemDefEx>(*dag, 6001)->GetUserUnit(), 3005);
        EXPECT_EQ(Node<UBaseMeasItemDefEx>(*dag, 6002)->GetUserUnit(), 3001);
        EXPECT_EQ(Node<UBaseMeasItemDefEx>(*dag, 7001)->GetUserUnit(), 13005);
        EXPECT_EQ(ChildIds(dag->SearchNode(6001)), (std::vector<int32_t>{100000002}));
        EXPECT_EQ(ChildIds(dag->SearchNode(6002)), std::vector<int32_t>{});
    }
    std::map<int32_t, std::string> one_by_one;
    {
        ASSERT_TRUE(m_pSession->StartTransaction());
        std::unique_ptr<UMeasDAG> dag = NewDag();
        one_by_one = WalkedGraph(*dag);
        ASSERT_TRUE(m_pSession->CommitTransaction());
    }
    EXPECT_EQ(together, one_by_one);
    EXPECT_GT(together.size(), 15U);
}
