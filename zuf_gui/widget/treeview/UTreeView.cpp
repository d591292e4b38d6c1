#include "UTreeView.h"

#include "ULayoutInfoFile.h"
#include "UTreeNode.h"

namespace
{
void CollectShown(UTreeNode* node, std::vector<UTreeNode*>& out)
{
    out.push_back(node);
    if (!node->IsExpanded())
        return;
    for (int i = 0; i < node->GetChildCount(); ++i)
        CollectShown(node->GetChild(i), out);
}
} // namespace

UTreeView::UTreeView(UObject* parent, int id, short x, short y, short width, short height,
                     UCtrlAbstractFactory* factory)
    : UScrollArea(parent, id, x, y, width, height, factory), m_nFirstColumnWidth(width)
{
}

UTreeView::~UTreeView()
{
    for (UTreeNode* node : m_Nodes)
        delete node;
}

int UTreeView::RowHeight()
{
    return ULayoutInfoFile::GetInstance()->GetKeyValue("ZUF_TreeViewRowHeight");
}

int UTreeView::GetContentSizeX()
{
    int width = m_nFirstColumnWidth;
    for (int w : m_CellWidths)
        width += w;
    return width;
}

int UTreeView::GetContentSizeY()
{
    return static_cast<int>(ShownNodes().size()) * RowHeight();
}

void UTreeView::AddNode(UTreeNode* node)
{
    if (node == nullptr)
        return;
    node->SetTreeView(this);
    m_Nodes.push_back(node);
}

UTreeNode* UTreeView::GetNode(int i) const
{
    return i >= 0 && i < GetNodeCount() ? m_Nodes[static_cast<size_t>(i)] : nullptr;
}

std::vector<UTreeNode*> UTreeView::ShownNodes() const
{
    std::vector<UTreeNode*> shown;
    for (UTreeNode* node : m_Nodes)
        CollectShown(node, shown);
    return shown;
}

int UTreeView::GetCellWidth(int column) const
{
    const int i = column - 1;
    return i >= 0 && i < static_cast<int>(m_CellWidths.size()) ? m_CellWidths[static_cast<size_t>(i)] : 0;
}
