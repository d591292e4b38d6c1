#pragma once

#include "UWidget.h"
#include "ZufGuiExport.h"

class UFileTreeNode;
class UObjectData;
class UStringArray;
class UTreeNode;
class UTreeView;
struct UChildMessage;

// A folders-only tree of one root folder, read on demand, that can open
// itself down to a given folder. It passes the tree view's selection
// notices on to its parent.
class ZUF_GUI_EXPORT UFileTreeView : public UWidget
{
public:
    UFileTreeView(UObject* parent, int id, short x, short y, short width, short height);
    ~UFileTreeView() override;

    void HandleChildMessage(UChildMessage* mail) override;

    // A new root for the folder (one trailing backslash dropped), expanded;
    // -1 without tree view or path.
    int SetAndExposeRootDir(const char* path);
    // Lists the levels down to the folder and selects it; -1 when a level
    // is missing.
    int ExposeDir(const char* path);
    // Scrolls to an already listed folder, its parts matched from the
    // root's children on.
    bool SetDirNodeVisible(const char* path);
    UFileTreeNode* GetSelectedNode() const;
    // The selected folder's full path in the buffer, cut to size - 1 bytes
    // and terminated; -1 (buffer untouched) without a selected node or
    // with no room.
    int GetSelectedNodeName(char* buffer, int size);
    // The node's first child named so, ignoring case.
    UFileTreeNode* SearchChildNodeBy(const char* name, UFileTreeNode* node);
    static bool MatchNodeName(UObjectData& child, void* name);

    UTreeView* GetTree() const { return m_pTree; }

private:
    int ExtractDirName(const char* path, UStringArray& parts);
    int ExposeChildNode(UFileTreeNode* node);
    void OnSeclectedTreeNode(UChildMessage* mail);
    // Whether the node (compared by address only) is in the current tree.
    bool InTree(const UTreeNode* node) const;

    UTreeView* m_pTree = nullptr;
    UFileTreeNode* m_pRootNode = nullptr;
};
