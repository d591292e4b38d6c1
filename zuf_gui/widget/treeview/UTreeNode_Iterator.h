#pragma once

#include "ZufGuiExport.h"

class UTreeNode;

// Walks a classic tree in its display order: a node, then (when it is
// expanded) its children, the parent's last child first. Walking past the
// last shown node comes back to the top of the tree.
class ZUF_GUI_EXPORT UTreeNode_Iterator
{
public:
    explicit UTreeNode_Iterator(UTreeNode* node = nullptr) : mNode(node) {}

    UTreeNode& operator*() const { return *mNode; }
    UTreeNode* operator->() const { return mNode; }
    UTreeNode* Get() const { return mNode; }
    UTreeNode_Iterator& operator++();
    UTreeNode_Iterator& operator--();
    bool operator==(const UTreeNode_Iterator& other) const { return mNode == other.mNode; }
    bool operator!=(const UTreeNode_Iterator& other) const { return mNode != other.mNode; }

private:
    UTreeNode* mNode;
};
