// Report table records, the report data tree nodes (their accessors,
// children, properties and index data) and the layout node tree.

#include "UGroupNode2.h"
#include "UMeasReportData.h"
#include "UMeasRptTableData.h"
#include "UReportNodeList2.h"
#include "URowNodeList2.h"
#include "UTextNode2.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <list>
#include <memory>
#include <string>
#include <vector>

// Writes straight into a node's member fields, so a test can give a node index values, a table or
// a method list without going through the node's own methods.
struct UMeasReportDataTestAccess
{
    static void SetValue(UMeasReportData& node, int32_t n_index, const std::string& str_value)
    {
        // The index is both the map key and the record's first field, so the two agree. A second
        // call with the same index replaces the record.
        node.m_mapIndex2MeasValue[n_index] = UMeasReportIndexData{n_index, str_value, true};
    }
    static void SetTable(UMeasReportData& node, const UMeasRptTableData& table) { node.m_TableData = table; }
    static void SetMethods(UMeasReportData& node, const std::vector<std::string>& methods)
    {
        node.m_vecMethodList = methods;
    }
};

namespace
{
// Counts the tree nodes destroyed, by kind.
std::vector<std::string>& DestroyedNodes()
{
    // One list shared by all tests in the process, handed out by reference so that callers can
    // clear and sort it in place. A test that checks it must clear it first, or entries left by an
    // earlier test are counted too.
    static std::vector<std::string> s_destroyed;
    return s_destroyed;
}

// Wraps any layout node type and logs its name on destruction. The nodes are deleted through base
// pointers, so the log also depends on the virtual destructor that the override requires.
template <class Node>
class TracedNode : public Node
{
public:
    explicit TracedNode(std::string str_name) : m_strName(std::move(str_name)) {}
    // A derived destructor's body runs before the base destructor, so the name is logged before
    // the node's base part releases its children. Parents therefore appear ahead of their
    // descendants.
    ~TracedNode() override { DestroyedNodes().push_back(m_strName); }

private:
    std::string m_strName;
};

// A report node that logs its id when destroyed. The base constructor links the new node into
// p_parent's children, so creating one with new is enough to hand it to the tree.
class TracedReportData : public UMeasReportData
{
public:
    TracedReportData(UMeasReportData* p_parent, int32_t n_id) : UMeasReportData(p_parent, 0, 0) { SetMeasId(n_id); }
    // Reading the id here is valid because the base part is still whole while this body runs.
    ~TracedReportData() override { DestroyedNodes().push_back(std::to_string(GetMeasId())); }
};

// Lists the ids of the direct children in list order. Each pointer is dereferenced unchecked,
// which relies on AddSubItem not storing null.
std::vector<int32_t> ChildIds(const UMeasReportData& node)
{
    std::vector<int32_t> ids;
    for (const UMeasReportData* p_child : node.GetSubItemList())
        ids.push_back(p_child->GetMeasId());
    return ids;
}
} // namespace

TEST(ReportDataTreeTest, TableRecordsStartWithTheirDefaultsAndCopyEveryField)
{
    const URptTableCellData cell;
    EXPECT_EQ(cell.m_nItemId, -1);
    EXPECT_EQ(cell.m_nValueType, -1);
    EXPECT_EQ(cell.m_nCellKind, -1);
    EXPECT_TRUE(cell.m_strText.empty() && cell.m_strSecondText.empty() && cell.m_strThirdText.empty());
    EXPECT_TRUE(cell.m_strQualifier.empty());
    EXPECT_FALSE(cell.m_bData);
    EXPECT_FALSE(cell.m_bEdited);
    EXPECT_TRUE(cell.m_bCell);
    // The second constructor argument sets m_bCell. When it is left out the flag is true, as the
    // one-argument case below shows.
    const URptTableCellData vessel("Vessel", false);
    EXPECT_EQ(vessel.m_strText, "Vessel");
    EXPECT_FALSE(vessel.m_bCell);
    EXPECT_TRUE(URptTableCellData("Text").m_bCell);

    const UMeasRptTableData table;
    EXPECT_EQ(table.m_nTableId, -1);
    EXPECT_TRUE(table.m_bValid);
    EXPECT_EQ(table.m_nColumnCount, 0);
    EXPECT_FALSE(table.m_bSecondFlag);
    EXPECT_TRUE(table.m_vecRows.empty());
    const URptTableRowData row;
    EXPECT_EQ(row.m_nRowId, -1);
    EXPECT_FALSE(row.m_bFlag);
    const UMeasReportIndexData value;
    EXPECT_EQ(value.m_nIndex, -1);
    EXPECT_FALSE(value.m_bFlag);

    UMeasRptTableData filled;
    filled.m_strCaption = "Vessels";
    filled.m_vecHeaders = {"Name", "PS"};
    filled.m_nColumnCount = 2;
    URptTableRowData full_row;
    full_row.m_nRowId = 3;
    // The two cells differ in m_bCell, and the second also gets an item id and the edited flag, so
    // the copy has non-default values to carry at row and cell level.
    full_row.m_vecCells = {URptTableCellData("CCA"), URptTableCellData("1.2", false)};
    full_row.m_vecCells[1].m_nItemId = 114767;
    full_row.m_vecCells[1].m_bEdited = true;
    filled.m_vecRows.push_back(full_row);
    UMeasRptTableData copied = filled;
    EXPECT_EQ(copied, filled);
    // The moved-to table is compared with filled and not with copied, whose contents are
    // unspecified after the move.
    UMeasRptTableData moved = std::move(copied);
    EXPECT_EQ(moved, filled);
}

TEST(ReportDataTreeTest, ANodeStartsWithTheDefaultsAndKeepsItsFlagsOnceSet)
{
    UMeasReportData node;
    EXPECT_EQ(node.GetMeasId(), 0);
    EXPECT_EQ(node.GetParentId(), 0);
    EXPECT_EQ(node.GetMeasItemType(), -1);
    EXPECT_EQ(node.GetNodeType(), -1);
    EXPECT_EQ(node.GetMaxSavedTimes(), -1);
    EXPECT_EQ(node.GetLevel(), -1);
    EXPECT_EQ(node.GetFormatType(), -1);
    EXPECT_EQ(node.GetRptVerifierType(), 3);
    EXPECT_EQ(node.GetParent(), nullptr);
    EXPECT_EQ(node.GetCountOfSubItems(), 0);
    EXPECT_FALSE(node.GetHasParticularStyle());
    EXPECT_FALSE(node.IsStartNode() || node.IsFinalNode() || node.IsNullNode());

    node.SetHasNotify();
    // Setting the flag a second time must leave it on, so the setter may not toggle.
    node.SetHasNotify();
    EXPECT_TRUE(node.IsHasNotify());
    EXPECT_FALSE(node.IsHasBeConverted());
    node.SetHasBeConverted();
    EXPECT_TRUE(node.IsHasBeConverted());

    node.AppendFinalValue("1");
    node.AppendFinalValue("2");
    std::vector<std::string> values = node.GetVtFinalValue();
    values.push_back("3");
    EXPECT_EQ(node.GetVtFinalValue(), (std::vector<std::string>{"1", "2"})) << "a copy is handed out";
    node.SetResultList({4, 5});
    // The push goes through the returned reference into the node's own list, so {4, 5} becomes {4,
    // 5, 6} without another call to SetResultList.
    node.GetResultList().push_back(6);
    EXPECT_EQ(node.GetResultList(), (std::vector<int32_t>{4, 5, 6})) << "the held list itself";
}

TEST(ReportDataTreeTest, PropertiesAndNodeMarks)
{
    struct Case
    {
        const char* szKey;
        bool bStart;
        bool bFinal;
        bool bNull;
    };
    // Each mark depends on one exact property key. The last row differs from the first only in
    // letter case and must set no mark.
    const Case cases[] = {{"EndNode", false, true, false},
                          {"StartNode", true, false, false},
                          {"NullNode", false, false, true},
                          {"endnode", false, false, false}};
    for (const Case& c : cases)
    {
        UMeasReportData node;
        node.AddProperty(c.szKey, "");
        EXPECT_TRUE(node.HasProperty(c.szKey));
        EXPECT_EQ(node.IsStartNode(), c.bStart) << c.szKey;
        EXPECT_EQ(node.IsFinalNode(), c.bFinal) << c.szKey;
        EXPECT_EQ(node.IsNullNode(), c.bNull) << c.szKey;
        // The marks follow the properties as they stand now: once the key is removed, all three
        // must read false again.
        node.RemoveProperty(c.szKey);
        EXPECT_FALSE(node.IsStartNode() || node.IsFinalNode() || node.IsNullNode());
    }
    UMeasReportData node;
    EXPECT_EQ(node.GetProperty("Missing"), "");
    node.AddProperty("Key", "first");
    // Adding under an existing key replaces the old value, so "second" is read back.
    node.AddProperty("Key", "second");
    EXPECT_EQ(node.GetProperty("Key"), "second");
    node.RemoveProperty("Other");
    EXPECT_TRUE(node.HasProperty("Key"));
}

TEST(ReportDataTreeTest, ChildrenAreOwnedFoundAndMoved)
{
    DestroyedNodes().clear();
    {
        UMeasReportData root;
        // The id is set before the children are built, because a child takes its parent id from
        // this node. Likewise 11 is already set when 13 is created below it.
        root.SetMeasId(10);
        auto* p_a = new TracedReportData(&root, 11);
        auto* p_b = new TracedReportData(&root, 12);
        auto* p_grand = new TracedReportData(p_a, 13);
        EXPECT_EQ(p_a->GetParentId(), 10);
        EXPECT_EQ(p_a->GetParent(), &root);
        EXPECT_EQ(p_grand->GetParentId(), 11);
        EXPECT_EQ(ChildIds(root), (std::vector<int32_t>{11, 12}));

        struct IndexCase
        {
            int32_t nIndex;
            UMeasReportData* pExpected;
        };
        // With two children the valid positions are 0 and 1. Positions -1 and 2 lie just outside
        // and must give null.
        const IndexCase cases[] = {{-1, nullptr}, {0, p_a}, {1, p_b}, {2, nullptr}};
        for (const IndexCase& c : cases)
            EXPECT_EQ(root.GetSubItem(c.nIndex), c.pExpected) << c.nIndex;
        EXPECT_EQ(root.GetSubItemById(12), p_b);
        EXPECT_EQ(root.GetSubItemById(13), nullptr) << "only direct children";

        root.AddSubItem(nullptr);
        EXPECT_EQ(root.GetCountOfSubItems(), 2);

        root.SetLevel(1);
        p_a->SetLevel(2);
        p_grand->SetLevel(3);
        p_b->SetLevel(2);
        // The shift is relative and covers the whole subtree: 11 goes from 2 to 4 and its child 13
        // from 3 to 5. The parent and the sibling 12 keep their levels.
        p_a->SetLevelUpDown(2);
        EXPECT_EQ(root.GetLevel(), 1);
        EXPECT_EQ(p_a->GetLevel(), 4);
        EXPECT_EQ(p_grand->GetLevel(), 5);
        EXPECT_EQ(p_b->GetLevel(), 2);

        // A popped child is the caller's.
        root.PopSubItem();
        // PopSubItem unlinks the last child, here 12, without deleting it, so the unique_ptr has
        // to take it over or it would leak. Declared after root, it is destroyed before root at
        // the end of the block.
        std::unique_ptr<UMeasReportData> p_taken(p_b);
        EXPECT_EQ(ChildIds(root), std::vector<int32_t>{11});
        UMeasReportData empty;
        // Popping from a node without children must do nothing.
        empty.PopSubItem();
        EXPECT_EQ(empty.GetCountOfSubItems(), 0);

        // After emptying, the former children still exist and belong to
        // whoever took them.
        std::list<UMeasReportData*> children = root.GetSubItemList();
        // The list was copied beforehand because emptying drops the node's pointers without
        // deleting the children. The copy is then the only list through which 11 can still be
        // reached.
        root.EmptySubItemList();
        EXPECT_EQ(root.GetCountOfSubItems(), 0);
        EXPECT_TRUE(DestroyedNodes().empty());
        EXPECT_EQ(children.front()->GetMeasId(), 11);
        // Putting 11 back makes root its owner again. Without this, 11 and 13 would never be freed
        // and the final check would find only 12.
        root.AddSubItem(children.front());
    }
    // The root frees 11 and, through it, 13; the popped 12 goes with its
    // holder.
    std::sort(DestroyedNodes().begin(), DestroyedNodes().end());
    // The raw order is 12, 11, 13: the unique_ptr goes first, then root deletes 11, which logs
    // itself before freeing 13. Sorting makes the check independent of that order.
    EXPECT_EQ(DestroyedNodes(), (std::vector<std::string>{"11", "12", "13"}));
}

TEST(ReportDataTreeTest, EmptyGroupNodes)
{
    struct Case
    {
        int32_t nNodeType;
        bool bChild;
        bool bEmptyGroup;
    };
    // Only node type 1 without children counts as an empty group. The same type with a child does
    // not, nor do type 2 or the default -1.
    const Case cases[] = {{1, false, true}, {1, true, false}, {2, false, false}, {-1, false, false}};
    for (const Case& c : cases)
    {
        UMeasReportData node;
        node.SetNodeType(c.nNodeType);
        if (c.bChild)
            new UMeasReportData(&node, 1, 2);
        EXPECT_EQ(node.IsEmptyGroupNode(), c.bEmptyGroup) << c.nNodeType << c.bChild;
    }
}

TEST(ReportDataTreeTest, CopiesTakeTheValuesButNotTheTree)
{
    UMeasReportData parent;
    parent.SetMeasId(1);
    // The constructor takes the level and then the node type, so this node has level 2 and type 1,
    // which the copy is checked for below.
    auto* p_node = new UMeasReportData(&parent, 2, 1);
    p_node->SetMeasId(20);
    p_node->SetCaption("BPD");
    p_node->SetQualifier("Fetus=A");
    p_node->SetFinalValue("5.1 cm");
    p_node->SetCurMethod("Avg");
    p_node->AddProperty("EndNode", "1");
    p_node->SetParticularStyle(true);
    p_node->AppendFinalValue("a");
    p_node->SetResultList({7});
    p_node->SetRptVerifierType(1);
    UMeasReportDataTestAccess::SetValue(*p_node, 52, "5.1");
    UMeasReportDataTestAccess::SetMethods(*p_node, {"Last", "Avg"});
    UMeasRptTableData table;
    table.m_strCaption = "T";
    UMeasReportDataTestAccess::SetTable(*p_node, table);
    new UMeasReportData(p_node, 3, 0);
    p_node->InsertData(new UMeasReportIndexData{1, "x", false});

    // The copy keeps the parent id 1 although its parent pointer is null, so the id is held apart
    // from the link. Children, index records and table stay behind, and the verifier type returns
    // to its default 3 even though the source has 1.
    const UMeasReportData copy(*p_node);
    EXPECT_EQ(copy.GetMeasId(), 20);
    EXPECT_EQ(copy.GetParentId(), 1);
    EXPECT_EQ(copy.GetCaption(), "BPD");
    EXPECT_EQ(copy.GetQualifier(), "Fetus=A");
    EXPECT_EQ(copy.GetFinalValue(), "5.1 cm");
    EXPECT_EQ(copy.GetCurMethod(), "Avg");
    EXPECT_EQ(copy.GetLevel(), 2);
    EXPECT_EQ(copy.GetNodeType(), 1);
    EXPECT_TRUE(copy.IsFinalNode());
    EXPECT_TRUE(copy.GetHasParticularStyle());
    EXPECT_EQ(copy.GetVtFinalValue(), std::vector<std::string>{"a"});
    EXPECT_EQ(copy.GetMethodList(), (std::vector<std::string>{"Last", "Avg"}));
    EXPECT_EQ(copy.GetMapIndex2MeasValue().at(52).m_strValue, "5.1");
    EXPECT_EQ(copy.GetCountOfSubItems(), 0);
    EXPECT_EQ(copy.GetParent(), nullptr);
    EXPECT_TRUE(copy.GetMeasReportIndexData().empty());
    EXPECT_TRUE(copy.GetTableData().m_strCaption.empty());
    EXPECT_EQ(copy.GetRptVerifierType(), 3);
    EXPECT_EQ(p_node->GetCountOfSubItems(), 1) << "the node copied from keeps its children";
    EXPECT_EQ(p_node->GetTableData().m_strCaption, "T");

    // Assignment replaces the values and frees the children held before.
    UMeasReportData target;
    // Gives the target a child of its own, so the assignment has something to discard. The source
    // also has a child, and the count of 0 afterwards shows that it is not taken over.
    new UMeasReportData(&target, 1, 0);
    target = *p_node;
    EXPECT_EQ(target.GetCountOfSubItems(), 0);
    EXPECT_EQ(target.GetCaption(), "BPD");
    const UMeasReportData& same = target;
    // Assigning a node to itself must keep its values. An assignment that cleared the target
    // before reading the source would lose the caption here.
    target = same;
    EXPECT_EQ(target.GetCaption(), "BPD");
}

TEST(ReportDataTreeTest, IndexDataAndTheHistoryOfEarlierExams)
{
    UMeasReportData node;
    UMeasReportDataTestAccess::SetValue(node, 3, "three");
    ASSERT_NE(node.GetIndexData(3), nullptr);
    EXPECT_EQ(node.GetIndexData(3)->m_strValue, "three");
    EXPECT_EQ(node.GetIndexData(4), nullptr);

    // The node has no records of its own yet and the list passed is empty, so no entry may be
    // created for exam 1. Otherwise the later call for exam 1 would find the place taken.
    node.OrganizeHistIndexToData(1, {});
    EXPECT_TRUE(node.GetHistIndexToRptData().empty()) << "nothing to record";

    auto* p_own = new UMeasReportIndexData{0, "own", false};
    node.InsertData(p_own);
    node.InsertData(nullptr);
    EXPECT_EQ(node.GetMeasReportIndexData(), std::vector<UMeasReportIndexData*>{p_own});

    // The history stores the pointer it is given, and this record lives on the stack, so the node
    // must not delete what its history points to.
    UMeasReportIndexData other{2, "other", true};
    // With an empty list the node's own records are used, so exam 1 gets p_own. Exam 2 gets the
    // list passed in, and the second call for exam 1 changes nothing.
    node.OrganizeHistIndexToData(1, {});
    node.OrganizeHistIndexToData(2, {&other});
    node.OrganizeHistIndexToData(1, {&other});
    const auto& hist = node.GetHistIndexToRptData();
    ASSERT_EQ(hist.size(), 2U);
    EXPECT_EQ(hist.at(1), std::vector<UMeasReportIndexData*>{p_own}) << "an exam keeps its first entry";
    EXPECT_EQ(hist.at(2), std::vector<UMeasReportIndexData*>{&other});
}

TEST(ReportDataTreeTest, LayoutNodesHaveTheirKindsAndDefaults)
{
    struct Case
    {
        std::unique_ptr<UReportNode2> pNode;
        const char* szKind;
    };
    // The nodes are held as base pointers, so the kind name has to come from the actual type of
    // each node.
    Case cases[] = {{std::make_unique<UReportNode2>(), "NormalNode"},
                    {std::make_unique<URowNodeList2>(), "NormalRow"},
                    {std::make_unique<UTextNode2>(), "TextNode"},
                    {std::make_unique<UGroupNode2>(), "GroupNode"}};
    for (Case& c : cases)
    {
        EXPECT_EQ(c.pNode->GetKindName(), c.szKind);
        EXPECT_EQ(c.pNode->GetCondType(), -1) << c.szKind;
        c.pNode->SetCondType(4);
        EXPECT_EQ(c.pNode->GetCondType(), 4) << c.szKind;
    }

    URowNodeList2 row;
    // A child list points back to the node that holds it, while a list standing on its own, such
    // as the top list below, has no owner.
    EXPECT_EQ(row.GetChildren().GetOwner(), &row);
    EXPECT_EQ(row.m_nFormatType, -1);
    EXPECT_EQ(row.m_nTopMargin, 0);
    EXPECT_EQ(row.m_nBottomMargin, 0);
    UTextNode2 text;
    EXPECT_EQ(text.m_nFirstExtra, 1);
    EXPECT_EQ(text.m_nSecondExtra, 1);
    EXPECT_EQ(text.m_nThirdExtra, 0);
    EXPECT_TRUE(text.m_strSecondText.empty() && text.m_strFourthText.empty());
    UGroupNode2 group;
    EXPECT_EQ(group.GetChildren().GetOwner(), &group);
    EXPECT_EQ(group.m_strType, "normal_group");
    EXPECT_DOUBLE_EQ(group.m_dLeftMargin, 2.5);
    EXPECT_DOUBLE_EQ(group.m_dRightMargin, 3.5);
    EXPECT_EQ(group.m_nFirstExtra, 0);
    EXPECT_EQ(group.m_nSecondExtra, 0);
    EXPECT_EQ(group.m_nThirdExtra, 0);
    EXPECT_FALSE(group.m_bFirstFlag || group.m_bSecondFlag || group.m_bThirdFlag);
    EXPECT_TRUE(group.m_vecExtra.empty());
    UReportNodeList2 top;
    EXPECT_EQ(top.GetOwner(), nullptr);
}

TEST(ReportDataTreeTest, DestroyingTheTopListDestroysEveryNodeOnce)
{
    DestroyedNodes().clear();
    {
        UReportNodeList2 top;
        auto* p_row = new TracedNode<URowNodeList2>("row");
        auto* p_group = new TracedNode<UGroupNode2>("group");
        // The lists own the raw pointers pushed into them, so nothing here is deleted by hand. The
        // null entries in both lists must be tolerated on destruction.
        p_group->GetChildren().GetNodes().push_back(new TracedNode<UTextNode2>("text"));
        p_group->GetChildren().GetNodes().push_back(nullptr);
        p_row->GetChildren().GetNodes().push_back(p_group);
        top.GetNodes().push_back(nullptr);
        top.GetNodes().push_back(p_row);
        // The last entry shows the order: the whole row subtree, row then group then text, is gone
        // before the next sibling "plain" is destroyed.
        top.GetNodes().push_back(new TracedNode<UReportNode2>("plain"));
    }
    // A node's own destructor runs before its children's list goes.
    EXPECT_EQ(DestroyedNodes(), (std::vector<std::string>{"row", "group", "text", "plain"}));
}
