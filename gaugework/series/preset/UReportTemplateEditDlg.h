#pragma once

#include "GaugeworkExport.h"
#include "UBaseDialog.h"
#include "UGUID.h"
#include "UMeasPresetPageTools.h"

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class UMeasPresetReportTreeView;
class UReportTemplate;
class UTreeNode;
class UWidget;
struct UChildMessage;
struct UMessage;

// The "Report Template" editor of an ordinary report template: its name,
// application region, image layout, analysis options and report study, a
// tree of report items picked from what a region offers. It works on a
// private copy of the template; the report study it edits is a custom
// report study attached to the definition graph when the dialog opens (a
// clone of the template's, or a new one) and taken out again on Cancel.
// The page reads the copy and the change flags after OK.
class GAUGEWORK_EXPORT UReportTemplateEditDlg : public UBaseDialog
{
public:
    static UMeasPresetPageTools::ViewCreator m_pViewCreator;
    // Published when a template's layout file may have changed.
    static constexpr int kMsgLayoutChanged = 5478;
    static constexpr int kNameBytes = 60;
    // The template whose region is fixed and which has no analysis options.
    static constexpr const char* kLVAnalysisId = "LV Analysis";

    enum Ctrl : int
    {
        CTRL_ADD,              // "BtnAdd"
        CTRL_ADD_ALL,          // "BtnAddAll"
        CTRL_REMOVE,           // "BtnRemove"
        CTRL_REMOVE_ALL,       // "BtnRemoveAll"
        CTRL_MOVE_UP,          // "BtnMoveUp"
        CTRL_MOVE_DOWN,        // "BtnMoveDown"
        CTRL_ADD_STUDY,        // "BtnAddStudy"
        CTRL_LAYOUT_EDIT,      // "EditUserDefPatInfo"
        CTRL_CHANGE_LAYOUT,    // "BtnChangePatInfo"
        CTRL_ITEM_REGION,      // "CbxAppRegion"
        CTRL_ITEM_TYPE,        // "CbxItemType"
        CTRL_IMAGE_LAYOUT,     // "CbxUltraImg"
        CTRL_TEMPLATE_REGION,  // "CbxPatInfo"
        CTRL_NAME,             // "EditReportName"
        CTRL_SELECTING_LIST,   // "SelectingList"
        CTRL_SELECTED_TREE,    // "SelectedTree"
        CTRL_ANALYSIS_GROUP,   // "gpxAnalysis"
        CTRL_BREAST,           // "checkBoxBreast"
        CTRL_OB,               // "checkBoxOB"
        CTRL_VAS,              // "checkBoxVAS"
        CTRL_COUNT
    };

    UReportTemplateEditDlg(UObject* p_parent, const UReportTemplate* p_template, UGUID exam_mode,
                           std::vector<UReportTemplate*>* p_templates);
    ~UReportTemplateEditDlg() override;
    UReportTemplateEditDlg(const UReportTemplateEditDlg&) = delete;
    UReportTemplateEditDlg& operator=(const UReportTemplateEditDlg&) = delete;

    void HandleSyncMessage(UMessage* p_msg) override;
    void HandleSubscribedMessage(UMessage* p_msg) override;

    // For the form builder, before the constructor fills them.
    void SetWidget(Ctrl e_ctrl, UWidget* p_widget);
    UWidget* GetWidget(Ctrl e_ctrl) const;

    bool OnPatInfoChanged(UChildMessage* p_msg);
    bool OnImageLayoutChanged(UChildMessage* p_msg);
    bool OnAppRegionChanged(UChildMessage* p_msg);
    bool OnItemTypeChanged(UChildMessage* p_msg);
    bool OnReportNameChanged(UChildMessage* p_msg);
    bool OnBtnAdd(UChildMessage* p_msg);
    bool OnBtnAddAll(UChildMessage* p_msg);
    bool OnBtnRemove(UChildMessage* p_msg);
    bool OnBtnRemoveAll(UChildMessage* p_msg);
    bool OnBtnAddStudy(UChildMessage* p_msg);
    bool OnBtnMoveUp(UChildMessage* p_msg);
    bool OnBtnMoveDown(UChildMessage* p_msg);
    bool OnBtnOK(UChildMessage* p_msg);
    bool OnBtnCancel(UChildMessage* p_msg);
    bool OnSelectionChanged(UChildMessage* p_msg);
    // Mail that is taken and needs nothing done.
    bool OnConsumed(UChildMessage* p_msg);

    UReportTemplate* GetReportTemplate() const { return m_pReportTemplate.get(); }
    bool IsTemplateChanged() const { return m_bTemplateChanged; }
    bool IsStudyChanged() const { return m_bStudyChanged; }
    bool IsNewTemplate() const { return m_bNewTemplate; }
    int32_t GetCurRegionIndex() const { return m_nCurRegionIndex; }

    // A copy of a report study with its shown sub-items: custom sub-studies
    // copied too, the rest shared; attached to the definition graph. -1
    // when the id is no report study.
    static int32_t CloneCustomReportStudy(int32_t n_study_id);
    // The text that names a template's user-defined layout: the stored
    // path without its extension while the file exists under the current
    // preset folder, else "Default Template" (and the stored path cleared).
    static std::string LayoutText(UReportTemplate* p_template);
    // The stored template of the same id gives its layout file to the copy
    // (message 26394 to the measurement definition database service).
    static void RefreshLayoutFromService(UReportTemplate* p_template);

private:
    // The form builder fills the widget table.
    friend class UReportTemplateEditDlg_UIBuilder;

    void CreateReportTemplate();
    void InitDialog();
    void InitSelectingList();
    void AddSelectingItems(int32_t n_region, int32_t n_mask);
    void AddSelectingItem(int32_t n_id, const std::string& str_name);
    void SetBtnState();
    void UpdateAnalysisOptions();
    void RefreshLayout();
    bool CheckReportName();
    int32_t RegionAt(int n_index) const;
    void Touch();

    int32_t m_nCurRegionIndex = 0;
    int32_t m_nItemTypeIndex = 0;
    std::unique_ptr<UReportTemplate> m_pReportTemplate;
    UGUID m_ExamModeGuid;
    bool m_bNewTemplate = false;
    bool m_bTemplateChanged = false;
    bool m_bStudyChanged = false;
    std::vector<UReportTemplate*>* m_pTemplateList;
    std::array<UWidget*, CTRL_COUNT> m_aWidgets{};
    std::unique_ptr<UMeasPresetReportTreeView> m_pReportTreeView;
};
