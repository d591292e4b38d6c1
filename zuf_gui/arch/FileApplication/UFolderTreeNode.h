#pragma once

#include "UTreeNode.h"
#include "ZufGuiExport.h"

struct UChildMessage;

// A folder (or file) of a file dialog's tree whose children are read from
// the disk on its first expansion: sub-folders and files, in the order the
// folder search gives them. A node keeps only its own name; its full path
// ("X:\dir\name") is asked of its ancestors.
class ZUF_GUI_EXPORT UFolderTreeNode : public UTreeNode
{
public:
    // The full path request: lParam is a text buffer of kPathBufferSize.
    static constexpr int REQ_FULL_PATH = 0x100204B;
    static constexpr int kPathBufferSize = 256;

    UFolderTreeNode(UTreeNode* parent, const char* text, const char* icon, bool expanded, bool hasChild);
    ~UFolderTreeNode() override;

    void HandleChildRequest(UChildMessage* request) override;
    bool IsLeaf() const override { return !m_bHasChild; }
    // Lists the folder (folders and files) on the first expansion.
    void SetExpand(bool expand) override;

    bool IsNeedAddChildNode() const { return m_bHasChild && !m_bAddedChild; }
    void SetAddedChild(bool added) { m_bAddedChild = added; }
    // The node's full path, cut to 255 characters; the buffer holds
    // kPathBufferSize characters.
    void GetFullPath(char* buffer);

    // The first node of the start node's subtree, in display order
    // (expanded nodes only), whose full path equals the path, ignoring
    // case; null when none does.
    static UFolderTreeNode* FindTreeNode(UFolderTreeNode* start, const char* path);
    // Reads the children of the node of that path (below this one) again,
    // leaving it expanded or collapsed as it was.
    void Refresh(const char* path);

    using FolderMaker = UTreeNode* (*)(const char* name);
    // Appends to the node, through its tree view, a node for each entry of
    // its folder: sub-folders as made by makeFolder and, when files is
    // set, files as leaves. A folder that cannot be searched adds nothing.
    static void ListFolder(UFolderTreeNode* node, bool files, FolderMaker makeFolder);

protected:
    bool m_bHasChild;
    bool m_bAddedChild = false;

private:
    bool GetExpand() const { return m_bExpand; }

    bool m_bExpand = false;
};
