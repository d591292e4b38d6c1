#pragma once

#include "GaugeworkExport.h"
#include "UMeasCodes.h"
#include "UMeasPresetPageTools.h"
#include "UPanelCtrl.h"

#include <array>
#include <cstdint>
#include <set>
#include <string>
#include <vector>

class UBaseMeasOpDef;
class UCalcItemDefCustomEx;
class UComboBox;
class UMeasStudyDefEx;
class UMeasPackageTreeView;
class UTreeNode;
class UWidget;
struct UChildMessage;
class UMeasPresetAppPanelController;
class UTreeView;

// The panel of one view type on the "Measure" tab: the package's study
// for the view ("MeasPitch_Tree", the selected tree) beside the items
// available to it ("TotalItem_Tree"), both kept in step with the
// definition graph through the package tree views and the panel's
// controller. The region and type combos filter the available tree; the
// buttons move items between the trees and arrange the selected study.
class GAUGEWORK_EXPORT UMeasPresetAppPanel : public UPanelCtrl
{
public:
    static UMeasPresetPageTools::ViewCreator m_pViewCreator;
    static constexpr int kMailQueueSize = 32;

    // The panel's widgets other than the trees, as the form names them.
    enum Ctrl
    {
        CTRL_SET_DEFAULT,  // "SetToDefault_Button"
        CTRL_MEAS_SEQ,     // "MeasureSeq_ComboBox"
        CTRL_REGION,       // "Prepare_ComboBox"
        CTRL_TYPE,         // "MeasType_ComboBox"
        CTRL_ADD,          // "SigleRight_Button"
        CTRL_ADD_ALL,      // "AllRight_Button"
        CTRL_REMOVE,       // "SigleLeft_Button"
        CTRL_REMOVE_ALL,   // "AllLeft_Button"
        CTRL_MOVE_UP,      // "MoveUp_Button"
        CTRL_MOVE_DOWN,    // "MoveDown_Button"
        CTRL_PROPERTY,     // "Property_Button"
        CTRL_NEW,          // "New_Button"
        CTRL_DELETE,       // "Delete_Button"
        CTRL_EDIT,         // "Edit_Button"
        CTRL_ADD_STUDY,    // "AddStudy_Button"
        CTRL_COUNT
    };
    // The type filter rows and the measure sequence rows, in combo order.
    struct TypeFilter
    {
        int32_t nMask;
        const char* szText;
    };
    struct MeasSeqEntry
    {
        const char* szText;
        int32_t nValue;
    };
    static const std::array<TypeFilter, 5>& TypeFilters();
    static const std::array<MeasSeqEntry, 3>& MeasSeqEntries();
    // The unique names of the standard LV studies nothing may be added to.
    static bool IsStdLVStudyName(const std::string& str_unique_name);

    UMeasPresetAppPanel(UObject* p_parent, int n_id, short n_x, short n_y, short n_width, short n_height);
    ~UMeasPresetAppPanel() override;
    UMeasPresetAppPanel(const UMeasPresetAppPanel&) = delete;
    UMeasPresetAppPanel& operator=(const UMeasPresetAppPanel&) = delete;

    // For the form builder: the selected and the available tree.
    void SetTreeViews(UTreeView* p_selected, UTreeView* p_total);
    // For the form builder: one of the other widgets.
    void SetCtrl(Ctrl e_ctrl, UWidget* p_widget);
    UWidget* GetCtrl(Ctrl e_ctrl) const { return m_aCtrls[e_ctrl]; }

    void SetViewType(MEAS_VIEW_TYPE e_view);
    // Once, after construction: binds the controller to the package the
    // page names and builds both trees.
    void Init();
    void RefreshData(int32_t n_pack_id);
    void RefreshAllTreeView();
    // The selected tree's root shows the package's new name.
    void RefreshTreeView(const char* sz_text);
    void SavePresetPage();
    void ModifyData();
    bool IsDataChanged() const { return m_bDataChanged; }

    int GetCurrentRegionIndex() const;
    int GetCurrentTypeIndex() const;
    void OnPackChanged(int n_unused, int n_type_index);
    void SetBtnState();

    // Child mail handlers bound by the form builder.
    bool OnButtonPressed(UChildMessage* p_msg);
    bool OnListItemSelected(UChildMessage* p_msg);
    bool OnTreeNodeSelected(UChildMessage* p_msg);
    bool OnTreeNodeExpanded(UChildMessage* p_msg);
    bool OnTreeViewItemDoubleClicked(UChildMessage* p_msg);

    void OnBtnAdd();
    void OnBtnAddAll();
    void OnBtnRemove();
    void OnBtnRemoveAll();
    void OnBtnMoveUp();
    void OnBtnMoveDown();
    void OnBtnSetDefault();
    void OnBtnProperty();
    void OnBtnAddStudy();
    void OnChangeMeasSeq();

    UMeasPresetAppPanelController* GetController() const { return m_pController; }
    UMeasPackageTreeView* GetSelectedView() const { return m_pSelectedView; }
    UMeasPackageTreeView* GetTotalView() const { return m_pTotalView; }
    UTreeView* GetSelectedTree() const { return m_pSelectedTree; }
    UTreeView* GetTotalTree() const { return m_pTotalTree; }

private:
    UComboBox* Combo(Ctrl e_ctrl) const;
    void EnableCtrl(Ctrl e_ctrl, bool b_enable);
    bool IsCtrlEnabled(Ctrl e_ctrl) const;
    void InitialComboBox();
    void FillMeasSeqCombo();
    int GetRegionIndex();
    int32_t SelectedRegion() const;
    void RefreshTotalTree();
    UTreeNode* OnAdd(UMeasPackageTreeView* p_view, int32_t n_id, UTreeNode* p_after);
    void OnAddAll(UMeasPackageTreeView* p_view);
    bool RefuseStdLVStudy(UMeasPackageTreeView* p_view);
    void RedrawSelected();
    void EditCustomStudy(int32_t n_study_id, UTreeNode* p_node);
    std::vector<std::string> SelectedRootNames() const;
    static int32_t NodeIdOf(const UTreeNode* p_node);

    // Custom items: the wizard run for a new item and its placement into
    // the packages, the wizard run on the selected custom item, deletion.
    void OnBtnNew();
    void OnBtnEdit();
    void OnBtnDelete(bool b_confirm);
    // Attaches the calculation to every measurement op of the study (and of
    // its sub-studies) that measures a referenced item; standard studies and
    // ops on the way are replaced by custom copies at their positions.
    void AddCalcResultToStudy(UCalcItemDefCustomEx* p_calc, const std::set<int>& set_refs, UMeasStudyDefEx* p_study);
    // A custom pseudo op standing for the standard op, with its results and
    // the calculation as one more.
    UBaseMeasOpDef* AddCalcItemForStdOp(UBaseMeasOpDef* p_op, UCalcItemDefCustomEx* p_calc);
    bool StudyHasRefItem(UMeasStudyDefEx* p_study, const std::set<int>& set_refs);
    // Places a new custom calculation item into every custom package;
    // refreshes the current package's views when asked.
    void PlaceCalcItem(int32_t n_item_id, bool b_refresh_current);
    // This panel's trees when the view is its own, else the other panel's
    // through the page.
    void RefreshViewType(MEAS_VIEW_TYPE e_view);
    // The wizard on the panel's stack, placed as the custom item work wants it.
    int32_t WizardRegionOfPage();

    std::array<UWidget*, CTRL_COUNT> m_aCtrls{};
    UTreeView* m_pSelectedTree = nullptr;
    UTreeView* m_pTotalTree = nullptr;
    UMeasPackageTreeView* m_pSelectedView = nullptr;
    UMeasPackageTreeView* m_pTotalView = nullptr;
    UMeasPresetAppPanelController* m_pController = nullptr;
    bool m_bDataChanged = false;
};
