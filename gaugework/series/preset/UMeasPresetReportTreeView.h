#pragma once

#include "GaugeworkExport.h"

#include <cstdint>

class UTreeNode;
class UTreeView;

// Keeps a tree view and a report study with its sub-items in step: every
// insertion, removal and move is made in the tree and in the report study
// at once. Main task only.
class GAUGEWORK_EXPORT UMeasPresetReportTreeView
{
public:
    explicit UMeasPresetReportTreeView(UTreeView* p_tree) : m_pTreeView(p_tree) {}

    UTreeView* GetTreeView() const { return m_pTreeView; }

    // The node of a report item and, for a report study, of its sub-items.
    UTreeNode* CreateNode(UTreeNode* p_parent, int32_t n_id);
    UTreeNode* GetTargetStudyNode();
    // Nothing changes when a parent is given already.
    void GetInsertPos(UTreeNode*& p_parent, UTreeNode*& p_after);
    UTreeNode* InsertItem(UTreeView* p_tree, UTreeNode* p_parent, UTreeNode* p_after, int32_t n_id);
    UTreeNode* InsertSubItem(int32_t n_study_id, int32_t n_item_id, int32_t n_pos);
    void AddItem(int32_t n_id);
    static void RemoveNode(UTreeView* p_tree, UTreeNode* p_node);
    void RemoveAll();
    static void MoveUp(UTreeNode* p_node, UTreeView* p_tree);
    // Whether the node shows the same item as the id.
    static bool IsSameItemNode(UTreeNode* p_node, int32_t n_id);

private:
    UTreeView* m_pTreeView;
};
