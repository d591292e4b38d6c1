/*
 * Shows one study as a tree and reports the node picked in it. UpdateTreeView replaces the whole
 * tree, ExpandNode walks down it along a stored path, and a selection mail makes
 * OnTreeNodeSelected gather the ids and pass them to the parent. The two id lists run in opposite
 * directions: ExpandNode expects the root first, while the chain sent to the parent starts at the
 * picked node.
 */
#include "UKeyAndFootMeasPresetPanel.h"

#include "UChildMessage.h"
#include "UException.h"
#include "UMeasPresetMessages.h"
#include "UMeasPresetTreeStyle.h"
#include "UTreeNode.h"
#include "UTreeView.h"

#include <cstdint>

UMeasPresetPageTools::ViewCreator UKeyAndFootMeasPresetPanel::m_pViewCreator = nullptr;

UKeyAndFootMeasPresetPanel::UKeyAndFootMeasPresetPanel(UObject* p_parent, int n_id, short n_x, short n_y,
                                                       short n_width, short n_height)
    : UPanelCtrl(p_parent, n_id, n_x, n_y, n_width, n_height)
{
    if (m_pViewCreator != nullptr)
    {
        m_pViewCreator(this);
    }
    else
    {
        // No form exists for this panel: its one widget fills it.
        m_pTreeView = new UTreeView(this, kOwnTreeId, 0, 0, n_width, n_height, nullptr);
        AppendChildMsgHandler(kOwnTreeId, UTreeView::MSG_NODE_SELECTED,
                              &UKeyAndFootMeasPresetPanel::OnTreeNodeSelected);
    }
    CreateChildMailQueue(kMailQueueSize);
}

UKeyAndFootMeasPresetPanel::~UKeyAndFootMeasPresetPanel() = default;

void UKeyAndFootMeasPresetPanel::UpdateTreeView(int n_id)
{
    if (m_pTreeView == nullptr)
        return;
    // The old tree is cleared before the new root is created, so a failed lookup cannot leave the
    // former study on display.
    m_pTreeView->Clear(nullptr);
    UTreeNode* p_root = UMeasPresetTreeStyle::CreateDefTreeNode(nullptr, n_id);
    if (p_root == nullptr)
        return;
    p_root->SetExpand(true);
    UMeasPresetTreeStyle::ApplyStudyIcon(p_root);
    m_pTreeView->SetRoot(p_root);
    p_root->SetTreeView(m_pTreeView);
    m_pTreeView->UpdateList(nullptr);
}

void UKeyAndFootMeasPresetPanel::ExpandNode(const std::list<int>& lst_ids)
{
    // The walk removes each matched id from the front, so it works on a copy of the caller's list.
    std::list<int> lst_left = lst_ids;
    UTreeNode* p_root = m_pTreeView != nullptr ? m_pTreeView->GetRoot() : nullptr;
    if (p_root == nullptr || lst_left.empty())
        return;
    // A different root is only reported. If Assert returns, the walk still tries the remaining ids
    // below this root.
    if (UMeasPresetTreeStyle::IdOf(p_root) != lst_left.front())
        UException::Assert("data == items.front()", "", __FILE__, __LINE__);
    lst_left.pop_front();

    // Set only when the last id matches. With ids 10, 20, 30 and no node 30 under 20, node 20
    // stays expanded but nothing is selected. A list holding just the root's id selects nothing
    // either.
    UTreeNode* p_target = nullptr;
    UTreeNode* p_level = p_root;
    while (p_level != nullptr && !lst_left.empty())
    {
        UTreeNode* p_match = nullptr;
        // The first child with the id wins if several share it.
        for (UTreeNode* p_child : p_level->ShownChildren())
            if (UMeasPresetTreeStyle::IdOf(p_child) == lst_left.front())
            {
                p_match = p_child;
                break;
            }
        if (p_match == nullptr)
            break;
        p_match->SetExpand(true);
        UMeasPresetTreeStyle::ApplyStudyIcon(p_match);
        lst_left.pop_front();
        if (lst_left.empty())
            p_target = p_match;
        p_level = p_match;
    }
    if (p_target == nullptr)
        return;
    m_pTreeView->SetNodeSelected(p_target, true);
    m_pTreeView->SetTreeNodeVisible(p_target);
    m_pTreeView->UpdateList(nullptr);
}

// The ids are appended and the size of the whole list is returned, so the caller has to pass an
// empty list for the count to be right.
int UKeyAndFootMeasPresetPanel::GetSelMeasItemChain(std::list<int64_t>& lst_chain) const
{
    for (UTreeNode* p_node = m_pTreeView != nullptr ? m_pTreeView->GetCurSel() : nullptr; p_node != nullptr;
         p_node = p_node->ParentNode())
        lst_chain.push_back(UMeasPresetTreeStyle::IdOf(p_node));
    return static_cast<int>(lst_chain.size());
}

bool UKeyAndFootMeasPresetPanel::OnTreeNodeSelected(UChildMessage* p_msg)
{
    // Mail from another child is answered as not handled.
    if (p_msg == nullptr || m_pTreeView == nullptr || p_msg->ChildId != m_pTreeView->GetId())
        return false;
    // The parent receives the address of this local list, so it has to copy the ids before
    // RequestToParent returns. The root alone gives a chain of length 1 and is not sent; a node
    // two levels below it gives 3.
    std::list<int64_t> lst_chain;
    if (GetSelMeasItemChain(lst_chain) > 1)
        RequestToParent(MSG_PRESET_BIND_MEAS_CHAIN, 0,
                        static_cast<long long>(reinterpret_cast<std::intptr_t>(&lst_chain)));
    return true;
}
