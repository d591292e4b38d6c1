#pragma once

#include "GaugeworkExport.h"

#include <cstdint>
#include <string>
#include <vector>

class UBaseMeasOpDef;
class UMeasPresetAppPanelController;
class UTreeNode;
class UTreeView;

// Keeps a tree view and a package's study of one view (or the items
// available to it) in step: every insertion, removal, move and default
// mark is made in the tree and in the study definitions at once. Main task
// only.
class GAUGEWORK_EXPORT UMeasPackageTreeView
{
public:
    // The controller of the panel that last initialised itself; the
    // operations used here do not depend on which panel's it is.
    static UMeasPresetAppPanelController* s_pController;

    // Kind masks of the ops a tree shows (op type bits).
    static constexpr int32_t kMaskMeas = 2;
    static constexpr int32_t kMaskCalc = 4;
    static constexpr int32_t kMaskStudy = 8;
    static constexpr int32_t kMaskSelected = kMaskMeas | kMaskCalc | kMaskStudy;
    // The "User Defined" row of the type filter.
    static constexpr int32_t kMaskUserDefined = 1;

    explicit UMeasPackageTreeView(UTreeView* p_tree) : m_pTreeView(p_tree) {}

    UTreeView* GetTreeView() const { return m_pTreeView; }

    // Rebuild the whole tree: the available items when total, else the
    // selected study with its default marks. The two are one operation.
    void Init(UMeasPresetAppPanelController* p_controller, bool b_total);
    void Refresh(UMeasPresetAppPanelController* p_controller, bool b_total);

    UTreeNode* CreateNode(UTreeNode* p_parent, int32_t n_op_id, bool b_default, bool b_total, int32_t n_mask,
                          bool b_filter);
    // Where an op (0: none) goes from the current selection; nothing
    // changes when a parent is given already.
    void GetInsertPos(UTreeNode*& p_parent, UTreeNode*& p_after, int32_t n_op_id);
    // Null when refused: a duplicate, no parent, or the controller refused.
    UTreeNode* InsertOp(UTreeNode* p_parent, int32_t n_op_id, UTreeView* p_tree, UTreeNode* p_after);
    // The last node inserted, or null.
    UTreeNode* AddAll(const std::vector<int32_t>& vec_ids);
    void AddStudy(int32_t n_study_id);
    static void RemoveNode(UTreeView* p_tree, UTreeNode* p_node);
    void RemoveAll();
    static void MoveUp(UTreeNode* p_node, UTreeView* p_tree);
    void OnNodeExpanded();
    bool IsSelInCustomStudy();
    void SelectNodeById(int32_t n_id);

    // Node visitors (UTreeView::TravelAll, UObjectData::AntiForEach).
    struct FindById
    {
        int32_t nId;
        UTreeNode* pFound;
    };
    static void FindNodeById(UTreeNode* p_node, void* p_data);
    // FindNodeById on the node and every node below it.
    static void FindBelow(UTreeNode* p_node, void* p_data);
    static void CollectNodeText(UTreeNode* p_node, void* p_data); // std::vector<std::string>*
    struct DefaultMarkData
    {
        int32_t nId;
        std::string strText; // the unmarked name, set by UnmarkDefaultNode
    };
    // The default mark as the panel's Set Default writes it.
    static void MarkDefaultNode(UTreeNode* p_node, void* p_data);
    static void UnmarkDefaultNode(UTreeNode* p_node, void* p_data);
    static bool IsSameOpNode(UTreeNode* p_node, int32_t n_op_id);
    // The shown position of the parent's child with the id; -1 when none.
    static int32_t CountNodeIndex(UTreeNode* p_parent, int32_t n_id);

    // The text the Set Default button gives a newly marked node.
    static std::string SetDefaultText(const std::string& str_text);

private:
    UTreeNode* CreateOpNode(UTreeNode* p_parent, UBaseMeasOpDef* p_op, bool b_default, bool b_total, int32_t n_mask,
                            bool b_filter);
    void BuildUserDefinedRoot(UMeasPresetAppPanelController* p_controller);
    static bool IsSpecialSingleOp(int32_t n_op_id);
    static void ShowHistogramRefusal();

    UTreeView* m_pTreeView;
};
