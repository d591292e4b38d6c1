// Graphs stored through the session in a real SQLite file: saved, read back
// lazily, re-rooted and deleted, with the map rows checked by the sqlite3
// program.

#include "CaptureLogOutput.h"
#include "PersistDAGTestAccess.h"
#include "SqliteFileTestSupport.h"
#include "UDAGDataAccessor.h"
#include "UDAGRootNodeIterator.h"
#include "UDBRecordSet.h"
#include "UDBSession.h"
#include "UPersistDAG.h"
#include "UPersistDAGData.h"
#include "UPersistDAGEdge.h"
#include "UPersistFieldDef.h"
#include "UTableDef.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <cstring>
#include <memory>
#include <string>
#include <vector>


namespace
{
using A = UPersistDAGTestAccess;

// Column names and order match the Node table created in SetUp. The 2 in kNodeTable is the length
// of this array and has to change with it.
const UTableFieldDef kNodeColumns[] = {
    {"id", DB_INT, false, 0, nullptr, 0.0f, true, false},
    {"name", DB_STRING, false, 0, nullptr, 0.0f, false, false},
};
const UTableDef kNodeTable = {"Node", kNodeColumns, 2, nullptr, 0, nullptr, nullptr, nullptr, 0, nullptr, nullptr, nullptr, 0};

// One row per parent and child pair; a root is stored with parentid -1. FileAccessor hands out
// these entries by position, 0 for the parent and 1 for the node, so their order matters.
const UTableFieldDef kMapColumns[] = {
    {"parentid", DB_INT, false, 0, nullptr, 0.0f, false, false},
    {"nodeid", DB_INT, false, 0, nullptr, 0.0f, false, false},
};
const UTableDef kMapTable = {"Map", kMapColumns, 2, nullptr, 0, nullptr, nullptr, nullptr, 0, nullptr, nullptr, nullptr, 0};

const UTableFieldDef kEdgeColumns[] = {
    {"parentid", DB_INT, false, 0, nullptr, 0.0f, false, false},
    {"childid", DB_INT, false, 0, nullptr, 0.0f, false, false},
    {"weight", DB_INT, false, 0, nullptr, 0.0f, false, false},
};
const UTableDef kEdgeTable = {"Edge", kEdgeColumns, 3, nullptr, 0, nullptr, nullptr, nullptr, 0, nullptr, nullptr, nullptr, 0};

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Winvalid-offsetof"

// A stored node: its id column mirrors the node id.
class TestNode : public UPersistDAGData
{
public:
    // The 2 is the number of entries in FieldDefs(), and "id" names the key column. The id is kept
    // twice, in m_nId for the column and through SetNodeId for the graph, and the two must agree
    // or the stored row would not match the map.
    explicit TestNode(int32_t id, const char* name = "") : UPersistDAGData(FieldDefs(), 2, "id"), m_nId(id), m_strName(name)
    {
        SetNodeId(id);
    }
    UPersistDAGEdge* CreateEdge(UPersistDAGData* p_child) override;

    static const UPersistFieldDef* FieldDefs();

    int32_t m_nId;
    std::string m_strName;
};

class TestEdge : public UPersistDAGEdge
{
public:
    // Only the weight is a described field. The parent and child columns are passed by name, since
    // their values come from the two nodes and not from members of the edge.
    TestEdge(UPersistDAGData* p_parent, UPersistDAGData* p_child)
        : UPersistDAGEdge(p_parent, p_child, FieldDefs(), 1, "parentid", "childid"), m_nWeight(0)
    {
    }
    static const UPersistFieldDef* FieldDefs();

    int32_t m_nWeight;
};

// The offsets are taken in a class with virtual functions and a base, which is why the offsetof
// warning is switched off around these classes. The local static array is built on the first call
// and outlives every node, so nodes can share the pointer.
const UPersistFieldDef* TestNode::FieldDefs()
{
    static const UPersistFieldDef defs[] = {
        UPersistFieldDef(&kNodeTable, "id", offsetof(TestNode, m_nId), DB_INT, true, true, -1, false, "main"),
        UPersistFieldDef(&kNodeTable, "name", offsetof(TestNode, m_strName), DB_STRING, true, true, -1, false, "main"),
    };
    return defs;
}

const UPersistFieldDef* TestEdge::FieldDefs()
{
    static const UPersistFieldDef defs[] = {
        UPersistFieldDef(&kEdgeTable, "weight", offsetof(TestEdge, m_nWeight), DB_INT, true, true, -1, false, "main"),
    };
    return defs;
}

#pragma GCC diagnostic pop

// Defined down here because TestEdge has to be a complete type. Edges made through it are what
// allow the tests to cast the result of GetChildEdge to TestEdge.
UPersistDAGEdge* TestNode::CreateEdge(UPersistDAGData* p_child) { return new TestEdge(this, p_child); }

// Serves the graph from the file through the session, counting the reads.
class FileAccessor : public UDAGDataAccessor
{
public:
    // The session is borrowed: the accessor never deletes it, so the session has to outlive the
    // accessor and any graph that reads through it.
    explicit FileAccessor(UDBSession* p_session) : m_pSession(p_session) {}

    UPersistDAGData* CreateNode(int32_t id) override
    {
        ++created;
        auto* p_node = new TestNode(id);
        const std::string sql = std::string(p_node->GetSelectSQL()) + " WHERE id=" + std::to_string(id);
        UDBRecordSet* p_set = m_pSession->GetDBManage()->ExecQuery(sql.c_str());
        // With no matching row the node is still returned, with its id set and an empty name. The
        // row must be loaded before Finalize below, which ends the query that the record set reads
        // from.
        if (p_set != nullptr && !p_set->AtEnd())
            p_node->Load(p_set, false);
        m_pSession->GetDBManage()->Finalize();
        return p_node;
    }
    void GetDAGChildren(std::vector<int32_t>& out, int32_t parent) override
    {
        ++childReads;
        m_pSession->GetDAGChildren(this, out, parent, "main");
    }
    void GetRootNodes(std::vector<int32_t>& out) override
    {
        ++rootReads;
        // Roots are read as the children of parent -1, so the same query serves both lists; only
        // the counter differs.
        m_pSession->GetDAGChildren(this, out, -1, "main");
    }
    bool HasDAGEdge(int32_t id, int32_t& parent) override { return m_pSession->HasDAGEdge(this, id, parent); }
    bool GetDAGEdge(int32_t parent, int32_t child, UPersistDAGEdge* p_edge) override
    {
        return m_pSession->GetDAGEdgeEx(parent, child, p_edge);
    }
    const UTableDef* GetDAGTableDef() override { return &kMapTable; }
    const UTableFieldDef* GetDAGParentIDFieldDef() override { return &kMapColumns[0]; }
    const UTableFieldDef* GetDAGNodeIDFieldDef() override { return &kMapColumns[1]; }

    int created = 0;
    int childReads = 0;
    int rootReads = 0;

private:
    UDBSession* m_pSession;
};

// Each test gets its own database file. Members are destroyed in reverse order, so the session
// goes before the folder that holds its file.
class GraphStoreTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_file = m_folder.File("graph.db");
        // The tables are created by the sqlite3 program before the session opens the file, so the
        // session finds them in place.
        SqliteCli(m_file, "CREATE TABLE Node(id INTEGER PRIMARY KEY, name TEXT);"
                    "CREATE TABLE Map(parentid INTEGER, nodeid INTEGER);"
                    "CREATE TABLE Edge(parentid INTEGER, childid INTEGER, weight INTEGER);");
        m_pSession = std::make_unique<UDBSession>(m_file.c_str());
        ASSERT_TRUE(m_pSession->IsDBOpenSuccess());
    }

    // Root 1 with children 2 and 3, both parents of 4; edge weights 12, 13,
    // 24 and 34.
    void SaveSharedGraph()
    {
        UPersistDAG dag(new FileAccessor(m_pSession.get()));
        // The graph gets the address of the member, not a copy. It starts at -1, which lets a test
        // see whether saving filled in a statement id.
        dag.SetInsertStmtID(&m_nMapStmt);
        auto* n1 = new TestNode(1, "root");
        auto* n2 = new TestNode(2, "left");
        auto* n3 = new TestNode(3, "right");
        auto* n4 = new TestNode(4, "shared");
        // A failed ASSERT in this helper only leaves the helper; the calling test carries on.
        ASSERT_TRUE(n1->AddChild(n2));
        ASSERT_TRUE(n1->AddChild(n3));
        ASSERT_TRUE(n2->AddChild(n4));
        ASSERT_TRUE(n3->AddChild(n4));
        static_cast<TestEdge*>(n1->GetChildEdge(n2))->m_nWeight = 12;
        static_cast<TestEdge*>(n1->GetChildEdge(n3))->m_nWeight = 13;
        static_cast<TestEdge*>(n2->GetChildEdge(n4))->m_nWeight = 24;
        static_cast<TestEdge*>(n3->GetChildEdge(n4))->m_nWeight = 34;
        // Attaching the root is enough. Nodes 2, 3 and 4 are reached through the edges when the
        // graph is saved, and afterwards no change flag may be left on the graph or on any node.
        ASSERT_TRUE(dag.AttachNode(n1));
        ASSERT_TRUE(m_pSession->SaveDAG(&dag));
        EXPECT_FALSE(A::RootChanged(&dag));
        for (UPersistDAGData* n : {static_cast<UPersistDAGData*>(n1), static_cast<UPersistDAGData*>(n2),
                                   static_cast<UPersistDAGData*>(n3), static_cast<UPersistDAGData*>(n4)})
        {
            EXPECT_FALSE(A::Changed(n));
            EXPECT_FALSE(A::DataChanged(n));
        }
    }

    // Output is one "parent|node" line per row. Sorting makes it independent of insertion order
    // and puts the root rows first, as their parent is -1.
    std::string MapRows() { return SqliteCli(m_file, "SELECT parentid, nodeid FROM Map ORDER BY parentid, nodeid;"); }

    TempFolder m_folder;
    std::string m_file;
    std::unique_ptr<UDBSession> m_pSession;
    int32_t m_nMapStmt = -1;
};
} // namespace

TEST_F(GraphStoreTest, SharedChildIsStoredOnceWithTwoMapRows)
{
    SaveSharedGraph();
    EXPECT_NE(m_nMapStmt, -1); // the map insert went through the statement pool
    // Closes the session first, so the rows are read from a file that no connection holds open.
    m_pSession.reset();
    // Sorting by rowid also pins the order of the inserts: the root row, then the children of 1,
    // then the child of 2 and the child of 3. Node 4 has two map rows here but one Node row below.
    EXPECT_EQ(SqliteCli(m_file, "SELECT parentid, nodeid FROM Map ORDER BY rowid;"), "-1|1\n1|2\n1|3\n2|4\n3|4\n");
    EXPECT_EQ(SqliteCli(m_file, "SELECT id, name FROM Node ORDER BY id;"), "1|root\n2|left\n3|right\n4|shared\n");
    EXPECT_EQ(SqliteCli(m_file, "SELECT parentid, childid, weight FROM Edge ORDER BY weight;"),
              "1|2|12\n1|3|13\n2|4|24\n3|4|34\n");
}

TEST_F(GraphStoreTest, ReloadIsLazyAndSharesTheChild)
{
    SaveSharedGraph();
    auto* acc = new FileAccessor(m_pSession.get());
    UPersistDAG dag(acc);
    // Building the graph reads nothing; the first search triggers the single read of the roots.
    EXPECT_EQ(acc->rootReads, 0);
    UPersistDAGData* n4 = dag.SearchNode(4);
    ASSERT_NE(n4, nullptr);
    EXPECT_EQ(static_cast<TestNode*>(n4)->m_strName, "shared");
    EXPECT_EQ(acc->rootReads, 1);
    // The path 1 -> 2 -> 4 was read; node 3's children were not.
    EXPECT_FALSE(dag.HasNodeInCache(5));
    const int reads = acc->childReads;
    UPersistDAGData* n3 = dag.SearchNode(3);
    ASSERT_NE(n3, nullptr);
    // Node 3 was already found when the children of 1 were read, so looking it up needs no further
    // child read.
    EXPECT_EQ(acc->childReads, reads);
    EXPECT_EQ(n3->GetChildData(0), n4); // one object for both parents
    // Has to follow GetChildData above. That call reads the children of 3, and only then does node
    // 4 gain its second parent.
    EXPECT_EQ(A::Parents(n4), 2u);
    // The weight belongs to the edge and not to the child: the same node 4 is reached with 34 from
    // node 3 and with 24 from node 2.
    EXPECT_EQ(static_cast<TestEdge*>(n3->GetChildEdge(n4))->m_nWeight, 34);
    EXPECT_EQ(static_cast<TestEdge*>(dag.SearchNode(2)->GetChildEdge(n4))->m_nWeight, 24);
    // Nothing changed: a save writes nothing.
    const std::string before = MapRows();
    EXPECT_TRUE(m_pSession->SaveDAG(&dag));
    EXPECT_EQ(MapRows(), before);
}

TEST_F(GraphStoreTest, ReRootedNodeGetsItsRootRow)
{
    SaveSharedGraph();
    {
        // The block ends this graph before another is built, so the later checks see what reached
        // the file and not cached nodes.
        UPersistDAG dag(new FileAccessor(m_pSession.get()));
        UPersistDAGData* n1 = dag.SearchNode(1);
        UPersistDAGData* n3 = dag.SearchNode(3);
        ASSERT_TRUE(n1 && n3);
        // With false the child is only unlinked. Node 3 has no other parent, so it becomes a root
        // and keeps its own child.
        ASSERT_TRUE(n1->RemoveChild(n3, false));
        EXPECT_TRUE(dag.IsRootNode(n3));
        EXPECT_TRUE(m_pSession->SaveDAG(&dag));
    }
    // Row 1|3 has been replaced by -1|3, so there are still five rows. The edge from 1 to 3 is
    // gone and gets no successor, because a root has no edge.
    EXPECT_EQ(MapRows(), "-1|1\n-1|3\n1|2\n2|4\n3|4\n");
    EXPECT_EQ(SqliteCli(m_file, "SELECT count(*) FROM Node;"), "4\n");
    EXPECT_EQ(SqliteCli(m_file, "SELECT parentid, childid FROM Edge ORDER BY weight;"), "1|2\n2|4\n3|4\n");

    UPersistDAG again(new FileAccessor(m_pSession.get()));
    std::vector<int32_t> roots;
    {
        UDAGRootNodeIterator it(&again);
        while (it.Next())
            roots.push_back(it.Current()->GetNodeId());
    }
    EXPECT_EQ(roots, (std::vector<int32_t>{1, 3}));
    ASSERT_NE(again.SearchNode(4), nullptr);
}

TEST_F(GraphStoreTest, DeletingAChildKeepsWhatAnotherParentHolds)
{
    SaveSharedGraph();
    {
        UPersistDAG dag(new FileAccessor(m_pSession.get()));
        UPersistDAGData* n1 = dag.SearchNode(1);
        UPersistDAGData* n2 = dag.SearchNode(2);
        ASSERT_TRUE(n1 && n2);
        // With true the child is deleted along with its own links. Map rows 1|2 and 2|4 disappear,
        // but node 4 stays because node 3 still holds it.
        ASSERT_TRUE(n1->RemoveChild(n2, true));
        EXPECT_FALSE(dag.HasNodeInCache(2));
        EXPECT_TRUE(m_pSession->SaveDAG(&dag));
    }
    EXPECT_EQ(MapRows(), "-1|1\n1|3\n3|4\n");
    EXPECT_EQ(SqliteCli(m_file, "SELECT id FROM Node ORDER BY id;"), "1\n3\n4\n");
    EXPECT_EQ(SqliteCli(m_file, "SELECT parentid, childid FROM Edge ORDER BY weight;"), "1|3\n3|4\n");

    // The last parent goes too: node 4 and its rows go with node 3.
    {
        UPersistDAG dag(new FileAccessor(m_pSession.get()));
        UPersistDAGData* n1 = dag.SearchNode(1);
        ASSERT_NE(n1, nullptr);
        // A new graph on the same file sees one child left under node 1, which is node 3.
        ASSERT_EQ(n1->GetChildsNum(), 1);
        ASSERT_TRUE(n1->RemoveChild(n1->GetChildData(0), true));
        EXPECT_TRUE(m_pSession->SaveDAG(&dag));
    }
    EXPECT_EQ(MapRows(), "-1|1\n");
    EXPECT_EQ(SqliteCli(m_file, "SELECT id FROM Node ORDER BY id;"), "1\n");
    EXPECT_EQ(SqliteCli(m_file, "SELECT count(*) FROM Edge;"), "0\n");
}

TEST_F(GraphStoreTest, RemovedRootTakesItsSubtree)
{
    SaveSharedGraph();
    {
        UPersistDAG dag(new FileAccessor(m_pSession.get()));
        UPersistDAGData* n1 = dag.SearchNode(1);
        ASSERT_NE(n1, nullptr);
        // The null parent fits a root, which hangs under no other node. Deleting it takes all four
        // nodes, since none of them has a parent outside the subtree.
        ASSERT_TRUE(dag.DetachNode(n1, nullptr, true));
        EXPECT_TRUE(m_pSession->SaveDAG(&dag));
    }
    EXPECT_EQ(MapRows(), "");
    EXPECT_EQ(SqliteCli(m_file, "SELECT count(*) FROM Node;"), "0\n");
}

TEST_F(GraphStoreTest, HasDAGEdgeAndGetDAGEdgeEx)
{
    SaveSharedGraph();
    FileAccessor acc(m_pSession.get());
    // Starts at 0, which is neither expected answer, so the checks show that the call wrote the
    // value.
    int32_t parent = 0;
    EXPECT_TRUE(m_pSession->HasDAGEdge(&acc, 1, parent));
    EXPECT_EQ(parent, -1);
    EXPECT_TRUE(m_pSession->HasDAGEdge(&acc, 4, parent));
    // Node 4 has parents 2 and 3, and one is reported: the parent from the row stored first.
    EXPECT_EQ(parent, 2);
    EXPECT_FALSE(m_pSession->HasDAGEdge(&acc, 99, parent));

    // These nodes belong to no graph. The edge row is looked up by the ids of parent and child, so
    // bare nodes with the ids 2 and 4 are enough.
    auto* a = new TestNode(2);
    auto* e = new TestEdge(a, new TestNode(4));
    ASSERT_TRUE(a->AddChild(e));
    EXPECT_TRUE(m_pSession->GetDAGEdgeEx(2, 4, e));
    EXPECT_EQ(e->m_nWeight, 24);
    // An edge just filled from its row matches the file and needs no save. The missing one below
    // keeps its weight of 5 and still counts as unsaved.
    EXPECT_FALSE(e->NeedSave());

    auto* missing = new TestEdge(a, new TestNode(3));
    missing->m_nWeight = 5;
    ASSERT_TRUE(a->AddChild(missing));
    EXPECT_FALSE(m_pSession->GetDAGEdgeEx(2, 3, missing)); // no such row
    EXPECT_EQ(missing->m_nWeight, 5);
    EXPECT_TRUE(missing->NeedSave());

    // An edge kind without a table reads nothing and succeeds.
    auto* plain = new UPersistDAGEdge(new TestNode(5), a);
    ASSERT_TRUE(a->AddChild(plain));
    EXPECT_TRUE(m_pSession->GetDAGEdgeEx(2, 5, plain));
    delete a; // with its edges and the children only they held

    ScopedCaptureLog log;
    EXPECT_FALSE(m_pSession->GetDAGEdgeEx(2, 4, nullptr));
    EXPECT_EQ(log.AssertCount("p_edge"), 1);
    EXPECT_FALSE(m_pSession->SaveDAG(nullptr));
    EXPECT_EQ(log.AssertCount("p_dag"), 1);
}

TEST_F(GraphStoreTest, CyclesInStoredRowsDoNotHangSearchOrSave)
{
    SaveSharedGraph();
    // 4 -> 1 closes a loop through the root; 5 and 6 are each other's parent.
    SqliteCli(m_file, "INSERT INTO Map VALUES(4,1),(6,5),(5,6);"
                "INSERT INTO Node VALUES(5,'five'),(6,'six');");
    ScopedCaptureLog log;
    UPersistDAG dag(new FileAccessor(m_pSession.get()));
    EXPECT_EQ(dag.SearchNode(5), nullptr);
    UPersistDAGData* n4 = dag.SearchNode(4);
    ASSERT_NE(n4, nullptr);
    ASSERT_EQ(n4->GetChildsNum(), 1);
    EXPECT_EQ(n4->GetChildData(0), dag.SearchNode(1));
    // Loading the children of each node puts the complete loop 1, 2, 4, 1 in memory; otherwise the
    // save might never walk around it.
    for (int32_t id : {1, 2, 3})
        dag.SearchNode(id)->GetChildsNum(); // load every node
    // Marks the root as changed so that the save has work to do.
    dag.SearchNode(1)->SetDataChanged();
    EXPECT_TRUE(m_pSession->SaveDAG(&dag));
    // Five rows from the saved graph plus the three inserted by hand: the save neither adds nor
    // drops any.
    EXPECT_EQ(SqliteCli(m_file, "SELECT count(*) FROM Map;"), "8\n");
}

namespace
{
// A map accessor over any table and pair of columns, to ask one session for
// children under changing names.
class NamedMapAccessor : public UDAGDataAccessor
{
public:
    // Keeps the pointers as given, so the table and columns must outlive the accessor; here they
    // are constants. The empty overrides below are enough because the session is asked directly
    // and needs only the names.
    NamedMapAccessor(const UTableDef* p_table, const UTableFieldDef* p_parent, const UTableFieldDef* p_node)
        : m_pTable(p_table), m_pParent(p_parent), m_pNode(p_node)
    {
    }
    void GetDAGChildren(std::vector<int32_t>&, int32_t) override {}
    void GetRootNodes(std::vector<int32_t>&) override {}
    bool HasDAGEdge(int32_t, int32_t&) override { return false; }
    const UTableDef* GetDAGTableDef() override { return m_pTable; }
    const UTableFieldDef* GetDAGParentIDFieldDef() override { return m_pParent; }
    const UTableFieldDef* GetDAGNodeIDFieldDef() override { return m_pNode; }

private:
    const UTableDef* m_pTable;
    const UTableFieldDef* m_pParent;
    const UTableFieldDef* m_pNode;
};

// Shares its columns with kMapTable, so a query for one differs from the other in the table name
// alone.
const UTableDef kOtherMapTable = {"OtherMap", kMapColumns, 2,       nullptr, 0,       nullptr, nullptr,
                                  nullptr,    0,           nullptr, nullptr, nullptr, 0};
} // namespace

TEST_F(GraphStoreTest, ChildrenFollowTheNamesOfEveryCall)
{
    SqliteCli(m_file, "CREATE TABLE OtherMap(parentid INTEGER, nodeid INTEGER);"
                      "INSERT INTO Map VALUES(1, 2), (1, 3), (2, 1);"
                      "INSERT INTO OtherMap VALUES(1, 7), (3, 1);");
    NamedMapAccessor map(&kMapTable, &kMapColumns[0], &kMapColumns[1]);
    // Swapping the columns asks the opposite question. For node 1 it finds the rows whose nodeid
    // is 1, which is (2, 1), and returns 2.
    NamedMapAccessor reversed(&kMapTable, &kMapColumns[1], &kMapColumns[0]);
    NamedMapAccessor other(&kOtherMapTable, &kMapColumns[0], &kMapColumns[1]);
    struct Case
    {
        NamedMapAccessor* p_accessor;
        const char* sz_db;
        std::vector<int32_t> vec_children; // of node 1
    };
    // The order of the cases matters. One session answers them all, and neighbouring cases mostly
    // change the table, the columns or the database name, so a query kept from the previous call
    // would return the wrong children. A name that already ends in a dot must work as well.
    const Case a_cases[] = {
        {&map, "main", {2, 3}},    {&other, "main", {7}},  {&map, "main", {2, 3}},     {&reversed, "main", {2}},
        {&reversed, "", {2}},      {&other, "", {7}},      {&map, "main.", {2, 3}},    {&map, "main", {2, 3}},
    };
    for (const Case& c : a_cases)
    {
        std::vector<int32_t> vec_children;
        EXPECT_TRUE(m_pSession->GetDAGChildren(c.p_accessor, vec_children, 1, c.sz_db));
        // Compares order as well as content, so {2, 3} has to come back in the order the rows were
        // inserted.
        EXPECT_EQ(vec_children, c.vec_children) << c.p_accessor->GetDAGTableDef()->szTableFullName << " " << c.sz_db;
    }
}
