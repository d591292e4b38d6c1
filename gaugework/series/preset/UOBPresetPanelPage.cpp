/*
 * Drives the OB preset panel: a list of measurement items, a list of the selected item's formulas,
 * and the buttons and combos around them. The data interface, lent by the page, holds the real
 * state; the lists are rebuilt from it after a change rather than edited in place. Control
 * typically runs from a bound handler to a worker method, then to the list refresh and last to
 * UpdateButtonState. Formula rows carry pointers into m_vecFormulaDescs, so ids have to be copied
 * before a refresh. SetMeasItemDataInterface must come before the first refresh, as it creates the
 * list headers.
 */
#include "UOBPresetPanelPage.h"

#include "NLSTranslate.h"
#include "UBaseMeasItemDefEx.h"
#include "UCheckBoxListCell.h"
#include "UChildMessage.h"
#include "UComboBox.h"
#include "UDrvSymbol.h"
#include "UException.h"
#include "UFWMeasItemDataInterface.h"
#include "UFile.h"
#include "UFileDialog.h"
#include "UFileErrInfo.h"
#include "UHCCACCDefManager.h"
#include "UListItem.h"
#include "UListView.h"
#include "UMeasDefManagerEx.h"
#include "UOBPresetAddMeasItemDlg.h"
#include "UOBPresetDataInterface.h"
#include "UOBPresetInfoQuery.h"
#include "UOBTableDlg.h"
#include "UPresetModelUtil.h"
#include "USelectionPromptManager.h"
#include "UWidget.h"
#include "UWinFile.h"
#include "UZufGuiDataExchangeCenter.h"

#include <algorithm>
#include <cerrno>
#include <cstring>

UMeasPresetPageTools::ViewCreator UOBPresetPanelPage::m_pViewCreator = nullptr;

namespace
{
const char* Tr(const char* sz_key) { return NLSTranslate(const_cast<char*>(sz_key)); }

// Indexed by Ctrl: CtrlName reads the name at the enum's value, and CtrlOfName turns the position
// found back into a Ctrl. A new control needs its name at the same position as its enum value.
constexpr const char* kCtrlNames[UOBPresetPanelPage::CTRL_COUNT] = {
    "OBPresetFormulaSetDefaultBtn",
    "OBPresetFormulaLabel",
    "OBPresetMeasItemLabel",
    "FWDispUnitComboBox",
    "FWDispUnitLabel",
    "MeasResultGpx",
    "EddDisplayChk",
    "GaCycleGroupbox",
    "NormalGAradioBtn",
    "FrenchGAradioBtn",
    "EFWGPLabel",
    "EFWGPComboBox",
    "EFWGPTypeComboBox",
    "ClinicPercent",
    "OBPresetFormulaImportBtn",
    "OBPresetFormulaExportBtn",
    "OBPresetDeleteFormulaBtn",
    "EFWGADisplayChkBtn",
    "OBPresetFormulaAddItemBtn",
    "OBPresetFormulaDeleteItemBtn",
    "OBPresetFormulaBrowserBtn",
};

// The file object's modes: reading an existing file; writing, made or
// emptied.
constexpr unsigned short kModeRead = 0;
constexpr unsigned short kModeWriteNew = 769;
constexpr short kAddDlgWidth = 410;
constexpr short kAddDlgHeight = 490;
constexpr short kTableDlgWidth = 980;
constexpr short kTableDlgHeight = 700;
constexpr char kDefaultMark[] = {static_cast<char>(0x19), 0};

// RefreshMeasItemList uses this to leave these items out unless the data is fetal weight.
bool IsHCCACCItem(int32_t n_item_id)
{
    return std::find(std::begin(UHCCACCDefManager::m_sHCCACCItemId), std::end(UHCCACCDefManager::m_sHCCACCItemId),
                     n_item_id) != std::end(UHCCACCDefManager::m_sHCCACCItemId);
}

// The caption of an item definition (node types 20 to 27); null for none.
const UBaseMeasItemDefEx* ItemDefOf(int32_t n_item_id)
{
    UMeasDefManagerEx* p_defs = UMeasDefManagerEx::GetInstance();
    return p_defs != nullptr ? p_defs->GetItemById(n_item_id) : nullptr;
}

void ScreenSize(short& n_width, short& n_height)
{
    ZufLayoutInfo* p_layout = UZufGuiDataExchangeCenter::Instance()->GetZufLayoutInfo();
    n_width = p_layout != nullptr ? p_layout->GetScreenWidth() : 0;
    n_height = p_layout != nullptr ? p_layout->GetScreenHeight() : 0;
}

// The first selected row (the current one in single selection), -1 for none.
int FirstSelected(UListView* p_list)
{
    if (p_list == nullptr || p_list->GetCount() == 0)
        return -1;
    const std::vector<int>& vec_rows = p_list->GetSelItems();
    return vec_rows.empty() ? -1 : vec_rows.front();
}

void ShowFileError(UFile& file)
{
    const char* sz_text = UFileErrInfo::GetFileErrorInfo(file.GetErrorInfo());
    ZufErrorBox(sz_text != nullptr ? sz_text : "");
}

// n_current is used as a row number although it is a stored data value. That holds because the
// entry tables number their data from 0 in row order: Brenner has data 1 and is row 1. A value
// outside the rows selects nothing here.
void FillCombo(UComboBox* p_combo, const std::vector<UOBPresetPanelPage::ComboEntry>& vec_entries, int n_current)
{
    if (p_combo == nullptr)
        return;
    p_combo->Clear();
    for (const auto& entry : vec_entries)
        p_combo->InsertString(Tr(entry.szKey), -1, entry.nData);
    if (n_current >= 0 && n_current < p_combo->GetCount())
        p_combo->SetCurSel(n_current);
}
} // namespace

const char* UOBPresetPanelPage::CtrlName(Ctrl e_ctrl)
{
    return e_ctrl >= 0 && e_ctrl < CTRL_COUNT ? kCtrlNames[e_ctrl] : nullptr;
}

// CTRL_COUNT stands for not found, also for a null name. SetCtrl ignores that value and CtrlName
// answers it with null.
UOBPresetPanelPage::Ctrl UOBPresetPanelPage::CtrlOfName(const char* sz_name)
{
    if (sz_name == nullptr)
        return CTRL_COUNT;
    for (int i = 0; i < CTRL_COUNT; ++i)
        if (std::strcmp(kCtrlNames[i], sz_name) == 0)
            return static_cast<Ctrl>(i);
    return CTRL_COUNT;
}

const std::vector<UOBPresetPanelPage::ComboEntry>& UOBPresetPanelPage::FWUnitEntries()
{
    static const std::vector<ComboEntry> s_entries = {{"Metric", 0}, {"English_Unit", 1}, {"English & Metric", 2}};
    return s_entries;
}

const std::vector<UOBPresetPanelPage::ComboEntry>& UOBPresetPanelPage::FWGPFormulaEntries()
{
    static const std::vector<ComboEntry> s_entries = {{"Hadlock", 0}, {"Brenner", 1}, {"William", 2}, {"None", 3}};
    return s_entries;
}

const std::vector<UOBPresetPanelPage::ComboEntry>& UOBPresetPanelPage::FWGPTypeEntries()
{
    static const std::vector<ComboEntry> s_entries = {{"LMP", 0}, {"AUA/CUA", 1}, {"LMP & AUA/CUA", 2}};
    return s_entries;
}

UOBPresetPanelPage::UOBPresetPanelPage(UObject* p_parent, int n_id)
    : UPanelCtrl(p_parent, n_id, kX, kY, kWidth, kHeight)
{
    CreateChildMailQueue(kMailQueueSize);
    // HideForever finds the button through the registered controls, so the hook that builds the
    // form has to run before it.
    UMeasPresetPageTools::RunViewHook(m_pViewCreator, this, "UOBPresetPanelPage");
    // No page offers deleting OB items: the button stays hidden although
    // its handler is bound.
    HideForever(kCtrlNames[CTRL_DELETE_ITEM]);
}

UOBPresetPanelPage::~UOBPresetPanelPage() { m_pMeasItemDataInterface = nullptr; }

// Check-change mail is consumed here and marks the data as changed; other mail, and null, goes on
// to the base class.
void UOBPresetPanelPage::HandleChildRequest(UChildMessage* p_request)
{
    if (p_request != nullptr && p_request->Message == kMailCheckChanged)
    {
        MarkDataChanged();
        return;
    }
    UPanelCtrl::HandleChildRequest(p_request);
}

void UOBPresetPanelPage::SetListViews(UListView* p_formulas, UListView* p_items)
{
    m_pOBPresetFormulaListView = p_formulas;
    m_pOBPresetMeasItemListView = p_items;
}

// A value out of range is ignored, so CTRL_COUNT from a failed name lookup writes nothing past the
// array.
void UOBPresetPanelPage::SetCtrl(Ctrl e_ctrl, UWidget* p_widget)
{
    if (e_ctrl >= 0 && e_ctrl < CTRL_COUNT)
        m_aCtrls[e_ctrl] = p_widget;
}

UWidget* UOBPresetPanelPage::GetCtrlByName(const char* sz_name) const { return GetCtrl(CtrlOfName(sz_name)); }

// Hiding alone would leave the widget open to a later show, so it is also barred from being
// visible. False means the name is unknown or its control was not registered.
bool UOBPresetPanelPage::HideForever(const char* sz_name)
{
    UWidget* p_widget = GetCtrlByName(sz_name);
    if (p_widget == nullptr)
        return false;
    p_widget->Hide();
    p_widget->SetCanBeVisible(false);
    return true;
}

UComboBox* UOBPresetPanelPage::GetCombo(Ctrl e_ctrl) const { return dynamic_cast<UComboBox*>(GetCtrl(e_ctrl)); }

bool UOBPresetPanelPage::IsGAData() const
{
    return m_pMeasItemDataInterface != nullptr &&
           m_pMeasItemDataInterface->GetDataType() == UOBPresetDataInterface::GADataInterface;
}

// Binds the panel to its data and builds both list headers to suit. It has to run before
// RefreshMeasItemList, which decides by m_nItemColumnCount whether a row gets a check cell. A null
// pointer asserts, clears the binding and leaves the headers as they are.
void UOBPresetPanelPage::SetMeasItemDataInterface(UOBPresetDataInterface* p_data)
{
    if (p_data == nullptr)
        UException::Assert("m_pMeasItemDataInterface", "", __FILE__, __LINE__);
    m_pMeasItemDataInterface = p_data;
    if (p_data == nullptr)
        return;
    if (m_pOBPresetMeasItemListView != nullptr)
    {
        // Fixed by the first panel that gets a data interface.
        static const short s_nItemWidth = static_cast<short>(m_pOBPresetMeasItemListView->GetViewPortWidth() - 33);
        short arr_widths[2] = {0, 0};
        short n_count = 1;
        char sz_empty[] = "";
        char* arr_captions[2] = {sz_empty, sz_empty};
        p_data->GetHeadWidthArray(s_nItemWidth, arr_widths, n_count, arr_captions);
        // The clamp keeps the offset into arr_widths below at 0 or 1, whatever count the interface
        // returned.
        n_count = std::clamp<short>(n_count, 1, 2);
        m_nItemColumnCount = n_count;
        // Widths are aligned to the end of the array, captions to its start: with one column the
        // width comes from arr_widths[1], with two from arr_widths[0] on.
        m_pOBPresetMeasItemListView->CreateHeader(n_count, arr_widths + (2 - n_count), arr_captions);
        m_pOBPresetMeasItemListView->SetSelectable(true);
        m_pOBPresetMeasItemListView->SetSortable(true, -1);
        m_pOBPresetMeasItemListView->SetSelectionMode(UListView::SINGLE_SELECT);
    }
    if (m_pOBPresetFormulaListView != nullptr)
    {
        // The second column takes what remains: a list 500 wide gives 100 and 371, leaving 29
        // free.
        short arr_widths[2] = {100, static_cast<short>(m_pOBPresetFormulaListView->GetWidth() - 129)};
        std::string str_default = Tr("Default#02");
        std::string str_formula = Tr("Formula");
        char* arr_captions[2] = {str_default.data(), str_formula.data()};
        m_pOBPresetFormulaListView->CreateHeader(2, arr_widths, arr_captions);
        m_pOBPresetFormulaListView->SetSelectable(true);
        m_pOBPresetFormulaListView->SetSelectionMode(UListView::SINGLE_SELECT);
    }
}

void UOBPresetPanelPage::InitFWParamComboBoxes()
{
    auto* p_fw = dynamic_cast<UFWMeasItemDataInterface*>(m_pMeasItemDataInterface);
    if (p_fw == nullptr)
    {
        UException::Assert("m_pMeasItemDataInterface->GetDataType() == FWDataInterface", "", __FILE__, __LINE__);
        return;
    }
    FillCombo(GetCombo(CTRL_FW_UNIT), FWUnitEntries(), p_fw->GetFwUnitMode());
    FillCombo(GetCombo(CTRL_EFWGP), FWGPFormulaEntries(), p_fw->GetFwGpFormula());
    FillCombo(GetCombo(CTRL_EFWGP_TYPE), FWGPTypeEntries(), p_fw->GetFwGpType());
}

// Rebuilds the item rows and selects the first one. The formula list is not refreshed here, so
// callers that need it in step refresh it afterwards.
void UOBPresetPanelPage::RefreshMeasItemList()
{
    if (m_pOBPresetMeasItemListView == nullptr)
    {
        UException::Assert("NULL != m_pOBPresetMeasItemListView", "", __FILE__, __LINE__);
        return;
    }
    m_pOBPresetMeasItemListView->Clear();
    if (m_pMeasItemDataInterface == nullptr)
        return;
    UOBPresetDataInterface::ItemList vec_items;
    m_pMeasItemDataInterface->GetMeasItemsInfo(vec_items);
    const bool b_skip_hccacc = m_pMeasItemDataInterface->GetDataType() != UOBPresetDataInterface::FWDataInterface;
    for (const Ob_Formula_Item& item : vec_items)
    {
        const UBaseMeasItemDefEx* p_def = ItemDefOf(item.nMeasId);
        // Items without a definition get no row, so a row number is no index into vec_items; the
        // id set on the row is what identifies the item.
        if (p_def == nullptr)
            continue;
        if (b_skip_hccacc && IsHCCACCItem(item.nMeasId))
            continue;
        const char* sz_caption = p_def->GetCaption() != nullptr ? p_def->GetCaption() : "";
        // A two-column list has the check in cell 0, where the fetal-weight page reads it back,
        // and the caption after it; a one-column list has the caption alone.
        auto* p_row = new UListItem(0, nullptr);
        // Cells join their row as they are made.
        if (m_nItemColumnCount == 2)
            new UCheckBoxListCell(p_row, item.IsDisplay, "");
        (new UListCell(p_row))->SetText(sz_caption);
        p_row->SetData(item.nMeasId);
        m_pOBPresetMeasItemListView->InsertItem(p_row);
    }
    m_pOBPresetMeasItemListView->UpdateItems();
    if (m_pOBPresetMeasItemListView->GetCount() > 0)
    {
        m_pOBPresetMeasItemListView->SetSelected(0, true);
        m_pOBPresetMeasItemListView->SetCurItem(0);
    }
}

// One source for the list rows and the searches: for unchanged data and item, an index found in a
// fresh result is also the row number in the shown list. The result is empty when there is no item
// or no interface.
void UOBPresetPanelPage::BuildFormulaDescs(std::vector<UObAuthorDesc>& vec_desc)
{
    vec_desc.clear();
    const int32_t n_item_id = GetSelectedMeasItemId();
    if (n_item_id == 0 || m_pMeasItemDataInterface == nullptr)
        return;
    // Standard formulas, then custom tables, then custom formulas.
    m_pMeasItemDataInterface->GetFormulaDesc(vec_desc, n_item_id);
}

void UOBPresetPanelPage::RefreshFormulaList()
{
    std::vector<UObAuthorDesc> vec_desc;
    BuildFormulaDescs(vec_desc);
    if (vec_desc.empty() && GetSelectedMeasItemId() == 0)
    {
        m_vecFormulaDescs.clear();
        if (m_pOBPresetFormulaListView != nullptr)
        {
            m_pOBPresetFormulaListView->Clear();
            m_pOBPresetFormulaListView->UpdateItems();
        }
        return;
    }
    FillFormulaList(vec_desc);
}

// Keeps the selection by row number, not by formula, and marks the default row in the first
// column. m_vecFormulaDescs must stay unchanged while the rows exist, since each row's value is
// the address of an id inside it.
void UOBPresetPanelPage::FillFormulaList(const std::vector<UObAuthorDesc>& vec_desc)
{
    if (m_pOBPresetFormulaListView == nullptr)
    {
        UException::Assert("NULL != m_pOBPresetFormulaListView", "", __FILE__, __LINE__);
        m_vecFormulaDescs = vec_desc;
        return;
    }
    const int n_remembered = FirstSelected(m_pOBPresetFormulaListView);
    // The rows point into the vector: they go before it changes.
    m_pOBPresetFormulaListView->Clear();
    m_vecFormulaDescs = vec_desc;
    const std::string str_default = GetMeasItemDefaultFormula();
    const bool b_fw = m_pMeasItemDataInterface != nullptr &&
                      m_pMeasItemDataInterface->GetDataType() == UOBPresetDataInterface::FWDataInterface;
    // Taken by reference, because the address stored below must be that of the vector's element,
    // not of a loop copy.
    for (UObAuthorDesc& desc : m_vecFormulaDescs)
    {
        const char* sz_mark = str_default == desc.szAuthorId ? kDefaultMark : " ";
        const char* sz_name = desc.szAuthorName;
        // For fetal weight the shown text is the parameter name when there is one; the id kept in
        // the row stays the author id.
        if (b_fw)
        {
            const char* sz_param = UFWMeasItemDataInterface::GetFWParaName(desc.szAuthorName);
            sz_name = sz_param != nullptr ? sz_param : desc.szAuthorName;
        }
        const char* arr_texts[2] = {sz_mark, sz_name};
        auto* p_row = new UListItem(2, arr_texts);
        p_row->SetData(static_cast<int64_t>(reinterpret_cast<intptr_t>(desc.szAuthorId)));
        m_pOBPresetFormulaListView->InsertItem(p_row);
    }
    const int n_count = m_pOBPresetFormulaListView->GetCount();
    if (n_count > 0)
    {
        // With row 3 remembered and 3 rows left after a deletion, row 2 is selected; with -1
        // nothing is selected, and the caller may choose the default.
        const int n_row = n_remembered >= n_count ? n_count - 1 : n_remembered;
        if (n_row >= 0)
        {
            m_pOBPresetFormulaListView->SetSelected(n_row, true);
            m_pOBPresetFormulaListView->SetCurItem(n_row);
        }
    }
    m_pOBPresetFormulaListView->UpdateItems();
}

void UOBPresetPanelPage::SelectDefaultFormula()
{
    if (m_pOBPresetFormulaListView == nullptr || m_pOBPresetFormulaListView->GetCount() == 0)
        return;
    const int n_row = GetDefaultFormulaIndex();
    m_pOBPresetFormulaListView->SetSelected(n_row, true);
    m_pOBPresetFormulaListView->SetCurItem(n_row);
}

// Works only on a refreshed list, as the index found in the new descriptions is used as a row
// number. A null or unknown id leaves -1 and ends in the assert with the selection unchanged.
void UOBPresetPanelPage::SelectFormulaById(const char* sz_id)
{
    // The rows point into the panel's vector; the search uses its own.
    std::vector<UObAuthorDesc> vec_desc;
    BuildFormulaDescs(vec_desc);
    int n_index = -1;
    for (size_t i = 0; sz_id != nullptr && i < vec_desc.size(); ++i)
    {
        if (std::strcmp(vec_desc[i].szAuthorId, sz_id) == 0)
        {
            n_index = static_cast<int>(i);
            break;
        }
    }
    if (m_pOBPresetFormulaListView == nullptr || n_index < 0 || n_index >= m_pOBPresetFormulaListView->GetCount())
    {
        UException::Assert("m_pOBPresetFormulaListView && index < m_pOBPresetFormulaListView->GetCount()", "",
                           __FILE__, __LINE__);
        return;
    }
    m_pOBPresetFormulaListView->SetSelected(n_index, true);
    m_pOBPresetFormulaListView->SetCurItem(n_index);
}

// Used after an import: a formula that is the item's only one becomes its default. With none or
// several rows the default stays as it is.
void UOBPresetPanelPage::SetSingleFormulaAsDefault()
{
    if (m_pOBPresetFormulaListView == nullptr || m_pOBPresetFormulaListView->GetCount() != 1 ||
        m_pMeasItemDataInterface == nullptr)
        return;
    // The row's value points into m_vecFormulaDescs, which RefreshFormulaList replaces, so the id
    // is copied.
    const std::string str_id = reinterpret_cast<const char*>(
        static_cast<intptr_t>(m_pOBPresetFormulaListView->GetItemData(0)));
    m_pMeasItemDataInterface->SetDefaultFormulaId(GetSelectedMeasItemId(), str_id.c_str(), false);
    RefreshFormulaList();
}

void UOBPresetPanelPage::EnableCtrl(Ctrl e_ctrl, bool b_enable)
{
    if (UWidget* p_widget = GetCtrl(e_ctrl))
        p_widget->SetEnable(b_enable);
}

// Starts with the listed buttons enabled and then only takes away, so the conditions may overlap
// and their order does not matter. Call it after the lists and selections are final, since it
// reads the current state.
void UOBPresetPanelPage::UpdateButtonState()
{
    for (Ctrl e_ctrl :
         {CTRL_SET_DEFAULT, CTRL_EXPORT, CTRL_IMPORT, CTRL_ADD_ITEM, CTRL_DELETE_ITEM, CTRL_DELETE, CTRL_BROWSE})
        EnableCtrl(e_ctrl, true);
    const size_t n_selected =
        m_pOBPresetFormulaListView != nullptr ? m_pOBPresetFormulaListView->GetSelItems().size() : 0;
    if (n_selected > 1)
    {
        EnableCtrl(CTRL_SET_DEFAULT, false);
        EnableCtrl(CTRL_EXPORT, false);
    }
    const char* sz_formula = GetSelectedFormulaId();
    const int32_t n_item_id = GetSelectedMeasItemId();
    if (sz_formula != nullptr && GetMeasItemDefaultFormula() == sz_formula)
        EnableCtrl(CTRL_SET_DEFAULT, false);
    // Standard formulas can be browsed and made the default, but neither exported nor deleted.
    if (sz_formula != nullptr && m_pMeasItemDataInterface != nullptr &&
        m_pMeasItemDataInterface->IsStandardFormula(n_item_id, sz_formula))
    {
        EnableCtrl(CTRL_EXPORT, false);
        EnableCtrl(CTRL_DELETE, false);
    }
    if (sz_formula == nullptr)
        EnableCtrl(CTRL_BROWSE, false);
    if (n_selected == 0)
    {
        EnableCtrl(CTRL_SET_DEFAULT, false);
        EnableCtrl(CTRL_EXPORT, false);
        EnableCtrl(CTRL_DELETE, false);
    }
    // The selection is tested directly because GetSelectedMeasItemId falls back to the first row
    // and would hide that nothing is selected.
    if (FirstSelected(m_pOBPresetMeasItemListView) < 0)
    {
        for (Ctrl e_ctrl : {CTRL_SET_DEFAULT, CTRL_IMPORT, CTRL_EXPORT, CTRL_DELETE})
            EnableCtrl(e_ctrl, false);
    }
    // A full list blocks further imports; the test is on the rows shown for the current item.
    if (m_pOBPresetFormulaListView != nullptr && m_pOBPresetFormulaListView->GetCount() >= kMaxFormulaRows)
        EnableCtrl(CTRL_IMPORT, false);
}

// Falls back to the first row when none is selected, so 0 from here normally means that the list
// is missing or empty, not that nothing is selected.
int32_t UOBPresetPanelPage::GetSelectedMeasItemId()
{
    if (m_pOBPresetMeasItemListView == nullptr || m_pOBPresetMeasItemListView->GetCount() == 0)
        return 0;
    const int n_row = FirstSelected(m_pOBPresetMeasItemListView);
    return static_cast<int32_t>(m_pOBPresetMeasItemListView->GetItemData(n_row >= 0 ? n_row : 0));
}

// The pointer returned leads into m_vecFormulaDescs and is good until that vector changes; callers
// that refresh the list copy the text first. Null means no selected row.
const char* UOBPresetPanelPage::GetSelectedFormulaId()
{
    if (m_pOBPresetFormulaListView == nullptr)
        return nullptr;
    const int n_row = FirstSelected(m_pOBPresetFormulaListView);
    if (n_row < 0)
        return nullptr;
    return reinterpret_cast<const char*>(static_cast<intptr_t>(m_pOBPresetFormulaListView->GetItemData(n_row)));
}

// Looks the item up in a freshly filled item list and returns the id by value, since that list
// ends with the call. An item not found asserts and gives an empty string.
std::string UOBPresetPanelPage::GetMeasItemDefaultFormula()
{
    if (m_pMeasItemDataInterface == nullptr)
        return std::string();
    const int32_t n_item_id = GetSelectedMeasItemId();
    UOBPresetDataInterface::ItemList vec_items;
    m_pMeasItemDataInterface->GetMeasItemsInfo(vec_items);
    const auto it = std::find_if(vec_items.begin(), vec_items.end(),
                                 [n_item_id](const Ob_Formula_Item& item) { return item.nMeasId == n_item_id; });
    if (it == vec_items.end())
    {
        UException::Assert("0 <= n_index", "", __FILE__, __LINE__);
        return std::string();
    }
    return it->strAuthorId;
}

// 0 is both the first row and the answer for no match, so it cannot be used to tell whether a
// default exists.
int32_t UOBPresetPanelPage::GetDefaultFormulaIndex()
{
    std::vector<UObAuthorDesc> vec_desc;
    BuildFormulaDescs(vec_desc);
    const std::string str_default = GetMeasItemDefaultFormula();
    for (size_t i = 0; i < vec_desc.size(); ++i)
        if (str_default == vec_desc[i].szAuthorId)
            return static_cast<int32_t>(i);
    return 0;
}

// Sets the default, custom-table and OB-data flags together, for a changed widget or display
// setting. MarkCustomTablesChanged leaves the default flag alone, which suits the removal of a
// formula or table.
void UOBPresetPanelPage::MarkDataChanged()
{
    if (m_pMeasItemDataInterface == nullptr)
        return;
    m_pMeasItemDataInterface->SetDefaultChangeFlag(true);
    m_pMeasItemDataInterface->SetCustomTableChangeFlag(true);
    m_pMeasItemDataInterface->SetOBDataChangeFlag(true);
}

void UOBPresetPanelPage::MarkCustomTablesChanged()
{
    if (m_pMeasItemDataInterface == nullptr)
        return;
    m_pMeasItemDataInterface->SetCustomTableChangeFlag(true);
    m_pMeasItemDataInterface->SetOBDataChangeFlag(true);
}

bool UOBPresetPanelPage::OnSetDefaultBtn(UChildMessage*)
{
    OnSetDefaultFormula();
    return true;
}

bool UOBPresetPanelPage::OnDeleteFormulaBtn(UChildMessage*)
{
    OnDeleteFormula();
    UpdateButtonState();
    return true;
}

bool UOBPresetPanelPage::OnAddItemBtn(UChildMessage*)
{
    OnAddMeasItem();
    UpdateButtonState();
    return true;
}

bool UOBPresetPanelPage::OnDeleteItemBtn(UChildMessage*)
{
    OnDeleteMeasItem();
    UpdateButtonState();
    return true;
}

bool UOBPresetPanelPage::OnExportBtn(UChildMessage*)
{
    OnExportTable();
    UpdateButtonState();
    return true;
}

bool UOBPresetPanelPage::OnImportBtn(UChildMessage*)
{
    OnImportTable();
    UpdateButtonState();
    return true;
}

bool UOBPresetPanelPage::OnBrowseBtn(UChildMessage*)
{
    OnBrowseTable();
    return true;
}

// The order matters: the rows must exist before the default can be selected, and the buttons
// depend on that selection.
bool UOBPresetPanelPage::OnItemListSelected(UChildMessage*)
{
    RefreshFormulaList();
    SelectDefaultFormula();
    UpdateButtonState();
    return true;
}

bool UOBPresetPanelPage::OnFormulaListSelected(UChildMessage*)
{
    UpdateButtonState();
    return true;
}

bool UOBPresetPanelPage::OnItemListClickNothing(UChildMessage*)
{
    if (m_pOBPresetFormulaListView != nullptr)
    {
        // The rows go first, as they point into the vector cleared after them.
        m_pOBPresetFormulaListView->Clear();
        m_pOBPresetFormulaListView->UpdateItems();
    }
    m_vecFormulaDescs.clear();
    UpdateButtonState();
    return true;
}

bool UOBPresetPanelPage::OnFormulaListClickNothing(UChildMessage*)
{
    UpdateButtonState();
    return true;
}

bool UOBPresetPanelPage::OnDisplayCheckChanged(UChildMessage*)
{
    MarkDataChanged();
    return true;
}

bool UOBPresetPanelPage::OnFWParamChanged(UChildMessage*)
{
    if (m_pMeasItemDataInterface != nullptr &&
        m_pMeasItemDataInterface->GetDataType() == UOBPresetDataInterface::FWDataInterface)
        MarkDataChanged();
    return true;
}

bool UOBPresetPanelPage::OnGaCycleChanged(UChildMessage* p_msg)
{
    UWidget* p_group = GetCtrl(CTRL_GA_CYCLE);
    if (p_msg != nullptr && p_group != nullptr && p_msg->ChildId == p_group->GetId())
        MarkDataChanged();
    return true;
}

void UOBPresetPanelPage::OnSetDefaultFormula()
{
    if (m_pMeasItemDataInterface == nullptr)
        return;
    const char* sz_formula = GetSelectedFormulaId();
    if (sz_formula != nullptr)
    {
        const std::string str_formula = sz_formula;
        m_pMeasItemDataInterface->SetDefaultFormulaId(GetSelectedMeasItemId(), str_formula.c_str(), false);
    }
    RefreshFormulaList();
    UpdateButtonState();
}

// Deletes the selected custom formula or, otherwise, the selected custom tables. The id and the
// item are taken before anything is removed; afterwards the default is set again and the list
// rebuilt, which keeps the previous row number selected as far as it exists.
void UOBPresetPanelPage::OnDeleteFormula()
{
    if (!ZufConfirmBox(Tr("Are you sure you want to delete selected items?"), Tr("Confirm"), Tr("Yes#01"),
                       Tr("No#01")))
        return;
    if (m_pMeasItemDataInterface == nullptr)
        return;
    const char* sz_selected = GetSelectedFormulaId();
    if (sz_selected == nullptr)
        return;
    // The rows' texts go with the list: what is needed is copied first.
    const std::string str_deleted = sz_selected;
    const int32_t n_item_id = GetSelectedMeasItemId();
    if (m_pMeasItemDataInterface->IsCustomFormula(str_deleted.c_str()))
    {
        m_pMeasItemDataInterface->RemoveOneCustomObFormula(str_deleted.c_str());
        MarkCustomTablesChanged();
    }
    else
    {
        std::vector<std::string> vec_ids;
        UListView* p_list_view = m_pOBPresetFormulaListView;
        if (p_list_view == nullptr)
            UException::Assert("NULL != p_list_view", "", __FILE__, __LINE__);
        else
        {
            // The ids are gathered in full before the first removal, so the loop that removes
            // never reads list rows.
            for (int n_row : p_list_view->GetSelItems())
            {
                UListItem* p_list_item = p_list_view->GetItem(n_row);
                if (p_list_item == nullptr)
                {
                    UException::Assert("NULL != p_list_item", "", __FILE__, __LINE__);
                    continue;
                }
                vec_ids.emplace_back(reinterpret_cast<const char*>(static_cast<intptr_t>(p_list_item->GetData())));
            }
        }
        for (const std::string& str_id : vec_ids)
        {
            // Standard formulas are never removed.
            if (UPresetModelUtil::Send(kCalculatorId, kMsgIsCustomAuthor, 0, str_id.c_str()) == 0)
                continue;
            m_pMeasItemDataInterface->RemoveOneCustomObTable(str_id.c_str());
            MarkCustomTablesChanged();
        }
    }
    // Read after the removal; the last argument is true when the default still on record is the
    // one just deleted. Deleting A while B is the default passes B and false.
    const std::string str_default = GetMeasItemDefaultFormula();
    m_pMeasItemDataInterface->SetDefaultFormulaId(n_item_id, str_default.c_str(), str_deleted == str_default);
    RefreshFormulaList();
}

// Offers the items not yet listed, adds the chosen one and then offers an import for it. With no
// items remaining it returns without a dialog.
void UOBPresetPanelPage::OnAddMeasItem()
{
    if (m_pMeasItemDataInterface == nullptr)
        return;
    UOBPresetDataInterface::ItemList vec_remained;
    m_pMeasItemDataInterface->GetRemainedMeasItemsInfo(vec_remained);
    if (vec_remained.empty())
        return;
    short n_screen_w = 0;
    short n_screen_h = 0;
    ScreenSize(n_screen_w, n_screen_h);
    int32_t n_chosen = 0;
    {
        // Centred from the screen size: a screen 1280 wide gives a left edge of (1280 - 410) / 2 =
        // 435.
        UOBPresetAddMeasItemDlg dlg(static_cast<short>((n_screen_w - kAddDlgWidth) / 2),
                                    static_cast<short>((n_screen_h - kAddDlgHeight) / 2));
        dlg.SetRemainedItems(&vec_remained);
        if (UListView* p_list = dlg.GetItemListView())
        {
            static const short s_nWidth = static_cast<short>(p_list->GetViewPortWidth() - 35);
            std::string str_caption = Tr("Item Name");
            char* arr_captions[1] = {str_caption.data()};
            p_list->CreateHeader(1, &s_nWidth, arr_captions);
            p_list->SetSelectable(true);
            p_list->SetSortable(true, -1);
            p_list->SetSelectionMode(UListView::SINGLE_SELECT);
        }
        dlg.FillItemList();
        if (dlg.DoModal() != UBaseDialog::RTN_ID_OK)
            return;
        // Read inside the block, because the dialog and its list are gone after it.
        n_chosen = dlg.GetChosenItemId();
    }
    if (!m_pMeasItemDataInterface->AddNewMeasItemById(n_chosen))
        UException::Assert("AddNewMeasItemById", "", __FILE__, __LINE__);
    RefreshMeasItemList();
    if (m_pOBPresetMeasItemListView != nullptr && m_pOBPresetMeasItemListView->GetCount() > 0)
    {
        // The new item is found by position, so this relies on the data interface listing an added
        // item last. It replaces the first-row selection made by RefreshMeasItemList, and has to
        // precede the formula refresh, which works on the selected item.
        const int n_last = m_pOBPresetMeasItemListView->GetCount() - 1;
        m_pOBPresetMeasItemListView->SetSelected(n_last, true);
        m_pOBPresetMeasItemListView->SetCurItem(n_last);
    }
    RefreshFormulaList();
    SelectDefaultFormula();
    if (ZufConfirmBox(Tr("Do you want to add a formula for the item?"), Tr("Confirm"), Tr("Yes#01"), Tr("No#01")))
        OnImportTable();
}

// Answering no changes nothing. After the deletion the item list selects its first row, and the
// formula list follows that item.
void UOBPresetPanelPage::OnDeleteMeasItem()
{
    if (m_pMeasItemDataInterface == nullptr)
        return;
    const int32_t n_item_id = GetSelectedMeasItemId();
    if (n_item_id == 0)
        return;
    if (!ZufConfirmBox(Tr("Do you want to delete the item?"), Tr("Confirm"), Tr("Yes#01"), Tr("No#01")))
        return;
    m_pMeasItemDataInterface->DeleteMeasItemById(n_item_id);
    RefreshMeasItemList();
    RefreshFormulaList();
    SelectDefaultFormula();
}

// Shows the file dialog for a csv table and writes str_path only when it returns true. GA data has
// its own titles; other data gets the FG ones.
bool UOBPresetPanelPage::ChooseTablePath(bool b_open, std::string& str_path)
{
    const bool b_ga = IsGAData();
    const char* sz_title = b_open ? (b_ga ? "Import GA Table" : "Import FG Table")
                                  : (b_ga ? "Export GA Table" : "Export FG Table");
    UFileDialog dialog(0, 0, 0, b_open, "csv", nullptr, nullptr, false, false);
    dialog.SetTitle(Tr(sz_title));
    if (dialog.DoModal() != UBaseDialog::RTN_ID_OK || dialog.GetPath() == nullptr)
        return false;
    // Held whole: a cut path would name another file.
    str_path = dialog.GetPath();
    return true;
}

void UOBPresetPanelPage::OnImportTable()
{
    if (m_pMeasItemDataInterface == nullptr)
        return;
    std::string str_path;
    if (!ChooseTablePath(true, str_path))
        return;
    {
        // Opening and closing only tests that the file can be read, so that a failure is reported
        // here; ImportTable gets the path and not this object.
        UFile file;
        if (!file.Open(str_path.c_str(), kModeRead))
        {
            ShowFileError(file);
            return;
        }
        file.Close();
    }
    const char* sz_id = m_pMeasItemDataInterface->ImportTable(GetSelectedMeasItemId(), str_path.c_str());
    if (sz_id == nullptr)
        return;
    const std::string str_id = sz_id;
    RefreshFormulaList();
    SelectFormulaById(str_id.c_str());
    // If the import gave the item its first formula, that one is made the default without asking.
    SetSingleFormulaAsDefault();
    UpdateButtonState();
}

void UOBPresetPanelPage::OnExportTable()
{
    if (m_pMeasItemDataInterface == nullptr)
        return;
    std::string str_path;
    // An empty path must stop here, since str_path[0] is read below to find the medium.
    if (!ChooseTablePath(false, str_path) || str_path.empty())
        return;
    const char* sz_formula = GetSelectedFormulaId();
    const std::string str_formula = sz_formula != nullptr ? sz_formula : "";
    std::string str_target = str_path;
    // On a redirected medium only the drive letter is exchanged, so x:/a.csv becomes d:/a.csv, and
    // the trial opening below is left out.
    if (UDrvSymbol::Instance()->GetMediumType(str_path[0]) == kRedirectedMedium)
        str_target[0] = 'd';
    else
    {
        UFile file;
        if (!file.Open(str_path.c_str(), kModeWriteNew))
        {
            ShowFileError(file);
            return;
        }
        file.Close();
    }
    // The table file is replaced in one step, which works on the local file
    // system: a drive letter's path goes there as the folder it stands for.
    // A path that stands for no local one is refused: handed on, it would
    // name a file in the working folder.
    std::string str_local;
    if (!UWinFile::LocalPath(str_target.c_str(), str_local))
    {
        const char* sz_text = UFileErrInfo::GetFileErrorInfo(UWinFile::ErrorFromErrno(ENOENT));
        ZufErrorBox(sz_text != nullptr ? sz_text : "");
        return;
    }
    m_pMeasItemDataInterface->ExportTable(GetSelectedMeasItemId(), str_formula.c_str(), str_local.c_str());
}

// Shows the table and, after OK, stores the table type and SD type chosen in it for this item and
// formula; cancelling stores and marks nothing. The item and formula ids are taken first, so the
// same pair is used for showing and storing.
void UOBPresetPanelPage::OnBrowseTable()
{
    if (m_pMeasItemDataInterface == nullptr)
        return;
    short n_screen_w = 0;
    short n_screen_h = 0;
    ScreenSize(n_screen_w, n_screen_h);
    const int32_t n_item_id = GetSelectedMeasItemId();
    const char* sz_formula = GetSelectedFormulaId();
    const std::string str_formula = sz_formula != nullptr ? sz_formula : "";
    UOBTableDlg dlg(nullptr, static_cast<short>((n_screen_w - kTableDlgWidth) / 2),
                    static_cast<short>((n_screen_h - kTableDlgHeight) / 2));
    dlg.SetTableData(UOBTableDlg::BuildTableData(m_pMeasItemDataInterface, n_item_id, str_formula.c_str()));
    if (dlg.DoModal() != UBaseDialog::RTN_ID_OK)
        return;
    UOBPresetInfoQuery::SetSDPreset(n_item_id, str_formula, dlg.GetTableType(), dlg.GetCurSDType());
    MarkDataChanged();
}
