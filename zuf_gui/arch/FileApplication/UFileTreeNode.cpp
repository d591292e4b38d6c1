#include "UFileTreeNode.h"

UFileTreeNode::UFileTreeNode(UTreeNode* parent, const char* text, const char* icon, bool expanded, bool hasChild)
    : UFolderTreeNode(parent, text, icon, expanded, hasChild)
{
}

UFileTreeNode::~UFileTreeNode() = default;

UTreeNode* UFileTreeNode::NewFolderNode(const char* name)
{
    return new UFileTreeNode(nullptr, name, "folder", false, true);
}

void UFileTreeNode::SetExpand(bool expand)
{
    if (IsLeaf())
        return;
    UTreeNode::SetExpand(expand);
    if (expand && IsNeedAddChildNode())
    {
        SetAddedChild(true);
        ListFolder(this, false, &NewFolderNode);
    }
}
