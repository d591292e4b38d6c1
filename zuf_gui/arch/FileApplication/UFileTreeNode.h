#pragma once

#include "UFolderTreeNode.h"
#include "ZufGuiExport.h"

// A folder of a folders-only tree: its first expansion lists its
// sub-folders alone, as nodes of this class.
class ZUF_GUI_EXPORT UFileTreeNode : public UFolderTreeNode
{
public:
    UFileTreeNode(UTreeNode* parent, const char* text, const char* icon, bool expanded, bool hasChild);
    ~UFileTreeNode() override;

    void SetExpand(bool expand) override;

    // A not yet listed folder node of this class, for the listings.
    static UTreeNode* NewFolderNode(const char* name);
};
