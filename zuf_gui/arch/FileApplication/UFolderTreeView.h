#pragma once

#include "UDirView.h"
#include "ZufGuiExport.h"

class UFolderTreeNode;
class UTreeView;

// A folder as the root node of a tree view, with its sub-folders and files
// below, read on demand (one "File Name" column). A view made disabled
// never counts its folder as opened.
class ZUF_GUI_EXPORT UFolderTreeView : public UDirView
{
public:
    UFolderTreeView(const UString& folder, UTreeView* tree, bool enabled);
    ~UFolderTreeView() override;

    void Update() override;
    // Lists the folder (the view's own when empty) into the current node,
    // then has every tree view sort that node's children.
    void OpenNode(const UString& folder);
    // Expands the root, redraws and resizes the content.
    void UpdateList();
    void SetCurrentSelectTreeNode(UFolderTreeNode* node) { m_pCurNode = node; }
    UFolderTreeNode* GetCurrentSelectTreeNode() const { return m_pCurNode; }

protected:
    // The header is left out when withHeader is false.
    UFolderTreeView(const UString& folder, UTreeView* tree, bool enabled, bool withHeader);
    // A new root for the view's folder.
    void ChangeDir() override;

    UTreeView* m_pTreeView;
    UFolderTreeNode* m_pRootNode = nullptr;
    UFolderTreeNode* m_pCurNode = nullptr;
    bool m_bEnabled;

private:
    void InitView(const UString& folder) override;
    void InitOpenDisk(const UString& folder);
    // The root of the folder (trailing backslashes dropped; "disk" for a
    // drive, "folder" for a folder, no icon for a name with a dot), set in
    // the tree view and expanded.
    void BuildRoot();
};
