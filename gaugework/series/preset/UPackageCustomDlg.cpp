/*
 * Moves measurement packages between a list of selected ones and a list of available ones, with
 * one of the selected as the default. The constructor fills both lists from the controller; from
 * then on the rows are the working state, each carrying its package's node id as item data. Beside
 * them the dialog keeps the default's row index, the packages made in this run and the ids to
 * delete. Buttons and double clicks lead to the same add and remove methods, which keep that index
 * in step and refresh the mark and the buttons. OnOK hands the result to the controller in one
 * call; OnCancel gives the new packages back for release.
 */
#include "UPackageCustomDlg.h"

#include "UChildMessage.h"
#include "UCustomMeasAbstractPanel.h"
#include "UException.h"
#include "UListCell.h"
#include "UListItem.h"
#include "UListView.h"
#include "UMeasAppPresetPageController.h"
#include "UMeasPackDefEx.h"
#include "UPackNameInputDlg.h"
#include "UPresetModelUtil.h"
#include "USelectionPromptManager.h"
#include "UWidget.h"

#include <algorithm>
#include <string>

UMeasPresetPageTools::ViewCreator UPackageCustomDlg::m_pViewCreator = nullptr;

namespace
{
constexpr int kButtonClicked = 0x1002004;
constexpr int kDoubleClicked = 0x100202B;
constexpr short kMarkWidth = 45;
constexpr short kSelectedCaptionWidth = 445;
constexpr short kAvailableWidth = 480;
constexpr short kNameDlgX = 375;
constexpr short kNameDlgY = 300;
constexpr short kNameChars = 20;
// The mark is a single character; the terminator makes it usable as cell text and in string
// comparison.
const char kMark[] = {UPackageCustomDlg::kDefaultMark, '\0'};

std::string Tr(const char* sz_key) { return UPresetModelUtil::Translate(sz_key); }

// Gives -1 for a null list as well as for no current item, so callers may ask before they check
// the list pointer.
int CurRow(UListView* p_list)
{
    UListItem* p_item = p_list != nullptr ? p_list->GetCurItem() : nullptr;
    return p_item != nullptr ? p_list->GetItemIndex(p_item) : -1;
}

int SelectedCount(UListView* p_list) { return p_list != nullptr ? static_cast<int>(p_list->GetSelItems().size()) : 0; }

// Ignores a row outside the list, so callers can pass a computed neighbour without checking it
// first.
void SelectRow(UListView* p_list, int n_row)
{
    if (p_list == nullptr || n_row < 0 || n_row >= p_list->GetCount())
        return;
    p_list->SetCurVisible(n_row, true);
    p_list->SetCurItem(n_row);
}

const char* CellText(UListView* p_list, short n_column, int n_row)
{
    const char* sz_text = p_list->GetString(n_column, n_row);
    return sz_text != nullptr ? sz_text : "";
}

// Rows of the available list have one cell, so the caption is in column 0; in the selected list
// column 0 holds the mark and the caption is in column 1. Code that copies a row between the lists
// has to switch columns.
void AppendAvailableRow(UListView* p_list, int32_t n_id, const char* sz_caption, int n_index)
{
    auto* p_row = new UListItem("");
    p_row->SetData(n_id);
    (new UListCell(p_row))->SetText(sz_caption != nullptr ? sz_caption : "");
    // A negative index, or one at or past the end, appends; -1 is used for that on purpose.
    if (n_index < 0 || n_index >= p_list->GetCount())
        p_list->InsertItem(p_row);
    else
        p_list->InsertItem(p_row, n_index);
}

void SetColumns(UListView* p_list, std::vector<int16_t> vec_widths)
{
    if (p_list != nullptr)
        p_list->SetCellWidths(vec_widths);
}
} // namespace

UPackageCustomDlg::UPackageCustomDlg(short n_width, short n_height, UMeasAppPresetPageController* p_controller)
    : UBaseDialog(nullptr, 0, 0, 0, n_width, n_height, nullptr, true), m_pController(p_controller)
{
    // Has to run before the lookups by name below, so that widgets made by the view creator can be
    // found.
    UMeasPresetPageTools::RunViewHook(m_pViewCreator, this, "UPackageCustomDlg");
    m_pExamModeLabel = Widget("ExamModeName_Label");
    m_pSelectedList = dynamic_cast<UListView*>(Widget("PackagePitched_List"));
    m_pAvailableList = dynamic_cast<UListView*>(Widget("PackagePrepare_List"));
    const std::string str_exam_mode = m_pController != nullptr ? m_pController->GetExamModeName() : "";
    SetColumns(m_pSelectedList, {kMarkWidth, kSelectedCaptionWidth});
    SetColumns(m_pAvailableList, {kAvailableWidth});
    FillAvailableList();
    if (m_pController != nullptr && m_pSelectedList != nullptr)
    {
        UMeasAppPresetPageController::PackList vec_selected;
        int32_t n_default = 0;
        m_pController->GetSelectedCustomPackList(vec_selected, n_default);
        // This is a row index, not a package id; OnOK turns it back into an id.
        m_nDefaultIndex = n_default;
        for (UMeasPackDefEx* p_pack : vec_selected)
            if (p_pack != nullptr)
                InsertPackRow(p_pack->GetNodeId(), m_pSelectedList, m_pSelectedList->GetCount(), p_pack->GetCaption());
    }
    // InsertPackRow leaves the mark cell empty, so the mark can be set only once the rows are in.
    UpdateDefaultMark();
    if (m_pExamModeLabel != nullptr)
        m_pExamModeLabel->SetCaption(str_exam_mode.c_str());
    SetBtnState();
}

UPackageCustomDlg::~UPackageCustomDlg()
{
    m_pExamModeLabel = nullptr;
    m_pSelectedList = nullptr;
    m_pAvailableList = nullptr;
    m_vecNewPacks.clear();
    m_vecDeletedPackIds.clear();
}

// Null when no child has this name or it is not a UWidget. Callers check for that, so a form
// without one of the buttons still works.
UWidget* UPackageCustomDlg::Widget(const char* sz_name) const
{
    return dynamic_cast<UWidget*>(UCustomMeasAbstractPanel::FindNamed(const_cast<UPackageCustomDlg*>(this), sz_name));
}

void UPackageCustomDlg::FillAvailableList()
{
    if (m_pAvailableList == nullptr || m_pController == nullptr)
        return;
    UMeasAppPresetPageController::PackList vec_packs;
    m_pController->GetUnSelectedCustomPackList(vec_packs);
    for (UMeasPackDefEx* p_pack : vec_packs)
        if (p_pack != nullptr)
            AppendAvailableRow(m_pAvailableList, p_pack->GetNodeId(), p_pack->GetCaption(), -1);
    m_pAvailableList->UpdateList(0);
}

// Builds a row for the two-column list: an empty mark cell first, then the caption. The mark is
// left to UpdateDefaultMark, which callers run once the default index is right.
void UPackageCustomDlg::InsertPackRow(int32_t n_id, UListView* p_list, int n_index, const char* sz_caption)
{
    if (p_list == nullptr)
        return;
    auto* p_row = new UListItem("");
    p_row->SetData(n_id);
    (new UListCell(p_row))->SetText("");
    (new UListCell(p_row))->SetText(sz_caption != nullptr ? sz_caption : "");
    if (n_index < 0 || n_index >= p_list->GetCount())
        p_list->InsertItem(p_row);
    else
        p_list->InsertItem(p_row, n_index);
}

// Brings the mark column in line with m_nDefaultIndex. The old mark is found by its text, not by a
// remembered row, because rows may have moved since it was set.
void UPackageCustomDlg::UpdateDefaultMark()
{
    if (m_pSelectedList == nullptr)
        return;
    const int n_count = m_pSelectedList->GetCount();
    for (int i = 0; i < n_count; ++i)
        if (std::string(CellText(m_pSelectedList, 0, i)) == kMark)
        {
            m_pSelectedList->SetString(0, i, "");
            // At most one row carries the mark, so the search can stop at the first.
            break;
        }
    // An index outside the list, such as 0 for an empty list or -1, leaves no row marked.
    if (m_nDefaultIndex >= 0 && m_nDefaultIndex < n_count)
        m_pSelectedList->SetString(0, m_nDefaultIndex, kMark);
    m_pSelectedList->UpdateList(0);
}

// Derives the state of the buttons from both lists and the default index. It must run after every
// change to one of them, since double clicks also go by the enabled state set here.
void UPackageCustomDlg::SetBtnState()
{
    auto enable = [this](const char* sz_name, bool b_enable) {
        if (UWidget* p_widget = Widget(sz_name))
            p_widget->SetEnable(b_enable);
    };
    const int n_selected = SelectedCount(m_pSelectedList);
    const int n_sel_row = CurRow(m_pSelectedList);
    const int n_sel_count = m_pSelectedList != nullptr ? m_pSelectedList->GetCount() : 0;
    // The row number of the sole selected row; -1 when none or several are selected, which turns
    // both move buttons off.
    const int n_first_selected =
        n_selected == 1 && m_pSelectedList != nullptr ? m_pSelectedList->GetSelItems().front() : -1;
    const bool b_available_row = CurRow(m_pAvailableList) >= 0;
    enable("Ok_Button", true);
    enable("MoveUp_Button", n_selected == 1 && n_first_selected >= 1);
    // With 3 rows, row 2 is the last, and 2 < 2 fails, so it cannot move down.
    enable("MoveDown_Button", n_selected == 1 && n_first_selected >= 0 && n_first_selected < n_sel_count - 1);
    enable("SigleRight_Button", b_available_row);
    enable("AllRight_Button", m_pAvailableList != nullptr && m_pAvailableList->GetCount() > 0);
    enable("SigleLeft_Button", n_selected >= 1);
    enable("AllLeft_Button", n_sel_count > 0);
    enable("Delete_Button", b_available_row);
    enable("SetToDefault_Button", n_selected >= 1 && n_sel_row != m_nDefaultIndex);
}

// Finds the pressed button by comparing the id of each named widget with the sender's. A click on
// a known button counts as handled even if its action had nothing to do; an unknown one answers
// false.
bool UPackageCustomDlg::OnButtonPressed(UChildMessage* p_msg)
{
    if (p_msg == nullptr || p_msg->Message != kButtonClicked)
        return false;
    auto is = [&](const char* sz_name) {
        UWidget* p_widget = Widget(sz_name);
        return p_widget != nullptr && p_widget->GetId() == p_msg->ChildId;
    };
    const int n_count = m_pSelectedList != nullptr ? m_pSelectedList->GetCount() : 0;
    if (is("SetToDefault_Button"))
    {
        // Without a current row this becomes -1: the mark disappears and OnOK passes -1 as the
        // default.
        m_nDefaultIndex = CurRow(m_pSelectedList);
        UpdateDefaultMark();
        SetBtnState();
    }
    else if (is("SigleLeft_Button"))
        OnBtnRemove();
    else if (is("MoveUp_Button"))
    {
        // The button's state goes by the selection but the move goes by the current row, so the
        // range is checked again here.
        const int n_row = CurRow(m_pSelectedList);
        if (n_count > 1 && n_row > 0)
        {
            MoveRowUp(n_row);
            SelectRow(m_pSelectedList, n_row - 1);
            // The moved row was rebuilt with an empty mark cell, so the mark has to be set anew
            // even if the default itself moved.
            UpdateDefaultMark();
            SetBtnState();
        }
    }
    else if (is("MoveDown_Button"))
    {
        const int n_row = CurRow(m_pSelectedList);
        if (n_count > 1 && n_row >= 0 && n_row < n_count - 1)
        {
            // Moving a row down is done by moving the one below it up: for row 1, row 2 goes up
            // and the old row 1 ends at 2, which is then selected.
            MoveRowUp(n_row + 1);
            SelectRow(m_pSelectedList, n_row + 1);
            UpdateDefaultMark();
            SetBtnState();
        }
    }
    else if (is("AllLeft_Button"))
        OnBtnRemoveAll();
    else if (is("SigleRight_Button"))
        OnBtnAdd();
    else if (is("AllRight_Button"))
        OnBtnAddAll();
    else if (is("AddNew_Button"))
        OnBtnAddNew();
    else if (is("Ok_Button"))
        OnOK();
    else if (is("Cancel_Button"))
        OnCancel();
    else if (is("Delete_Button"))
        OnBtnDelete();
    else
        return false;
    return true;
}

bool UPackageCustomDlg::OnListItemSelected(UChildMessage*)
{
    SetBtnState();
    return true;
}

bool UPackageCustomDlg::OnListItemClicked(UChildMessage*)
{
    SetBtnState();
    return true;
}

// A double click acts as the matching arrow button and respects its state: if that button is
// disabled or missing, nothing moves, but the message still counts as handled.
bool UPackageCustomDlg::OnListItemDoubleClicked(UChildMessage* p_msg)
{
    if (p_msg == nullptr || p_msg->Message != kDoubleClicked)
        return false;
    auto enabled = [this](const char* sz_name) {
        UWidget* p_widget = Widget(sz_name);
        return p_widget != nullptr && !p_widget->IsDisabled();
    };
    if (m_pAvailableList != nullptr && p_msg->ChildId == m_pAvailableList->GetId())
    {
        if (enabled("SigleRight_Button"))
            OnBtnAdd();
        return true;
    }
    if (m_pSelectedList != nullptr && p_msg->ChildId == m_pSelectedList->GetId())
    {
        if (enabled("SigleLeft_Button"))
            OnBtnRemove();
        return true;
    }
    return false;
}

// Moves the current available package into the selected list, right behind the current row there,
// or to the end if there is none.
void UPackageCustomDlg::OnBtnAdd()
{
    const int n_row = CurRow(m_pAvailableList);
    if (m_pSelectedList == nullptr || m_pAvailableList == nullptr || n_row < 0)
        return;
    const int n_sel = CurRow(m_pSelectedList);
    // With row 1 current in a list of 4, the package goes to 2, and a default at 3 becomes 4
    // below.
    const int n_pos = n_sel >= 0 ? n_sel + 1 : m_pSelectedList->GetCount();
    UpdateDefaultMark();
    // Copied into a string, as the row it comes from is removed further down.
    const std::string str_caption = CellText(m_pAvailableList, 0, n_row);
    InsertPackRow(static_cast<int32_t>(m_pAvailableList->GetItemData(n_row)), m_pSelectedList, n_pos,
                  str_caption.c_str());
    m_pSelectedList->SetCurVisible(n_pos, false);
    m_pAvailableList->RemoveItem(n_row);
    // The default follows its row; into an empty list the first package
    // becomes the default.
    if (m_nDefaultIndex != 0 && m_nDefaultIndex >= n_pos)
        ++m_nDefaultIndex;
    const int n_left = m_pAvailableList->GetCount();
    if (n_left > 0)
        SelectRow(m_pAvailableList, n_row < n_left ? n_row : n_row - 1);
    else
        m_pAvailableList->SetCurItem(-1);
    m_pAvailableList->UpdateList(0);
    UpdateDefaultMark();
    SetBtnState();
}

// The reverse of OnBtnAdd: the package goes behind the current available row, or to the end.
void UPackageCustomDlg::OnBtnRemove()
{
    const int n_row = CurRow(m_pSelectedList);
    if (m_pSelectedList == nullptr || m_pAvailableList == nullptr || n_row < 0)
        return;
    const int n_cur = CurRow(m_pAvailableList);
    const int n_pos = n_cur >= 0 ? n_cur + 1 : m_pAvailableList->GetCount();
    const std::string str_caption = CellText(m_pSelectedList, 1, n_row);
    AppendAvailableRow(m_pAvailableList, static_cast<int32_t>(m_pSelectedList->GetItemData(n_row)),
                       str_caption.c_str(), n_pos);
    m_pAvailableList->SetCurVisible(n_pos, false);
    m_pSelectedList->RemoveItem(n_row);
    // With the default at 2, removing row 0 makes it 1, while removing row 2 itself makes the
    // first remaining row the default.
    if (n_row < m_nDefaultIndex)
        --m_nDefaultIndex;
    else if (n_row == m_nDefaultIndex)
        m_nDefaultIndex = 0;
    const int n_left = m_pSelectedList->GetCount();
    if (n_left > 0)
        SelectRow(m_pSelectedList, n_row < n_left ? n_row : n_row - 1);
    else
        m_pSelectedList->SetCurItem(-1);
    m_pAvailableList->UpdateList(0);
    UpdateDefaultMark();
    SetBtnState();
}

// Puts all selected packages at the head of the available list in their order: A, B moved to X, Y
// gives A, B, X, Y. The selected list is only read in the loop and cleared afterwards, so its row
// numbers hold.
void UPackageCustomDlg::OnBtnRemoveAll()
{
    if (m_pSelectedList == nullptr || m_pAvailableList == nullptr)
        return;
    for (int i = 0; i < m_pSelectedList->GetCount(); ++i)
        AppendAvailableRow(m_pAvailableList, static_cast<int32_t>(m_pSelectedList->GetItemData(i)),
                           CellText(m_pSelectedList, 1, i), i);
    m_pSelectedList->Clear();
    m_pSelectedList->SetCurItem(-1);
    m_pAvailableList->UpdateList(0);
    UpdateDefaultMark();
    // The first package added to the emptied list thereby becomes the default.
    m_nDefaultIndex = 0;
    SetBtnState();
}

// Appends all available packages behind the selected ones. Existing rows keep their numbers, so
// the default index needs no change.
void UPackageCustomDlg::OnBtnAddAll()
{
    if (m_pSelectedList == nullptr || m_pAvailableList == nullptr)
        return;
    for (int i = 0; i < m_pAvailableList->GetCount(); ++i)
        InsertPackRow(static_cast<int32_t>(m_pAvailableList->GetItemData(i)), m_pSelectedList,
                      m_pSelectedList->GetCount(), CellText(m_pAvailableList, 0, i));
    m_pAvailableList->Clear();
    m_pAvailableList->SetCurItem(-1);
    UpdateDefaultMark();
    m_pAvailableList->UpdateList(0);
    m_pSelectedList->UpdateList(0);
    if (m_pSelectedList->GetCount() > 0)
        m_pSelectedList->SetCurVisible(m_pSelectedList->GetCount() - 1, false);
    SetBtnState();
}

// Swaps a row with the one above it by inserting a copy and removing the original. It moves the
// default index along but leaves the mark and buttons to the caller.
void UPackageCustomDlg::MoveRowUp(int n_row)
{
    if (m_pSelectedList == nullptr || n_row < 1 || n_row >= m_pSelectedList->GetCount())
        return;
    // The default stays with its package, whichever of the two swapped rows it is.
    if (m_nDefaultIndex == n_row)
        m_nDefaultIndex = n_row - 1;
    else if (m_nDefaultIndex == n_row - 1)
        m_nDefaultIndex = n_row;
    const std::string str_caption = CellText(m_pSelectedList, 1, n_row);
    const auto n_id = static_cast<int32_t>(m_pSelectedList->GetItemData(n_row));
    InsertPackRow(n_id, m_pSelectedList, n_row - 1, str_caption.c_str());
    // The copy pushed the original down by one: moving row 2 of A, B, C gives A, C, B, C, and
    // removing row 3 leaves A, C, B.
    m_pSelectedList->RemoveItem(n_row + 1);
}

// Deletes the current row of the available list; a selected package has to be moved back there
// first. For a package that existed before this run, only the id is noted, and the controller
// learns of it in OnOK.
void UPackageCustomDlg::OnBtnDelete()
{
    if (!ZufConfirmBox(Tr("Confirm To Delete Package?").c_str(), Tr("Confirm").c_str(), Tr("Yes#01").c_str(),
                       Tr("No#01").c_str()))
        return;
    const int n_row = CurRow(m_pAvailableList);
    if (n_row < 0 || m_pAvailableList->GetItem(n_row) == nullptr)
        return;
    const auto n_id = static_cast<int32_t>(m_pAvailableList->GetItemData(n_row));
    auto it = std::find_if(m_vecNewPacks.begin(), m_vecNewPacks.end(),
                           [n_id](const UMeasPackDefEx* p_pack) { return p_pack != nullptr && p_pack->GetNodeId() == n_id; });
    if (it != m_vecNewPacks.end())
    {
        // Made in this run: nothing else knows it, it goes at once.
        UMeasAppPresetPageController::PackList vec_one{*it};
        m_vecNewPacks.erase(it);
        if (m_pController != nullptr)
            m_pController->ReleasePackages(vec_one);
    }
    else
        m_vecDeletedPackIds.push_back(n_id);
    m_pAvailableList->RemoveItem(n_row);
    const int n_left = m_pAvailableList->GetCount();
    if (n_left > 0)
        SelectRow(m_pAvailableList, n_row < n_left ? n_row : n_row - 1);
    else
        m_pAvailableList->SetCurItem(-1);
    m_pAvailableList->UpdateList(0);
    SetBtnState();
}

// Asks for a name and creates the package through the controller at once. It stays in
// m_vecNewPacks until OnOK hands it over, or until OnCancel or a deletion releases it.
void UPackageCustomDlg::OnBtnAddNew()
{
    if (m_pController == nullptr)
        return;
    std::vector<std::string> vec_names;
    UMeasAppPresetPageController::PackList vec_all;
    m_pController->GetAllCustomPackList(vec_all);
    for (const UMeasPackDefEx* p_pack : vec_all)
        if (p_pack != nullptr)
            vec_names.emplace_back(p_pack->GetCaption() != nullptr ? p_pack->GetCaption() : "");
    // Packages made in this run are added to the names, so that one name cannot be given twice
    // before saving. The list holds no null, as a failed creation returns before it is stored.
    for (const UMeasPackDefEx* p_pack : m_vecNewPacks)
        vec_names.emplace_back(p_pack->GetCaption() != nullptr ? p_pack->GetCaption() : "");
    UPackNameInputDlg dlg(nullptr, kNameDlgX, kNameDlgY, &vec_names);
    dlg.SetTitle(Tr("Add New Package").c_str());
    dlg.SetLabel(Tr("Please Input Package Name").c_str());
    dlg.SetTextLimit(kNameChars);
    // The name dialog accepts only a name that is neither blank nor in vec_names, so after OK the
    // text can be used as it is.
    if (dlg.DoModal() != RTN_ID_OK)
        return;
    UMeasPackDefExCustom* pack_def = m_pController->CreateCustomPack(dlg.GetString());
    if (pack_def == nullptr)
    {
        UException::Assert("pack_def", "", __FILE__, __LINE__);
        return;
    }
    m_vecNewPacks.push_back(pack_def);
    if (m_pAvailableList != nullptr)
    {
        AppendAvailableRow(m_pAvailableList, pack_def->GetNodeId(), pack_def->GetCaption(), -1);
        m_pAvailableList->UpdateList(0);
    }
    SetBtnState();
}

// Collects the ids in row order, so the order the user arranged is what the controller receives.
void UPackageCustomDlg::OnOK()
{
    std::vector<int32_t> vec_ids;
    for (int i = 0; m_pSelectedList != nullptr && i < m_pSelectedList->GetCount(); ++i)
        vec_ids.push_back(static_cast<int32_t>(m_pSelectedList->GetItemData(i)));
    // Turns the row index into a package id: with ids 12, 7, 30 and index 1 the default is 7. An
    // index outside the list, as with no selected packages, gives -1.
    const int32_t n_default =
        m_nDefaultIndex >= 0 && m_nDefaultIndex < static_cast<int>(vec_ids.size()) ? vec_ids[static_cast<size_t>(m_nDefaultIndex)] : -1;
    if (m_pController != nullptr)
        m_pController->SavePackageChanges(m_vecNewPacks, m_vecDeletedPackIds, vec_ids, n_default);
    // The new packages have been handed over, so the dialog drops its pointers to them.
    m_vecNewPacks.clear();
    m_vecDeletedPackIds.clear();
    UBaseDialog::OnOK();
}

// Only the packages made in this run need undoing. Moves between the lists and noted deletions
// exist just in the dialog and are dropped with it.
void UPackageCustomDlg::OnCancel()
{
    if (m_pController != nullptr)
        m_pController->ReleasePackages(m_vecNewPacks);
    m_vecNewPacks.clear();
    UBaseDialog::OnCancel();
}
