#include "UTreeNode_Iterator.h"

#include "UException.h"
#include "UTreeNode.h"

UTreeNode_Iterator& UTreeNode_Iterator::operator++()
{
    if (mNode == nullptr)
        return *this;
    if (mNode->IsExpanded() && mNode->HasChildren())
    {
        UObjectData* p = mNode->GetChildList();
        ZUF_ASSERT_MSG(p && UTreeNode::IsTreeNode(p), "p && UTreeNode::IsTreeNode(p)");
        if (p != nullptr && UTreeNode::IsTreeNode(p))
        {
            mNode = static_cast<UTreeNode*>(p);
            return *this;
        }
    }
    // The next shown sibling of the node or of its nearest ancestor that
    // has one; the top of the tree when none has.
    UTreeNode* n = mNode;
    while (n->ParentNode() != nullptr)
    {
        if (!n->IsFirstSibling())
        {
            UObjectData* p = n->Previous();
            ZUF_ASSERT_MSG(UTreeNode::IsTreeNode(p), "UTreeNode::IsTreeNode(p)");
            if (UTreeNode::IsTreeNode(p))
            {
                mNode = static_cast<UTreeNode*>(p);
                return *this;
            }
        }
        n = n->ParentNode();
    }
    mNode = n;
    return *this;
}

UTreeNode_Iterator& UTreeNode_Iterator::operator--()
{
    if (mNode == nullptr)
        return *this;
    UTreeNode* parent = mNode->ParentNode();
    if (parent == nullptr)
        return *this;
    if (mNode->IsLastSibling())
    {
        mNode = parent;
        return *this;
    }
    // The previous shown sibling, then down to its last shown descendant.
    UObjectData* p = mNode->Next();
    if (!UTreeNode::IsTreeNode(p))
        return *this;
    UTreeNode* n = static_cast<UTreeNode*>(p);
    while (n->IsExpanded() && n->HasChildren() && UTreeNode::IsTreeNode(n->FirstChild()))
        n = static_cast<UTreeNode*>(n->FirstChild());
    mNode = n;
    return *this;
}
