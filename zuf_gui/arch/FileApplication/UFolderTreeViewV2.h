#pragma once

#include "UFolderTreeView.h"
#include "ZufGuiExport.h"

class UTreeNode;

// The folder tree without a header, whose nodes can be moved up among their
// siblings and whose Update reads the folder again.
class ZUF_GUI_EXPORT UFolderTreeViewV2 : public UFolderTreeView
{
public:
    UFolderTreeViewV2(const UString& folder, UTreeView* tree, bool enabled);
    ~UFolderTreeViewV2() override;

    // Redraws and builds the root again.
    void Update() override;
    UFolderTreeNode* GetRoot() const { return m_pRootNode; }
    // Redraws at once and invalidates the whole tree view.
    void Refresh();
    void SetCurHeightLightNode(UTreeNode* node);
    // Moves the tree's current node up one place among its siblings.
    void OnBtnMoveUp();
    void OnMoveUp(UTreeNode* node, UTreeView* tree);

private:
    // The node changes places with the sibling shown just before it; the
    // first shown child and a root stay.
    static void MoveUpTreeNode(UTreeNode* node, UTreeView* tree);

    UTreeView* m_pMoveTree;
};
