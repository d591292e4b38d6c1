/*
 * Shows the measurement table behind one OB formula, with one set of rows per SD type.
 * BuildTableData gathers the table's units, SD types, headers and rows, already formatted as text,
 * into a UOBTableDlgData, and SetTableData copies that into m_Data and fills the widgets from it.
 * From then on a change of SD type only makes ShowRows pick another row set out of m_Data, with no
 * further query. The unit combos are for display and stay disabled.
 */
#include "UOBTableDlg.h"

#include "NLSTranslate.h"
#include "UChildMessage.h"
#include "UComboBox.h"
#include "UEditText.h"
#include "UException.h"
#include "UGACalculator.h"
#include "UListItem.h"
#include "UListView.h"
#include "UOBPresetDataInterface.h"
#include "UObTable.h"
#include "UPresetModelUtil.h"
#include "UQueryOBTableInfo.h"

#include <algorithm>
#include <cmath>
#include <set>
#include <sstream>

UMeasPresetPageTools::ViewCreator UOBTableDlg::m_pViewCreator = nullptr;

namespace
{
// The two units with a text form of their own in FormatTableValue; a value in any other unit,
// kUnitCount included, is written as a bare number.
constexpr UnitType kUnitDays = 21000;
constexpr UnitType kUnitWeeksDays = 21004;
constexpr UnitType kUnitCount = 13000;
// The author whose ranges are quoted as 2.5th to 97.5th percentile.
constexpr const char* kDaya = "Daya";

const char* Tr(const char* sz_key) { return NLSTranslate(const_cast<char*>(sz_key)); }

// The order must match the cells that BuildTableData puts in a row: the two table types swap the
// second and fourth columns, while the lower and upper limits stay third and fifth. Any other type
// yields no headers, which BuildTableData asserts on.
std::vector<std::string> HeadersOf(UObTableItem::UObTableType e_type)
{
    if (e_type == UObTableItem::GA_TABLE)
        return {Tr("NO."), Tr("MeasValue"), Tr("SD(-)"), Tr("GA#03"), Tr("SD(+)")};
    if (e_type == UObTableItem::FG_TABLE)
        return {Tr("NO."), Tr("GA#03"), Tr("Min"), Tr("MeasValue"), Tr("Max")};
    return {};
}

// A deviation cell: nothing without a range, "0d" for none at all.
std::string DeviationText(int32_t n_sd_type, float f_value, UnitType e_unit)
{
    if (n_sd_type == SD_TYPE_NONE)
        return std::string();
    if (f_value <= 0.0f)
        return "0d";
    return UOBTableDlg::FormatTableValue(f_value, e_unit);
}

// Looks the author's name up by formula id among the item's formulas; an id that is not listed
// gives an empty text, and SetTableData then leaves the author field as it is.
std::string AuthorTextOf(UOBPresetDataInterface* p_data, int n_item_id, const char* sz_formula_id)
{
    UOBPresetDataInterface::AuthorDescList vec_desc;
    p_data->GetFormulaDesc(vec_desc, n_item_id);
    for (const UObAuthorDesc& desc : vec_desc)
    {
        if (std::string(desc.szAuthorId) == sz_formula_id)
            return desc.szAuthorName;
    }
    return std::string();
}
} // namespace

UOBTableDlg::UOBTableDlg(UObject* p_parent, short n_x, short n_y)
    : UBaseDialog(p_parent, 0, n_x, n_y, kWidth, kHeight, nullptr, true)
{
    // The hook runs before the loop because the loop can only hide buttons that have been set by
    // then.
    UMeasPresetPageTools::RunViewHook(m_pViewCreator, this, "UOBTableDlg");
    for (UWidget* p_button : {m_pExportBtn, m_pExitBtn})
    {
        if (p_button == nullptr)
            continue;
        p_button->Hide();
        p_button->SetVisible(false);
    }
}

UOBTableDlg::~UOBTableDlg() = default;

void UOBTableDlg::SetUnitCombos(UComboBox* p_value, UComboBox* p_ga, UComboBox* p_sd)
{
    m_pValueUnitCombo = p_value;
    m_pGAUnitCombo = p_ga;
    m_pSDUnitCombo = p_sd;
}

void UOBTableDlg::SetHiddenButtons(UWidget* p_exit, UWidget* p_export)
{
    m_pExitBtn = p_exit;
    m_pExportBtn = p_export;
}

// Builds the cell text for one value. A weeks-and-days value comes in as days and loses its
// fraction: 200.6 becomes 200, and 200 / 7 = 28 with remainder 4 gives "28w4d". The same value in
// plain days keeps the fraction and reads "200.6d".
std::string UOBTableDlg::FormatTableValue(float f_value, UnitType e_unit)
{
    std::ostringstream out;
    if (e_unit == kUnitWeeksDays)
    {
        const long long n_days = static_cast<long long>(f_value);
        out << n_days / 7 << "w" << n_days % 7 << "d";
        return out.str();
    }
    out << f_value;
    if (e_unit == kUnitDays)
        out << "d";
    return out.str();
}

std::string UOBTableDlg::SDTypeText(int32_t n_sd_type, bool b_daya)
{
    // Takes precedence over the type, so all SD types of such a table get the same label.
    if (b_daya)
        return "2.5%~97.5%";
    switch (n_sd_type)
    {
    case SD_TYPE_NONE: return Tr("None");
    // The prefix is joined on separately because a hex escape takes in every hex digit that
    // follows: "\x061SD" would be read as the character 0x61 followed by "SD".
    case SD_TYPE_1SD: return std::string("\x06") + "1SD";
    case SD_TYPE_2SD: return std::string("\x06") + "2SD";
    case SD_TYPE_3_97: return "3%~97%";
    case SD_TYPE_5_95: return "5%~95%";
    case SD_TYPE_10_90: return "10%~90%";
    default: break;
    }
    UException::Assert("false", "an unknown percentile range", __FILE__, __LINE__);
    return std::string();
}

// Maps a unit to the units listed for its category, for example 21004 to 21000 and 21004. A
// category outside the list asserts and gives no choices, which leaves the combo empty.
std::vector<UnitType> UOBTableDlg::UnitChoices(UnitType e_unit)
{
    switch (UUnitConverter::GetUnitCatType(e_unit))
    {
    case 2000: return {2002, 2003};
    case 3000: return {3001, 3002};
    case 8000: return {8001, 8000};
    case 13000: return {13000};
    case 21000: return {21000, 21004};
    default: break;
    }
    UException::Assert("false", "a table unit outside the OB unit categories", __FILE__, __LINE__);
    return {};
}

UOBTableDlgData UOBTableDlg::BuildTableData(UOBPresetDataInterface* p_data, int n_item_id, const char* sz_formula_id)
{
    UOBTableDlgData data;
    if (p_data == nullptr)
    {
        UException::Assert("pMeasItemDataInterface", "", __FILE__, __LINE__);
        return data;
    }
    switch (p_data->GetDataType())
    {
    case UOBPresetDataInterface::GADataInterface: data.eTableType = UObTableItem::GA_TABLE; break;
    case UOBPresetDataInterface::FGDataInterface: data.eTableType = UObTableItem::FG_TABLE; break;
    default: UException::Assert("false", "a table of a page without tables", __FILE__, __LINE__); break;
    }
    data.nMeasItemId = n_item_id;
    if (const char* sz_caption = p_data->GetMeasItemCaption(n_item_id); sz_caption != nullptr)
        data.strItemCaption = sz_caption;
    else
        UException::Assert("pItem", "the table's item has no definition", __FILE__, __LINE__);
    // A null id becomes an empty string here, and the lookup below uses this copy, since comparing
    // a std::string with a null pointer is undefined.
    data.strFormulaId = sz_formula_id != nullptr ? sz_formula_id : "";
    data.strAuthorText = AuthorTextOf(p_data, n_item_id, data.strFormulaId.c_str());

    UQueryOBTableInfo query;
    query.nMeasId = n_item_id;
    query.strAuthorId = data.strFormulaId;
    query.eTableType = data.eTableType;
    // The query goes out by address and is read straight after, so the answer has to be in it when
    // Send returns.
    UPresetModelUtil::Send(UGACalculator::s_nObjectId, UGACalculator::MSG_GET_OB_TABLE, 0, &query);
    // A custom table that has not been saved yet is held by the page's data, so that is asked when
    // the calculator has no valid table.
    if (!query.HasValidTable())
        p_data->GetOBUnSavedCustomTableInfo(&query);

    // Units and the current SD type come from this one table, and its units format the rows of all
    // the tables below. Without it the unit and SD type lists stay empty.
    if (const UObTable* p_table = query.GetOBTable(); p_table != nullptr)
    {
        data.eValueUnit = p_table->GetValueUnitType();
        data.eGAUnit = p_table->GetGAUnitType();
        data.eSDUnit = p_table->GetSDUnitType();
        data.nCurSDType = p_table->GetSdType();
        data.vecValueUnits = UnitChoices(data.eValueUnit);
        data.vecGAUnits = UnitChoices(data.eGAUnit);
        data.vecSDUnits = UnitChoices(data.eSDUnit);
        // The set drops duplicate types and sorts them by code, which fixes the order of the combo
        // entries.
        std::set<int32_t> set_types;
        for (const UObTable* p_one : query.GetTableList())
        {
            if (p_one != nullptr && IsValidSDType(p_one->GetSdType()))
                set_types.insert(p_one->GetSdType());
        }
        for (int32_t n_type : set_types)
            data.vecSDTypes.push_back(static_cast<USDType>(n_type));
    }

    data.m_vTableHeaders = HeadersOf(data.eTableType);
    if (data.m_vTableHeaders.size() != static_cast<size_t>(kColumnCount))
        UException::Assert("m_vTableHeaders.size() == 5", "", __FILE__, __LINE__);

    const bool b_ga = data.eTableType == UObTableItem::GA_TABLE;
    for (const auto& [n_key, p_table] : query.GetAllOBTables())
    {
        (void)n_key;
        if (p_table == nullptr)
            continue;
        const int32_t n_code = p_table->GetSdType();
        std::vector<UOBTableDlgData::Row> vec_rows;
        for (int32_t i = 0; i < p_table->GetNumofTableItem(); ++i)
        {
            const std::string str_no = FormatTableValue(static_cast<float>(i + 1), kUnitCount);
            const std::string str_value = FormatTableValue(p_table->GetMeasValue(i), data.eValueUnit);
            const std::string str_ga = FormatTableValue(static_cast<float>(p_table->GetGA(i)), data.eGAUnit);
            const std::string str_minus = DeviationText(n_code, p_table->GetSdMinus(i), data.eSDUnit);
            const std::string str_plus = DeviationText(n_code, p_table->GetSdPlus(i), data.eSDUnit);
            if (b_ga)
                vec_rows.push_back({str_no, str_value, str_minus, str_ga, str_plus});
            else
                vec_rows.push_back({str_no, str_ga, str_minus, str_value, str_plus});
        }
        // Rows are keyed by SD type, so of two tables with the same type the later one replaces
        // the earlier. Types that fail IsValidSDType are stored too, although the combo does not
        // offer them.
        data.mapRows[n_code] = std::move(vec_rows);
    }
    return data;
}

void UOBTableDlg::SetTableData(const UOBTableDlgData& data)
{
    m_Data = data;
    if (m_Data.eTableType == UObTableItem::FG_TABLE)
        SetTitle(Tr("OB FG Table"));
    else if (m_Data.eTableType == UObTableItem::GA_TABLE)
        SetTitle(Tr("OB GA Table"));

    if (m_pAuthorEdit != nullptr)
        m_pAuthorEdit->SetEnable(false);
    for (UComboBox* p_combo : {m_pValueUnitCombo, m_pGAUnitCombo, m_pSDUnitCombo})
    {
        if (p_combo != nullptr)
            p_combo->SetEnable(false);
    }
    // With a single type there is nothing to choose, so the combo is enabled from two types up.
    if (m_pSDTypeCombo != nullptr)
        m_pSDTypeCombo->SetEnable(m_Data.vecSDTypes.size() > 1);

    if (m_pItemNameLabel != nullptr)
    {
        m_pItemNameLabel->SetTextAlign(static_cast<UTextHAlign>(1), static_cast<UTextVAlign>(1));
        if (!m_Data.strItemCaption.empty())
            m_pItemNameLabel->SetCaption(m_Data.strItemCaption.c_str());
    }
    if (m_pAuthorEdit != nullptr && !m_Data.strAuthorText.empty())
        m_pAuthorEdit->SetCaption(m_Data.strAuthorText.c_str());

    if (m_pSDTypeCombo != nullptr)
    {
        m_pSDTypeCombo->Clear();
        // The match is on the author's displayed name, not on the formula id, and applies to GA
        // tables only.
        const bool b_daya = m_Data.eTableType == UObTableItem::GA_TABLE && m_Data.strAuthorText == kDaya;
        int n_current = -1;
        for (USDType e_type : m_Data.vecSDTypes)
        {
            // The type is stored as the entry's data; OnSDTypeChanged and OnOkBtn read it back
            // from there, so the label can change freely.
            const int n_index = m_pSDTypeCombo->InsertString(SDTypeText(e_type, b_daya).c_str(), -1, e_type);
            if (e_type == m_Data.nCurSDType)
                n_current = n_index;
        }
        if (n_current >= 0)
            m_pSDTypeCombo->SetCurSel(n_current);
    }
    FillUnitCombo(m_pValueUnitCombo, m_Data.vecValueUnits, m_Data.eValueUnit);
    FillUnitCombo(m_pGAUnitCombo, m_Data.vecGAUnits, m_Data.eGAUnit);
    FillUnitCombo(m_pSDUnitCombo, m_Data.vecSDUnits, m_Data.eSDUnit);

    // The columns are created before ShowRows inserts the first rows.
    FillTableList();
    if (m_Data.nCurSDType >= 0 && m_Data.mapRows.count(m_Data.nCurSDType) != 0)
        ShowRows(m_Data.nCurSDType);
}

// Lists the units with their codes as item data and selects the current one; if it is not among
// them, nothing is selected.
void UOBTableDlg::FillUnitCombo(UComboBox* p_combo, const std::vector<UnitType>& vec_units, UnitType e_current)
{
    if (p_combo == nullptr)
        return;
    p_combo->Clear();
    int n_current = -1;
    for (UnitType e_unit : vec_units)
    {
        const char* sz_name = UUnitConverter::GetUnitName(e_unit);
        const int n_index = p_combo->InsertString(sz_name != nullptr ? sz_name : "", -1, e_unit);
        if (e_unit == e_current)
            n_current = n_index;
    }
    if (n_current >= 0)
        p_combo->SetCurSel(n_current);
}

void UOBTableDlg::FillTableList()
{
    if (m_pTableList == nullptr)
        return;
    // The column weights 2, 3, 4, 3 and 4 add up to 16. A view port of 820 gives (820 - 20) / 16 =
    // 50, so the widths are 100, 150, 200, 150 and 200. Changing a weight means changing the
    // divisor too.
    const int16_t n_unit = static_cast<int16_t>((m_pTableList->GetViewPortWidth() - 20) / 16);
    short arr_widths[kColumnCount] = {static_cast<short>(2 * n_unit), static_cast<short>(3 * n_unit),
                                      static_cast<short>(4 * n_unit), static_cast<short>(3 * n_unit),
                                      static_cast<short>(4 * n_unit)};
    // A copy, because CreateHeader wants writable char pointers; the resize pads missing headers
    // with empty ones so that the loop can index all the columns.
    std::vector<std::string> vec_headers = m_Data.m_vTableHeaders;
    vec_headers.resize(kColumnCount);
    char* arr_titles[kColumnCount];
    for (int i = 0; i < kColumnCount; ++i)
        arr_titles[i] = vec_headers[i].data();
    m_pTableList->CreateHeader(kColumnCount, arr_widths, arr_titles);
    m_pTableList->SetSelectable(true);
    m_pTableList->SetSortable(false, -1);
}

void UOBTableDlg::ShowRows(int32_t n_sd_type)
{
    if (m_pTableList == nullptr)
        return;
    const auto it = m_Data.mapRows.find(n_sd_type);
    // A type without rows leaves the list showing what it did before, since Clear comes only after
    // this check.
    if (it == m_Data.mapRows.end())
        return;
    m_pTableList->Clear();
    for (const UOBTableDlgData::Row& row : it->second)
    {
        // These pointers refer to the strings in m_Data, so the row set must not be replaced while
        // the items are being built.
        std::vector<const char*> vec_texts;
        for (const std::string& str_text : row)
            vec_texts.push_back(str_text.c_str());
        m_pTableList->InsertItem(new UListItem(static_cast<int>(vec_texts.size()), vec_texts.data()));
    }
    m_pTableList->UpdateItems();
}

bool UOBTableDlg::OnOkBtn(UChildMessage*)
{
    // The chosen type is written to m_Data only here, before OnOK runs; without a selection the
    // earlier type stays. OnCancelBtn leaves it untouched.
    if (m_pSDTypeCombo != nullptr && m_pSDTypeCombo->GetCurSel() >= 0)
        m_Data.nCurSDType = static_cast<int32_t>(m_pSDTypeCombo->GetData(m_pSDTypeCombo->GetCurSel()));
    OnOK();
    return true;
}

bool UOBTableDlg::OnCancelBtn(UChildMessage*)
{
    OnCancel();
    return true;
}

// Switches the visible rows only, so browsing through the types does not alter nCurSDType.
bool UOBTableDlg::OnSDTypeChanged(UChildMessage*)
{
    if (m_pSDTypeCombo == nullptr || m_pSDTypeCombo->GetCurSel() < 0)
        return false;
    ShowRows(static_cast<int32_t>(m_pSDTypeCombo->GetData(m_pSDTypeCombo->GetCurSel())));
    return false;
}

bool UOBTableDlg::OnIgnoredMail(UChildMessage*) { return false; }
