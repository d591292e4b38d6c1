/*
 * Exercises a tree of tagged nodes, first in memory and then stored in a SQLite file with one row
 * per node. The storage tests build a tree, write it through a database session, and compare the
 * raw table text or a second tree loaded from it. Loading has two steps in a fixed order: the rows
 * first become loose nodes, then MakeTree links them by UID and ParentUID, and tag searches find
 * nothing before that. Fill, ExpectFilled and kFilledRows describe the same sample tree, so a
 * change to one needs the same change in the other two.
 */
#include "CaptureLogOutput.h"
#include "DBSessionTestAccess.h"
#include "SqliteFileTestSupport.h"
#include "UDBManage.h"
#include "UDBRecordSet.h"
#include "UDBSession.h"
#include "UPersistFieldDef.h"
#include "UPersistTree.h"
#include "UPersistTreeNode.h"
#include "USimplePersistTree.h"
#include "UString.h"
#include "UTableDef.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

// Reaches the tree's private getters and the session's tree reader.
struct UPersistTreeTestAccess
{
    // The arguments keep the order of the tree's own getters: tag, parent node, then value slot. A
    // null parent means the top level.
    static std::int32_t GetInt(UPersistTree& t, std::int64_t tag, UPersistTreeNode* p, std::int32_t i)
    {
        return t.GetIntValue(tag, p, i);
    }
    static std::int64_t GetInt64(UPersistTree& t, std::int64_t tag, UPersistTreeNode* p, std::int32_t i)
    {
        return t.GetInt64Value(tag, p, i);
    }
    static float GetFloat(UPersistTree& t, std::int64_t tag, UPersistTreeNode* p, std::int32_t i)
    {
        return t.GetFloatValue(tag, p, i);
    }
    // The length comes back through n, and n keeps its old value when no node has the tag.
    static const unsigned char* GetBlob(UPersistTree& t, std::int64_t tag, std::int32_t& n, UPersistTreeNode* p,
                                        std::int32_t i)
    {
        return t.GetBlobValue(tag, n, p, i);
    }
    static DB_DATA_TYPE GetType(UPersistTree& t, std::int64_t tag, UPersistTreeNode* p, std::int32_t i)
    {
        return t.GetValueType(tag, p, i);
    }
    static void SetDefs(UPersistTree& t, const UPersistFieldDef* d, std::int32_t n) { t.SetPersistFieldDef(d, n); }
};

namespace
{
using TA = UPersistTreeTestAccess;

// Value slots per node. Fill uses at most five of them, so V5 shows in each stored row what an
// unused slot looks like.
constexpr std::int32_t kSlots = 6;

// Carries the table name and no columns; the column list reaches the tree through kTreeFields.
const UTableDef kTreeTable = {"Tree", nullptr, 0, nullptr, 0, nullptr, nullptr, nullptr, 0, nullptr, nullptr, nullptr, 0};

// Four fixed columns, then one per value slot, in the order of the CREATE TABLE text. Raising
// kSlots without adding entries here would still compile and leave zero-filled definitions at the
// end.
const UPersistFieldDef kTreeFields[4 + kSlots] = {
    {nullptr, "TreeID", -1, DB_INT, true, false, -1, false, "main"},
    {nullptr, "UID", -1, DB_INT, true, true, -1, false, "main"},
    {nullptr, "ParentUID", -1, DB_INT, true, false, -1, false, "main"},
    {nullptr, "Tag", -1, DB_INT64, true, false, -1, false, "main"},
    {nullptr, "V0", -1, DB_NO_VALUE, true, true, -1, false, "main"},
    {nullptr, "V1", -1, DB_NO_VALUE, true, true, -1, false, "main"},
    {nullptr, "V2", -1, DB_NO_VALUE, true, true, -1, false, "main"},
    {nullptr, "V3", -1, DB_NO_VALUE, true, true, -1, false, "main"},
    {nullptr, "V4", -1, DB_NO_VALUE, true, true, -1, false, "main"},
    {nullptr, "V5", -1, DB_NO_VALUE, true, true, -1, false, "main"},
};

// V0 to V5 have no declared type, so SQLite keeps each value in the storage class it was bound
// with. A TEXT column would turn 1.25 into '1.25' and break the comparison with kFilledRows.
const char* kCreateTree =
    "CREATE TABLE Tree(TreeID INTEGER, UID INTEGER, ParentUID INTEGER, Tag INTEGER, V0, V1, V2, V3, V4, V5);";

// Gives a test its own database file with an empty Tree table, and lets it look at the file apart
// from the session.
class TreeDb
{
public:
    TreeDb() : m_path(m_dir.File("tree.db")), m_session(m_path.c_str())
    {
        EXPECT_TRUE(m_session.ExecDML(kCreateTree));
    }
    UDBSession& Session() { return m_session; }
    const std::string& Path() const { return m_path; }
    // quote() keeps the kinds apart in the output: text appears as 'top', a blob as X'00FF107F'
    // and a number bare. Ordering by rowid gives the order in which the rows were inserted.
    std::string Rows()
    {
        return SqliteCli(m_path, "SELECT rowid, TreeID, UID, ParentUID, Tag, quote(V0), quote(V1), quote(V2), quote(V3), "
                           "quote(V4), quote(V5) FROM Tree ORDER BY rowid;");
    }

private:
    // The member order matters: the path is made from the folder and the session opens the path.
    // Destruction runs backwards, so the session goes before the folder object.
    TempFolder m_dir;
    std::string m_path;
    UDBSession m_session;
};

// A tree bound to the Tree table, with ten fields of which the last six are value slots. The
// constructor already sets the field definitions, and setting them a second time is reported.
class Tree : public UPersistTree
{
public:
    Tree() : UPersistTree(kTreeFields, 4 + kSlots, kSlots) { SetTableDef(&kTreeTable); }
};

// Starts with a zero byte, so code that treated the blob as C text would see nothing of it; 0xFF
// has the top bit set.
const unsigned char kBytes[] = {0x00, 0xFF, 0x10, 0x7F};

// Three levels, every kind of value, an empty slot at the end of each node:
//   tag 20: int64, float, text, blob, int            (UID 1)
//     tag 7: text                                    (UID 2)
//       tag 5000000000: int64 -3                     (UID 0)
//     tag 3: float 2.5                               (UID 0)
//   tag 10: text "top"                               (UID 0)
void Fill(UPersistTree& t)
{
    t.SetTreeUID(42);
    // The casts on the integers pick the overload, so that both the 64-bit and the 32-bit form are
    // used.
    t.AppendValue(20, static_cast<std::int64_t>(9000000000LL), nullptr, 0);
    t.AppendValue(20, 1.25f, nullptr, 1);
    t.AppendValue(20, UString("le cœur"), nullptr, 2);
    t.AppendValue(20, kBytes, 4, nullptr, 3);
    t.AppendValue(20, static_cast<std::int32_t>(-17), nullptr, 4);
    UPersistTreeNode* top = t.SearchNode(20, nullptr);
    // The order of these calls fixes the UIDs. This first child gives tag 20 UID 1, and the first
    // child of tag 7 gives that node UID 2.
    t.AppendValue(7, "it's", top, 0);
    UPersistTreeNode* mid = t.SearchNode(7, top);
    t.AppendValue(5000000000LL, static_cast<std::int64_t>(-3), mid, 0);
    // Tag 3 is created after tag 7 although it is smaller; rows are saved in creation order, so it
    // becomes row 4.
    t.AppendValue(3, 2.5f, top, 0);
    t.AppendValue(10, "top", nullptr, 0);
}

// A failing ASSERT here leaves this helper but not the calling test, which goes on with its next
// line.
void ExpectFilled(UPersistTree& t)
{
    ASSERT_EQ(t.GetChildNodeCount(), 2);
    UPersistTreeNode* top = t.SearchNode(20, nullptr);
    ASSERT_NE(top, nullptr);
    EXPECT_EQ(TA::GetInt64(t, 20, nullptr, 0), 9000000000LL);
    EXPECT_FLOAT_EQ(TA::GetFloat(t, 20, nullptr, 1), 1.25f);
    EXPECT_STREQ(t.GetStringValue(20, nullptr, 2), "le cœur");
    // Starts at a length no blob can have, so the 4 must come from the call.
    std::int32_t n = -1;
    const unsigned char* b = TA::GetBlob(t, 20, n, nullptr, 3);
    ASSERT_EQ(n, 4);
    EXPECT_EQ(std::memcmp(b, kBytes, 4), 0);
    EXPECT_EQ(TA::GetInt(t, 20, nullptr, 4), -17);
    // A 32-bit integer is kept as a 64-bit one, so the slot reports DB_INT64.
    EXPECT_EQ(TA::GetType(t, 20, nullptr, 4), DB_INT64);
    UPersistTreeNode* mid = t.SearchNode(7, top);
    ASSERT_NE(mid, nullptr);
    EXPECT_STREQ(t.GetStringValue(7, top, 0), "it's");
    EXPECT_EQ(TA::GetInt64(t, 5000000000LL, mid, 0), -3);
    EXPECT_FLOAT_EQ(TA::GetFloat(t, 3, top, 0), 2.5f);
    EXPECT_STREQ(t.GetStringValue(10, nullptr, 0), "top");
    // A search looks at direct children and goes no deeper: this tag sits below tag 7, two levels
    // under top.
    EXPECT_EQ(t.SearchNode(5000000000LL, top), nullptr);
}

// The columns are rowid, TreeID, UID, ParentUID, Tag and V0 to V5. Row 3 has ParentUID 2 and so
// belongs under row 2, whose UID is 2. Leaves share UID 0, and unused slots are written as 0, not
// as NULL.
const char* kFilledRows = "1|42|1|0|20|9000000000|1.25|'le cœur'|X'00FF107F'|-17|0\n"
                          "2|42|2|1|7|'it''s'|0|0|0|0|0\n"
                          "3|42|0|2|5000000000|-3|0|0|0|0|0\n"
                          "4|42|0|1|3|2.5|0|0|0|0|0\n"
                          "5|42|0|0|10|'top'|0|0|0|0|0\n";
} // namespace

TEST(PersistTreeTest, NodesAreFoundByTagAndGetUIDsWhenTheyReceiveTheirFirstChild)
{
    Tree t;
    UPersistTreeNode* a = t.CreateTreeNode(30, nullptr);
    // Creating a tag that already exists under the same parent returns the existing node, so
    // siblings never share a tag here.
    EXPECT_EQ(t.CreateTreeNode(30, nullptr), a);
    t.CreateTreeNode(10, nullptr);
    t.CreateTreeNode(20, nullptr);
    EXPECT_EQ(a->GetUID(), 0);
    // Node a had UID 0 as a leaf. It needs a number of its own once a child has to name it as
    // parent.
    UPersistTreeNode* child = t.CreateTreeNode(1, a);
    EXPECT_EQ(a->GetUID(), 1);
    EXPECT_EQ(child->GetParentUID(), 1);
    EXPECT_EQ(child->GetUID(), 0);
    EXPECT_EQ(child->GetMaxValue(), kSlots);
    UPersistTreeNode* b = t.SearchNode(10, nullptr);
    EXPECT_EQ(t.CreateTreeNode(1, b)->GetParentUID(), 2);
    EXPECT_EQ(t.SearchNode(1, a), child);
    // Three top-level nodes and one child under each of tags 30 and 10. The repeated creation of
    // tag 30 added none, and tag 1 may occur under both parents.
    EXPECT_EQ(t.GetNodeCount(), 5);

    // Top-level nodes come in ascending tag order.
    EXPECT_EQ(t.GetChildNode(0)->GetTag(), 10);
    EXPECT_EQ(t.GetChildNode(1)->GetTag(), 20);
    EXPECT_EQ(t.GetChildNode(2)->GetTag(), 30);
    ScopedCaptureLog c;
    EXPECT_EQ(t.GetChildNode(3), nullptr);
    EXPECT_EQ(t.GetChildNode(-1), nullptr);
    // The text must equal the checked expression in the tree's code, character for character. Both
    // 3 and -1 fail it, hence two reports.
    EXPECT_EQ(c.AssertCount("0<=index && (int)(m_pPrivate->m_vChildNodeList.size())>index"), 2);
}

TEST(PersistTreeTest, ValuesAnswerOnlyTheirOwnKindAndMissingNodesGiveDefaults)
{
    Tree t;
    t.AppendValue(5, static_cast<std::int32_t>(5), nullptr, 0);
    EXPECT_EQ(TA::GetInt(t, 5, nullptr, 0), 5);
    EXPECT_EQ(TA::GetType(t, 5, nullptr, 0), DB_INT64);
    // The integer 5 is not converted to 5.0; asking for another kind gives that kind's default.
    EXPECT_EQ(TA::GetFloat(t, 5, nullptr, 0), 0.0f);
    // Another kind on a filled slot leaves it unchanged.
    t.AppendValue(5, 3.5f, nullptr, 0);
    EXPECT_EQ(TA::GetInt64(t, 5, nullptr, 0), 5);
    EXPECT_EQ(TA::GetType(t, 5, nullptr, 0), DB_INT64);
    // Same tag, same node: the second value goes to slot 1.
    t.AppendValue(5, "x", nullptr, 1);
    EXPECT_EQ(t.GetNodeCount(), 1);
    EXPECT_STREQ(t.GetStringValue(5, nullptr, 1), "x");

    EXPECT_EQ(t.GetStringValue(6, nullptr, 0), nullptr);
    EXPECT_EQ(TA::GetInt(t, 6, nullptr, 0), 0);
    EXPECT_EQ(TA::GetInt64(t, 6, nullptr, 0), 0);
    EXPECT_EQ(TA::GetFloat(t, 6, nullptr, 0), 0.0f);
    // A marker value, to show that a blob lookup on a missing node leaves the length alone.
    std::int32_t n = 77;
    EXPECT_EQ(TA::GetBlob(t, 6, n, nullptr, 0), nullptr);
    EXPECT_EQ(n, 77);
    EXPECT_EQ(TA::GetType(t, 6, nullptr, 0), DB_NO_VALUE);
    // This node exists but slot 4 was never filled. The answer is the same as for a missing node,
    // so the type alone can't tell the two apart.
    EXPECT_EQ(TA::GetType(t, 5, nullptr, 4), DB_NO_VALUE);
}

TEST(PersistTreeTest, SavedThroughTheSessionOneRowPerNodeAndRebuiltByTheSession)
{
    TreeDb db;
    Tree t;
    Fill(t);
    ASSERT_TRUE(db.Session().Save(static_cast<UPersistObjectInterface*>(&t)));
    EXPECT_EQ(db.Rows(), kFilledRows);
    // Saving writes the new row IDs back into the nodes. The table was empty, so node 0 holds row
    // 1 and node 4 holds row 5.
    for (std::int32_t i = 0; i < t.GetNodeCount(); ++i)
        EXPECT_EQ(t.GetNodeAt(i)->GetRowID(), i + 1);

    Tree back;
    UDBRecordSet* rs = db.Session().ExecQuery(back.GetSelectSQL());
    ASSERT_NE(rs, nullptr);
    ASSERT_TRUE(UDBSessionTestAccess::GetRowData(db.Session(), &back, rs));
    EXPECT_EQ(back.GetNodeCount(), 5);
    // The tree's own UID is taken from the TreeID column of the rows.
    EXPECT_EQ(back.GetTreeUID(), 42);
    // Loaded but not linked yet.
    EXPECT_EQ(back.SearchNode(20, nullptr), nullptr);
    EXPECT_EQ(back.GetChildNodeCount(), 0);
    back.MakeTree();
    ExpectFilled(back);
    for (std::int32_t i = 0; i < back.GetNodeCount(); ++i)
        EXPECT_EQ(back.GetNodeAt(i)->GetRowID(), i + 1);
    EXPECT_FALSE(back.IsNewData());
    // New UIDs continue above the highest one loaded.
    UPersistTreeNode* leaf = back.SearchNode(3, back.SearchNode(20, nullptr));
    // The loaded UIDs were 1 and 2, so this leaf gets 3. Reusing 1 or 2 would attach the new child
    // to another parent at the next load.
    back.CreateTreeNode(1, leaf);
    EXPECT_EQ(leaf->GetUID(), 3);

    ScopedCaptureLog c;
    EXPECT_FALSE(UDBSessionTestAccess::GetRowData(db.Session(), &back, nullptr));
    EXPECT_FALSE(UDBSessionTestAccess::GetRowData(db.Session(), nullptr, rs));
    EXPECT_EQ(c.AssertCount("p_record_set"), 1);
    EXPECT_EQ(c.AssertCount("p_obj!=NULL"), 1);
}

TEST(PersistTreeTest, LoadReadsNullAsEmptyTextAndKeepsWideTags)
{
    TreeDb db;
    // 4294967301 is 2^32 + 5, so a tag cut to 32 bits would turn into 5 and the search below would
    // fail. UID 0 and ParentUID 0 make both rows top-level leaves.
    ASSERT_TRUE(db.Session().ExecDML("INSERT INTO Tree VALUES(9, 0, 0, 4294967301, NULL, 7, 0.5, 'a', x'01', NULL);"
                                     "INSERT INTO Tree VALUES(9, 0, 0, -2, 1, 2, 3, 4, 5, 6);"));
    Tree t;
    UDBRecordSet* rs = db.Session().ExecQuery(t.GetSelectSQL());
    ASSERT_NE(rs, nullptr);
    t.Load(rs, false);
    t.MakeTree();
    ASSERT_EQ(t.GetNodeCount(), 2);
    UPersistTreeNode* n = t.SearchNode(4294967301LL, nullptr);
    ASSERT_NE(n, nullptr);
    // A NULL column loads as empty text, so this slot has a type, unlike a slot that was never
    // filled.
    EXPECT_EQ(n->GetValueType(0), DB_CHAR_ARRAY);
    EXPECT_STREQ(n->GetStringValue(0), "");
    EXPECT_EQ(n->GetInt64Value(1), 7);
    EXPECT_FLOAT_EQ(n->GetFloatValue(2), 0.5f);
    EXPECT_STREQ(n->GetStringValue(3), "a");
    std::int32_t len = 0;
    ASSERT_NE(n->GetBlobValue(len, 4), nullptr);
    EXPECT_EQ(len, 1);
    EXPECT_STREQ(n->GetStringValue(5), "");
    EXPECT_EQ(n->GetRowID(), 1);
    EXPECT_NE(t.SearchNode(-2, nullptr), nullptr);
    EXPECT_EQ(t.GetRowData(), 2);
}

TEST(PersistTreeTest, UpdateRewritesStoredNodesAndInsertsNewOnesDeleteRemovesEveryRow)
{
    TreeDb db;
    Tree t;
    Fill(t);
    ASSERT_TRUE(db.Session().Save(static_cast<UPersistObjectInterface*>(&t)));
    t.AppendValue(10, "ignored", nullptr, 0); // a text slot takes texts: replaced
    // Slot 1 of this node was still empty, so it accepts an integer although slot 0 holds text.
    t.AppendValue(10, static_cast<std::int64_t>(8), nullptr, 1);
    // Tag 10 gets its first child and therefore UID 3, as 1 and 2 are taken. Its stored row must
    // change too, or the new row's ParentUID 3 would point nowhere.
    t.AppendValue(11, "new", t.SearchNode(10, nullptr), 0);
    ASSERT_TRUE(db.Session().Update(static_cast<UPersistObjectInterface*>(&t)));
    EXPECT_EQ(SqliteCli(db.Path(), "SELECT rowid, UID, ParentUID, Tag, V0, V1 FROM Tree WHERE rowid >= 5 ORDER BY rowid;"),
              "5|3|0|10|ignored|8\n6|0|3|11|new|0\n");
    // Five rows rewritten in place and one added; inserting all nodes again would give eleven.
    EXPECT_EQ(SqliteCli(db.Path(), "SELECT count(*) FROM Tree;"), "6\n");

    ASSERT_TRUE(db.Session().Delete(static_cast<UPersistObjectInterface*>(&t)));
    EXPECT_EQ(SqliteCli(db.Path(), "SELECT count(*) FROM Tree;"), "0\n");
}

TEST(PersistTreeTest, WritingStopsAtTheFirstFailureAndReportsIt)
{
    TreeDb db;
    // The unique index lets one chosen insert fail: tag 2 is put in the table before the tree is
    // saved.
    ASSERT_TRUE(db.Session().ExecDML("CREATE UNIQUE INDEX OneTag ON Tree(Tag);"));
    Tree t;
    t.AppendValue(1, "a", nullptr, 0);
    t.AppendValue(2, "b", nullptr, 0);
    ASSERT_TRUE(db.Session().ExecDML("INSERT INTO Tree(Tag) VALUES(2);"));
    EXPECT_FALSE(db.Session().Save(static_cast<UPersistObjectInterface*>(&t)));
    // Row 1 is the one inserted by hand, with V0 left NULL. The node with tag 1 was written before
    // the failure, and its row stays in the table.
    EXPECT_EQ(SqliteCli(db.Path(), "SELECT Tag, quote(V0) FROM Tree ORDER BY rowid;"), "2|NULL\n1|'a'\n");
    // The node whose insert failed keeps row ID 0, as a node that was never stored.
    EXPECT_EQ(t.GetNodeAt(1)->GetRowID(), 0);

    Tree no_table(t);
    no_table.SetTableDef(nullptr);
    EXPECT_FALSE(db.Session().Update(static_cast<UPersistObjectInterface*>(&no_table)));
    EXPECT_FALSE(no_table.OnUpdate(nullptr));
}

TEST(PersistTreeTest, CopiesHaveTheSameShapeAndValuesAndSaveAsNewRows)
{
    TreeDb db;
    // On the heap, so that the source can be destroyed before the copies are checked.
    auto* src = new Tree;
    Fill(*src);
    ASSERT_TRUE(db.Session().Save(static_cast<UPersistObjectInterface*>(src)));

    // Copied into the base class, yet it can be saved further down, so the table and field
    // definitions come along with the nodes.
    UPersistTree copy(*src);
    Tree assigned;
    assigned.AppendValue(99, "gone", nullptr, 0);
    assigned = *src;
    Tree& same = assigned;
    assigned = same; // self-assignment keeps everything
    delete src;      // the copies own their own nodes and values
    ExpectFilled(copy);
    ExpectFilled(assigned);
    EXPECT_EQ(assigned.SearchNode(99, nullptr), nullptr);
    // The source nodes had row IDs 1 to 5. Carrying them over would tie the copy to the source's
    // rows instead of giving it its own.
    for (std::int32_t i = 0; i < copy.GetNodeCount(); ++i)
        EXPECT_EQ(copy.GetNodeAt(i)->GetRowID(), 0);
    EXPECT_TRUE(copy.IsNewData());
    // Fresh UIDs above the copied counter (2).
    EXPECT_EQ(copy.SearchNode(20, nullptr)->GetUID(), 3);
    EXPECT_EQ(copy.SearchNode(7, copy.SearchNode(20, nullptr))->GetUID(), 4);

    ASSERT_TRUE(db.Session().Save(static_cast<UPersistObjectInterface*>(&copy)));
    EXPECT_EQ(SqliteCli(db.Path(), "SELECT count(*), count(DISTINCT rowid) FROM Tree;"), "10|10\n");
    // The copy's nodes were created parents first and siblings by ascending tag, so 10 comes
    // before 20 and 3 before 7, unlike the order in Fill.
    EXPECT_EQ(SqliteCli(db.Path(), "SELECT UID, ParentUID, Tag, quote(V0) FROM Tree WHERE rowid > 5 ORDER BY rowid;"),
              "0|0|10|'top'\n3|0|20|9000000000\n0|3|3|2.5\n4|3|7|'it''s'\n0|4|5000000000|-3\n");

    ScopedCaptureLog c;
    // Three reports for one call: the checks don't stop at the first null argument.
    UPersistTree::CopyTreeNode(nullptr, nullptr, nullptr);
    EXPECT_EQ(c.AssertCount("p_sor_node"), 1);
    EXPECT_EQ(c.AssertCount("p_dst_node"), 1);
    EXPECT_EQ(c.AssertCount("p_dst_tree"), 1);
}

TEST(PersistTreeTest, MakeTreeLinksByParentUIDsAndEndsOnCycles)
{
    Tree t;
    // A: UID 1 under the top; B: UID 2 under A; C: UID 1 under B (a cycle
    // back to A); D names a parent that does not exist.
    t.AppendData(new UPersistTreeNode(1, 1, 0, kSlots));
    // The constructor arguments are tag, UID, ParentUID and slot count. AppendData stores the node
    // without linking it.
    t.AppendData(new UPersistTreeNode(2, 2, 1, kSlots));
    t.AppendData(new UPersistTreeNode(3, 1, 2, kSlots));
    t.AppendData(new UPersistTreeNode(4, 0, 77, kSlots));
    t.AppendData(new UPersistTreeNode(1, 0, 0, kSlots)); // same tag: the first wins
    t.MakeTree();
    // Only A reaches the top level: the last node repeats its tag, and ParentUID 77 matches no
    // UID.
    ASSERT_EQ(t.GetChildNodeCount(), 1);
    UPersistTreeNode* a = t.SearchNode(1, nullptr);
    EXPECT_EQ(a, t.GetNodeAt(0));
    UPersistTreeNode* b = t.SearchNode(2, a);
    ASSERT_NE(b, nullptr);
    UPersistTreeNode* c = t.SearchNode(3, b);
    ASSERT_NE(c, nullptr);
    // C has UID 1 like A, so B's ParentUID fits both. B stays under A and isn't linked again under
    // C, which is what ends the cycle.
    EXPECT_EQ(t.SearchNode(2, c), nullptr);
    EXPECT_EQ(t.SearchNode(4, nullptr), nullptr);
    // The two nodes that could not be linked stay in the node list.
    EXPECT_EQ(t.GetNodeCount(), 5);
    // The highest UID present is 2, so D gets 3; the unmatched ParentUID 77 doesn't raise the
    // counter.
    t.CreateTreeNode(9, t.GetNodeAt(3));
    EXPECT_EQ(t.GetNodeAt(3)->GetUID(), 3);

    ScopedCaptureLog log;
    TA::SetDefs(t, kTreeFields, 4 + kSlots);
    EXPECT_EQ(log.AssertCount("NULL == m_pFieldDef"), 1);
    t.ClearTree();
    EXPECT_EQ(t.GetNodeCount(), 0);
    EXPECT_EQ(t.GetChildNodeCount(), 0);
}

namespace
{
const UTableFieldDef kSimpleColumns[] = {
    {"TAG_TreeID", DB_INT, false, 0, nullptr, 0.0f, false, false},
    {"TAG_UID", DB_INT, false, 0, nullptr, 0.0f, false, false},
    {"TAG_ParentUID", DB_INT, false, 0, nullptr, 0.0f, false, false},
    {"TAG_Tag", DB_INT64, false, 0, nullptr, 0.0f, false, false},
    {"TAG_Value", DB_STRING, false, 0, nullptr, 0.0f, false, false},
};
// Unlike kTreeTable, this definition lists its columns itself. The 5 must match the length of
// kSimpleColumns.
const UTableDef kSimpleTable = {"Simple", kSimpleColumns, 5, nullptr, 0, nullptr, nullptr, nullptr, 0, nullptr,
                                nullptr, nullptr, 0};

class SimpleTree : public USimplePersistTree
{
public:
    SimpleTree() : USimplePersistTree(&kSimpleTable) {}
};
} // namespace

TEST(PersistTreeTest, SimpleTreeStoresOneValuePerNodeInItsFiveColumns)
{
    // The five fields exist even without a table: four fixed ones and a single value slot, which
    // is field 4.
    USimplePersistTree plain;
    EXPECT_EQ(plain.GetTableName(), nullptr);
    EXPECT_EQ(plain.GetMultiData(), 1);
    EXPECT_EQ(plain.GetFieldDefNum(), 5);
    EXPECT_STREQ(plain.GetFieldName(4), "TAG_Value");

    TreeDb db;
    ASSERT_TRUE(db.Session().ExecDML(
        "CREATE TABLE Simple(TAG_TreeID INTEGER, TAG_UID INTEGER, TAG_ParentUID INTEGER, TAG_Tag INTEGER, "
        "TAG_Value TEXT);"));
    SimpleTree t;
    t.SetTreeUID(3);
    t.AppendValue(1, "root", nullptr, 0);
    // The search must come after the root was appended, since it supplies the parent. Adding the
    // leaf gives the root UID 1, seen in both rows below.
    t.AppendValue(2, "leaf", t.SearchNode(1, nullptr), 0);
    ASSERT_TRUE(db.Session().Save(static_cast<UPersistObjectInterface*>(&t)));
    EXPECT_EQ(SqliteCli(db.Path(), "SELECT * FROM Simple ORDER BY rowid;"), "3|1|0|1|root\n3|0|1|2|leaf\n");

    SimpleTree back;
    UDBRecordSet* rs = db.Session().ExecQuery(back.GetSelectSQL());
    ASSERT_NE(rs, nullptr);
    back.Load(rs, false);
    back.MakeTree();
    EXPECT_STREQ(back.GetStringValue(2, back.SearchNode(1, nullptr), 0), "leaf");
}
