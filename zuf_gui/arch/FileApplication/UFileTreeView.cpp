#include "UFileTreeView.h"

#include "RudevUrudev.h"
#include "UChildMessage.h"
#include "UCtrlAbstractFactory.h"
#include "UException.h"
#include "UFileTreeNode.h"
#include "UStringArray.h"
#include "UTreeView.h"

#include <cstring>
#include <string>
#include <strings.h>
#include <vector>

namespace
{
constexpr int kMailQueueSize = 32;
} // namespace

UFileTreeView::UFileTreeView(UObject* parent, int id, short x, short y, short width, short height)
    : UWidget(parent, id, x, y, width, height)
{
    CreateChildMailQueue(kMailQueueSize);
    InitFocus();
    UCtrlAbstractFactory* factory = RudevUrudev::GetCtrlFactory(CtrlFactory_Dialog);
    ZUF_ASSERT_MSG(factory, "p_Factory");
    if (factory != nullptr)
        m_pTree = dynamic_cast<UTreeView*>(factory->CreateTreeView(this, -1, 0, 0, width, height));
    ZUF_ASSERT_MSG(m_pTree, "m_pTree");
}

UFileTreeView::~UFileTreeView()
{
    // The tree view is an object child and goes with the widget, its root
    // with it.
    m_pTree = nullptr;
    m_pRootNode = nullptr;
}

int UFileTreeView::SetAndExposeRootDir(const char* path)
{
    if (m_pTree == nullptr || path == nullptr)
        return -1;
    std::string text(path);
    if (!text.empty() && text.back() == '\\')
        text.pop_back();
    // SetRoot deletes the root it replaces.
    m_pRootNode = new UFileTreeNode(nullptr, text.c_str(), "folder", false, true);
    m_pTree->SetRoot(m_pRootNode);
    m_pRootNode->SetExpand(true);
    m_pTree->UpdateList(nullptr);
    return 0;
}

int UFileTreeView::ExtractDirName(const char* path, UStringArray& parts)
{
    // A backslash byte is never part of a multi-byte character in UTF-8, so
    // splitting at every backslash byte keeps characters whole.
    std::string part;
    for (const char* p = path; p != nullptr && *p != 0; ++p)
    {
        if (*p == '\\')
        {
            parts.insert(UString(part.c_str()));
            part.clear();
        }
        else
            part += *p;
    }
    if (!part.empty())
        parts.insert(UString(part.c_str()));
    return parts.size();
}

int UFileTreeView::ExposeChildNode(UFileTreeNode* node)
{
    ZUF_ASSERT_MSG(node, "p_top_node");
    if (node == nullptr || !node->IsNeedAddChildNode())
        return 0;
    node->SetAddedChild(true);
    UFolderTreeNode::ListFolder(node, false, &UFileTreeNode::NewFolderNode);
    if (m_pTree != nullptr)
        m_pTree->UpdateList(nullptr);
    return 0;
}

int UFileTreeView::ExposeDir(const char* path)
{
    if (m_pTree == nullptr || m_pRootNode == nullptr || path == nullptr)
        return -1;
    UStringArray parts;
    const int count = ExtractDirName(path, parts);
    UFileTreeNode* node = m_pRootNode;
    for (int i = 1; i < count; ++i)
    {
        ExposeChildNode(node);
        if (node->ShownChildren().empty())
            return -1;
        node = SearchChildNodeBy(parts[i], node);
        if (node == nullptr)
            return -1;
    }
    node->SetExposed();
    m_pTree->SetNodeSelected(node, true);
    m_pTree->UpdateList(nullptr);
    return 0;
}

bool UFileTreeView::SetDirNodeVisible(const char* path)
{
    if (m_pTree == nullptr || m_pRootNode == nullptr || path == nullptr)
        return false;
    UStringArray parts;
    const int count = ExtractDirName(path, parts);
    UFileTreeNode* node = m_pRootNode;
    for (int i = 0; i < count; ++i)
    {
        node = SearchChildNodeBy(parts[i], node);
        if (node == nullptr)
            return false;
    }
    return m_pTree->SetTreeNodeVisible(node);
}

UFileTreeNode* UFileTreeView::GetSelectedNode() const
{
    return m_pTree != nullptr ? dynamic_cast<UFileTreeNode*>(m_pTree->GetCurNode()) : nullptr;
}

int UFileTreeView::GetSelectedNodeName(char* buffer, int size)
{
    UFileTreeNode* node = GetSelectedNode();
    if (node == nullptr || buffer == nullptr || size <= 0)
        return -1;
    char full[UFolderTreeNode::kPathBufferSize];
    node->GetFullPath(full);
    const size_t n = std::min(std::strlen(full), static_cast<size_t>(size - 1));
    std::memcpy(buffer, full, n);
    buffer[n] = 0;
    return 0;
}

UFileTreeNode* UFileTreeView::SearchChildNodeBy(const char* name, UFileTreeNode* node)
{
    if (node == nullptr || name == nullptr)
        return nullptr;
    for (UTreeNode* child : node->ShownChildren())
        if (MatchNodeName(*child, const_cast<char*>(name)))
            return dynamic_cast<UFileTreeNode*>(child);
    return nullptr;
}

bool UFileTreeView::MatchNodeName(UObjectData& child, void* name)
{
    if (!UTreeNode::IsTreeNode(&child) || name == nullptr)
        return false;
    return strcasecmp(static_cast<UTreeNode&>(child).GetText(), static_cast<const char*>(name)) == 0;
}

void UFileTreeView::HandleChildMessage(UChildMessage* mail)
{
    if (mail != nullptr)
    {
        // The selection notices are mailed on as this view's own; passing
        // the tree view's as well would tell the parent twice.
        switch (mail->Message)
        {
        case UTreeView::MSG_NODE_SELECTED:
            MailToParent(UTreeView::MSG_NODE_SELECTED, 0);
            return;
        case UTreeView::MSG_NOTHING_SELECTED:
            MailToParent(UTreeView::MSG_NOTHING_SELECTED, mail->LParam);
            return;
        case UTreeView::MSG_NODE_EXPANDED:
            OnSeclectedTreeNode(mail);
            break;
        default:
            break;
        }
    }
    UWidget::HandleChildMessage(mail);
}

void UFileTreeView::OnSeclectedTreeNode(UChildMessage* mail)
{
    ZUF_ASSERT_MSG(mail, "c_msg");
    if (mail == nullptr || mail->WParam != 1)
        return;
    auto* node = reinterpret_cast<UTreeNode*>(mail->LParam);
    ZUF_ASSERT_MSG(node, "cur_node");
    // The mail waited in the queue: a root replaced meanwhile took the node
    // with it, so only a node still in the tree is read.
    if (node == nullptr || !InTree(node))
        return;
    if (auto* folder = dynamic_cast<UFileTreeNode*>(node))
        ExposeChildNode(folder);
}

bool UFileTreeView::InTree(const UTreeNode* node) const
{
    if (m_pRootNode == nullptr)
        return false;
    std::vector<UTreeNode*> pending{m_pRootNode};
    while (!pending.empty())
    {
        UTreeNode* at = pending.back();
        pending.pop_back();
        if (at == node)
            return true;
        const std::vector<UTreeNode*> children = at->ShownChildren();
        pending.insert(pending.end(), children.begin(), children.end());
    }
    return false;
}
