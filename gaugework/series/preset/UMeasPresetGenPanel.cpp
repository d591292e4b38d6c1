/*
 * Lets the user choose, order and mark as default the measurement items of one view, using a list
 * of free items and a list of selected ones. Init loads the view's state from the parent by
 * request messages, the buttons then edit only the list widgets and the default id, and
 * SavePresetPage sends the result back. Rows carry the item id as their data, so the selected list
 * itself is the working order. After an edit the handlers report the change, renew the default
 * mark, repaint and recompute the button states. The controller answers questions about item
 * kinds, names and matches.
 */
#include "UMeasPresetGenPanel.h"

#include "UBaseMeasItemDefEx.h"
#include "UBaseMeasOpDef.h"
#include "UChildMessage.h"
#include "UComboBox.h"
#include "UCustomMeasAbstractPanel.h"
#include "UElasTextItemPropertyDlg.h"
#include "UException.h"
#include "UListCell.h"
#include "UListItem.h"
#include "UListView.h"
#include "UMeasCalcItemPropertyDlg.h"
#include "UMeasDefFacade.h"
#include "UMeasDefManagerEx.h"
#include "UMeasIdGenerator.h"
#include "UMeasItemPropertyDlg.h"
#include "UMeasPresetGenPanelController.h"
#include "UMeasPresetMessages.h"
#include "UPresetModelUtil.h"
#include "UWidget.h"
#include "UZufGuiDataExchangeCenter.h"

#include <algorithm>
#include <string>

UMeasPresetPageTools::ViewCreator UMeasPresetGenPanel::m_pViewCreator = nullptr;

namespace
{
constexpr short kPanelX = 20;
constexpr short kPanelY = 0;
constexpr short kPanelWidth = 1560;
constexpr int kButtonClicked = 0x1002004;
constexpr short kRowHeight = 20;
constexpr short kMarkColumnWidth = 100;
constexpr short kNameColumnMargin = 160;
constexpr short kTotalColumnMargin = 32;
constexpr unsigned kItemIconValue = 0x10101;
constexpr unsigned kStudyIconValue = 0x51428;
constexpr short kCalcDlgWidth = 676;
constexpr short kCalcDlgHeight = 559;
constexpr short kItemDlgHeightMargin = 200;
constexpr int32_t kGeneralPack = 1;
constexpr int32_t kAutoCalcOp = 101;
constexpr int32_t kParamCount = 22;
// The mark as a terminated string, so that it can be both written to a cell and compared with a
// cell's text.
const char kMark[] = {UMeasPresetGenPanel::kDefaultMark, '\0'};

// One row of the sequence combo: the key of its translated text and the value stored as row data,
// which is what gets loaded and saved.
struct SeqEntry
{
    const char* szText;
    int32_t nValue;
};
const SeqEntry kSeqEntries[] = {{"None", 1}, {"Repeat", 2}, {"Next#02", 3}};

std::string Tr(const char* sz_key) { return UPresetModelUtil::Translate(sz_key); }
UMeasDefManagerEx* Defs() { return UMeasDefManagerEx::GetInstance(); }

// Tells by node type whether a node found by id may be treated as an operation; ClonePseudoOp
// tests this before it casts.
bool IsOpNodeType(int32_t n_type)
{
    return (n_type >= 10 && n_type <= 12) || (n_type >= 30 && n_type <= 33) || (n_type >= 40 && n_type <= 42);
}
} // namespace

// Position and width are fixed, so only the height argument has an effect. The view hook runs
// before the look-ups by name, so that widgets it creates can be found. A widget that is absent or
// of another type leaves its pointer null, which is why the methods below test each one before
// use.
UMeasPresetGenPanel::UMeasPresetGenPanel(UObject* p_parent, int n_id, int, int, int n_height)
    : UPanelCtrl(p_parent, n_id, kPanelX, kPanelY, kPanelWidth, static_cast<short>(n_height)),
      m_pController(new UMeasPresetGenPanelController())
{
    m_pController->SetViewType(UNDEF_MEAS_VIEW);
    UMeasPresetPageTools::RunViewHook(m_pViewCreator, this, "UMeasPresetGenPanel");
    CreateChildMailQueue(kMailQueueSize);
    m_pSetDefaultBtn = Named("SetToDefault_Button");
    m_pMeasSeqCombo = dynamic_cast<UComboBox*>(Named("MeasureSeq_ComboBox"));
    m_pAddBtn = Named("SigleRight_Button");
    m_pAddAllBtn = Named("AllRight_Button");
    m_pRemoveBtn = Named("SigleLeft_Button");
    m_pRemoveAllBtn = Named("AllLeft_Button");
    m_pMoveUpBtn = Named("MoveUp_Button");
    m_pMoveDownBtn = Named("MoveDown_Button");
    m_pPropertyBtn = Named("Property_Button");
    mpTotalItemList = dynamic_cast<UListView*>(Named("MeasPrepare_List"));
    mpSeledItemList = dynamic_cast<UListView*>(Named("MeasPitch"));
}

UMeasPresetGenPanel::~UMeasPresetGenPanel()
{
    delete m_pController;
    m_pController = nullptr;
}

UWidget* UMeasPresetGenPanel::Named(const char* sz_name) const
{
    return dynamic_cast<UWidget*>(UCustomMeasAbstractPanel::FindNamed(const_cast<UMeasPresetGenPanel*>(this), sz_name));
}

// Gives -1 both for a missing list and for a list without a current row, so callers test one
// value.
int UMeasPresetGenPanel::CurRow(UListView* p_list)
{
    UListItem* p_item = p_list != nullptr ? p_list->GetCurItem() : nullptr;
    return p_item != nullptr ? p_list->GetItemIndex(p_item) : -1;
}

// Rows out of range are ignored, so callers may pass the count minus one even when the list is
// empty.
void UMeasPresetGenPanel::MakeCurrent(UListView* p_list, int n_row)
{
    if (p_list == nullptr || n_row < 0 || n_row >= p_list->GetCount())
        return;
    p_list->SetCurVisible(n_row, true);
    p_list->SetCurItem(n_row);
}

// Reads the ids from the rows in display order. Handlers use this and not m_vecSelectedItems,
// which is refreshed only on filling and saving and lags behind the edits in between.
std::vector<int32_t> UMeasPresetGenPanel::SelectedIds() const
{
    std::vector<int32_t> vec_ids;
    for (int i = 0; mpSeledItemList != nullptr && i < mpSeledItemList->GetCount(); ++i)
        vec_ids.push_back(static_cast<int32_t>(mpSeledItemList->GetItemData(i)));
    return vec_ids;
}

// Tells the parent about the first change only; the flag keeps later edits from sending the
// message again.
void UMeasPresetGenPanel::ReportChange()
{
    if (!m_bChangeReported)
        RequestToParent(MSG_PRESET_DATA_CHANGED, 1, 0);
    m_bChangeReported = true;
}

void UMeasPresetGenPanel::Init(MEAS_VIEW_TYPE e_view)
{
    // The view type and the study come first, because FillLists asks the controller for both.
    m_pController->SetViewType(e_view);
    m_pController->InitialStudy(kGeneralPack);
    const short n_view = static_cast<short>(e_view);
    // The default id must be known before RefreshDefaultMark runs below, or no row would get the
    // mark.
    m_nDefaultItemId = static_cast<int32_t>(RequestToParent(MSG_PRESET_GET_DEFAULT_ITEM, n_view, 0));
    if (mpSeledItemList != nullptr)
    {
        // The name column takes the list's width less a margin: a list 700 wide gets columns of
        // 100 and 540.
        const short widths[] = {kMarkColumnWidth, static_cast<short>(mpSeledItemList->GetWidth() - kNameColumnMargin)};
        // CreateHeader is given writable character pointers, so the translated texts are held in
        // local strings that outlive the call.
        std::string str_default = Tr("Default#02");
        std::string str_name = Tr("Item Name");
        char* titles[] = {str_default.data(), str_name.data()};
        mpSeledItemList->CreateHeader(2, widths, titles);
    }
    if (mpTotalItemList != nullptr)
        mpTotalItemList->SetHScrollBarStyle(static_cast<UScrollType>(0));
    FillLists();
    RefreshDefaultMark();
    if (mpTotalItemList != nullptr)
        mpTotalItemList->UpdateList(-1);
    if (mpSeledItemList != nullptr)
        mpSeledItemList->UpdateList(-1);
    SetBtnState();
    SetBtnState();
    const UGUID* p_exam = UPresetModelUtil::Pointer<const UGUID>(RequestToParent(MSG_PRESET_GET_PAGE_CONTROLLER, 0, 0));
    // The GUID is copied, so later removals do not depend on the parent's object; without an
    // answer the zero GUID is used.
    m_guidExamMode = p_exam != nullptr ? *p_exam : UGUID(0);
}

// Sends the selected ids, the sequence and the default item to the parent, each tagged with the
// view type. The ids are put in the member first because the request carries only the vector's
// address.
void UMeasPresetGenPanel::SavePresetPage()
{
    const short n_view = static_cast<short>(m_pController->GetViewType());
    m_vecSelectedItems = SelectedIds();
    RequestToParent(MSG_PRESET_SET_SELECTED_ITEMS, n_view, UPresetModelUtil::Address(&m_vecSelectedItems));
    const int n_seq = m_pMeasSeqCombo != nullptr ? m_pMeasSeqCombo->GetCurSel() : -1;
    // Without a chosen row 0 is sent, a value that none of the combo entries uses.
    RequestToParent(MSG_PRESET_SET_MEAS_SEQUENCE, n_view, n_seq >= 0 ? m_pMeasSeqCombo->GetData(n_seq) : 0);
    RequestToParent(MSG_PRESET_SET_DEFAULT_ITEM, n_view, m_nDefaultItemId);
}

// Rebuilds both lists and the sequence combo from the parent's state. When the top study has no
// definition or a list is missing, it returns before clearing anything, and what is displayed
// stays.
void UMeasPresetGenPanel::FillLists()
{
    if (Defs()->GetStudyDef(m_pController->GetTopStudy()) == nullptr || mpTotalItemList == nullptr ||
        mpSeledItemList == nullptr)
        return;
    const short n_view = static_cast<short>(m_pController->GetViewType());
    mpTotalItemList->Clear();
    m_vecSelectedItems.clear();
    if (mpSeledItemList->GetCount() > 0)
        mpSeledItemList->Clear();
    // The parent fills the vector through its address. It was emptied above, so ids from an
    // earlier fill cannot remain in it.
    RequestToParent(MSG_PRESET_GET_SELECTED_ITEMS, n_view, UPresetModelUtil::Address(&m_vecSelectedItems));
    for (size_t i = 0; i < m_vecSelectedItems.size(); ++i)
        InsertListItem(m_vecSelectedItems[i], mpSeledItemList, static_cast<int>(i), true);
    std::vector<int32_t> vec_free;
    // The free items are worked out against the selected ids, so this has to follow the request
    // that fetched them.
    m_pController->GetUnSelectedList(vec_free, m_vecSelectedItems);
    for (size_t i = 0; i < vec_free.size(); ++i)
        InsertListItem(vec_free[i], mpTotalItemList, static_cast<int>(i), false);
    if (m_pMeasSeqCombo == nullptr)
        return;
    m_pMeasSeqCombo->Clear();
    const auto n_current = static_cast<int32_t>(RequestToParent(MSG_PRESET_GET_MEAS_SEQUENCE, n_view, 0));
    // A stored value that matches no entry falls back to the first row. A stored 3 selects row 2,
    // while a stored 0 leaves row 0 selected.
    int n_select = 0;
    for (int i = 0; i < static_cast<int>(std::size(kSeqEntries)); ++i)
    {
        m_pMeasSeqCombo->InsertString(Tr(kSeqEntries[i].szText).c_str(), i, kSeqEntries[i].nValue);
        if (kSeqEntries[i].nValue == n_current)
            n_select = i;
    }
    m_pMeasSeqCombo->SetCurSel(n_select);
}

// Builds a row for either list. The free list leaves out items for which the controller finds no
// sub-operation, so a call may add nothing; callers that depend on the new row compare the count
// before and after.
void UMeasPresetGenPanel::InsertListItem(int32_t n_id, UListView* p_list, int n_index, bool b_to_selected)
{
    if (p_list == nullptr || (!b_to_selected && !m_pController->HasSubOpItem(n_id)))
        return;
    const char* sz_icon = "";
    unsigned n_value = kItemIconValue;
    if (m_pController->IsMeasOp(n_id))
        sz_icon = "measicon";
    else if (m_pController->IsCalcOp(n_id))
        sz_icon = "calcicon";
    else if (m_pController->IsStudyOp(n_id))
    {
        sz_icon = "studyiconclosed";
        n_value = kStudyIconValue;
    }
    const std::string str_name = m_pController->GetItemName(n_id);
    auto* p_row = new UListItem("");
    p_row->SetData(n_id);
    p_row->SetHeight(kRowHeight);
    // Rows of the selected list start with an empty cell for the default mark, which puts the name
    // in column 1; rows of the free list have the name alone. RefreshDefaultMark relies on column
    // 0 being the mark.
    if (b_to_selected)
        (new UListCell(p_row))->SetText("");
    auto* p_name = new UListCell(p_row);
    p_name->SetText(str_name.c_str());
    p_name->SetIcon(sz_icon, n_value);
    if (!b_to_selected)
        p_list->SetCellWidths({static_cast<int16_t>(p_list->GetWidth() - kTotalColumnMargin)});
    // An index past the end becomes an append: index 5 in a list of 3 rows puts the row at 3.
    const int n_at = std::min(n_index, p_list->GetCount());
    if (n_at >= p_list->GetCount())
        p_list->InsertItem(p_row);
    else
        p_list->InsertItem(p_row, n_at);
}

// The controller decides what counts as the same operation, not equality of ids, as selected rows
// may hold clones with ids of their own.
bool UMeasPresetGenPanel::IsItemSelected(int32_t n_id)
{
    for (int32_t n_row_id : SelectedIds())
        if (m_pController->CompareMeasOpId(n_id, n_row_id))
            return true;
    return false;
}

// Wipes the mark from column 0 and writes it again at the default item's row. New rows come with
// an empty mark cell, so this must follow every insertion or rebuild. It does not repaint; callers
// run UpdateList afterwards.
void UMeasPresetGenPanel::RefreshDefaultMark()
{
    if (mpSeledItemList == nullptr || mpSeledItemList->GetCount() == 0)
        return;
    int n_last = -1;
    for (int i = 0; i < mpSeledItemList->GetCount(); ++i)
    {
        const char* sz_text = mpSeledItemList->GetString(0, i);
        if (sz_text != nullptr && std::string(sz_text) == kMark)
            mpSeledItemList->SetString(0, i, "");
        // With the same id in several rows the last one wins: ids 5, 8, 5 and default 5 put the
        // mark on row 2.
        if (mpSeledItemList->GetItemData(i) == m_nDefaultItemId)
            n_last = i;
    }
    if (n_last >= 0)
        mpSeledItemList->SetString(0, n_last, kMark);
}

// Derives every button's state from the current rows and counts, so it has to be called last, once
// the lists and their current rows are settled.
void UMeasPresetGenPanel::SetBtnState()
{
    if (mpTotalItemList == nullptr || mpSeledItemList == nullptr)
    {
        UException::Assert("mpTotalItemList != NULL && mpSeledItemList != NULL", "", __FILE__, __LINE__);
        return;
    }
    auto enable = [](UWidget* p_widget, bool b_enable) {
        if (p_widget != nullptr)
            p_widget->SetEnable(b_enable);
    };
    const int n_total_row = CurRow(mpTotalItemList);
    const int n_sel_row = CurRow(mpSeledItemList);
    const int n_sel_count = mpSeledItemList->GetCount();
    enable(m_pAddBtn, n_total_row >= 0);
    enable(m_pAddAllBtn, mpTotalItemList->GetCount() > 0);
    enable(m_pRemoveBtn, n_sel_row >= 0);
    enable(m_pSetDefaultBtn, n_sel_row >= 0);
    enable(m_pRemoveAllBtn, n_sel_count > 0);
    // Of three rows, the first can only move down, the middle one both ways and the last only up.
    enable(m_pMoveUpBtn, n_sel_row > 0);
    enable(m_pMoveDownBtn, n_sel_row >= 0 && n_sel_row < n_sel_count - 1);
    // Switched off first, then on again only for a current row that is a calculation, or that is
    // editable and not a study.
    enable(m_pPropertyBtn, false);
    if (n_sel_count > 0 && n_sel_row >= 0)
    {
        const auto n_id = static_cast<int32_t>(mpSeledItemList->GetItemData(n_sel_row));
        enable(m_pPropertyBtn, m_pController->IsCalcOp(n_id) ||
                                   (!m_pController->IsStudyOp(n_id) && m_pController->IsItemEditable(n_id)));
    }
}

// Matches the sender's id against the known buttons. False means the message was not a click or
// came from another child, so nothing was done.
bool UMeasPresetGenPanel::OnButtonPressed(UChildMessage* p_msg)
{
    if (p_msg == nullptr)
    {
        UException::Assert("c_msg != NULL", "", __FILE__, __LINE__);
        return false;
    }
    if (p_msg->Message != kButtonClicked)
        return false;
    auto is = [&](UWidget* p_widget) { return p_widget != nullptr && p_widget->GetId() == p_msg->ChildId; };
    if (is(m_pSetDefaultBtn))
        OnBtnSetDefault();
    else if (is(m_pRemoveBtn))
        OnBtnRemove();
    else if (is(m_pMoveUpBtn))
        OnBtnMoveUp();
    else if (is(m_pMoveDownBtn))
        OnBtnMoveDown();
    else if (is(m_pRemoveAllBtn))
        OnBtnRemoveAll();
    else if (is(m_pAddBtn))
        OnBtnAdd();
    else if (is(m_pAddAllBtn))
        OnBtnAddAll();
    else if (is(m_pPropertyBtn))
        OnBtnProperty();
    else
        return false;
    return true;
}

void UMeasPresetGenPanel::OnBtnSetDefault()
{
    const int n_row = CurRow(mpSeledItemList);
    if (n_row < 0)
        return;
    const auto n_id = static_cast<int32_t>(mpSeledItemList->GetItemData(n_row));
    // A second press on the default takes the default away.
    m_nDefaultItemId = m_nDefaultItemId == n_id ? -1 : n_id;
    RefreshDefaultMark();
    mpSeledItemList->UpdateList(-1);
    ReportChange();
    SetBtnState();
}

bool UMeasPresetGenPanel::OnListItemSelected(UChildMessage*)
{
    SetBtnState();
    return true;
}

bool UMeasPresetGenPanel::OnListItemClicked(UChildMessage*)
{
    SetBtnState();
    return true;
}

// The child id tells which list was hit; a message from any other child is reported as not
// handled.
bool UMeasPresetGenPanel::OnListItemDoubleClicked(UChildMessage* p_msg)
{
    if (p_msg == nullptr)
        return false;
    if (mpTotalItemList != nullptr && p_msg->ChildId == mpTotalItemList->GetId())
        OnDoubleClickTotalItemListView();
    else if (mpSeledItemList != nullptr && p_msg->ChildId == mpSeledItemList->GetId())
        OnDoubleClickSeledItemListView();
    else
        return false;
    return true;
}

// Only the change is reported here; the chosen value is read from the combo when the page is
// saved.
bool UMeasPresetGenPanel::OnMeasureSeqSelected(UChildMessage*)
{
    ReportChange();
    return true;
}

// Moves the current free row into the selected list, after the current row there or at the end if
// there is none. With row 1 current among four, the new row lands at 2.
void UMeasPresetGenPanel::OnBtnAdd()
{
    if (mpTotalItemList == nullptr || mpSeledItemList == nullptr)
        return;
    const int nDelIndex = CurRow(mpTotalItemList);
    if (nDelIndex < 0)
    {
        UException::Assert("nDelIndex >= 0", "", __FILE__, __LINE__);
        return;
    }
    const int n_sel = CurRow(mpSeledItemList);
    const int n_pos = n_sel >= 0 ? n_sel + 1 : mpSeledItemList->GetCount();
    auto n_id = static_cast<int32_t>(mpTotalItemList->GetItemData(nDelIndex));
    // Tested before cloning, so that an item already selected does not leave a new definition
    // behind.
    if (IsItemSelected(n_id))
        return;
    // Such operations go into the list as a custom copy with its own id. ClonePseudoOp returns the
    // id unchanged when it cannot copy, so the addition goes on either way.
    if (UMeasDefFacade::IsElasSupportExportOp(n_id))
        n_id = ClonePseudoOp(n_id);
    ReportChange();
    mpTotalItemList->RemoveItem(nDelIndex);
    mpTotalItemList->UpdateList(-1);
    InsertListItem(n_id, mpSeledItemList, n_pos, true);
    MakeCurrent(mpSeledItemList, std::min(n_pos, mpSeledItemList->GetCount() - 1));
    RefreshDefaultMark();
    mpSeledItemList->UpdateList(-1);
    // Keeps the cursor where the row was taken out, or on the new last row: removing row 4 of five
    // makes row 3 current. An emptied list gets no current row.
    if (nDelIndex < mpTotalItemList->GetCount())
        MakeCurrent(mpTotalItemList, nDelIndex);
    else if (nDelIndex - 1 >= 0)
        MakeCurrent(mpTotalItemList, nDelIndex - 1);
    SetBtnState();
}

// Appends the free items in their order and keeps back those that match a selected one.
// IsItemSelected reads the list anew for each id, so two matching free items do not both get in.
void UMeasPresetGenPanel::OnBtnAddAll()
{
    if (mpTotalItemList == nullptr || mpSeledItemList == nullptr)
        return;
    int n_pos = mpSeledItemList->GetCount();
    std::vector<int32_t> vec_kept;
    // The ids are copied out first, because the free list is cleared and refilled from the kept
    // ones further down.
    std::vector<int32_t> vec_all;
    for (int i = 0; i < mpTotalItemList->GetCount(); ++i)
        vec_all.push_back(static_cast<int32_t>(mpTotalItemList->GetItemData(i)));
    for (int32_t n_id : vec_all)
    {
        if (!IsItemSelected(n_id))
            InsertListItem(n_id, mpSeledItemList, n_pos++, true);
        else
            vec_kept.push_back(n_id);
    }
    mpTotalItemList->Clear();
    for (size_t i = 0; i < vec_kept.size(); ++i)
        InsertListItem(vec_kept[i], mpTotalItemList, static_cast<int>(i), false);
    ReportChange();
    RefreshDefaultMark();
    mpTotalItemList->UpdateList(-1);
    mpSeledItemList->UpdateList(-1);
    MakeCurrent(mpSeledItemList, mpSeledItemList->GetCount() - 1);
    SetBtnState();
}

// Takes the current row out of the selected list and offers its item again in the free list, after
// the current row there or at the end.
void UMeasPresetGenPanel::OnBtnRemove()
{
    if (mpTotalItemList == nullptr || mpSeledItemList == nullptr)
        return;
    const int nDelIndex = CurRow(mpSeledItemList);
    if (nDelIndex < 0)
    {
        UException::Assert("nDelIndex >= 0", "", __FILE__, __LINE__);
        return;
    }
    const int n_cur = CurRow(mpTotalItemList);
    const int n_pos = n_cur >= 0 ? n_cur + 1 : mpTotalItemList->GetCount();
    auto n_id = static_cast<int32_t>(mpSeledItemList->GetItemData(nDelIndex));
    // The row's own id is kept because n_id may differ after RomoveOp. The default is dropped if
    // either id matches it, and the free list receives the id as it stands after the call.
    const int32_t n_listed = n_id;
    ReportChange();
    mpSeledItemList->RemoveItem(nDelIndex);
    UGUID exam_mode = m_guidExamMode;
    m_pController->RomoveOp(exam_mode, n_id);
    if (n_listed == m_nDefaultItemId || n_id == m_nDefaultItemId)
        m_nDefaultItemId = -1;
    RefreshDefaultMark();
    mpSeledItemList->UpdateList(-1);
    const int n_before = mpTotalItemList->GetCount();
    InsertListItem(n_id, mpTotalItemList, n_pos, false);
    // The item may have been left out by InsertListItem; the cursor moves only if a row was really
    // added.
    if (mpTotalItemList->GetCount() > n_before)
        MakeCurrent(mpTotalItemList, std::min(n_pos, mpTotalItemList->GetCount() - 1));
    mpTotalItemList->UpdateList(-1);
    if (nDelIndex < mpSeledItemList->GetCount())
        MakeCurrent(mpSeledItemList, nDelIndex);
    else if (nDelIndex - 1 >= 0)
        MakeCurrent(mpSeledItemList, nDelIndex - 1);
    SetBtnState();
}

// Returns all selected items to the free list and drops the default.
void UMeasPresetGenPanel::OnBtnRemoveAll()
{
    if (mpTotalItemList == nullptr || mpSeledItemList == nullptr)
        return;
    const std::vector<int32_t> vec_ids = SelectedIds();
    for (size_t i = 0; i < vec_ids.size(); ++i)
    {
        int32_t n_id = vec_ids[i];
        UGUID exam_mode = m_guidExamMode;
        m_pController->RomoveOp(exam_mode, n_id);
        // Items go in from the top, ahead of what is already there: selected 7, 8 and free 3, 4
        // give 7, 8, 3, 4 when none is left out.
        InsertListItem(n_id, mpTotalItemList, static_cast<int>(i), false);
    }
    mpSeledItemList->Clear();
    m_nDefaultItemId = -1;
    ReportChange();
    RefreshDefaultMark();
    mpTotalItemList->UpdateList(-1);
    mpSeledItemList->UpdateList(-1);
    SetBtnState();
}

// Moves the row by inserting a copy above its neighbour and deleting the original. It works only
// with exactly one selected row that is not the first.
void UMeasPresetGenPanel::OnBtnMoveUp()
{
    if (mpSeledItemList == nullptr || mpSeledItemList->GetCount() <= 1 || mpSeledItemList->GetSelItems().size() != 1)
        return;
    const int n_row = mpSeledItemList->GetSelItems().front();
    if (n_row <= 0)
        return;
    InsertListItem(static_cast<int32_t>(mpSeledItemList->GetItemData(n_row)), mpSeledItemList, n_row - 1, true);
    // The insertion has pushed the original down by one. For A, B, C with C moving up, the list is
    // A, C, B, C and row 3 goes.
    mpSeledItemList->RemoveItem(n_row + 1);
    MakeCurrent(mpSeledItemList, n_row - 1);
    ReportChange();
    RefreshDefaultMark();
    mpSeledItemList->UpdateList(-1);
    SetBtnState();
}

void UMeasPresetGenPanel::OnBtnMoveDown()
{
    if (mpSeledItemList == nullptr || mpSeledItemList->GetCount() <= 1 || mpSeledItemList->GetSelItems().size() != 1)
        return;
    const int n_row = mpSeledItemList->GetSelItems().front();
    if (n_row < 0 || n_row >= mpSeledItemList->GetCount() - 1)
        return;
    // The copy goes two rows further, past the neighbour, while the original still holds its
    // place. For A, B, C with A moving down, the list becomes A, B, A, C, and deleting row 0
    // leaves B, A, C.
    InsertListItem(static_cast<int32_t>(mpSeledItemList->GetItemData(n_row)), mpSeledItemList, n_row + 2, true);
    mpSeledItemList->RemoveItem(n_row);
    MakeCurrent(mpSeledItemList, n_row + 1);
    ReportChange();
    RefreshDefaultMark();
    mpSeledItemList->UpdateList(-1);
    SetBtnState();
}

// Follows the Add button's state, so a double click does nothing while adding is disabled.
void UMeasPresetGenPanel::OnDoubleClickTotalItemListView()
{
    if (m_pAddBtn != nullptr && !m_pAddBtn->IsDisabled())
        OnBtnAdd();
}

void UMeasPresetGenPanel::OnDoubleClickSeledItemListView() {}

// Opens the property dialog that suits the current item's kind and reports a change only if it was
// closed with OK and something was altered. Calculations have a dialog of their own; other items
// get the elasticity text dialog or the general one.
void UMeasPresetGenPanel::OnBtnProperty()
{
    const UGUID* p_exam = UPresetModelUtil::Pointer<const UGUID>(RequestToParent(MSG_PRESET_GET_PAGE_CONTROLLER, 0, 0));
    const UGUID exam_mode = p_exam != nullptr ? *p_exam : UGUID(0);
    const int32_t n_study = m_pController->GetStudyDefId(exam_mode);
    const int n_row = CurRow(mpSeledItemList);
    if (n_row < 0)
        return;
    const auto n_id = static_cast<int32_t>(mpSeledItemList->GetItemData(n_row));
    if (n_id == 0)
        return;
    const std::vector<int32_t> vec_path{n_id, n_study};
    ZufLayoutInfo* p_layout = UZufGuiDataExchangeCenter::Instance()->GetZufLayoutInfo();
    const short n_screen_w = p_layout != nullptr ? p_layout->GetScreenWidth() : 0;
    const short n_screen_h = p_layout != nullptr ? p_layout->GetScreenHeight() : 0;
    // Centres by the calculation dialog's size: a screen of 1920 by 1080 gives x 622 and y 260.
    const auto n_x = static_cast<short>((n_screen_w - kCalcDlgWidth) / 2);
    const auto n_y = static_cast<short>((n_screen_h - kCalcDlgHeight) / 2);
    if (m_pController->IsCalcOp(n_id))
    {
        UMeasCalcItemPropertyDlg dlg(n_x, n_y, 0, 0, n_id);
        if (dlg.DoModal() == UBaseDialog::RTN_ID_OK && (dlg.m_bMethodChanged || dlg.m_bUnitChanged))
            ReportChange();
        // A calculation keeps its id, so the rows can stay as they are.
        return;
    }
    const auto n_h = static_cast<short>(n_screen_h - kItemDlgHeightMargin);
    bool b_changed = false;
    int32_t n_new = n_id;
    if (UMeasDefFacade::IsElasAppTextOp(n_id))
    {
        UElasTextItemPropertyDlg dlg(n_x, n_y, n_screen_w, n_h, n_id, n_study, n_study, vec_path);
        b_changed = dlg.DoModal() == UBaseDialog::RTN_ID_OK && dlg.m_bDisplayChanged;
        // The dialog may end with another operation id than it was opened with; it is read here
        // because the dialog is gone after this block.
        n_new = dlg.m_nOpId;
    }
    else
    {
        UMeasItemPropertyDlg dlg(n_x, n_y, n_screen_w, n_h, n_id, n_study, n_study, vec_path);
        b_changed = dlg.DoModal() == UBaseDialog::RTN_ID_OK &&
                    (dlg.m_bDisplayChanged || dlg.m_bMethodChanged || dlg.m_bUnitChanged);
        n_new = dlg.m_nOpId;
    }
    if (!b_changed)
        return;
    std::vector<int32_t> vec_ids = SelectedIds();
    // The new id takes over the old one's place, so the order survives. The rows are then rebuilt
    // from the ids, which also renews names and icons.
    std::replace(vec_ids.begin(), vec_ids.end(), n_id, n_new);
    mpSeledItemList->Clear();
    for (size_t i = 0; i < vec_ids.size(); ++i)
        InsertListItem(vec_ids[i], mpSeledItemList, static_cast<int>(i), true);
    RefreshDefaultMark();
    // Clearing the list lost the current row, and SetBtnState below depends on it.
    MakeCurrent(mpSeledItemList, n_row);
    mpSeledItemList->UpdateList(-1);
    SetBtnState();
    ReportChange();
}

// Makes a custom copy of a measuring operation and returns its id. The given id comes back when
// there is no such operation, it is not a measuring one or no new id can be had, so callers can
// use the result without a test.
int32_t UMeasPresetGenPanel::ClonePseudoOp(int32_t n_id)
{
    UBaseMeasOpDef* p_source = nullptr;
    if (n_id == kAutoCalcOp)
        p_source = Defs()->GetOpItemById(kAutoCalcOp);
    else if (UPersistDAGData* p_node = Defs()->SearchNode(n_id); p_node != nullptr && IsOpNodeType(p_node->GetNodeType()))
        p_source = dynamic_cast<UBaseMeasOpDef*>(p_node);
    if (p_source == nullptr || (p_source->GetOpType() & UBaseMeasOpDef::OP_MEAS) == 0)
        return n_id;
    // A pseudo operation that is not custom is replaced as the base by its context, if it has one,
    // so the copy rests on the underlying operation. A custom one serves as the base itself.
    UBaseMeasOpDef* p_base = p_source;
    const int32_t n_type = p_source->GetOpType();
    if ((n_type & UBaseMeasOpDef::OP_PSEUDO) != 0 && (n_type & UBaseMeasOpDef::OP_CUSTOM) == 0)
        if (UBaseMeasOpDef* p_context = static_cast<UMeasPseudoOpDef*>(p_source)->GetContext())
            p_base = p_context;
    UMeasIdGenerator* p_ids = Defs()->GetIdGenerator();
    const int32_t n_new = p_ids != nullptr ? p_ids->Generate(UMeasIdGenerator::ID_NS_OP) : -1;
    if (n_new < 0)
        return n_id;
    auto* p_copy = new UMeasPseudoOpDefCustom(n_new, p_base);
    p_ids->Exclude(UMeasIdGenerator::ID_NS_OP, n_new);
    Defs()->AddOpItem(p_copy);
    // Parameters are numbered from 1, and only those present are copied. They come from the
    // source, not from the base, so a pseudo operation's own settings are carried over.
    for (int32_t i = 1; i <= kParamCount; ++i)
        if (p_source->HasParameter(i))
            p_copy->setParameter(i, p_source->getParameter(i));
    // Results are taken from the source too, each with its type and its display and report flags;
    // entries without a target item are skipped.
    UMeasOpDef::OpResult it(p_source);
    while (it.Next())
        if (UBaseMeasItemDefEx* p_item = it.CurrTarget())
            p_copy->InsertResult(p_item,
                                 {p_item->GetNodeId(), it.CurrentType(), it.CurrentIsDispaly(), it.CurrentRptIsDispaly()},
                                 -1);
    return n_new;
}
