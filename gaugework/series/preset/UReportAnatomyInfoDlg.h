#pragma once

#include "GaugeworkExport.h"
#include "UBaseDialog.h"
#include "UGUID.h"
#include "UMeasPresetPageTools.h"
#include "UMeasRecords.h"

#include <array>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

class UReportTemplate;
class UTreeNode;
class UTreeView;
class UWidget;
struct UChildMessage;

// The modal "AnatomyInfo" dialog of a report template: which anatomical
// find groups and items the template offers. The left tree shows what the
// chosen application region offers (its standard groups with their items,
// then its user-defined items), the right tree the template's groups with
// their items. Everything the user does lives in the dialog's maps and
// trees; OK writes the template's group list, every group's item list and
// the complete lists of groups and items to the measurement definition
// database service, Cancel drops it all.
class GAUGEWORK_EXPORT UReportAnatomyInfoDlg : public UBaseDialog
{
public:
    static UMeasPresetPageTools::ViewCreator m_pViewCreator;

    // The widgets the dialog keeps, as the form names them.
    enum Ctrl : int
    {
        CTRL_OK,          // "OKButton"
        CTRL_CANCEL,      // "CancelButton"
        CTRL_DELETE,      // "DeleteNodeBtn"
        CTRL_EDIT,        // "EditNodeBtn"
        CTRL_RIGHT,       // "SigleRight_Button"
        CTRL_ALL_RIGHT,   // "AllRight_Button"
        CTRL_LEFT,        // "SigleLeft_Button"
        CTRL_ALL_LEFT,    // "AllLeft_Button"
        CTRL_MOVE_UP,     // "MoveUpBtn"
        CTRL_MOVE_DOWN,   // "MoveDownButton"
        CTRL_ADD_GROUP,   // "AddGroupBtn"
        CTRL_PROPERTY,    // "PropertyButton"
        CTRL_REGION,      // "AppRegionCmBox"
        CTRL_NAME,        // "ReportTemplateName"
        CTRL_LEFT_TREE,   // "SelectingTreeView"
        CTRL_RIGHT_TREE,  // "SelectedTreeView"
        CTRL_COUNT
    };

    using GroupMap = std::map<UGUID, UMeasFindGroupDef>;
    using ItemMap = std::map<UGUID, UMeasFindItemDef>;
    using GroupItemMap = std::map<UGUID, std::vector<UGUID>>;
    using RegionItemMap = std::map<int32_t, std::vector<UGUID>>;

    UReportAnatomyInfoDlg(UObject* p_parent, int32_t n_unused, UReportTemplate* p_template);
    ~UReportAnatomyInfoDlg() override;
    UReportAnatomyInfoDlg(const UReportAnatomyInfoDlg&) = delete;
    UReportAnatomyInfoDlg& operator=(const UReportAnatomyInfoDlg&) = delete;

    // For the form builder, before the constructor builds the trees.
    void SetWidget(Ctrl e_ctrl, UWidget* p_widget);
    UWidget* GetWidget(Ctrl e_ctrl) const;

    bool OnAppRegionChanged(UChildMessage* p_msg);
    bool OnBtnRight(UChildMessage* p_msg);
    bool OnBtnAllRight(UChildMessage* p_msg);
    bool OnBtnLeft(UChildMessage* p_msg);
    bool OnBtnAllLeft(UChildMessage* p_msg);
    bool OnBtnMoveUp(UChildMessage* p_msg);
    bool OnBtnMoveDown(UChildMessage* p_msg);
    bool OnBtnAddGroup(UChildMessage* p_msg);
    bool OnBtnAddItem(UChildMessage* p_msg);
    bool OnBtnEditNode(UChildMessage* p_msg);
    bool OnBtnDeleteNode(UChildMessage* p_msg);
    bool OnBtnProperty(UChildMessage* p_msg);
    bool OnBtnOK(UChildMessage* p_msg);
    bool OnBtnCancel(UChildMessage* p_msg);
    bool OnTreeSelChanged(UChildMessage* p_msg);
    bool OnTreeNodeExpanded(UChildMessage* p_msg);

    // Something was changed; read by the page after OK.
    bool IsModified() const { return m_bModified; }
    int32_t GetAppRegion() const { return m_nAppRegion; }
    const GroupMap& GetFindGroups() const { return m_mapFindGroup; }
    const ItemMap& GetFindItems() const { return m_mapFindItem; }
    const GroupItemMap& GetGroupItems() const { return m_mapGroupItems; }
    const RegionItemMap& GetRegionCustomItems() const { return m_mapRegionCustomItems; }
    UTreeView* GetLeftTree() const;
    UTreeView* GetRightTree() const;
    // The record id a node shows; null for a root.
    static const UGUID* IdOf(const UTreeNode* p_node);

private:
    // The form builder fills the widget table.
    friend class UReportAnatomyInfoDlg_UIBuilder;

    void LoadAnatomyData();
    void MergeStdFindDefs();
    void FillRegionCombo();
    void InitTrees();
    void FillStdGroups();
    void SetBtnState();
    void SaveAnatomyInfo();
    void RestoreStdValues(const std::vector<UGUID>& vec_ids);
    void MoveNodeUp(UTreeNode* p_node);
    void GetOtherItemNames(std::vector<std::string>& vec_names, const std::string& str_text) const;
    // Copies a standard group of the left tree into the template: a new
    // group record of the left tree's region sharing the group's items.
    UTreeNode* CopyGroup(const UGUID& group_id);
    // Appends an item to the template's group T and shows it there.
    void AddItemToGroup(UTreeNode* p_group, const UGUID& item_id);
    // The rows of the trees.
    UTreeNode* AddGroupNode(UTreeNode* p_parent, const UGUID& id, const std::string& str_text);
    UTreeNode* AddItemNode(UTreeNode* p_parent, const UGUID& id);
    // The left tree's selection moves below the node (or, with b_wrap, to
    // the topmost sibling when it is the bottom one).
    void SelectBelow(UTreeView* p_tree, UTreeNode* p_node, bool b_wrap);
    static void ApplyStudyIcon(UTreeNode* p_node);
    static void DeleteNode(UTreeView* p_tree, UTreeNode* p_node);
    bool IsTopLevel(const UTreeView* p_tree, const UTreeNode* p_node) const;
    std::string CaptionOf(const UGUID& id) const;
    void RenameItemNodes(const UGUID& id, bool b_left_tree);
    void CenterOver(UBaseDialog* p_dlg) const;

    std::array<UWidget*, CTRL_COUNT> m_aWidgets{};
    UReportTemplate* m_pTemplate;
    int32_t m_nAppRegion = -1;
    bool m_bModified = false;
    ItemMap m_mapFindItem;
    RegionItemMap m_mapRegionCustomItems;
    GroupMap m_mapFindGroup;
    GroupItemMap m_mapGroupItems;
};
