#include "UFolderTreeNode.h"

#include "UChildMessage.h"
#include "UFileFind.h"
#include "UFileListRow.h"
#include "UTreeView.h"

#include <cstring>
#include <string>
#include <strings.h>

namespace
{
UTreeNode* NewFolderNode(const char* name)
{
    return new UFolderTreeNode(nullptr, name, "folder", false, true);
}
} // namespace

UFolderTreeNode::UFolderTreeNode(UTreeNode* parent, const char* text, const char* icon, bool expanded, bool hasChild)
    : UTreeNode(parent, text, icon, expanded), m_bHasChild(hasChild)
{
}

UFolderTreeNode::~UFolderTreeNode() = default;

void UFolderTreeNode::GetFullPath(char* buffer)
{
    if (buffer == nullptr)
        return;
    std::strncpy(buffer, GetText(), kPathBufferSize - 1);
    buffer[kPathBufferSize - 1] = 0;
    RequestToParent(REQ_FULL_PATH, reinterpret_cast<long long>(buffer));
}

void UFolderTreeNode::HandleChildRequest(UChildMessage* request)
{
    if (request == nullptr || request->Message != REQ_FULL_PATH)
    {
        UTreeNode::HandleChildRequest(request);
        return;
    }
    char* buffer = reinterpret_cast<char*>(request->LParam);
    if (buffer == nullptr)
        return;
    std::string path = GetText();
    path += '\\';
    path += buffer;
    const size_t n = std::min(path.size(), static_cast<size_t>(kPathBufferSize - 1));
    std::memcpy(buffer, path.data(), n);
    buffer[n] = 0;
    RequestToParent(REQ_FULL_PATH, request->LParam);
}

void UFolderTreeNode::SetExpand(bool expand)
{
    if (IsLeaf())
        return;
    m_bExpand = expand;
    UTreeNode::SetExpand(expand);
    if (expand && IsNeedAddChildNode())
    {
        m_bAddedChild = true;
        ListFolder(this, true, &NewFolderNode);
    }
}

void UFolderTreeNode::ListFolder(UFolderTreeNode* node, bool files, FolderMaker makeFolder)
{
    if (node == nullptr)
        return;
    char path[kPathBufferSize];
    node->GetFullPath(path);
    std::string pattern(path);
    if (pattern.empty() || pattern.back() != '\\')
        pattern += '\\';
    pattern += "*.*";
    UFileFind find;
    FS_NODE_DATA entry;
    if (!find.GetFirst(pattern.c_str(), entry))
        return;
    do
    {
        UTreeNode* child = nullptr;
        if (UFileListRow::IsSubFolder(entry))
            child = makeFolder(entry.name);
        else if (files && UFileListRow::IsFile(entry))
            child = new UFolderTreeNode(nullptr, entry.name, nullptr, false, false);
        if (child == nullptr)
            continue;
        if (node->GetTreeView() != nullptr)
            node->GetTreeView()->InsertNode(node, child);
        else
            node->AddChild(child);
    } while (find.GetNext(entry));
    find.GetDone();
}

UFolderTreeNode* UFolderTreeNode::FindTreeNode(UFolderTreeNode* start, const char* path)
{
    if (start == nullptr || path == nullptr)
        return nullptr;
    // The walk stays inside the start node's subtree: the iterator would
    // otherwise run on from the top of the whole tree (and never come back
    // to a start node hidden under a collapsed parent).
    char full[kPathBufferSize];
    UTreeNode_Iterator at(start);
    do
    {
        auto* node = dynamic_cast<UFolderTreeNode*>(at.Get());
        if (node != nullptr)
        {
            node->GetFullPath(full);
            if (strcasecmp(full, path) == 0)
                return node;
        }
        ++at;
    } while (at.Get() != nullptr && at.Get() != start && at->IsChildNode(start));
    return nullptr;
}

void UFolderTreeNode::Refresh(const char* path)
{
    UFolderTreeNode* node = FindTreeNode(this, path);
    if (node == nullptr)
        return;
    node->m_bAddedChild = false;
    if (node->GetExpand())
    {
        node->SetExpand(false);
        node->Clear();
        node->SetExpand(true);
    }
    else
    {
        node->Clear();
        node->SetExpand(true);
        node->SetExpand(false);
    }
}
