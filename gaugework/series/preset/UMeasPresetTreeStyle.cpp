/*
 * Builds the nodes of the preset trees and carries out the display side of each change to them. A
 * definition id travels inside the node's user data pointer, so a node leads back to its
 * definition without a table. Insertion places a node first and selects and scrolls to it
 * afterwards. Removal is a pair: the neighbour and the redraw start are settled while the node is
 * still in the tree, and the result is handed to the deletion. No definition is changed here.
 */
#include "UMeasPresetTreeStyle.h"

#include "UBaseMeasOpDef.h"
#include "UException.h"
#include "UMeasDefManagerEx.h"
#include "UPresetDefGraphTools.h"
#include "UReportItemInfo.h"
#include "UTreeNode.h"
#include "UTreeView.h"

#include <algorithm>

// The mark is appended as a single character: "Vol" becomes six characters, the name, two blanks
// and 0x19.
std::string UMeasPresetTreeStyle::DefaultText(const std::string& str_name)
{
    return str_name + "  " + kDefaultMark;
}

UTreeNode* UMeasPresetTreeStyle::MakeNode(UTreeNode* p_parent, const char* sz_text, const char* sz_icon,
                                          uint32_t n_mask, int32_t n_id)
{
    auto* p_node = new UTreeNode(p_parent, sz_text != nullptr ? sz_text : "", sz_icon, false);
    // The constructor is given the icon without a mask colour, so the icon is set again together
    // with it.
    p_node->SetIcon(sz_icon, n_mask);
    SetId(p_node, n_id);
    return p_node;
}

// Works by id and calls itself for the sub ops of a study; measure and calculation ops are leaves.
UTreeNode* UMeasPresetTreeStyle::CreateDefTreeNode(UTreeNode* p_parent, int32_t n_id)
{
    // Every kind of sub op a study's menu holds.
    static constexpr int32_t kEverySubOp = 47;
    UBaseMeasOpDef* p_def = UMeasDefManagerEx::GetInstance()->GetOpItemById(n_id);
    if (p_def == nullptr)
        return nullptr;
    const std::string str_name = p_def->GetFullName();
    if (p_def->IsMeasOp())
        return MakeNode(p_parent, str_name.c_str(), kMeasIcon, kItemMaskColour, n_id);
    if (p_def->IsCalcOp())
        return MakeNode(p_parent, str_name.c_str(), kCalcIcon, kItemMaskColour, n_id);
    if (!p_def->IsStudyOp())
        return nullptr;
    UTreeNode* p_node = MakeNode(p_parent, str_name.c_str(), kStudyClosedIcon, kStudyMaskColour, n_id);
    // Collected first: the walk must not see the graph change under it.
    const std::vector<UBaseMeasOpDef*> vec_subs =
        UPresetDefGraphTools::SubOps(static_cast<UMeasCompositeOpDef*>(p_def), kEverySubOp, false);
    // A sub op that is none of the three kinds yields null and simply gets no node.
    for (UBaseMeasOpDef* p_sub : vec_subs)
        CreateDefTreeNode(p_node, p_sub->GetNodeId());
    return p_node;
}

// The id is the pointer value itself, never an address to follow. A null node answers 0, which
// looks the same as a node holding id 0.
int32_t UMeasPresetTreeStyle::IdOf(const UTreeNode* p_node)
{
    return p_node != nullptr ? static_cast<int32_t>(reinterpret_cast<intptr_t>(p_node->GetUserData())) : 0;
}

// Widening through intptr_t keeps the sign, so -1 comes back from IdOf as -1.
void UMeasPresetTreeStyle::SetId(UTreeNode* p_node, int32_t n_id)
{
    p_node->SetUserData(reinterpret_cast<void*>(static_cast<intptr_t>(n_id)));
}

void UMeasPresetTreeStyle::ApplyStudyIcon(UTreeNode* p_node)
{
    if (p_node == nullptr)
        return;
    // A study can be expanded and yet empty; it then shows the closed icon.
    const bool b_open = p_node->IsExpanded() && p_node->HasChildren();
    p_node->SetIcon(b_open ? kStudyOpenIcon : kStudyClosedIcon, kStudyMaskColour);
}

// Also -1 when the parent does not list the node among its shown children.
int32_t UMeasPresetTreeStyle::ShownIndex(const UTreeNode* p_node)
{
    const UTreeNode* p_parent = p_node != nullptr ? p_node->ParentNode() : nullptr;
    if (p_parent == nullptr)
        return -1;
    const std::vector<UTreeNode*> vec_children = p_parent->ShownChildren();
    auto it = std::find(vec_children.begin(), vec_children.end(), p_node);
    return it != vec_children.end() ? static_cast<int32_t>(it - vec_children.begin()) : -1;
}

// With children A, B, C and `after` being B, the index is 1 and the answer 2, the place C holds
// now.
int32_t UMeasPresetTreeStyle::PositionAfter(const UTreeNode* p_parent, const UTreeNode* p_after)
{
    if (p_after == nullptr || p_parent == nullptr || p_after->ParentNode() != p_parent)
        return -1;
    return ShownIndex(p_after) + 1;
}

// Tree and parent must not be null. The node is tied to the tree view once it has its place.
void UMeasPresetTreeStyle::PlaceInserted(UTreeView* p_tree, UTreeNode* p_parent, UTreeNode* p_after,
                                         UTreeNode* p_node)
{
    if (p_after != nullptr && p_after->ParentNode() == p_parent)
        p_tree->InsertNodeBeyond(p_node, p_after);
    else
        p_tree->InsertNode(p_parent, p_node);
    p_node->SetTreeView(p_tree);
    p_parent->SetExpand(true);
    p_parent->SetIcon(kStudyOpenIcon, kItemMaskColour);
}

void UMeasPresetTreeStyle::ShowAdded(UTreeView* p_tree, UTreeNode* p_parent, UTreeNode* p_node)
{
    p_parent->SetExpand(true);
    // The icon depends on the expansion state, so this has to follow SetExpand.
    ApplyStudyIcon(p_parent);
    p_tree->SetNodeSelected(p_node, true);
    p_tree->SetTreeNodeVisible(p_node);
    p_tree->SetContentResizing();
    p_tree->UpdateList(nullptr);
}

// Must run before the node is taken out, since it needs the node's siblings and rows. Of A, B and
// C, removing C selects the row above it, while removing A or B selects the row below.
UTreeNode* UMeasPresetTreeStyle::SelectRemovalNeighbour(UTreeView* p_tree, UTreeNode* p_node)
{
    const UTreeNode* p_parent = p_node->ParentNode();
    const std::vector<UTreeNode*> vec_siblings =
        p_parent != nullptr ? p_parent->ShownChildren() : std::vector<UTreeNode*>{};
    const bool b_bottom = !vec_siblings.empty() && vec_siblings.back() == p_node;
    UTreeNode* p_neighbour = b_bottom ? p_tree->GetOpticalPreNode(p_node) : p_tree->GetOpticalNextNode(p_node);
    UTreeNode* p_start = p_tree->GetRefreshStartNode();
    // The redraw must not start at a node about to be deleted, so the neighbour takes over; it may
    // be null.
    if (p_start == p_node)
        p_start = p_neighbour;
    if (p_neighbour != nullptr && p_neighbour != p_node)
        p_tree->SetNodeSelected(p_neighbour, true);
    return p_start;
}

// Pass the answer of SelectRemovalNeighbour as p_start; the node itself would be a dangling
// pointer by the time of the redraw. The parent is read first for the same reason.
void UMeasPresetTreeStyle::DeleteShown(UTreeView* p_tree, UTreeNode* p_node, UTreeNode* p_start)
{
    UTreeNode* p_parent = p_node->ParentNode();
    p_tree->RemoveNode(p_node);
    delete p_node;
    if (p_parent != nullptr && !p_parent->HasChildren())
        p_parent->SetIcon(kStudyClosedIcon, kStudyMaskColour);
    p_tree->UpdateList(p_start);
}

UTreeNode* UMeasPresetTreeStyle::SiblingAbove(const UTreeNode* p_node)
{
    const int32_t n_index = ShownIndex(p_node);
    // Covers both the topmost child (0) and a node that has no shown position (-1). Past this test
    // the parent exists.
    if (n_index <= 0)
        return nullptr;
    return p_node->ParentNode()->ShownChildren()[static_cast<size_t>(n_index - 1)];
}

void UMeasPresetTreeStyle::SwapWithAbove(UTreeView* p_tree, UTreeNode* p_node, UTreeNode* p_above)
{
    // The swap moves the upper node below the lower one: A, B becomes B, A, and p_node itself is
    // not moved.
    p_tree->InsertNodeBeyond(p_above, p_node);
    p_above->SetTreeView(p_tree);
    if (p_tree->GetCurSel() != nullptr)
        p_tree->SetTreeNodeVisible(p_tree->GetCurSel());
    p_tree->UpdateList(nullptr);
}

const char* UMeasPresetTreeStyle::ReportItemIcon(int32_t n_kind)
{
    using Kind = UReportItemInfo::RptItemType;
    // The order of the tests decides when several bits are set: measurement wins over calculation,
    // calculation over study.
    if ((n_kind & Kind::RPT_ITEM_MEAS) != 0)
        return kMeasIcon;
    if ((n_kind & Kind::RPT_ITEM_CALC) != 0)
        return kCalcIcon;
    if ((n_kind & Kind::RPT_ITEM_STUDY) != 0)
        return kStudyClosedIcon;
    UException::Assert("false", "", __FILE__, __LINE__);
    return kMeasIcon;
}
