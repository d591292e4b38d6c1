#include "UTreeNode.h"

const int16_t UTreeNode::msSignSize = 40;

UTreeNode::UTreeNode(const char* text) : m_Text(text != nullptr ? text : "") {}

UTreeNode::~UTreeNode()
{
    for (UTreeNode* child : m_Children)
        delete child;
}

void UTreeNode::SetTreeView(UTreeView* view)
{
    m_pTreeView = view;
    for (UTreeNode* child : m_Children)
        child->SetTreeView(view);
}

void UTreeNode::AddChild(UTreeNode* child)
{
    if (child == nullptr)
        return;
    child->m_pParent = this;
    child->SetTreeView(m_pTreeView);
    m_Children.push_back(child);
}

UTreeNode* UTreeNode::GetChild(int i) const
{
    return i >= 0 && i < GetChildCount() ? m_Children[static_cast<size_t>(i)] : nullptr;
}

int UTreeNode::Indent() const
{
    int depth = 0;
    for (const UTreeNode* p = m_pParent; p != nullptr; p = p->m_pParent)
        ++depth;
    return depth;
}

void UTreeNode::SetIcon(const char* name, unsigned maskColour)
{
    m_IconName = name != nullptr ? name : "";
    m_nIconMaskColor = maskColour;
}

const char* UTreeNode::GetTreeCell(int column) const
{
    for (const auto& [c, text] : m_Cells)
        if (c == column)
            return text.c_str();
    return nullptr;
}

void UTreeNode::SetTreeCell(int column, const char* text)
{
    for (auto& [c, old] : m_Cells)
        if (c == column)
        {
            old = text != nullptr ? text : "";
            return;
        }
    m_Cells.emplace_back(column, text != nullptr ? text : "");
}

bool UTreeNode::HitsSign(int x) const
{
    return m_nFramePosiX >= 0 && x >= m_nFramePosiX && x < m_nFramePosiX + msSignSize;
}

bool UTreeNode::HitsCheck(int x) const
{
    return m_bCheckEnabled && m_nCheckPosiX >= 0 && x >= m_nCheckPosiX && x < m_nCheckPosiX + msSignSize;
}
