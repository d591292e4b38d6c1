#include "UFolderTreeViewV2.h"

#include "UFolderTreeNode.h"
#include "UTreeView.h"

#include <algorithm>
#include <vector>

UFolderTreeViewV2::UFolderTreeViewV2(const UString& folder, UTreeView* tree, bool enabled)
    : UFolderTreeView(folder, tree, enabled, false), m_pMoveTree(tree)
{
}

UFolderTreeViewV2::~UFolderTreeViewV2() = default;

void UFolderTreeViewV2::Update()
{
    UFolderTreeView::Update();
    ChangeDir();
}

void UFolderTreeViewV2::Refresh()
{
    if (m_pTreeView == nullptr)
        return;
    m_pTreeView->UpdateList(nullptr);
    m_pTreeView->RepaintSystem();
    m_pTreeView->InvalidateRegion(nullptr);
}

void UFolderTreeViewV2::SetCurHeightLightNode(UTreeNode* node)
{
    if (m_pTreeView != nullptr)
        m_pTreeView->SetCurHeightLightNode(node);
}

void UFolderTreeViewV2::OnBtnMoveUp()
{
    if (m_pMoveTree == nullptr)
        return;
    UTreeNode* node = m_pMoveTree->GetCurNode();
    if (node != nullptr && node->ParentNode() != nullptr)
        MoveUpTreeNode(node, m_pMoveTree);
}

void UFolderTreeViewV2::OnMoveUp(UTreeNode* node, UTreeView* tree)
{
    if (node != nullptr && node->ParentNode() != nullptr)
        MoveUpTreeNode(node, tree);
}

void UFolderTreeViewV2::MoveUpTreeNode(UTreeNode* node, UTreeView* tree)
{
    if (node == nullptr || tree == nullptr || node->ParentNode() == nullptr)
        return;
    const std::vector<UTreeNode*> siblings = node->ParentNode()->ShownChildren();
    const auto at = std::find(siblings.begin(), siblings.end(), node);
    if (at == siblings.end() || at == siblings.begin())
        return;
    UTreeNode* before = *(at - 1);
    tree->InsertNodeBeyond(before, node);
    before->SetTreeView(tree);
    tree->SetTreeNodeVisible(tree->GetCurNode());
    tree->UpdateList(nullptr);
}
