/*
 * Builds the tree of a study's ops and keeps it in step with the definition graph while ops are
 * added, removed and moved. Nodes and definitions are tied only by id: Style::IdOf reads the id
 * from a node and PackOp looks the op up again. Refresh throws the old tree away and rebuilds it
 * through CreateOpNode, which calls itself for nested studies. The editing methods change the
 * definitions first and the shown nodes after that. InsertOp and RemoveAll need the shared static
 * controller, whereas Refresh works with the controller passed to it.
 */
#include "UMeasPackageTreeView.h"

#include "UBaseMeasOpDef.h"
#include "UException.h"
#include "UMeasDefFacade.h"
#include "UMeasDefManagerEx.h"
#include "UMeasPackDefEx.h"
#include "UMeasPresetAppPanelController.h"
#include "UMeasPresetTreeStyle.h"
#include "UPresetModelUtil.h"
#include "URulerLib.h"
#include "USelectionPromptManager.h"
#include "UTreeNode.h"
#include "UTreeView.h"

#include <algorithm>

// Shared by all instances. While it is null, InsertOp and RemoveAll do nothing and IsSameOpNode
// finds no match.
UMeasPresetAppPanelController* UMeasPackageTreeView::s_pController = nullptr;

namespace
{
using Style = UMeasPresetTreeStyle;

UMeasDefManagerEx* PackDefs() { return UMeasDefManagerEx::GetInstance(); }

// An id without an op gives null, which CreateOpNode, InsertOp and AddAll take as "nothing to do".
UBaseMeasOpDef* PackOp(int32_t n_id) { return PackDefs()->GetOpItemById(n_id); }

bool IsStudyNode(int32_t n_id) { return PackDefs()->GetStudyDef(n_id) != nullptr; }

// Rulers whose ops are shown as calculations.
bool IsCalcLikeRuler(int32_t n_ruler) { return n_ruler == 50 || n_ruler == 45; }

// A custom measurement op that serves the controller's view and standard
// package.
bool ServesView(UBaseMeasOpDef* p_op, UMeasPresetAppPanelController* p_controller)
{
    if (p_op == nullptr || !p_op->IsMeasOp())
        return false;
    const URulerProperty* p_ruler = URulerLib::GetRulerProperty(p_op->GetRulerType());
    // An undefined view counts as B here, before the value is used as a shift count. The view
    // number selects one bit of the ruler's mask: view 3 tests 1u << 3, which is 8.
    const int32_t n_view = p_controller->GetViewType() == UNDEF_MEAS_VIEW ? MEAS_VIEW_B : p_controller->GetViewType();
    return p_ruler != nullptr && (p_ruler->GetViewMask() & (1u << n_view)) != 0 &&
           p_op->HasAppRegion(p_controller->GetStdPackId());
}
} // namespace

void UMeasPackageTreeView::Init(UMeasPresetAppPanelController* p_controller, bool b_total)
{
    Refresh(p_controller, b_total);
}

void UMeasPackageTreeView::Refresh(UMeasPresetAppPanelController* p_controller, bool b_total)
{
    // With no tree or no controller the old content stays as it is, because this check comes
    // before Clear.
    if (m_pTreeView == nullptr || p_controller == nullptr)
        return;
    // The old tree goes with everything below it before anything is made.
    m_pTreeView->Clear(nullptr);
    UTreeNode* p_root = nullptr;
    // One of three roots is built: the user-defined list, the whole standard study limited by the
    // type mask, or the selected top study with its default op marked.
    if (b_total && p_controller->GetTypeByIndex() == kMaskUserDefined)
    {
        BuildUserDefinedRoot(p_controller);
        // BuildUserDefinedRoot sets the root on the tree itself and may return without making one,
        // so the result is read back from the tree.
        p_root = m_pTreeView->GetRoot();
    }
    else if (b_total)
    {
        p_root = CreateNode(nullptr, p_controller->GetStdStudyId(), false, true, p_controller->GetTypeByIndex(), true);
    }
    else
    {
        p_root = CreateNode(nullptr, p_controller->GetTopStudy(), false, false, kMaskSelected, true);
    }
    if (p_root == nullptr)
        return;
    // The user-defined branch has already set its root, so only a root from CreateNode is set
    // here.
    if (m_pTreeView->GetRoot() != p_root)
        m_pTreeView->SetRoot(p_root);
    p_root->SetTreeView(m_pTreeView);
    p_root->SetExpand(true);
    // Study nodes are made with the closed icon, so the root's icon is applied again once it has
    // been expanded.
    Style::ApplyStudyIcon(p_root);
    m_pTreeView->UpdateList(nullptr);
}

// Makes a flat list: one unnamed root carrying the custom pack's id, with a node for each direct
// child of the pack that passes the checks. Nested studies are not walked.
void UMeasPackageTreeView::BuildUserDefinedRoot(UMeasPresetAppPanelController* p_controller)
{
    UMeasPackDefEx* p_pack = PackDefs()->GetPackDef(UMeasDefManagerEx::s_nCustomTopPackId);
    if (p_pack == nullptr ||
        (p_pack->GetNodeType() != MEAS_NODE_PACK_STD && p_pack->GetNodeType() != MEAS_NODE_PACK_CUSTOM))
        return;
    UTreeNode* p_root = Style::MakeNode(nullptr, "", Style::kStudyClosedIcon, Style::kStudyMaskColour,
                                        UMeasDefManagerEx::s_nCustomTopPackId);
    for (int32_t i = 0; i < p_pack->GetChildsNum(); ++i)
    {
        auto* p_child = dynamic_cast<UMeasDAGNode*>(p_pack->GetChildData(i));
        if (p_child == nullptr)
            continue;
        const int32_t n_type = p_child->GetNodeType();
        if (n_type == MEAS_NODE_MEAS_OP_CUSTOM || n_type == MEAS_NODE_CALC_OP_CUSTOM)
        {
            // The node type checked just above is what justifies this static cast.
            auto* p_op = static_cast<UBaseMeasOpDef*>(p_child);
            // An op whose parent is the controller's standard study is shown whatever its view.
            // Any other op has to pass ServesView, itself or through a sub-op.
            bool b_show = p_op->GetParentId() == p_controller->GetStdStudyId();
            if (!b_show && n_type == MEAS_NODE_MEAS_OP_CUSTOM)
                b_show = ServesView(p_op, p_controller);
            if (!b_show && n_type == MEAS_NODE_CALC_OP_CUSTOM)
            {
                // One fitting sub-op is enough for a calculation. b_show is tested before Next, so
                // the walk ends at the first match, and a calculation without sub-ops stays hidden
                // here.
                UMeasCompositeOpDef::SubOpIterator it(static_cast<UMeasCompositeOpDef*>(p_op));
                while (!b_show && it.Next())
                    b_show = ServesView(it.Current(), p_controller);
            }
            if (b_show)
                Style::MakeNode(p_root, p_op->GetCaption(),
                                n_type == MEAS_NODE_MEAS_OP_CUSTOM ? Style::kMeasIcon : Style::kCalcIcon,
                                Style::kItemMaskColour, p_op->GetNodeId());
        }
        else if (n_type == MEAS_NODE_CALC_ITEM_CUSTOM && p_child->getParameter(1) == p_controller->GetStdPackId())
        {
            // A custom calculation item gets no view check. Its parameter 1 has to equal the
            // controller's standard package id.
            Style::MakeNode(p_root, p_child->GetCaption(), Style::kCalcIcon, Style::kItemMaskColour,
                            p_child->GetNodeId());
        }
    }
    m_pTreeView->SetRoot(p_root);
}

UTreeNode* UMeasPackageTreeView::CreateNode(UTreeNode* p_parent, int32_t n_op_id, bool b_default, bool b_total,
                                            int32_t n_mask, bool b_filter)
{
    return CreateOpNode(p_parent, PackOp(n_op_id), b_default, b_total, n_mask, b_filter);
}

// Makes the node of one op and, for a study, the nodes below it. Null means that the op is missing
// or that the mask leaves it out. A node made with a null parent is not yet in a tree, and the
// caller has to place it.
UTreeNode* UMeasPackageTreeView::CreateOpNode(UTreeNode* p_parent, UBaseMeasOpDef* p_op, bool b_default, bool b_total,
                                              int32_t n_mask, bool b_filter)
{
    if (p_op == nullptr)
        return nullptr;
    const int32_t n_op_id = p_op->GetNodeId();
    std::string str_text = p_op->GetFullName();
    if (b_default && !b_total)
        str_text = Style::DefaultText(str_text);
    // A study without a parent node gets its node whatever the mask says; a nested one needs
    // kMaskStudy at each depth.
    if (p_op->IsStudyOp() && (p_parent == nullptr || (n_mask & kMaskStudy) != 0))
    {
        // True only for the root of the whole standard study. It leaves the caption empty and,
        // passed on as b_filter below, limits the measurement and calculation mask to the root's
        // direct children. Ops inside nested studies are then shown regardless of those two mask
        // bits.
        const bool b_available_root = p_parent == nullptr && b_total;
        UTreeNode* p_node = Style::MakeNode(p_parent, b_available_root ? "" : str_text.c_str(), Style::kStudyClosedIcon,
                                            Style::kStudyMaskColour, n_op_id);
        auto* p_study = static_cast<UMeasCompositeOpDef*>(p_op);
        // With b_total no default is marked: -1 fails the n_default >= 0 test for each sub-op.
        const int32_t n_default = b_total ? -1 : p_study->GetDefaultId();
        // The sub-ops are taken first: making their nodes walks their own
        // studies.
        std::vector<UBaseMeasOpDef*> vec_sub;
        {
            UMeasCompositeOpDef::SubOpIterator it(p_study);
            while (it.Next())
                vec_sub.push_back(it.Current());
        }
        bool b_marked = false;
        for (UBaseMeasOpDef* p_sub : vec_sub)
        {
            // Only the first sub-op with the default id is marked. With sub-ops 7, 9, 7 and
            // default 7, the first 7 gets the mark and the last does not.
            const bool b_sub_default = !b_marked && n_default >= 0 && p_sub->GetNodeId() == n_default;
            b_marked = b_marked || b_sub_default;
            CreateOpNode(p_node, p_sub, b_sub_default, b_total, n_mask, b_available_root);
        }
        return p_node;
    }
    // A study the mask left out ends here, so it can't be taken for a calculation or measurement
    // below.
    if (p_op->IsStudyOp())
        return nullptr;
    if (p_op->IsCalcOp() && (!b_filter || (n_mask & kMaskCalc) != 0))
        return Style::MakeNode(p_parent, str_text.c_str(), Style::kCalcIcon, Style::kItemMaskColour, n_op_id);
    // An op that answers yes to both IsMeasOp and IsCalcOp counts as a calculation, so when
    // kMaskCalc hides it, it must not come back here. Rulers 50 and 45 change only the icon; their
    // ops are still filtered by kMaskMeas.
    if (p_op->IsMeasOp() && !p_op->IsCalcOp() && (!b_filter || (n_mask & kMaskMeas) != 0))
        return Style::MakeNode(p_parent, str_text.c_str(),
                               IsCalcLikeRuler(p_op->GetRulerType()) ? Style::kCalcIcon : Style::kMeasIcon,
                               Style::kItemMaskColour, n_op_id);
    return nullptr;
}

// Derives the parent and the preceding sibling for a new op from the current selection. A parent
// the caller has already set is left alone, so callers pass null to get an answer. The parent can
// still be null afterwards when the tree has no root.
void UMeasPackageTreeView::GetInsertPos(UTreeNode*& p_parent, UTreeNode*& p_after, int32_t n_op_id)
{
    if (p_parent != nullptr || m_pTreeView == nullptr)
        return;
    UTreeNode* p_root = m_pTreeView->GetRoot();
    UTreeNode* p_sel = m_pTreeView->GetCurSel();
    p_after = nullptr;
    // With nothing selected, or the root itself selected, the op goes under the root with no
    // preceding sibling.
    if (p_sel == nullptr || p_sel->ParentNode() == nullptr)
    {
        p_parent = p_root;
        return;
    }
    UTreeNode* p_sel_parent = p_sel->ParentNode();
    // Id 0 asks for the position of an op that is not a study; AddAll uses it for its common
    // position.
    UBaseMeasOpDef* p_add = n_op_id != 0 ? PackOp(n_op_id) : nullptr;
    const bool b_add_study = p_add != nullptr && p_add->IsStudyOp();
    UBaseMeasOpDef* p_sel_op = PackOp(Style::IdOf(p_sel));
    if (p_sel_op != nullptr && p_sel_op->GetNodeType() == MEAS_NODE_STUDY_CUSTOM)
    {
        // A selected custom study takes the new op inside it. The exception is a study being added
        // while the selected one has a positive context id: it then goes beside the selection,
        // right after it.
        if (!b_add_study || p_sel_op->GetContextId() <= 0)
            p_parent = p_sel;
        else
        {
            p_parent = p_sel_parent;
            p_after = p_sel;
        }
        return;
    }
    UBaseMeasOpDef* p_parent_op = PackOp(Style::IdOf(p_sel_parent));
    // The selection sits in a study with a positive context id, which takes no further study here,
    // so the new study moves out to the root.
    if (p_parent_op != nullptr && p_parent_op->GetContextId() > 0 && b_add_study)
    {
        p_parent = p_root;
        return;
    }
    p_parent = p_sel_parent;
    p_after = p_sel;
}

// Adds an op to the definitions and then to the tree, and returns the new node. Null means nothing
// was placed in the tree, for instance because the parent already holds the op. A null tree stands
// for the view's own tree and a null parent for that tree's root.
UTreeNode* UMeasPackageTreeView::InsertOp(UTreeNode* p_parent, int32_t n_op_id, UTreeView* p_tree,
                                          UTreeNode* p_after)
{
    if (p_tree == nullptr)
        p_tree = m_pTreeView;
    if (p_parent == nullptr && p_tree != nullptr)
        p_parent = p_tree->GetRoot();
    if (p_parent == nullptr)
    {
        UException::Assert("parent", "", __FILE__, __LINE__);
        return nullptr;
    }
    UBaseMeasOpDef* p_op = PackOp(n_op_id);
    if (p_op == nullptr || s_pController == nullptr)
        return nullptr;
    const int32_t n_parent_id = Style::IdOf(p_parent);
    // Under a parent that is not a study the shown children are compared through the controller.
    // Under a study the definitions are searched instead.
    if (!IsStudyNode(n_parent_id))
    {
        for (UTreeNode* p_child : p_parent->ShownChildren())
            if (IsSameOpNode(p_child, n_op_id))
                return nullptr;
    }
    else
    {
        const std::string str_name = p_op->GetFullName();
        UMeasCompositeOpDef::SubOpIterator it(PackDefs()->GetStudyDef(n_parent_id));
        while (it.Next())
        {
            UBaseMeasOpDef* p_sub = it.Current();
            // Pseudo measurements and custom studies are compared by context id instead of their
            // own id. A custom study with id 900 and context id 40 therefore blocks adding op 40.
            // An equal full name blocks as well, whatever the ids.
            const bool b_stands_for = (p_sub->IsMeasOp() && p_sub->IsPseudoOp()) ||
                                      p_sub->GetNodeType() == MEAS_NODE_STUDY_CUSTOM;
            const int32_t n_sub_id = b_stands_for ? p_sub->GetContextId() : p_sub->GetNodeId();
            if (n_sub_id == n_op_id || p_sub->GetFullName() == str_name)
                return nullptr;
        }
    }
    // The position is worked out from the tree before the new node exists. The returned id, not
    // n_op_id, is used for the node because the two may differ; a negative one means the insertion
    // failed.
    const int32_t n_new = s_pController->InsertSubOp(n_op_id, n_parent_id, Style::PositionAfter(p_parent, p_after));
    if (n_new < 0)
        return nullptr;
    // The null parent leaves the placing to PlaceInserted, which puts the node after p_after.
    UTreeNode* p_node = CreateNode(nullptr, n_new, false, false, kMaskSelected, true);
    if (p_node == nullptr)
        return nullptr;
    Style::PlaceInserted(p_tree, p_parent, p_after, p_node);
    return p_node;
}

bool UMeasPackageTreeView::IsSpecialSingleOp(int32_t n_op_id)
{
    return UMeasDefFacade::IsHistOp(n_op_id) || UMeasDefFacade::IsProfileOp(n_op_id) ||
           UMeasDefFacade::IsStrainHistOp(n_op_id);
}

void UMeasPackageTreeView::ShowHistogramRefusal()
{
    const std::string str_text = UPresetModelUtil::Translate("HistoGram Or Profile Can Not Be Child Of Study");
    const std::string str_title = UPresetModelUtil::Translate("Warning");
    ZufMessageBox(str_text.c_str(), str_title.c_str());
}

// Adds several ops and returns the last node inserted, or null if there was none. Unknown ids and
// refused ops are skipped without stopping the rest.
UTreeNode* UMeasPackageTreeView::AddAll(const std::vector<int32_t>& vec_ids)
{
    if (m_pTreeView == nullptr)
        return nullptr;
    UTreeNode* p_common = nullptr;
    UTreeNode* p_common_after = nullptr;
    // Ops that are not studies share this one position, taken from the selection before anything
    // is inserted. Studies ask for their own in the loop, since GetInsertPos treats them
    // differently.
    GetInsertPos(p_common, p_common_after, 0);
    UTreeNode* p_root = m_pTreeView->GetRoot();
    UTreeNode* p_last = nullptr;
    bool b_told = false;
    for (int32_t n_id : vec_ids)
    {
        UBaseMeasOpDef* p_op = PackOp(n_id);
        if (p_op == nullptr)
            continue;
        UTreeNode* p_parent = nullptr;
        UTreeNode* p_after = nullptr;
        if (p_op->IsStudyOp())
            GetInsertPos(p_parent, p_after, n_id);
        else
        {
            p_parent = p_common;
            p_after = p_common_after;
        }
        if (p_parent == nullptr)
            continue;
        // Histogram, profile and strain histogram ops may stand only directly under the root. The
        // message appears once per call, however many are refused.
        if (p_parent != p_root && IsSpecialSingleOp(n_id))
        {
            if (!b_told)
                ShowHistogramRefusal();
            b_told = true;
            continue;
        }
        UTreeNode* p_node = InsertOp(p_parent, n_id, m_pTreeView, p_after);
        if (p_node == nullptr)
            continue;
        p_last = p_node;
        // Moving the common position on keeps the given order: 11, 12, 13 added after a selected S
        // end up as S, 11, 12, 13. Without it, each would land directly after S and the order
        // would be reversed.
        if (!p_op->IsStudyOp())
            p_common_after = p_node;
    }
    if (p_common != nullptr)
    {
        p_common->SetExpand(true);
        Style::ApplyStudyIcon(p_common);
    }
    return p_last;
}

void UMeasPackageTreeView::AddStudy(int32_t n_study_id)
{
    if (m_pTreeView == nullptr)
        return;
    UBaseMeasOpDef* p_op = PackOp(n_study_id);
    if (p_op == nullptr)
        return;
    UTreeNode* p_root = m_pTreeView->GetRoot();
    UTreeNode* p_parent = nullptr;
    UTreeNode* p_after = nullptr;
    // A custom study goes directly under the root, even when the selection lies deeper. It follows
    // the selection only if that is itself a child of the root.
    if (p_op->GetNodeType() == MEAS_NODE_STUDY_CUSTOM)
    {
        p_parent = p_root;
        UTreeNode* p_sel = m_pTreeView->GetCurSel();
        // The check of p_root matters when there is no root: a parentless selection would
        // otherwise match, null being equal to null.
        if (p_sel != nullptr && p_sel->ParentNode() == p_root && p_root != nullptr)
            p_after = p_sel;
    }
    else
        GetInsertPos(p_parent, p_after, n_study_id);
    if (p_parent == nullptr)
        return;
    if (p_parent != p_root && IsSpecialSingleOp(n_study_id))
    {
        ShowHistogramRefusal();
        return;
    }
    if (UTreeNode* p_node = InsertOp(p_parent, n_study_id, m_pTreeView, p_after))
        Style::ShowAdded(m_pTreeView, p_parent, p_node);
}

// Takes an op out of its parent study and its node out of the tree. The id, parent and study are
// read first, while the node still exists.
void UMeasPackageTreeView::RemoveNode(UTreeView* p_tree, UTreeNode* p_node)
{
    if (p_tree == nullptr || p_node == nullptr)
        return;
    const int32_t n_id = Style::IdOf(p_node);
    UTreeNode* p_parent = p_node->ParentNode();
    UMeasStudyDefEx* p_study = p_parent != nullptr ? PackDefs()->GetStudyDef(Style::IdOf(p_parent)) : nullptr;
    if (p_study == nullptr)
        UException::Assert("parent_study", "", __FILE__, __LINE__);
    int32_t n_default = p_study != nullptr ? p_study->GetDefaultId() : -1;
    // Default data is dropped before the op goes. Removing op 5 while it is the default ends in
    // SetDefault(nullptr); removing op 8 with default 5 sets op 5 again at the end.
    if (p_study != nullptr && n_default == n_id)
    {
        p_study->RemoveDefaultInfo();
        n_default = -1;
    }
    // The neighbour has to be chosen while the node still has its place among its siblings;
    // DeleteShown needs it afterwards.
    UTreeNode* p_start = Style::SelectRemovalNeighbour(p_tree, p_node);
    if (p_study != nullptr && PackOp(n_id) != nullptr)
        p_study->Remove(n_id, true);
    Style::DeleteShown(p_tree, p_node, p_start);
    // The default is looked up again by id once the removal is done, so no op pointer is held
    // across Remove.
    if (p_study != nullptr)
        p_study->SetDefault(n_default >= 0 ? PackOp(n_default) : nullptr);
}

void UMeasPackageTreeView::RemoveAll()
{
    if (m_pTreeView == nullptr || s_pController == nullptr)
        return;
    UTreeNode* p_root = m_pTreeView->GetRoot();
    if (p_root == nullptr)
        return;
    // The definitions are emptied first, using the root's id. The root node itself stays and goes
    // back to the closed icon, as nothing is left below it.
    s_pController->RemoveAllSubOp(Style::IdOf(p_root));
    p_root->Clear();
    p_root->SetIcon(Style::kStudyClosedIcon, Style::kStudyMaskColour);
    m_pTreeView->SetContentResizing();
    m_pTreeView->UpdateList(nullptr);
}

void UMeasPackageTreeView::MoveUp(UTreeNode* p_node, UTreeView* p_tree)
{
    // A null node also gives a null p_above, so the one check below covers both before p_node is
    // used.
    UTreeNode* p_above = p_node != nullptr ? Style::SiblingAbove(p_node) : nullptr;
    if (p_tree == nullptr || p_above == nullptr)
        return;
    if (s_pController != nullptr)
        s_pController->SwapSubOp(Style::IdOf(p_node), Style::IdOf(p_above), Style::IdOf(p_node->ParentNode()));
    Style::SwapWithAbove(p_tree, p_node, p_above);
}

// Works on the current selection, as no node is passed in, and changes the icon only if that node
// is a study.
void UMeasPackageTreeView::OnNodeExpanded()
{
    UTreeNode* p_sel = m_pTreeView != nullptr ? m_pTreeView->GetCurSel() : nullptr;
    if (p_sel != nullptr && s_pController != nullptr && s_pController->IsStudyOp(Style::IdOf(p_sel)))
        Style::ApplyStudyIcon(p_sel);
}

// Looks at the direct parent of the selection only. A selected custom study counts only when it
// lies in another custom study.
bool UMeasPackageTreeView::IsSelInCustomStudy()
{
    UTreeNode* p_sel = m_pTreeView != nullptr ? m_pTreeView->GetCurSel() : nullptr;
    if (p_sel == nullptr || p_sel->ParentNode() == nullptr)
        return false;
    UBaseMeasOpDef* p_parent_op = PackOp(Style::IdOf(p_sel->ParentNode()));
    return p_parent_op != nullptr && p_parent_op->GetNodeType() == MEAS_NODE_STUDY_CUSTOM;
}

void UMeasPackageTreeView::SelectNodeById(int32_t n_id)
{
    if (m_pTreeView == nullptr || m_pTreeView->GetRoot() == nullptr)
        return;
    // Every node, collapsed or not: a copied op sits below a study node that
    // a rebuilt tree shows closed, where the tree's own walk does not go.
    FindById find{n_id, nullptr};
    FindBelow(m_pTreeView->GetRoot(), &find);
    if (find.pFound == nullptr)
        return;
    m_pTreeView->SetNodeSelected(find.pFound, true);
    m_pTreeView->SetTreeNodeVisible(find.pFound);
}

// Depth-first search, parent before children. p_data must point to a FindById. Once pFound is set,
// each remaining call returns at once, so the first match in tree order wins.
void UMeasPackageTreeView::FindBelow(UTreeNode* p_node, void* p_data)
{
    auto* p_find = static_cast<FindById*>(p_data);
    if (p_node == nullptr || p_find->pFound != nullptr)
        return;
    FindNodeById(p_node, p_data);
    for (UTreeNode* p_child : p_node->ShownChildren())
        FindBelow(p_child, p_data);
}

void UMeasPackageTreeView::FindNodeById(UTreeNode* p_node, void* p_data)
{
    auto* p_find = static_cast<FindById*>(p_data);
    if (p_find->pFound == nullptr && Style::IdOf(p_node) == p_find->nId)
        p_find->pFound = p_node;
}

// p_data must point to a vector of strings; the node's text is appended to what it already holds.
void UMeasPackageTreeView::CollectNodeText(UTreeNode* p_node, void* p_data)
{
    static_cast<std::vector<std::string>*>(p_data)->emplace_back(p_node->GetText());
}

// Adds four spaces after the marked text, unlike CreateOpNode, which uses DefaultText alone. The
// two results therefore differ when compared as strings.
std::string UMeasPackageTreeView::SetDefaultText(const std::string& str_text)
{
    return Style::DefaultText(str_text) + "    ";
}

// p_data must point to a DefaultMarkData. The mark is built on the node's current text, so a
// second call would work on text that is already marked.
void UMeasPackageTreeView::MarkDefaultNode(UTreeNode* p_node, void* p_data)
{
    auto* p_mark = static_cast<DefaultMarkData*>(p_data);
    if (Style::IdOf(p_node) == p_mark->nId)
        p_node->SetText(SetDefaultText(p_node->GetText()).c_str());
}

void UMeasPackageTreeView::UnmarkDefaultNode(UTreeNode* p_node, void* p_data)
{
    auto* p_mark = static_cast<DefaultMarkData*>(p_data);
    // The mark is not stripped from the text; strText replaces it whole. The caller has to put the
    // plain text there beforehand.
    if (Style::IdOf(p_node) == p_mark->nId)
        p_node->SetText(p_mark->strText.c_str());
}

bool UMeasPackageTreeView::IsSameOpNode(UTreeNode* p_node, int32_t n_op_id)
{
    return s_pController != nullptr && s_pController->CompareMeasOpId(n_op_id, Style::IdOf(p_node));
}

// Gives the zero-based place of an id among the direct children: with children 4, 8, 6, id 6 gives
// 2. A null parent or an absent id gives -1, and of equal ids the first counts.
int32_t UMeasPackageTreeView::CountNodeIndex(UTreeNode* p_parent, int32_t n_id)
{
    if (p_parent == nullptr)
        return -1;
    const std::vector<UTreeNode*> vec_children = p_parent->ShownChildren();
    for (size_t i = 0; i < vec_children.size(); ++i)
        if (Style::IdOf(vec_children[i]) == n_id)
            return static_cast<int32_t>(i);
    return -1;
}
