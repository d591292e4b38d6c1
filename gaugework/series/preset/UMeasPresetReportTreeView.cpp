/*
 * Carries edits of a report preset tree into the report study definitions and back onto the
 * screen. The user data of a tree node gives a definition id, and the definition manager resolves
 * that id to a report study, an item or an op. An addition runs from the current selection through
 * the choice of parent and place to the change in the study, and after that the new node is hung
 * into the tree. Removal and moving likewise change the definition before the displayed node is
 * deleted or swapped. Icons, selection and redrawing are left to UMeasPresetTreeStyle.
 */
#include "UMeasPresetReportTreeView.h"

#include "UBaseMeasItemDefEx.h"
#include "UBaseMeasOpDef.h"
#include "UException.h"
#include "UMeasDefManagerEx.h"
#include "UMeasPackDefEx.h"
#include "UMeasPresetTreeStyle.h"
#include "UReportItemInfo.h"
#include "UTreeNode.h"
#include "UTreeView.h"

namespace
{
using Style = UMeasPresetTreeStyle;
using Kind = UReportItemInfo::RptItemType;

UMeasDefManagerEx* RptDefs() { return UMeasDefManagerEx::GetInstance(); }

// One shared bit is enough, so a mask of several kinds asks for any of them, as MoveUp does.
bool Has(int32_t n_kind, int32_t n_bits) { return (n_kind & n_bits) != 0; }

UBaseMeasRptStudyDef* RptStudy(int32_t n_id) { return RptDefs()->GetReportStudyDef(n_id); }

// An id that is no report study answers false, so callers need no null test first.
bool IsCustomRptStudy(int32_t n_id)
{
    UBaseMeasRptStudyDef* p_study = RptStudy(n_id);
    return p_study != nullptr && p_study->GetNodeType() == MEAS_NODE_RPT_STUDY_CUSTOM;
}

// The definition a report study holds for the id; null (reported) for an
// id that is neither a report study, an item nor an op.
UMeasDAGNode* ChildDefinition(int32_t n_id)
{
    const int32_t n_kind = UReportItemInfo::GetItemType(n_id);
    UMeasDAGNode* p_child = nullptr;
    if (Has(n_kind, Kind::RPT_ITEM_STUDY))
        p_child = RptStudy(n_id);
    else if (Has(n_kind, Kind::RPT_ITEM_RESULT))
        p_child = RptDefs()->GetItemById(n_id);
    else if (Has(n_kind, Kind::RPT_ITEM_OP))
        p_child = RptDefs()->GetOpItemById(n_id);
    // An id of a known kind whose lookup finds nothing ends here too, so callers must test the
    // answer for null.
    if (p_child == nullptr)
        UException::Assert("false", "", __FILE__, __LINE__);
    return p_child;
}

} // namespace

// Recurses through the shown sub-items of a report study; an id of any other kind ends the
// recursion as a leaf. Sub-nodes take their place by being made with this node as parent, which is
// why the inner results are not kept.
UTreeNode* UMeasPresetReportTreeView::CreateNode(UTreeNode* p_parent, int32_t n_id)
{
    const int32_t n_kind = UReportItemInfo::GetItemType(n_id);
    const char* sz_icon = Style::ReportItemIcon(n_kind);
    const std::string str_name = UReportItemInfo::GetItemName(n_id);
    UTreeNode* p_node = Style::MakeNode(p_parent, str_name.c_str(), sz_icon, Style::kStudyMaskColour, n_id);
    if (!Has(n_kind, Kind::RPT_ITEM_STUDY))
        return p_node;
    for (const UReportItemInfo::SubItem& sub : UReportItemInfo::GetShownSubItems(RptStudy(n_id)))
        CreateNode(p_node, sub.pNode->GetNodeId());
    return p_node;
}

// Answers the selected node when it is a report study that is not standard, otherwise the parent
// of the selection. Without a selection it is the root. The result can be null, without a tree or
// when the selection has no parent, so callers must check it.
UTreeNode* UMeasPresetReportTreeView::GetTargetStudyNode()
{
    if (m_pTreeView == nullptr)
        return nullptr;
    UTreeNode* p_sel = m_pTreeView->GetCurSel();
    if (p_sel == nullptr)
        return m_pTreeView->GetRoot();
    UBaseMeasRptStudyDef* p_study = RptStudy(Style::IdOf(p_sel));
    if (p_study != nullptr && !p_study->IsStandard())
        return p_sel;
    return p_sel->ParentNode();
}

// Fills both references from the selection; a null parent afterwards means there is no place to
// insert. A null p_after stands for the end of the parent.
void UMeasPresetReportTreeView::GetInsertPos(UTreeNode*& p_parent, UTreeNode*& p_after)
{
    if (p_parent != nullptr || m_pTreeView == nullptr)
        return;
    p_after = nullptr;
    UTreeNode* p_sel = m_pTreeView->GetCurSel();
    if (p_sel == nullptr)
    {
        p_parent = m_pTreeView->GetRoot();
        return;
    }
    UTreeNode* p_target = GetTargetStudyNode();
    const int32_t n_sel = Style::IdOf(p_sel);
    // The selection is an item or op, so its study decides. In a custom study the new entry goes
    // right below the selection. Any other report study is not entered: with item X selected in
    // such a study S, the entry becomes a sibling directly below S.
    if (RptStudy(n_sel) == nullptr)
    {
        UBaseMeasRptStudyDef* p_target_study = p_target != nullptr ? RptStudy(Style::IdOf(p_target)) : nullptr;
        if (p_target_study == nullptr)
            p_parent = m_pTreeView->GetRoot();
        else if (!IsCustomRptStudy(p_target_study->GetNodeId()))
        {
            p_parent = p_target->ParentNode();
            p_after = p_target;
        }
        else
        {
            p_parent = p_target;
            p_after = p_sel;
        }
        return;
    }
    // A selected custom study takes the new entry inside itself, at the end, since p_after is
    // still null.
    if (IsCustomRptStudy(n_sel))
    {
        p_parent = p_sel;
        return;
    }
    // For a standard study the target is its parent, so the entry lands right below the selection.
    // For a study that is neither standard nor custom, target and selection are the same node;
    // PositionAfter then answers -1 and the entry is appended inside it.
    p_parent = p_target;
    p_after = p_sel;
}

// Two different ids still count as the same item when they share a kind and their names are equal.
// A study and an op of the same name stay distinct unless their kinds overlap.
bool UMeasPresetReportTreeView::IsSameItemNode(UTreeNode* p_node, int32_t n_id)
{
    const int32_t n_node_id = Style::IdOf(p_node);
    if (n_node_id == n_id)
        return true;
    const int32_t n_a = UReportItemInfo::GetItemType(n_node_id);
    const int32_t n_b = UReportItemInfo::GetItemType(n_id);
    const bool b_same_kind = (Has(n_a, Kind::RPT_ITEM_STUDY) && Has(n_b, Kind::RPT_ITEM_STUDY)) ||
                             (Has(n_a, Kind::RPT_ITEM_RESULT) && Has(n_b, Kind::RPT_ITEM_RESULT)) ||
                             (Has(n_a, Kind::RPT_ITEM_OP) && Has(n_b, Kind::RPT_ITEM_OP));
    return b_same_kind && UReportItemInfo::GetItemName(n_node_id) == UReportItemInfo::GetItemName(n_id);
}

// Answers null and leaves study and tree alone when the parent already shows the same item. Just
// the direct children are compared, so the item may still occur deeper down or in another study.
UTreeNode* UMeasPresetReportTreeView::InsertItem(UTreeView* p_tree, UTreeNode* p_parent, UTreeNode* p_after,
                                                 int32_t n_id)
{
    if (p_parent == nullptr || p_tree == nullptr)
        return nullptr;
    for (UTreeNode* p_child : p_parent->ShownChildren())
        if (IsSameItemNode(p_child, n_id))
            return nullptr;
    // The study is changed first, and a refusal there leaves the tree untouched. With p_after
    // shown at index 2 the position is 3; a p_after that is no child of the parent gives -1, the
    // end.
    UTreeNode* p_node = InsertSubItem(Style::IdOf(p_parent), n_id, Style::PositionAfter(p_parent, p_after));
    if (p_node != nullptr)
        Style::PlaceInserted(p_tree, p_parent, p_after, p_node);
    return p_node;
}

// Changes the definition alone and answers a node without a parent, which InsertItem then places.
// A caller that does not place the node has to delete it.
UTreeNode* UMeasPresetReportTreeView::InsertSubItem(int32_t n_study_id, int32_t n_item_id, int32_t n_pos)
{
    if (!Has(UReportItemInfo::GetItemType(n_study_id), Kind::RPT_ITEM_STUDY))
        return nullptr;
    UBaseMeasRptStudyDef* p_study = RptStudy(n_study_id);
    if (p_study == nullptr)
    {
        UException::Assert("parent_study", "", __FILE__, __LINE__);
        return nullptr;
    }
    // Any negative position means append: in a study of 4 sub-items, -1 becomes 4.
    if (n_pos < 0)
        n_pos = p_study->GetSubItemCount();
    // The node is made after the study has accepted the child, so a refusal leaves no stray node
    // behind.
    UMeasDAGNode* p_child = ChildDefinition(n_item_id);
    if (p_child == nullptr || !p_study->InsertChild(p_child, n_pos))
        return nullptr;
    return CreateNode(nullptr, n_item_id);
}

// Without a tree view the parent stays null, InsertItem answers null and nothing happens.
void UMeasPresetReportTreeView::AddItem(int32_t n_id)
{
    UTreeNode* p_parent = nullptr;
    UTreeNode* p_after = nullptr;
    GetInsertPos(p_parent, p_after);
    if (UTreeNode* p_node = InsertItem(m_pTreeView, p_parent, p_after, n_id))
        Style::ShowAdded(m_pTreeView, p_parent, p_node);
}

void UMeasPresetReportTreeView::RemoveNode(UTreeView* p_tree, UTreeNode* p_node)
{
    if (p_tree == nullptr || p_node == nullptr)
        return;
    // Id and parent are read now because DeleteShown destroys the node at the end.
    const int32_t n_id = Style::IdOf(p_node);
    UTreeNode* p_parent = p_node->ParentNode();
    UBaseMeasRptStudyDef* p_study = p_parent != nullptr ? RptStudy(Style::IdOf(p_parent)) : nullptr;
    if (p_study == nullptr)
        UException::Assert("parent_study", "", __FILE__, __LINE__);
    // The neighbour has to be found while the node still has its place among its siblings. A
    // missing parent study is reported, yet the node still leaves the tree.
    UTreeNode* p_start = Style::SelectRemovalNeighbour(p_tree, p_node);
    if (p_study != nullptr)
        if (UMeasDAGNode* p_child = ChildDefinition(n_id))
            p_study->RemoveChild(p_child, true);
    Style::DeleteShown(p_tree, p_node, p_start);
}

// The root must stand for a report study, otherwise nothing is changed. The root node itself
// stays, emptied and with the closed icon.
void UMeasPresetReportTreeView::RemoveAll()
{
    UTreeNode* p_root = m_pTreeView != nullptr ? m_pTreeView->GetRoot() : nullptr;
    UBaseMeasRptStudyDef* p_target = p_root != nullptr ? RptStudy(Style::IdOf(p_root)) : nullptr;
    if (p_target == nullptr)
    {
        UException::Assert("target!=NULL", "", __FILE__, __LINE__);
        return;
    }
    p_target->RemoveAllChilds(true);
    p_root->Clear();
    p_root->SetIcon(Style::kStudyClosedIcon, Style::kStudyMaskColour);
    m_pTreeView->SetContentResizing();
    m_pTreeView->UpdateList(nullptr);
}

// The topmost child, a node without a parent and null are ignored. A sibling above implies a
// parent, so ParentNode() needs no test below.
void UMeasPresetReportTreeView::MoveUp(UTreeNode* p_node, UTreeView* p_tree)
{
    UTreeNode* p_above = p_node != nullptr ? Style::SiblingAbove(p_node) : nullptr;
    if (p_tree == nullptr || p_above == nullptr)
        return;
    UTreeNode* p_parent = p_node->ParentNode();
    const int32_t n_id = Style::IdOf(p_node);
    const int32_t n_above = Style::IdOf(p_above);
    UBaseMeasRptStudyDef* p_study = RptStudy(Style::IdOf(p_parent));
    if (p_study != nullptr && UReportItemInfo::GetItemType(n_id) != Kind::RPT_ITEM_NONE &&
        UReportItemInfo::GetItemType(n_above) != Kind::RPT_ITEM_NONE)
    {
        // The positions the sub-item walk gives (measured, calculated and
        // study kinds), which are the child indexes it visits.
        int32_t n_i = -1;
        int32_t n_j = -1;
        for (int32_t k = 0; k < p_study->GetSubItemCount(); ++k)
        {
            auto* p_child = dynamic_cast<UMeasDAGNode*>(p_study->GetChildData(k));
            if (p_child == nullptr ||
                !Has(UReportItemInfo::GetItemType(p_child->GetNodeId()),
                     Kind::RPT_ITEM_MEAS | Kind::RPT_ITEM_CALC | Kind::RPT_ITEM_STUDY))
                continue;
            // The first match for each id is kept. With the node at child index 3 and its
            // neighbour at 1, index 2 being of another kind, the swap is made between 3 and 1 and
            // the entry at 2 keeps its place.
            if (n_i < 0 && p_child->GetNodeId() == n_id)
                n_i = k;
            else if (n_j < 0 && p_child->GetNodeId() == n_above)
                n_j = k;
        }
        // Both indexes must be known, as -1 is no position to swap.
        if (n_i >= 0 && n_j >= 0)
            p_study->SwapChild(n_i, n_j);
    }
    Style::SwapWithAbove(p_tree, p_node, p_above);
}
