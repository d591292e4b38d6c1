#include "UFolderTreeView.h"

#include "UFileFind.h"
#include "UFileListRow.h"
#include "UFolderTreeNode.h"
#include "UMessageBoxLayout.h"
#include "UObject.h"
#include "UTreeView.h"

#include <string>

namespace
{
constexpr int kHeaderMargin = 45;
} // namespace

UFolderTreeView::UFolderTreeView(const UString& folder, UTreeView* tree, bool enabled)
    : UFolderTreeView(folder, tree, enabled, true)
{
}

UFolderTreeView::UFolderTreeView(const UString& folder, UTreeView* tree, bool enabled, bool withHeader)
    : UDirView(folder), m_pTreeView(tree), m_bEnabled(enabled)
{
    BuildRoot();
    if (m_pTreeView != nullptr)
    {
        m_pTreeView->SetSelectable(true);
        if (withHeader)
        {
            const short widths[1] = {static_cast<short>(m_pTreeView->GetWidth() - kHeaderMargin)};
            const char* titles[1] = {UMessageBoxLayout::Text("File Name")};
            m_pTreeView->CreateHeader(1, widths, titles);
        }
    }
    m_pCurNode = m_pRootNode;
    InitPath();
    InitOpenDisk(UString());
}

UFolderTreeView::~UFolderTreeView() = default;

void UFolderTreeView::BuildRoot()
{
    if (m_pTreeView == nullptr)
        return;
    std::string text(m_strDir.CStr());
    while (!text.empty() && text.back() == '\\')
        text.pop_back();
    const char* icon = nullptr;
    if (text.find('.') == std::string::npos)
        icon = text.size() == 2 ? "disk" : "folder";
    // SetRoot deletes the root it replaces, with its tree.
    m_pRootNode = new UFolderTreeNode(nullptr, text.c_str(), icon, false, true);
    m_pTreeView->SetRoot(m_pRootNode);
    m_pRootNode->SetExpand(true);
}

void UFolderTreeView::ChangeDir()
{
    BuildRoot();
    m_pCurNode = m_pRootNode;
    InitPath();
    InitOpenDisk(UString());
}

void UFolderTreeView::InitOpenDisk(const UString& folder)
{
    if (m_pTreeView == nullptr)
        return;
    m_bOpened = false;
    UFileFind find;
    FS_NODE_DATA entry;
    bool empty = false;
    const bool found = StartSearch(find, FolderOf(folder), entry, &empty);
    if (found)
        find.GetDone();
    m_bOpened = (found || empty) && m_bEnabled;
}

void UFolderTreeView::InitView(const UString& folder)
{
    m_bOpened = true;
    UFileFind find;
    FS_NODE_DATA entry;
    bool empty = false;
    const bool found = StartSearch(find, FolderOf(folder), entry, &empty);
    if ((!found && !empty) || !m_bEnabled)
    {
        m_bOpened = false;
        if (found)
            find.GetDone();
        return;
    }
    if (!found)
        return;
    // A node already listed would get every entry a second time.
    const bool fill = m_pTreeView != nullptr && m_pCurNode != nullptr && m_pCurNode->IsNeedAddChildNode();
    bool inserted = false;
    do
    {
        if (!fill)
            break;
        UFolderTreeNode* node = nullptr;
        if (UFileListRow::IsSubFolder(entry))
            node = new UFolderTreeNode(nullptr, entry.name, "folder", false, true);
        else if (UFileListRow::IsFile(entry))
            node = new UFolderTreeNode(nullptr, entry.name, nullptr, false, false);
        if (node == nullptr)
            continue;
        m_pTreeView->InsertNode(m_pCurNode, node);
        inserted = true;
    } while (find.GetNext(entry));
    find.GetDone();
    if (inserted)
        m_pCurNode->SetAddedChild(true);
}

void UFolderTreeView::OpenNode(const UString& folder)
{
    InitView(folder);
    UObject sender(nullptr, 0);
    sender.PublishMessage(UTreeView::MSG_SORT_NODE, 0, reinterpret_cast<long long>(m_pCurNode));
}

void UFolderTreeView::UpdateList()
{
    if (m_pTreeView == nullptr)
        return;
    if (m_pRootNode != nullptr)
        m_pRootNode->SetExpand(true);
    m_pTreeView->UpdateList(nullptr);
    m_pTreeView->SetContentResizing();
}

void UFolderTreeView::Update()
{
    if (m_pTreeView != nullptr)
        m_pTreeView->UpdateList(nullptr);
}
