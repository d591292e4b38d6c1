/*
 * Runs the preset page where a package's study for one view is put together: one tree shows the
 * selected study, the other what can be added to it. Parent requests supply the package, the
 * remembered filter rows and the exam's region; the controller holds the study and the filter, and
 * two tree view wrappers draw from it. Button, combo and tree messages are matched by widget id,
 * change trees and definitions through the wrappers or the controller, then report the change and
 * work out the button states again. The wizard handlers also place new measurements, calculations
 * and studies into package studies, swapping standard ops for custom copies where a calculation
 * has to be attached. Set the trees and controls before Init, since Init wraps the trees and fills
 * the combos.
 */
#include "UMeasPresetAppPanel.h"

#include "UBaseMeasItemDefEx.h"
#include "UBaseMeasOpDef.h"
#include "UChildMessage.h"
#include "UComboBox.h"
#include "UCustomMeasWizardDlg.h"
#include "UElasTextItemPropertyDlg.h"
#include "UException.h"
#include "UMeasAppPresetPageController.h"
#include "UMeasCalcItemPropertyDlg.h"
#include "UMeasCodes.h"
#include "UMeasDAG.h"
#include "UMeasDefFacade.h"
#include "UMeasDefIterators.h"
#include "UMeasDefManagerEx.h"
#include "UMeasDependentGraph.h"
#include "UMeasIdGenerator.h"
#include "UMeasItemPropertyDlg.h"
#include "UMeasOpResultTools.h"
#include "UMeasPackDefEx.h"
#include "UMeasPackageTreeView.h"
#include "UMeasPresetAppPanelController.h"
#include "UMeasPresetDlg.h"
#include "UMeasPresetInfoAccessor.h"
#include "UMeasPresetMessages.h"
#include "UMeasPresetTreeStyle.h"
#include "UMeasStudyPropertyDlg.h"
#include "UPresetDefGraphTools.h"
#include "UPresetModelUtil.h"
#include "URulerLib.h"
#include "URulerProperty.h"
#include "USelectionPromptManager.h"
#include "UStudyNameInputDlg.h"
#include "UTreeNode.h"
#include "UTreeView.h"
#include "UWidget.h"
#include "UZufGuiDataExchangeCenter.h"

#include <algorithm>

UMeasPresetPageTools::ViewCreator UMeasPresetAppPanel::m_pViewCreator = nullptr;

namespace
{
// How much closer the trees draw their levels than the tree default.
constexpr int16_t kIndentReduction = 10;
// The On... handlers compare these codes with the Message field through CheckMsg, and each handler
// accepts exactly one of them.
constexpr int kButtonClicked = 0x1002004;
constexpr int kComboChosen = 0x100200C;
constexpr int kTreeNodeSelected = 0x1002045;
constexpr int kTreeNodeExpanded = 0x1002047;
constexpr int kTreeItemDoubleClicked = 0x1002028;
// Must equal the number of rows in TypeFilters, because OnPackChanged and RefreshData use it as
// the upper bound for a type row.
constexpr int kTypeCount = 5;
// The measure sequence value of "Next": a study that walks on by itself
// keeps the default of its children out of the user's hands.
constexpr int32_t kMeasSeqNext = 3;
// Shown by FillMeasSeqCombo when the selected tree has no root, or its root has no op behind it.
constexpr int32_t kMeasSeqNone = 1;
constexpr short kPropertyDlgWidth = 676;
constexpr short kPropertyDlgHeight = 559;
constexpr short kPropertyDlgHeightMargin = 200;
constexpr short kNameDlgX = 600;
constexpr short kNameDlgY = 400;
constexpr int32_t kNewStudyParam = 1;

UMeasDefManagerEx* Defs() { return UMeasDefManagerEx::GetInstance(); }

// The view type the panel's requests carry: none yet reads as B.
short RequestView(MEAS_VIEW_TYPE e_view)
{
    return static_cast<short>(e_view >= MEAS_VIEW_B && e_view < UNDEF_MEAS_VIEW ? e_view : MEAS_VIEW_B);
}

// A null message is reported and then counts as no match, so a handler may dereference p_msg once
// this has returned true.
bool CheckMsg(const UChildMessage* p_msg, int n_id)
{
    if (p_msg == nullptr)
    {
        UException::Assert("c_msg != NULL", "", __FILE__, __LINE__);
        return false;
    }
    return p_msg->Message == n_id;
}

// Counts shown children only, which matches the shown index that SetBtnState compares it with; a
// null node has none.
int ChildCount(const UTreeNode* p_node)
{
    return p_node != nullptr ? static_cast<int>(p_node->ShownChildren().size()) : 0;
}

// The text comes back by value, so a c_str() taken straight from a call is valid only until the
// end of that full expression. Pass it on directly, or keep the string in a local as Warn does.
std::string Tr(const char* sz_text) { return UPresetModelUtil::Translate(sz_text); }

void Warn(const char* sz_text)
{
    const std::string str_text = Tr(sz_text);
    const std::string str_title = Tr("Warning");
    ZufMessageBox(str_text.c_str(), str_title.c_str());
}
} // namespace

// The first number of a row is a mask of op type bits: "All" is 14 = 2 | 4 | 8, the three rows
// above it together, while "User Defined" has bit 1 to itself. The combo is filled in this order,
// so a combo row is also an index into this table and is what the controller gets as type index.
const std::array<UMeasPresetAppPanel::TypeFilter, 5>& UMeasPresetAppPanel::TypeFilters()
{
    static const std::array<TypeFilter, 5> s_filters{{{2, "Measurement"},
                                                      {4, "Calculate"},
                                                      {8, "Study"},
                                                      {14, "All"},
                                                      {1, "User Defined"}}};
    return s_filters;
}

// The number is the value kept in parameter 5 of a study and is stored as the combo row's data.
// Rows count from 0 and values from 1, so the two must not be mixed: "Repeat" is row 1 but value
// 2.
const std::array<UMeasPresetAppPanel::MeasSeqEntry, 3>& UMeasPresetAppPanel::MeasSeqEntries()
{
    static const std::array<MeasSeqEntry, 3> s_entries{{{"None", 1}, {"Repeat", 2}, {"Next#02", 3}}};
    return s_entries;
}

// An exact, case-sensitive match on the unique name, not on the caption the user sees.
// RefuseStdLVStudy uses it to keep additions out of these two studies.
bool UMeasPresetAppPanel::IsStdLVStudyName(const std::string& str_unique_name)
{
    return str_unique_name == "SOPID.CAR.LV2D" || str_unique_name == "SOPID.CAR.LVM";
}

UMeasPresetAppPanel::UMeasPresetAppPanel(UObject* p_parent, int n_id, short n_x, short n_y, short n_width,
                                         short n_height)
    : UPanelCtrl(p_parent, n_id, n_x, n_y, n_width, n_height)
{
    UMeasPresetPageTools::RunViewHook(m_pViewCreator, this, "UMeasPresetAppPanel");
    CreateChildMailQueue(kMailQueueSize);
    // The controller lives as long as the panel, so SetViewType can be called before Init; the
    // tree wrappers are made only in Init.
    m_pController = new UMeasPresetAppPanelController();
}

UMeasPresetAppPanel::~UMeasPresetAppPanel()
{
    // The static pointer belongs to whichever panel ran Init last. Clearing it only when it is
    // still this panel's leaves a later panel's controller in place, and no pointer to the
    // controller deleted below stays behind.
    if (UMeasPackageTreeView::s_pController == m_pController)
        UMeasPackageTreeView::s_pController = nullptr;
    delete m_pSelectedView;
    delete m_pTotalView;
    delete m_pController;
}

// Call this before Init: the wrappers made there keep the pointers they were given, so trees set
// later would not reach them. The panel does not delete the trees.
void UMeasPresetAppPanel::SetTreeViews(UTreeView* p_selected, UTreeView* p_total)
{
    m_pSelectedTree = p_selected;
    m_pTotalTree = p_total;
}

// An index outside the enum range is ignored. A slot may stay empty, as every user of m_aCtrls
// tests for null first.
void UMeasPresetAppPanel::SetCtrl(Ctrl e_ctrl, UWidget* p_widget)
{
    if (e_ctrl >= 0 && e_ctrl < CTRL_COUNT)
        m_aCtrls[e_ctrl] = p_widget;
}

// Null when the slot is empty or holds a widget that is no combo box, so each caller has to check.
// The index is not range-checked here, unlike in SetCtrl.
UComboBox* UMeasPresetAppPanel::Combo(Ctrl e_ctrl) const { return dynamic_cast<UComboBox*>(m_aCtrls[e_ctrl]); }

void UMeasPresetAppPanel::EnableCtrl(Ctrl e_ctrl, bool b_enable)
{
    if (UWidget* p_widget = m_aCtrls[e_ctrl])
        p_widget->SetEnable(b_enable);
}

// A missing control counts as disabled, which makes a double click do nothing when there is no Add
// button.
bool UMeasPresetAppPanel::IsCtrlEnabled(Ctrl e_ctrl) const
{
    return m_aCtrls[e_ctrl] != nullptr && !m_aCtrls[e_ctrl]->IsDisabled();
}

// Returns 0 for "no node", and OnAdd and RefuseStdLVStudy treat ids of 0 or less as nothing
// selected.
int32_t UMeasPresetAppPanel::NodeIdOf(const UTreeNode* p_node)
{
    return p_node != nullptr ? UMeasPresetTreeStyle::IdOf(p_node) : 0;
}

// Tells the parent at once and also sets the panel's own changed flag. Handlers that alter
// definitions end here, directly or through a helper.
void UMeasPresetAppPanel::ModifyData()
{
    RequestToParent(MSG_PRESET_DATA_CHANGED, 0, 1);
    m_bDataChanged = true;
}

void UMeasPresetAppPanel::SetViewType(MEAS_VIEW_TYPE e_view) { m_pController->SetViewType(e_view); }

void UMeasPresetAppPanel::Init()
{
    for (UTreeView* p_tree : {m_pSelectedTree, m_pTotalTree})
        if (p_tree != nullptr)
            p_tree->SetIndent(static_cast<int16_t>(p_tree->GetIndent() - kIndentReduction));
    // Earlier wrappers are dropped first, so that running Init again does not leak them.
    delete m_pSelectedView;
    delete m_pTotalView;
    m_pSelectedView = new UMeasPackageTreeView(m_pSelectedTree);
    m_pTotalView = new UMeasPackageTreeView(m_pTotalTree);
    UMeasPackageTreeView::s_pController = m_pController;
    // The order from here on matters. The controller needs the package's study before the selected
    // tree is drawn, the combos read that tree's root, and the region and type rows must be set
    // before the controller is asked for the available items that fill the second tree.
    m_pController->InitialStudy(static_cast<int32_t>(RequestToParent(MSG_PRESET_GET_PACKAGE_ID, 0, 0)));
    m_pSelectedView->Init(m_pController, false);
    InitialComboBox();
    m_pController->InitialStdStudy(SelectedRegion());
    m_pController->SetTypeIndex(GetCurrentTypeIndex());
    m_pTotalView->Init(m_pController, true);
    SetBtnState();
}

// Gives the region value stored with the chosen row, not the row itself; GetCurrentRegionIndex
// gives the row. Without a combo or a valid selection the result is -1.
int32_t UMeasPresetAppPanel::SelectedRegion() const
{
    UComboBox* p_region = Combo(CTRL_REGION);
    if (p_region == nullptr || p_region->GetCurSel() < 0 || p_region->GetCurSel() >= p_region->GetCount())
        return -1;
    return static_cast<int32_t>(p_region->GetData(p_region->GetCurSel()));
}

int UMeasPresetAppPanel::GetCurrentRegionIndex() const
{
    UComboBox* p_region = Combo(CTRL_REGION);
    return p_region != nullptr ? p_region->GetCurSel() : -1;
}

int UMeasPresetAppPanel::GetCurrentTypeIndex() const
{
    UComboBox* p_type = Combo(CTRL_TYPE);
    return p_type != nullptr ? p_type->GetCurSel() : -1;
}

void UMeasPresetAppPanel::InitialComboBox()
{
    if (UComboBox* p_region = Combo(CTRL_REGION))
    {
        p_region->Clear();
        std::vector<std::pair<std::string, int32_t>> vec_regions;
        UMeasPresetPanelCotrollerBase::GetAppRegionList(vec_regions);
        for (const auto& region : vec_regions)
            p_region->InsertString(Tr(region.first.c_str()).c_str(), -1, region.second);
        p_region->SetMaxVisibleItems(p_region->GetCount());
        // GetRegionIndex may answer with the row count when it finds nothing, and a remembered row
        // may lie beyond the present list. Both fall back to the first row: with 4 regions, an
        // answer of 4 fails the test 4 < 4 and row 0 is chosen.
        const int n_index = GetRegionIndex();
        p_region->SetCurSel(n_index >= 0 && n_index < p_region->GetCount() ? n_index : 0);
    }
    if (UComboBox* p_type = Combo(CTRL_TYPE))
    {
        p_type->Clear();
        for (const TypeFilter& filter : TypeFilters())
            p_type->InsertString(Tr(filter.szText).c_str(), -1, 0);
        // The parent remembers the type row per view; SavePresetPage is what hands it over.
        p_type->SetCurSel(static_cast<int>(
            RequestToParent(MSG_PRESET_GET_TYPE_INDEX, RequestView(m_pController->GetViewType()), 0)));
    }
    FillMeasSeqCombo();
}

// Shows the sequence of the study at the root of the selected tree, so it has to run after that
// tree is rebuilt. Init and RefreshData both call it in that order.
void UMeasPresetAppPanel::FillMeasSeqCombo()
{
    UComboBox* p_seq = Combo(CTRL_MEAS_SEQ);
    if (p_seq == nullptr)
        return;
    p_seq->Clear();
    for (const MeasSeqEntry& entry : MeasSeqEntries())
        p_seq->InsertString(Tr(entry.szText).c_str(), -1, entry.nValue);
    int32_t n_value = kMeasSeqNone;
    UTreeNode* p_root = m_pSelectedTree != nullptr ? m_pSelectedTree->GetRoot() : nullptr;
    if (UBaseMeasOpDef* p_op = p_root != nullptr ? Defs()->GetOpItemById(NodeIdOf(p_root)) : nullptr)
        n_value = p_op->getParameter(5);
    // A value that matches no entry leaves row 0, "None". Parameter 5 holding 3 matches the third
    // entry, so row 2 is selected.
    int n_index = 0;
    for (int i = 0; i < static_cast<int>(MeasSeqEntries().size()); ++i)
        if (MeasSeqEntries()[static_cast<size_t>(i)].nValue == n_value)
            n_index = i;
    p_seq->SetCurSel(n_index);
}

// Looks in two places: first the row the parent remembers for this view, where a negative answer
// means none, then the row whose data equals the region of the current exam mode. When neither
// helps it returns the row count, which is no valid row, so callers must check the range.
int UMeasPresetAppPanel::GetRegionIndex()
{
    const long long n_remembered =
        RequestToParent(MSG_PRESET_GET_REGION_INDEX, RequestView(m_pController->GetViewType()), 0);
    if (n_remembered >= 0)
        return static_cast<int>(n_remembered);
    UComboBox* p_region = Combo(CTRL_REGION);
    const int n_count = p_region != nullptr ? p_region->GetCount() : 0;
    // The request returns a plain integer, and the page controller's address travels in it. A
    // result of 0 becomes a null pointer and is caught below.
    auto* p_page = reinterpret_cast<UMeasAppPresetPageController*>(
        static_cast<intptr_t>(RequestToParent(MSG_PRESET_GET_PAGE_CONTROLLER, 0, 0)));
    UMeasPresetInfoAccessor* p_accessor = UMeasPresetInfoAccessorMng::Instance()->GetAccessor();
    if (p_page == nullptr || p_accessor == nullptr)
        return n_count;
    const int32_t n_region = p_accessor->GetAppRegion(p_page->GetExamMode());
    for (int i = 0; i < n_count; ++i)
        if (p_region->GetData(i) == n_region)
            return i;
    return n_count;
}

// Loads region and type from the combos into the controller before the tree is redrawn, because
// the tree takes its content from the controller. Set the combos first, then call this.
void UMeasPresetAppPanel::RefreshTotalTree()
{
    m_pController->InitialStdStudy(SelectedRegion());
    m_pController->SetTypeIndex(GetCurrentTypeIndex());
    if (m_pTotalView != nullptr)
        m_pTotalView->Refresh(m_pController, true);
    SetBtnState();
}

// Accepts rows 0 to 4 and ignores anything else without a refresh. The combo is set first because
// RefreshTotalTree reads the type back from it.
void UMeasPresetAppPanel::OnPackChanged(int /*n_unused*/, int n_type_index)
{
    if (n_type_index < 0 || n_type_index >= kTypeCount)
        return;
    if (UComboBox* p_type = Combo(CTRL_TYPE))
        p_type->SetCurSel(n_type_index);
    RefreshTotalTree();
}

// Switches the panel to another package: the study is loaded and drawn, the region row is worked
// out anew, and the available items follow from region and type. The sequence combo comes last as
// it reads the new root.
void UMeasPresetAppPanel::RefreshData(int32_t n_pack_id)
{
    m_pController->InitialStudy(n_pack_id);
    if (m_pSelectedView != nullptr)
        m_pSelectedView->Refresh(m_pController, false);
    if (UComboBox* p_region = Combo(CTRL_REGION))
    {
        const int n_index = GetRegionIndex();
        p_region->SetCurSel(n_index >= 0 && n_index < p_region->GetCount() ? n_index : 0);
    }
    UComboBox* p_type = Combo(CTRL_TYPE);
    // GetCurSel gives a negative row when nothing is chosen; std::max lifts it to 0, so the first
    // filter is used and also shown in the combo.
    const int n_type = p_type != nullptr ? std::max(p_type->GetCurSel(), 0) : 0;
    if (p_type != nullptr)
        p_type->SetCurSel(n_type);
    if (n_type < kTypeCount)
    {
        m_pController->InitialStdStudy(SelectedRegion());
        m_pController->SetTypeIndex(n_type);
        if (m_pTotalView != nullptr)
            m_pTotalView->Refresh(m_pController, true);
    }
    FillMeasSeqCombo();
    SetBtnState();
}

// Redraws both trees from what the controller already holds. Region and type are not read again
// here; after a combo change RefreshTotalTree is the one to use.
void UMeasPresetAppPanel::RefreshAllTreeView()
{
    if (m_pTotalView != nullptr)
        m_pTotalView->Refresh(m_pController, true);
    if (m_pSelectedView != nullptr)
        m_pSelectedView->Refresh(m_pController, false);
    SetBtnState();
}

// Changes only the text of the root node and redraws the list; no nodes are rebuilt and no
// definition is renamed. A null text shows as empty.
void UMeasPresetAppPanel::RefreshTreeView(const char* sz_text)
{
    if (m_pSelectedTree == nullptr)
        return;
    if (UTreeNode* p_root = m_pSelectedTree->GetRoot())
        p_root->SetText(sz_text != nullptr ? sz_text : "");
    m_pSelectedTree->UpdateList(nullptr);
}

// Does nothing when the controller's top study has no definition. The type row is handed to the
// parent only if the combo has rows, so an unfilled combo cannot overwrite the remembered one.
void UMeasPresetAppPanel::SavePresetPage()
{
    if (UMeasDefManagerEx::GetInstance()->GetStudyDef(m_pController->GetTopStudy()) == nullptr)
        return;
    UComboBox* p_type = Combo(CTRL_TYPE);
    if (p_type != nullptr && p_type->GetCount() > 0)
        RequestToParent(MSG_PRESET_SET_TYPE_INDEX, static_cast<short>(m_pController->GetViewType()),
                        p_type->GetCurSel());
    m_pController->DeletedMeasItemMethod();
}

// Works out every control's state from the two selections alone and changes no data, so it can be
// called freely. It has to run after each change of selection or tree content, since the double
// click handler relies on the Add state as the test for whether adding is allowed.
void UMeasPresetAppPanel::SetBtnState()
{
    UTreeView* p_total = m_pTotalTree;
    UTreeView* p_sel_tree = m_pSelectedTree;
    UTreeNode* p_t_root = p_total != nullptr ? p_total->GetRoot() : nullptr;
    UTreeNode* p_t_sel = p_total != nullptr ? p_total->GetCurSel() : nullptr;
    UTreeNode* p_s_root = p_sel_tree != nullptr ? p_sel_tree->GetRoot() : nullptr;
    UTreeNode* p_s_sel = p_sel_tree != nullptr ? p_sel_tree->GetCurSel() : nullptr;
    const int n_t_count = p_total != nullptr ? p_total->GetCount() : 0;
    const int n_s_count = p_sel_tree != nullptr ? p_sel_tree->GetCount() : 0;

    const int32_t n_t_id = NodeIdOf(p_t_sel);
    // The available tree can show bare calculation items besides ops. A custom one can be edited
    // or deleted but not added to a study, because only ops can be children there.
    const bool b_t_custom_calc_item = p_t_sel != nullptr && Defs()->GetItemById(n_t_id) != nullptr &&
                                      m_pController->IsCalcItem(n_t_id) && m_pController->IsCustomItem(n_t_id);
    // Two nodes are the least that make adding useful, as the root itself can never be added.
    EnableCtrl(CTRL_ADD, n_t_count >= 2 && p_t_sel != nullptr && p_t_sel != p_t_root && !b_t_custom_calc_item);
    EnableCtrl(CTRL_ADD_ALL, n_t_count >= 2);

    UTreeNode* p_parent = p_s_sel != nullptr ? p_s_sel->ParentNode() : nullptr;
    const bool b_not_root = p_s_sel != nullptr && p_s_sel != p_s_root;
    const bool b_in_custom = b_not_root && m_pSelectedView != nullptr && m_pSelectedView->IsSelInCustomStudy();
    // Only direct children of the root and children of a custom study may be removed or moved.
    // What lies inside a standard study is fixed by that study.
    const bool b_arrangeable = b_not_root && p_parent != nullptr && (p_parent == p_s_root || b_in_custom);
    EnableCtrl(CTRL_REMOVE, n_s_count >= 2 && b_arrangeable);
    EnableCtrl(CTRL_REMOVE_ALL, n_s_count >= 2);

    // A direct child of the root can always be made the default. Inside a custom study it depends
    // on that study's own sequence, read from parameter 5: with 3 the button stays off, with 1 or
    // 2 it is on.
    bool b_default = false;
    if (b_not_root && p_parent == p_s_root)
        b_default = true;
    else if (b_in_custom)
    {
        UBaseMeasOpDef* p_study = Defs()->GetOpItemById(NodeIdOf(p_parent));
        b_default = p_study != nullptr && p_study->getParameter(5) != kMeasSeqNext;
    }
    EnableCtrl(CTRL_SET_DEFAULT, b_default);
    EnableCtrl(CTRL_MEAS_SEQ, true);

    const int n_siblings = ChildCount(p_parent);
    // The index is -1 for nodes that may not be moved, which turns both move buttons off. With 3
    // siblings, index 0 allows only down, 1 allows both and 2 allows only up, since 2 < 3 - 1 is
    // false.
    const int32_t n_index = b_arrangeable ? UMeasPresetTreeStyle::ShownIndex(p_s_sel) : -1;
    EnableCtrl(CTRL_MOVE_UP, b_arrangeable && n_siblings >= 2 && n_index > 0);
    EnableCtrl(CTRL_MOVE_DOWN, b_arrangeable && n_siblings >= 2 && n_index >= 0 && n_index < n_siblings - 1);
    EnableCtrl(CTRL_PROPERTY, b_not_root && m_pController->IsItemEditable(NodeIdOf(p_s_sel)));

    bool b_custom_item = false;
    // Ops and bare items have separate lookups. A custom measurement or calculation op qualifies
    // and a custom study does not; when no op has this id, the result for custom calculation items
    // found above is used.
    if (p_t_sel != nullptr)
    {
        if (UBaseMeasOpDef* p_op = Defs()->GetOpItemById(n_t_id))
            b_custom_item = p_op->IsCustomOp() && (p_op->IsMeasOp() || p_op->IsCalcOp());
        else
            b_custom_item = b_t_custom_calc_item;
    }
    EnableCtrl(CTRL_DELETE, b_custom_item);
    EnableCtrl(CTRL_EDIT, b_custom_item);
    EnableCtrl(CTRL_NEW, true);
    EnableCtrl(CTRL_ADD_STUDY, true);
}

// Finds the button by comparing widget ids, skipping empty slots, and returns false when the id is
// none of ours, so that the message counts as not handled.
bool UMeasPresetAppPanel::OnButtonPressed(UChildMessage* p_msg)
{
    if (!CheckMsg(p_msg, kButtonClicked))
        return false;
    auto is = [&](Ctrl e_ctrl) { return m_aCtrls[e_ctrl] != nullptr && m_aCtrls[e_ctrl]->GetId() == p_msg->ChildId; };
    if (is(CTRL_SET_DEFAULT))
        OnBtnSetDefault();
    else if (is(CTRL_REMOVE))
        OnBtnRemove();
    else if (is(CTRL_MOVE_UP))
        OnBtnMoveUp();
    else if (is(CTRL_MOVE_DOWN))
        OnBtnMoveDown();
    else if (is(CTRL_REMOVE_ALL))
        OnBtnRemoveAll();
    else if (is(CTRL_ADD))
        OnBtnAdd();
    else if (is(CTRL_ADD_ALL))
        OnBtnAddAll();
    else if (is(CTRL_PROPERTY))
        OnBtnProperty();
    else if (is(CTRL_ADD_STUDY))
        OnBtnAddStudy();
    else if (is(CTRL_NEW))
        OnBtnNew();
    else if (is(CTRL_EDIT))
        OnBtnEdit();
    else if (is(CTRL_DELETE))
        OnBtnDelete(true);
    else
        return false;
    return true;
}

bool UMeasPresetAppPanel::OnListItemSelected(UChildMessage* p_msg)
{
    if (!CheckMsg(p_msg, kComboChosen))
        return false;
    auto is = [&](Ctrl e_ctrl) { return m_aCtrls[e_ctrl] != nullptr && m_aCtrls[e_ctrl]->GetId() == p_msg->ChildId; };
    if (is(CTRL_REGION))
    {
        // The region row is reported first so that it is remembered for this view. The type then
        // goes back to the first row, which must happen before RefreshTotalTree reads the combos.
        RequestToParent(MSG_PRESET_SET_REGION_INDEX, static_cast<short>(m_pController->GetViewType()),
                        GetCurrentRegionIndex());
        if (UComboBox* p_type = Combo(CTRL_TYPE))
            p_type->SetCurSel(0);
        RefreshTotalTree();
    }
    else if (is(CTRL_TYPE))
        RefreshTotalTree();
    else if (is(CTRL_MEAS_SEQ))
        OnChangeMeasSeq();
    else
        return false;
    return true;
}

bool UMeasPresetAppPanel::OnTreeNodeSelected(UChildMessage* p_msg)
{
    if (!CheckMsg(p_msg, kTreeNodeSelected))
        return false;
    SetBtnState();
    return true;
}

bool UMeasPresetAppPanel::OnTreeNodeExpanded(UChildMessage* p_msg)
{
    if (!CheckMsg(p_msg, kTreeNodeExpanded))
        return false;
    // Both trees send the same message, so the sender's id decides which wrapper deals with it.
    if (m_pSelectedTree != nullptr && p_msg->ChildId == m_pSelectedTree->GetId() && m_pSelectedView != nullptr)
        m_pSelectedView->OnNodeExpanded();
    else if (m_pTotalTree != nullptr && p_msg->ChildId == m_pTotalTree->GetId() && m_pTotalView != nullptr)
        m_pTotalView->OnNodeExpanded();
    return true;
}

// Acts as a click on Add, but only for the available tree and only while that button is enabled,
// so the rules in SetBtnState hold here too.
bool UMeasPresetAppPanel::OnTreeViewItemDoubleClicked(UChildMessage* p_msg)
{
    if (!CheckMsg(p_msg, kTreeItemDoubleClicked))
        return false;
    if (m_pTotalTree != nullptr && p_msg->ChildId == m_pTotalTree->GetId() && IsCtrlEnabled(CTRL_ADD))
        OnBtnAdd();
    return true;
}

void UMeasPresetAppPanel::RedrawSelected()
{
    if (m_pSelectedTree == nullptr)
        return;
    m_pSelectedTree->SetContentResizing();
    m_pSelectedTree->UpdateList(nullptr);
}

// Returns true when the selected node is one of the standard LV studies, after warning the user;
// the caller must then add nothing. No selection, or an id without a unique name, is no reason to
// refuse.
bool UMeasPresetAppPanel::RefuseStdLVStudy(UMeasPackageTreeView* p_view)
{
    UTreeView* p_tree = p_view->GetTreeView();
    UTreeNode* p_sel = p_tree != nullptr ? p_tree->GetCurSel() : nullptr;
    int32_t n_id = NodeIdOf(p_sel);
    if (n_id <= 0)
        return false;
    UBaseMeasOpDef* p_op = Defs()->GetOpItemById(n_id);
    // A custom study is judged by the id of its context instead of its own, so one whose context
    // is a standard LV study is refused as well.
    if (p_op != nullptr && p_op->GetNodeType() == MEAS_NODE_STUDY_CUSTOM)
        n_id = p_op->GetContextId();
    const char* sz_name = n_id > 0 ? Defs()->GetUniqueNameById(n_id) : nullptr;
    if (sz_name == nullptr || !IsStdLVStudyName(sz_name))
        return false;
    Warn("Item cannot be add to standard LV study");
    return true;
}

// Returns the new node, or null when nothing was added. The place follows from the current
// selection through GetInsertPos, and InsertOp can still refuse, for instance for a duplicate. The
// new node ends up selected, expanded into view and visible, so the next addition takes its place
// from there.
UTreeNode* UMeasPresetAppPanel::OnAdd(UMeasPackageTreeView* p_view, int32_t n_id, UTreeNode* /*p_after*/)
{
    if (p_view == nullptr || n_id <= 0 || RefuseStdLVStudy(p_view))
        return nullptr;
    UTreeNode* p_parent = nullptr;
    UTreeNode* p_after = nullptr;
    p_view->GetInsertPos(p_parent, p_after, n_id);
    if (p_parent == nullptr)
        return nullptr;
    UTreeView* p_tree = p_view->GetTreeView();
    // Histogram, profile and strain histogram ops may only sit directly under the root, so they
    // are turned away when the selection would put them into a nested study.
    if (p_parent != p_tree->GetRoot() &&
        (UMeasDefFacade::IsHistOp(n_id) || UMeasDefFacade::IsProfileOp(n_id) || UMeasDefFacade::IsStrainHistOp(n_id)))
    {
        Warn("HistoGram Or Profile Can Not Be Child Of Study");
        return nullptr;
    }
    UTreeNode* p_node = p_view->InsertOp(p_parent, n_id, p_tree, p_after);
    if (p_node == nullptr)
        return nullptr;
    p_parent->SetExpand(true);
    UMeasPresetTreeStyle::ApplyStudyIcon(p_parent);
    if (p_tree->GetCurSel() != nullptr)
        p_tree->SetNodeSelected(p_tree->GetCurSel(), false);
    p_tree->SetNodeSelected(p_node, true);
    p_tree->SetTreeNodeVisible(p_node);
    return p_node;
}

void UMeasPresetAppPanel::OnBtnAdd()
{
    UTreeNode* p_t_sel = m_pTotalTree != nullptr ? m_pTotalTree->GetCurSel() : nullptr;
    OnAdd(m_pSelectedView, NodeIdOf(p_t_sel), nullptr);
    SetBtnState();
    RedrawSelected();
    ModifyData();
    // The available selection walks on also after a refusal, so that
    // repeated clicks go down the list.
    if (p_t_sel != nullptr)
        if (UTreeNode* p_next = m_pTotalTree->GetOpticalNextNode(p_t_sel))
        {
            // The old node is deselected before the next is selected, and the button states are
            // computed a second time because they depend on the available selection that has just
            // moved.
            m_pTotalTree->SetNodeSelected(p_t_sel, false);
            m_pTotalTree->SetNodeSelected(p_next, true);
            SetBtnState();
        }
}

void UMeasPresetAppPanel::OnAddAll(UMeasPackageTreeView* p_view)
{
    if (p_view == nullptr || RefuseStdLVStudy(p_view))
        return;
    std::vector<int32_t> vec_ids;
    UTreeNode* p_root = m_pTotalTree != nullptr ? m_pTotalTree->GetRoot() : nullptr;
    // Takes only the first level of the available tree, and leaves out ids that name bare items,
    // since a study takes ops. Children of a study come along with the study's own op.
    if (p_root != nullptr)
        for (UTreeNode* p_child : p_root->ShownChildren())
            if (Defs()->GetItemById(NodeIdOf(p_child)) == nullptr)
                vec_ids.push_back(NodeIdOf(p_child));
    p_view->AddAll(vec_ids);
}

void UMeasPresetAppPanel::OnBtnAddAll()
{
    OnAddAll(m_pSelectedView);
    ModifyData();
    SetBtnState();
    RedrawSelected();
}

void UMeasPresetAppPanel::OnBtnRemove()
{
    UTreeNode* p_sel = m_pSelectedTree != nullptr ? m_pSelectedTree->GetCurSel() : nullptr;
    if (p_sel != nullptr)
    {
        // Removing the root means emptying the study: the root node itself stands for the top
        // study and is not removed as a node.
        if (p_sel == m_pSelectedTree->GetRoot())
            m_pSelectedView->RemoveAll();
        else
            UMeasPackageTreeView::RemoveNode(m_pSelectedTree, p_sel);
    }
    ModifyData();
    SetBtnState();
    RedrawSelected();
}

void UMeasPresetAppPanel::OnBtnRemoveAll()
{
    if (m_pSelectedView != nullptr)
        m_pSelectedView->RemoveAll();
    ModifyData();
    SetBtnState();
    RedrawSelected();
}

void UMeasPresetAppPanel::OnBtnMoveUp()
{
    if (m_pSelectedTree != nullptr)
        UMeasPackageTreeView::MoveUp(m_pSelectedTree->GetCurSel(), m_pSelectedTree);
    SetBtnState();
    ModifyData();
}

// Moving down is done by moving the next shown sibling up. With A, B, C and A selected, B moves up
// and the order becomes B, A, C. The last child has no next sibling, so nothing moves.
void UMeasPresetAppPanel::OnBtnMoveDown()
{
    UTreeNode* p_sel = m_pSelectedTree != nullptr ? m_pSelectedTree->GetCurSel() : nullptr;
    UTreeNode* p_parent = p_sel != nullptr ? p_sel->ParentNode() : nullptr;
    if (p_parent != nullptr)
    {
        const std::vector<UTreeNode*> vec_children = p_parent->ShownChildren();
        const auto it = std::find(vec_children.begin(), vec_children.end(), p_sel);
        if (it != vec_children.end() && it + 1 != vec_children.end())
            UMeasPackageTreeView::MoveUp(*(it + 1), m_pSelectedTree);
    }
    SetBtnState();
    ModifyData();
}

// Works as a switch on the parent study. If the default is 12 and 12 is selected, its plain name
// is restored and the default removed; if 15 is selected, 12 loses the mark, 15 gets it and the
// study's default becomes 15.
void UMeasPresetAppPanel::OnBtnSetDefault()
{
    UTreeNode* p_sel = m_pSelectedTree != nullptr ? m_pSelectedTree->GetCurSel() : nullptr;
    UTreeNode* p_parent = p_sel != nullptr ? p_sel->ParentNode() : nullptr;
    if (p_sel != nullptr && p_sel != m_pSelectedTree->GetRoot() && p_parent != nullptr)
    {
        const int32_t n_study = NodeIdOf(p_parent);
        if (m_pController->IsStudyOp(n_study))
        {
            const int32_t n_old = m_pController->GetDefaultOp(n_study);
            const int32_t n_id = NodeIdOf(p_sel);
            // A negative id means the study has no default, so no name is looked up and the first
            // loop changes nothing.
            const std::string str_old = n_old >= 0 ? m_pController->GetItemName(n_old) : std::string();
            for (UTreeNode* p_child : p_parent->ShownChildren())
                if (n_old >= 0 && NodeIdOf(p_child) == n_old)
                    p_child->SetText(str_old.c_str());
            for (UTreeNode* p_child : p_parent->ShownChildren())
                if (NodeIdOf(p_child) == n_id && n_id != n_old)
                    p_child->SetText(UMeasPackageTreeView::SetDefaultText(p_child->GetText()).c_str());
            // Compared with the default read before any change; n_old must not be fetched again
            // after the texts are rewritten.
            if (n_id == n_old)
                m_pController->RemoveStudyDefInfo(n_study);
            else
                m_pController->SetStudyDefault(n_study, n_id);
        }
        m_pSelectedTree->UpdateList(nullptr);
    }
    ModifyData();
}

// The sequence set here is that of the top study, whatever node is selected. The combo row's data
// is passed on, not its row number.
void UMeasPresetAppPanel::OnChangeMeasSeq()
{
    UTreeNode* p_root = m_pSelectedTree != nullptr ? m_pSelectedTree->GetRoot() : nullptr;
    UComboBox* p_seq = Combo(CTRL_MEAS_SEQ);
    if (p_seq != nullptr && p_seq->GetCurSel() >= 0)
        m_pController->SetStudyOrder(NodeIdOf(p_root), static_cast<int32_t>(p_seq->GetData(p_seq->GetCurSel())));
    SetBtnState();
    ModifyData();
}

// Collects the names on the first level of the selected tree, which the name and study property
// dialogs receive as the names already in use.
std::vector<std::string> UMeasPresetAppPanel::SelectedRootNames() const
{
    std::vector<std::string> vec_names;
    UTreeNode* p_root = m_pSelectedTree != nullptr ? m_pSelectedTree->GetRoot() : nullptr;
    if (p_root != nullptr)
        for (UTreeNode* p_child : p_root->ShownChildren())
            UMeasPackageTreeView::CollectNodeText(p_child, &vec_names);
    return vec_names;
}

void UMeasPresetAppPanel::OnBtnProperty()
{
    UTreeNode* p_sel = m_pSelectedTree != nullptr ? m_pSelectedTree->GetCurSel() : nullptr;
    const int32_t n_id = NodeIdOf(p_sel);
    UBaseMeasOpDef* p_op = Defs()->GetOpItemById(n_id);
    if (p_op == nullptr)
    {
        // Only an editable op enables the button; without one there is
        // nothing to open.
        UException::Assert("op_def", "", __FILE__, __LINE__);
        return;
    }
    ZufLayoutInfo* p_layout = UZufGuiDataExchangeCenter::Instance()->GetZufLayoutInfo();
    const short n_screen_w = p_layout->GetScreenWidth();
    const short n_screen_h = p_layout->GetScreenHeight();
    // Centres the dialog: on a 1920 x 1080 screen x is (1920 - 676) / 2 = 622 and y is (1080 -
    // 559) / 2 = 260.
    const short n_x = static_cast<short>((n_screen_w - kPropertyDlgWidth) / 2);
    const short n_y = static_cast<short>((n_screen_h - kPropertyDlgHeight) / 2);
    if (p_op->IsCalcOp())
    {
        UMeasCalcItemPropertyDlg dlg(n_x, n_y, kPropertyDlgWidth, kPropertyDlgHeight, n_id);
        if (dlg.DoModal() == UBaseDialog::RTN_ID_OK && (dlg.m_bMethodChanged || dlg.m_bUnitChanged))
            ModifyData();
        return;
    }
    // Only custom studies have properties to edit; a standard study opens no dialog.
    if (p_op->IsStudyOp())
    {
        if (p_op->GetNodeType() == MEAS_NODE_STUDY_CUSTOM)
            EditCustomStudy(n_id, p_sel);
        return;
    }
    const int32_t n_parent = NodeIdOf(p_sel->ParentNode());
    // The chain of ids from the op up to the root. Op 30 in study 20 under top study 10 gives 30,
    // 20, 10; the front has to be the op and the back the controller's top study, otherwise tree
    // and controller are out of step.
    std::vector<int32_t> vec_cur2root;
    for (UTreeNode* p_node = p_sel; p_node != nullptr; p_node = p_node->ParentNode())
        vec_cur2root.push_back(NodeIdOf(p_node));
    if (vec_cur2root.front() != n_id || vec_cur2root.back() != m_pController->GetTopStudy())
        UException::Assert("item_id == vecCur2Root.front() && nTopStudyId == vecCur2Root.back()", "", __FILE__,
                           __LINE__);
    const short n_h = static_cast<short>(n_screen_h - kPropertyDlgHeightMargin);
    bool b_changed = false;
    int32_t n_new_op = 0;
    if (UMeasDefFacade::IsElasAppTextOp(n_id))
    {
        UElasTextItemPropertyDlg dlg(n_x, n_y, n_screen_w, n_h, n_id, n_parent, m_pController->GetTopStudy(),
                                     vec_cur2root);
        b_changed = dlg.DoModal() == UBaseDialog::RTN_ID_OK && dlg.m_bDisplayChanged;
        // The dialog may come back with another op id than it was opened with, so the id is read
        // while the dialog still exists and used below to find the node again.
        n_new_op = dlg.m_nOpId;
    }
    else
    {
        UMeasItemPropertyDlg dlg(n_x, n_y, n_screen_w, n_h, n_id, n_parent, m_pController->GetTopStudy(),
                                 vec_cur2root);
        b_changed = dlg.DoModal() == UBaseDialog::RTN_ID_OK &&
                    (dlg.m_bDisplayChanged || dlg.m_bMethodChanged || dlg.m_bUnitChanged);
        n_new_op = dlg.m_nOpId;
    }
    if (!b_changed)
        return;
    // Refresh rebuilds the whole tree, so p_sel must not be used after this. The selection is
    // restored by id instead.
    m_pSelectedView->Refresh(m_pController, false);
    if (n_new_op != 0)
        m_pSelectedView->SelectNodeById(n_new_op);
    ModifyData();
}

// Name and sequence are handled apart, so either can change without the other, and each reports
// its own change. The caller has already made sure that the id belongs to a custom study, so
// p_study is not tested here.
void UMeasPresetAppPanel::EditCustomStudy(int32_t n_study_id, UTreeNode* p_node)
{
    UBaseMeasOpDef* p_study = Defs()->GetOpItemById(n_study_id);
    const std::vector<std::string> vec_names = SelectedRootNames();
    // Read before SetCaption, since it serves twice: to see whether the name changed and to tell
    // whether the node's text is the plain name or carries the mark.
    const std::string str_old = p_study->GetFullName();
    UMeasStudyPropertyDlg dlg(this, n_study_id, &vec_names);
    if (dlg.DoModal() != UBaseDialog::RTN_ID_OK)
        return;
    const std::string str_new = dlg.GetStudyName();
    if (str_new != str_old)
    {
        p_study->SetCaption(str_new.c_str());
        // A node carrying the default mark keeps it after the new name.
        std::string str_text = str_new;
        if (str_old != p_node->GetText())
            str_text += std::string(" ") + UMeasPresetTreeStyle::kDefaultMark;
        p_node->SetText(str_text.c_str());
        RedrawSelected();
        ModifyData();
    }
    const int32_t n_seq = dlg.GetMeasSequence();
    if (n_seq != p_study->getParameter(5))
    {
        p_study->setParameter(5, n_seq);
        p_study->SetDataChanged(true);
        ModifyData();
    }
}

void UMeasPresetAppPanel::OnBtnAddStudy()
{
    const std::vector<std::string> vec_names = SelectedRootNames();
    UStudyNameInputDlg dlg(this, kNameDlgX, kNameDlgY);
    dlg.SetLabel(Tr("Please input study name!").c_str());
    dlg.SetNamesInUse(&vec_names);
    if (dlg.DoModal() != UBaseDialog::RTN_ID_OK)
        return;
    // Without a generator the id becomes -1, which is handled like a failed request: no study is
    // created.
    UMeasIdGenerator* p_ids = Defs()->GetIdGenerator();
    const int32_t n_id = p_ids != nullptr ? p_ids->Generate(UMeasIdGenerator::ID_NS_STUDY) : -1;
    if (n_id < 0)
        return;
    const char* sz_name = dlg.GetString();
    auto* p_study = new UMeasStudyDefExCustom(n_id, kNewStudyParam, sz_name != nullptr ? sz_name : "", -1);
    // AddStudy gets nothing but the id, so the definition has to be in the graph before the tree
    // looks it up.
    Defs()->GetDAG()->AttachNode(p_study);
    m_pSelectedView->AddStudy(n_id);
    ModifyData();
}

namespace
{
constexpr short kWizardWidth = 783;
constexpr short kWizardHeight = 614;
constexpr short kWizardHeightMargin = 200;
constexpr int32_t kCalcResultType = 255;
constexpr unsigned long kWizardOk = 0x1004001;
constexpr int32_t kPackFilterCustomNotGeneral = 9;
// Parameters are numbered from 1, so AddCalcItemForStdOp copies 1 up to and including this number.
constexpr int32_t kParamCount = 22;

bool IsItemNodeType(int32_t n_type) { return n_type >= MEAS_NODE_MEAS_ITEM_STD && n_type <= 27; }

// The ids of the items the calculation's variables refer to.
std::set<int> RefsOf(UCalcItemDefCustomEx* p_calc)
{
    // A set, so an item used by several variables counts once. A null calculation gives an empty
    // set, which matches no op, and no study is then changed.
    std::set<int> set_refs;
    for (int32_t i = 0; p_calc != nullptr && i < p_calc->GetVariableCount(); ++i)
        set_refs.insert(p_calc->GetVariableByIndex(i).GetId());
    return set_refs;
}

// True as soon as one result of the op is among the referenced items. Results without a target are
// skipped.
bool MeasuresRef(UBaseMeasOpDef* p_op, const std::set<int>& set_refs)
{
    UMeasOpDef::OpResult it(p_op);
    while (it.Next())
        if (it.CurrTarget() != nullptr && set_refs.count(it.CurrTarget()->GetNodeId()) != 0)
            return true;
    return false;
}

// The package's study of the view; a package without one gets it as a
// panel of that view makes it for the package it edits.
UMeasStudyDefEx* StudyOfView(UMeasPackDefEx* p_pack, MEAS_VIEW_TYPE e_view)
{
    if (p_pack == nullptr)
        return nullptr;
    if (UMeasStudyDefEx* p_study = p_pack->GetStudy4Image(e_view))
        return p_study;
    // A temporary controller makes the study as a side effect of InitialStudy. The study is then
    // fetched from the package again and may still be null, which callers have to allow for.
    UMeasPresetAppPanelController maker;
    maker.SetViewType(e_view);
    maker.InitialStudy(p_pack->GetNodeId());
    return p_pack->GetStudy4Image(e_view);
}

// A null result means the id names no custom calculation item; it is asserted here, and callers
// stop on it.
UCalcItemDefCustomEx* CustomCalcItem(int32_t n_id)
{
    auto* pItemDef = dynamic_cast<UCalcItemDefCustomEx*>(Defs()->GetItemById(n_id));
    if (pItemDef == nullptr || !pItemDef->IsCalcItem())
        UException::Assert("pItemDef && pItemDef->IsCalcItem() && pItemDef->IsCustom()", "", __FILE__, __LINE__);
    return pItemDef;
}
} // namespace

// Returns the region value for the wizard, not a combo row, and -1 when the page controller or the
// accessor is not there.
int32_t UMeasPresetAppPanel::WizardRegionOfPage()
{
    auto* p_page = reinterpret_cast<UMeasAppPresetPageController*>(
        static_cast<intptr_t>(RequestToParent(MSG_PRESET_GET_PAGE_CONTROLLER, 0, 0)));
    UMeasPresetInfoAccessor* p_accessor = UMeasPresetInfoAccessorMng::Instance()->GetAccessor();
    return p_page != nullptr && p_accessor != nullptr ? p_accessor->GetAppRegion(p_page->GetExamMode()) : -1;
}

// This panel can redraw only its own view. For another view the parent is asked to refresh, and
// nothing here changes.
void UMeasPresetAppPanel::RefreshViewType(MEAS_VIEW_TYPE e_view)
{
    if (e_view != m_pController->GetViewType())
    {
        RequestToParent(MSG_PRESET_REFRESH_VIEW, static_cast<short>(e_view), 0);
        return;
    }
    if (m_pTotalView != nullptr)
        m_pTotalView->Refresh(m_pController, true);
    if (m_pSelectedView != nullptr)
        m_pSelectedView->Refresh(m_pController, false);
    SetBtnState();
}

void UMeasPresetAppPanel::OnBtnNew()
{
    ZufLayoutInfo* p_layout = UZufGuiDataExchangeCenter::Instance()->GetZufLayoutInfo();
    const short n_screen_w = p_layout != nullptr ? p_layout->GetScreenWidth() : 0;
    const short n_screen_h = p_layout != nullptr ? p_layout->GetScreenHeight() : 0;
    UCustomMeasWizardDlg wizard(this, static_cast<short>((n_screen_w - kWizardWidth) / 2),
                                static_cast<short>((n_screen_h - kWizardHeight) / 2), n_screen_w,
                                static_cast<short>(n_screen_h - kWizardHeightMargin), m_pController->GetTopStudy(),
                                WizardRegionOfPage(), Select_Page, 0);
    // Leaving the wizard any other way returns before anything is placed or reported as changed.
    if (wizard.DoModal() != kWizardOk)
        return;
    int32_t n_new = 0;
    Custom_Meas_Type e_kind = None_type;
    wizard.GetNewItemId(n_new, e_kind);
    std::vector<int32_t> vec_ids;
    std::string str_name;
    UMeasPackDefEx* pPackDef = Defs()->GetPackDef(m_pController->GetCurCustomPackId());
    if (pPackDef == nullptr)
        UException::Assert("pPackDef", "", __FILE__, __LINE__);
    switch (e_kind)
    {
    case Meas_type:
    {
        UBaseMeasOpDef* pOpDef = Defs()->GetOpItemById(n_new);
        if (pOpDef == nullptr || !pOpDef->IsMeasOp() || !pOpDef->IsCustomOp())
        {
            UException::Assert("pOpDef && pOpDef->IsMeasOp() && pOpDef->IsCustom()", "", __FILE__, __LINE__);
            break;
        }
        // The ruler's property has one bit per view, and the op goes into the study of each view
        // whose bit is set. A view with value 1 is tested with 1 << 1 = 2. Without a property the
        // mask is 0 and the op is placed nowhere.
        const URulerProperty* p_property = URulerLib::GetRulerProperty(pOpDef->GetRulerType());
        const uint32_t n_mask = p_property != nullptr ? p_property->GetViewMask() : 0;
        for (MEAS_VIEW_TYPE e_view : UMeasPresetPanelCotrollerBase::m_sViewType)
        {
            if ((n_mask & (1u << e_view)) != 0)
                if (UMeasStudyDefEx* p_study = StudyOfView(pPackDef, e_view))
                    p_study->AddChild(pOpDef);
            // Every view is refreshed, also those that did not get the op.
            RefreshViewType(e_view);
        }
        for (UBaseMeasItemDefEx* p_item : UPresetDefGraphTools::ResultItems(pOpDef))
            vec_ids.push_back(p_item->GetNodeId());
        // With a single result the report gets that item's id. With two or more it gets the op's
        // id in their place, so the list holds one entry either way.
        if (vec_ids.size() >= 2)
            vec_ids = {n_new};
        break;
    }
    case Calc_type:
        if (CustomCalcItem(n_new) == nullptr)
            break;
        PlaceCalcItem(n_new, true);
        vec_ids = {n_new};
        // Placing the item changed which definitions depend on which, so the dependency data is
        // reset once the placing is done.
        UMeasDependentGraphManager::GetInstance()->Reset();
        break;
    case Study_type:
    {
        UMeasStudyDefEx* pCustomStudyDef = Defs()->GetStudyDef(n_new);
        if (pCustomStudyDef == nullptr || !pCustomStudyDef->IsCustomOp())
        {
            UException::Assert("pCustomStudyDef && pCustomStudyDef->IsCustom()", "", __FILE__, __LINE__);
            break;
        }
        str_name = pCustomStudyDef->GetCaption();
        // A new study goes into exactly one view. B is the starting choice, and one measurement
        // whose ruler supports D is enough to switch to D, so the search stops at the first.
        MEAS_VIEW_TYPE e_target = MEAS_VIEW_B;
        for (UBaseMeasOpDef* p_sub : UPresetDefGraphTools::SubOps(pCustomStudyDef, 15, false))
        {
            const URulerProperty* p_property =
                p_sub->IsMeasOp() ? URulerLib::GetRulerProperty(p_sub->GetRulerType()) : nullptr;
            if (p_property != nullptr && (p_property->GetViewMask() & (1u << MEAS_VIEW_D)) != 0)
            {
                e_target = MEAS_VIEW_D;
                break;
            }
        }
        for (MEAS_VIEW_TYPE e_view : UMeasPresetPanelCotrollerBase::m_sViewType)
        {
            if (e_view == e_target)
                if (UMeasStudyDefEx* p_study = StudyOfView(pPackDef, e_view))
                    p_study->AddChild(pCustomStudyDef);
            RefreshViewType(e_view);
        }
        std::vector<int32_t> vec_meas;
        std::vector<int32_t> vec_calc;
        UMeasOpResultTools::GetAllResultList(n_new, vec_meas, vec_calc);
        // The merge counts on both lists being in ascending order and keeps repeated ids: 3, 8
        // with 5, 8 gives 3, 5, 8, 8.
        std::merge(vec_meas.begin(), vec_meas.end(), vec_calc.begin(), vec_calc.end(), std::back_inserter(vec_ids));
        UMeasDependentGraphManager::GetInstance()->Reset();
        break;
    }
    default: break;
    }
    // Only a study sets the name. The first argument, 1 or 0, tells the receiver whether the
    // address points to a named group or to a plain id list. Both are locals of this function, so
    // the receiver must copy what it wants to keep before the request returns.
    if (!str_name.empty())
    {
        UMeasPresetDlg::NamedReportItems named{str_name, vec_ids};
        RequestToParent(MSG_PRESET_ADD_REPORT_ITEMS, 1, static_cast<long long>(reinterpret_cast<intptr_t>(&named)));
    }
    else
        RequestToParent(MSG_PRESET_ADD_REPORT_ITEMS, 0, static_cast<long long>(reinterpret_cast<intptr_t>(&vec_ids)));
    ModifyData();
}

// Attaches the calculation in every collected package and every view, wherever a study measures an
// item that the formula refers to. The caller resets the dependency data afterwards.
void UMeasPresetAppPanel::PlaceCalcItem(int32_t n_item_id, bool b_refresh_current)
{
    UCalcItemDefCustomEx* p_calc = CustomCalcItem(n_item_id);
    if (p_calc == nullptr)
        return;
    const std::set<int> set_refs = RefsOf(p_calc);
    // The packages are collected first: placing may give a package a study.
    // Only the graph's own packages: the manager's special packages are no
    // user's packages and own no studies.
    std::vector<UMeasPackDefEx*> vec_packs;
    UMeasPackIterator it(kPackFilterCustomNotGeneral, false);
    while (it.Next())
        if (UMeasPackDefEx* p_pack = it.Current(); p_pack != nullptr &&
                                                   (p_pack->GetNodeId() < UMeasDefManagerEx::s_nSpecialPackFirst ||
                                                    p_pack->GetNodeId() > UMeasDefManagerEx::s_nSpecialPackLast))
            vec_packs.push_back(p_pack);
    for (UMeasPackDefEx* p_pack : vec_packs)
        for (MEAS_VIEW_TYPE e_view : UMeasPresetPanelCotrollerBase::m_sViewType)
        {
            AddCalcResultToStudy(p_calc, set_refs, StudyOfView(p_pack, e_view));
            // OnBtnNew asks for the redraw here, while OnBtnEdit passes false as it rebuilds both
            // trees itself at the end. Other packages are not on display and need none.
            if (b_refresh_current && p_pack->GetNodeId() == m_pController->GetCurCustomPackId())
                RefreshViewType(e_view);
        }
}

// Searches nested studies to any depth and stops at the first match. AddCalcResultToStudy uses it
// to leave alone studies that have nothing to do with the calculation.
bool UMeasPresetAppPanel::StudyHasRefItem(UMeasStudyDefEx* p_study, const std::set<int>& set_refs)
{
    if (p_study == nullptr)
        return false;
    for (UBaseMeasOpDef* p_sub : UPresetDefGraphTools::SubOps(p_study, 15, false))
    {
        if (p_sub->IsMeasOp() && MeasuresRef(p_sub, set_refs))
            return true;
        if (p_sub->IsStudyOp() && StudyHasRefItem(static_cast<UMeasStudyDefEx*>(p_sub), set_refs))
            return true;
    }
    return false;
}

// Makes a custom op that stands in for a standard one and shows the calculation as an extra
// result. The standard op is only read, so other studies using it stay as they are. Null means no
// id could be had; placing the new op in a study is up to the caller.
UBaseMeasOpDef* UMeasPresetAppPanel::AddCalcItemForStdOp(UBaseMeasOpDef* p_op, UCalcItemDefCustomEx* p_calc)
{
    if (p_op == nullptr || p_calc == nullptr)
        return nullptr;
    // A standard pseudo op is traced to its context, so the new op is based on that op and not on
    // another pseudo op. Parameters and results below still come from p_op, which keeps the
    // settings of the op being replaced.
    UBaseMeasOpDef* p_base = p_op;
    if (p_op->IsPseudoOp() && !p_op->IsCustomOp())
        if (UBaseMeasOpDef* p_context = static_cast<UMeasPseudoOpDef*>(p_op)->GetContext())
            p_base = p_context;
    UMeasIdGenerator* p_ids = Defs()->GetIdGenerator();
    const int32_t n_id = p_ids != nullptr ? p_ids->Generate(UMeasIdGenerator::ID_NS_OP) : -1;
    if (n_id < 0)
        return nullptr;
    auto* p_new = new UMeasPseudoOpDefCustom(n_id, p_base);
    p_ids->Exclude(UMeasIdGenerator::ID_NS_OP, n_id);
    Defs()->AddOpItem(p_new);
    // Only parameters the op really has are set, so the others stay unset on the copy.
    for (int32_t i = 1; i <= kParamCount; ++i)
        if (p_op->HasParameter(i))
            p_new->setParameter(i, p_op->getParameter(i));
    UMeasOpDef::OpResult it(p_op);
    while (it.Next())
        if (UBaseMeasItemDefEx* p_item = it.CurrTarget())
            p_new->InsertResult(p_item,
                                {p_item->GetNodeId(), it.CurrentType(), it.CurrentIsDispaly(), it.CurrentRptIsDispaly()},
                                -1);
    // Added after the copied results, so it comes last, and with both display flags on.
    p_new->InsertResult(p_calc, {p_calc->GetNodeId(), kCalcResultType, true, true}, -1);
    return p_new;
}

// Custom definitions are changed in place, while standard ones are first replaced by a custom copy
// at the same position. Affected nested studies are then treated the same way by recursion. Ops
// and studies that do not touch a referenced item stay as they are.
void UMeasPresetAppPanel::AddCalcResultToStudy(UCalcItemDefCustomEx* p_calc, const std::set<int>& set_refs,
                                               UMeasStudyDefEx* p_study)
{
    if (p_calc == nullptr || p_study == nullptr)
        return;
    // Everything is sorted into these lists before the first change, because removing and
    // inserting children would upset the walk over them. Standard entries are keyed by position so
    // that the copy can take the same place.
    std::vector<UBaseMeasOpDef*> vec_custom_ops;
    std::map<int32_t, UBaseMeasOpDef*> map_std_ops;
    std::vector<UMeasStudyDefEx*> vec_custom_studies;
    std::map<int32_t, UMeasStudyDefEx*> map_std_studies;
    int32_t n_pos = 0;
    for (UBaseMeasOpDef* p_sub : UPresetDefGraphTools::SubOps(p_study, 15, false))
    {
        if (p_sub->IsMeasOp() && MeasuresRef(p_sub, set_refs))
        {
            if (p_sub->IsCustomOp())
                vec_custom_ops.push_back(p_sub);
            else
                map_std_ops[n_pos] = p_sub;
        }
        else if (p_sub->IsStudyOp() && StudyHasRefItem(static_cast<UMeasStudyDefEx*>(p_sub), set_refs))
        {
            if (p_sub->IsCustomOp())
                vec_custom_studies.push_back(static_cast<UMeasStudyDefEx*>(p_sub));
            else
                map_std_studies[n_pos] = static_cast<UMeasStudyDefEx*>(p_sub);
        }
        ++n_pos;
    }
    for (UBaseMeasOpDef* p_op : vec_custom_ops)
        static_cast<UMeasOpDef*>(p_op)->InsertResult(p_calc, {p_calc->GetNodeId(), kCalcResultType, true, true}, -1);
    // Used after the old child is removed, so the study is one shorter. Of 4 children, replacing
    // position 1 leaves 3 and inserts at the real index of 1; replacing position 3 fails 3 < 3 and
    // appends, which is again the last place.
    auto put_at = [&](int32_t i, UBaseMeasOpDef* p_new) {
        if (0 <= i && i < p_study->GetSubOpCount(false) && i < p_study->GetSubOpCount(true))
            p_study->InsertChild(p_new, p_study->GetRealIndex(i));
        else
            p_study->AddChild(p_new);
        // The child list has changed, so iterators still open on this study must not go on.
        p_study->DisableAllIterators();
    };
    // The map runs in ascending position, and a removal matched by an insertion at the same place
    // keeps the later positions right.
    for (const auto& [i, p_op] : map_std_ops)
    {
        UBaseMeasOpDef* p_new = AddCalcItemForStdOp(p_op, p_calc);
        p_study->Remove(p_op->GetNodeId(), true);
        if (p_new != nullptr)
            put_at(i, p_new);
        else
            p_study->DisableAllIterators();
    }
    for (const auto& [i, p_std] : map_std_studies)
    {
        // If the copy fails, the standard study stays where it is. Otherwise the copy joins the
        // graph before it is inserted, and is queued with the custom studies so that the loop
        // below adds the calculation inside it.
        UMeasStudyDefExCustom* p_copy = p_std->Clone(Defs()->GetIdGenerator());
        if (p_copy == nullptr)
            continue;
        Defs()->GetDAG()->AttachNode(p_copy);
        p_study->Remove(p_std->GetNodeId(), true);
        put_at(i, p_copy);
        vec_custom_studies.push_back(p_copy);
    }
    for (UMeasStudyDefEx* p_sub : vec_custom_studies)
        AddCalcResultToStudy(p_calc, set_refs, p_sub);
}

void UMeasPresetAppPanel::OnBtnEdit()
{
    UTreeNode* p_sel = m_pTotalTree != nullptr ? m_pTotalTree->GetCurSel() : nullptr;
    const int32_t n_id = NodeIdOf(p_sel);
    // The nodes in memory are tried first and the manager's search second; if both fail the type
    // is -1 and the function ends without opening a wizard.
    UPersistDAGData* p_node = Defs()->GetDAG() != nullptr ? Defs()->GetDAG()->SearchNodeInMemory(n_id) : nullptr;
    if (p_node == nullptr)
        p_node = Defs()->SearchNode(n_id);
    const int32_t n_type = p_node != nullptr ? p_node->GetNodeType() : -1;
    ZufLayoutInfo* p_layout = UZufGuiDataExchangeCenter::Instance()->GetZufLayoutInfo();
    const short n_screen_w = p_layout != nullptr ? p_layout->GetScreenWidth() : 0;
    const short n_screen_h = p_layout != nullptr ? p_layout->GetScreenHeight() : 0;
    const auto n_x = static_cast<short>((n_screen_w - kWizardWidth) / 2);
    const auto n_y = static_cast<short>((n_screen_h - kWizardHeight) / 2);
    const auto n_h = static_cast<short>(n_screen_h - kWizardHeightMargin);
    auto rebuild = [&]() {
        RefreshAllTreeView();
        ModifyData();
        SetBtnState();
    };
    if (n_type == MEAS_NODE_MEAS_OP_CUSTOM)
    {
        UCustomMeasWizardDlg wizard(this, n_x, n_y, n_screen_w, n_h, m_pController->GetTopStudy(),
                                    static_cast<UMeasDAGNode*>(p_node)->getParameter(1), Add_Meas_Page, n_id);
        if (wizard.DoModal() == kWizardOk)
            rebuild();
        return;
    }
    // For a calculation op the wizard is opened with the op's id, while the region and the later
    // comparison use its first item. A bare calculation item is its own item, so both ids are then
    // the same.
    int32_t n_calc = n_id;
    if (n_type == MEAS_NODE_CALC_OP_CUSTOM)
    {
        const std::vector<UBaseMeasItemDefEx*> vec_items = UPresetDefGraphTools::ItemChildren(p_node);
        if (vec_items.empty())
        {
            // Nothing to read the region and the formula from.
            UException::Assert("calc_item", "", __FILE__, __LINE__);
            return;
        }
        n_calc = vec_items.front()->GetNodeId();
    }
    else if (n_type != MEAS_NODE_CALC_ITEM_CUSTOM)
        return;
    UBaseMeasItemDefEx* p_calc_item = Defs()->GetItemById(n_calc);
    UCustomMeasWizardDlg wizard(this, n_x, n_y, n_screen_w, n_h, m_pController->GetTopStudy(),
                                p_calc_item != nullptr ? p_calc_item->getParameter(1) : -1, Add_Calc_Page, n_id);
    if (wizard.DoModal() != kWizardOk)
        return;
    int32_t n_new = 0;
    Custom_Meas_Type e_kind = None_type;
    wizard.GetNewItemId(n_new, e_kind);
    // Deletion works on the selection of the available tree, which still points to the old entry
    // here, so it must run before the trees are rebuilt. No confirmation is asked, as the user has
    // already accepted the wizard. An unchanged id means the item was edited in place and only the
    // redraw below is needed.
    if (n_new != n_calc)
    {
        // The edit made another item: it takes the old one's places.
        OnBtnDelete(false);
        if (CustomCalcItem(n_new) != nullptr)
        {
            PlaceCalcItem(n_new, false);
            UMeasDependentGraphManager::GetInstance()->Reset();
            std::vector<int32_t> vec_ids{n_new};
            RequestToParent(MSG_PRESET_ADD_REPORT_ITEMS, 0,
                            static_cast<long long>(reinterpret_cast<intptr_t>(&vec_ids)));
        }
    }
    rebuild();
}

// Deletes the entry selected in the available tree. The button passes true to ask the user first,
// OnBtnEdit passes false. A refused or unknown id returns early, so no change is reported.
void UMeasPresetAppPanel::OnBtnDelete(bool b_confirm)
{
    if (b_confirm && !ZufConfirmBox(Tr("Confirm To Delete?").c_str(), Tr("Confirm").c_str(), Tr("Yes#01").c_str(),
                                    Tr("No#01").c_str()))
        return;
    const int32_t n_id = NodeIdOf(m_pTotalTree != nullptr ? m_pTotalTree->GetCurSel() : nullptr);
    if (!m_pController->IsItemDeletable(n_id))
        return;
    auto rebuild = [&]() {
        if (m_pSelectedView != nullptr)
            m_pSelectedView->Refresh(m_pController, false);
        if (m_pTotalView != nullptr)
            m_pTotalView->Refresh(m_pController, true);
    };
    // Ops and items are deleted by different controller calls. For an op the controller names the
    // views to refresh, and is asked only after the deletion.
    if (Defs()->GetOpItemById(n_id) != nullptr)
    {
        m_pController->DeleteOp(n_id);
        rebuild();
        std::vector<MEAS_VIEW_TYPE> vec_views;
        m_pController->GetNeedRefreshedType(vec_views);
        for (MEAS_VIEW_TYPE e_view : vec_views)
            RequestToParent(MSG_PRESET_REFRESH_VIEW, static_cast<short>(e_view), 0);
    }
    else if (UPersistDAGData* p_node = Defs()->SearchNode(n_id); p_node != nullptr && IsItemNodeType(p_node->GetNodeType()))
    {
        m_pController->DeleteItem(n_id);
        rebuild();
        // An item can be used in any view, so all the others are refreshed through the parent;
        // this panel's own view was redrawn by rebuild.
        for (MEAS_VIEW_TYPE e_view : UMeasPresetPanelCotrollerBase::m_sViewType)
            if (e_view != m_pController->GetViewType())
                RequestToParent(MSG_PRESET_REFRESH_VIEW, static_cast<short>(e_view), 0);
    }
    else
        return;
    UMeasDependentGraphManager::GetInstance()->Reset();
    ModifyData();
    SetBtnState();
}
