/*
 * Edits the results of one measurement op in a list: which are shown, in which unit and by which
 * method. BuildList makes the rows and sets aside in m_vecHidden the results that get none. The
 * cells carry the choices until OnOKButton, where CheckChanges compares them with the definitions
 * and sets a flag per kind of change, and the Write methods store what the flags call for. A row
 * finds its item through the node id in its data, so sorting does not break the link. Storing the
 * shown flags may replace a standard op by a custom copy, after which m_nOpId and m_vecCur2Root
 * name the copy.
 */
#include "UMeasItemPropertyDlg.h"

#include "NLSTranslate.h"
#include "UBaseMeasItemDefEx.h"
#include "UBaseMeasOpDef.h"
#include "UCheckBoxListCell.h"
#include "UChildMessage.h"
#include "UComboBox.h"
#include "UException.h"
#include "UListCell.h"
#include "UListItem.h"
#include "UListView.h"
#include "UMeasComboBoxListCell.h"
#include "UMeasDAG.h"
#include "UMeasDefFacade.h"
#include "UMeasDefManagerEx.h"
#include "UMeasIdGenerator.h"
#include "UMeasOptionManager.h"
#include "UMeasWizardDataTools.h"
#include "UMeasPresetPanelCotrollerBase.h"
#include "UPresetDefGraphTools.h"
#include "UUnitConverter.h"
#include "UWidget.h"

#include <algorithm>
#include <array>
#include <iterator>

UMeasPresetPageTools::ViewCreator UMeasItemPropertyDlg::m_pViewCreator = nullptr;

namespace
{
constexpr int32_t kOutputExclusive = 70;
constexpr int32_t kOutputCompanionA = 69;
constexpr int32_t kOutputCompanionB = 32;
constexpr int32_t kOutputNone = 255;
constexpr int32_t kOutputElasExportOnly = 141;
constexpr int32_t kOutputRuler163B = 19;
constexpr int32_t kRulerNoMethod = 82;
constexpr int32_t kRulerExclusive = 48;
constexpr int32_t kRulerPairOutputs = 163;
constexpr int32_t kParamRulerMode = 10;
constexpr int32_t kMethodAvg = -1;

// OfferedUnits leaves these out of whatever category list they turn up in.
constexpr std::array<int32_t, 29> kNeverOfferedUnits{1000, 1001, 1003, 1004, 1005, 1006,  1007,  1008,
                                                     1009, 1010, 2001, 2004, 3006, 4000,  4001,  4003,
                                                     5003, 6002, 7003, 7004, 7005, 8002,  9000,  9001,
                                                     9002, 13001, 13002, 17003, 18004};

const char* const kHiddenResultNames[] = {"CAR.Simpson.BP.rd2i",
                                          "CAR.Simpson.BP.rs2i",
                                          "CAR.Simpson.BP.rd4i",
                                          "CAR.Simpson.BP.rs4i",
                                          "D.GEN.D.Trace.VolFlow",
                                          "D.GEN.D.Trace.VolFlow.TAMEAN",
                                          "OB.HCc",
                                          "OB.ACc"};
const char* const kLinkedRatioOps[] = {"B.MOPID.GEN.ElasRatio.A", "B.MOPID.GEN.ElasRatio.B",
                                       "B.MOPID.GEN.DirectionalRatio.D1", "B.MOPID.GEN.DirectionalRatio.D2"};
constexpr const char* kFixedBlankMethodName = "DOG.OB.Dog.HD.BD";

char* Translated(const char* sz_text) { return NLSTranslate(const_cast<char*>(sz_text)); }

// The two elastography items that follow a main item's shown flag and
// method; false for an item that has none.
bool LinkedItemsOf(int32_t n_item_id, int32_t& n_first, int32_t& n_second)
{
    // Both links have to exist. The second lookup is skipped when the first fails, so the two ids
    // count only after a true result.
    return UMeasDefFacade::GetSWEILinkedItemId(n_item_id, UMeasDefFacade::SWEI_CS, n_first) &&
           UMeasDefFacade::GetSWEILinkedItemId(n_item_id, UMeasDefFacade::SWEI_G, n_second);
}

int32_t CurrentMethodOf(const UBaseMeasItemDefEx* p_item)
{
    // The two kinds of item use separate codes, 0 and 1 for calculations and negative ones for
    // measurements, so a method value means nothing without the kind of its item.
    if (p_item->IsCalcItem())
        return static_cast<const UCalcItemDefEx*>(p_item)->GetCalcMethod();
    return p_item->GetMeasMethod();
}

// Sets the method of a calculation or measure item when it differs;
// true when it was set.
bool SetMethodIfDiffers(UBaseMeasItemDefEx* p_item, int32_t n_value, bool b_calc)
{
    if (p_item == nullptr)
        return false;
    // b_calc names the kind the value belongs to. An item of the other kind is left alone, so a
    // calculation code such as 1 cannot end up as a measuring method.
    if (b_calc && p_item->IsCalcItem())
    {
        auto* p_calc = static_cast<UCalcItemDefEx*>(p_item);
        if (p_calc->GetCalcMethod() == n_value)
            return false;
        p_calc->SetCalcMethod(n_value);
        return true;
    }
    if (!b_calc && p_item->IsMeasItem() && p_item->GetMeasMethod() != n_value)
    {
        p_item->SetMeasMethod(n_value);
        return true;
    }
    return false;
}

UMeasDefManagerEx* DefManager() { return UMeasDefManagerEx::GetInstance(); }
} // namespace

const std::vector<UMeasItemPropertyDlg::MethodEntry>& UMeasItemPropertyDlg::MeasMethods(bool b_vascular_instance)
{
    static const std::vector<MethodEntry> s_plain{{"Avg", -1}, {"Last", -2}, {"Min", -6}, {"Max", -7}};
    // Only this table has "*". CreateMethodCell enters it as hidden, so a cell can show it but the
    // combo does not offer it.
    static const std::vector<MethodEntry> s_vascular{
        {"Avg", -1}, {"Last", -2}, {"Min", -6}, {"Max", -7}, {"*", kMethodStar}};
    return b_vascular_instance ? s_vascular : s_plain;
}

const std::vector<UMeasItemPropertyDlg::MethodEntry>& UMeasItemPropertyDlg::CalcMethods()
{
    static const std::vector<MethodEntry> s_calc{{"Calc after Mean", 0}, {"Mean after Calc", 1}};
    return s_calc;
}

const char* UMeasItemPropertyDlg::MethodText(const std::vector<MethodEntry>& vec_table, int32_t n_value)
{
    for (const MethodEntry& entry : vec_table)
        if (entry.nValue == n_value)
            return entry.szText;
    // Null tells the caller that the table has no such value; CreateMethodCell then shows a blank
    // text.
    return nullptr;
}

std::vector<int32_t> UMeasItemPropertyDlg::OfferedUnits(int32_t n_current_unit)
{
    std::vector<int32_t> vec_units;
    // The current unit only picks the category; the iterator then yields that category's units,
    // and Next has to come before the first Current.
    UUnitConverter::Iterator it(UUnitConverter::GetUnitCatType(n_current_unit));
    while (it.Next())
    {
        int32_t n_unit = it.Current();
        if (std::find(kNeverOfferedUnits.begin(), kNeverOfferedUnits.end(), n_unit) != kNeverOfferedUnits.end())
            continue;
        // With 24001 as the current unit, the category's 3001 is handed out as 24001. FillUnitCell
        // can then match the entry with the current unit and set the cell's first value.
        if (n_unit == 3001 && n_current_unit == 24001)
            n_unit = 24001;
        vec_units.push_back(n_unit);
    }
    return vec_units;
}

void UMeasItemPropertyDlg::FillUnitCell(UMeasComboBoxListCell* p_cell, int32_t n_current_unit, bool b_full_list)
{
    if (p_cell == nullptr)
        return;
    auto name_of = [](int32_t n_unit) {
        const char* sz_name = UUnitConverter::GetUnitName(n_unit);
        return std::string(sz_name != nullptr ? sz_name : "");
    };
    // The short form holds the current unit alone, so the cell can be opened but offers no other
    // unit.
    if (!b_full_list)
    {
        p_cell->AddEntry({name_of(n_current_unit), 0, n_current_unit, nullptr, 0, false});
        p_cell->InitValue(n_current_unit, name_of(n_current_unit).c_str());
        return;
    }
    for (int32_t n_unit : OfferedUnits(n_current_unit))
    {
        // The number of entries so far is the next position, which keeps the combo in the order of
        // OfferedUnits.
        const int n_pos = static_cast<int>(p_cell->GetEntries().size());
        p_cell->AddEntry({name_of(n_unit), n_pos, n_unit, nullptr, 0, false});
        if (n_unit == n_current_unit)
            p_cell->InitValue(n_unit, name_of(n_unit).c_str());
    }
}

UMeasItemPropertyDlg::UMeasItemPropertyDlg(short n_x, short n_y, short n_width, short n_height, int32_t n_op_id,
                                           int32_t n_study_id, int32_t n_top_study_id,
                                           const std::vector<int32_t>& vec_cur2root)
    : UBaseDialog(0, n_x, n_y, n_width, n_height, nullptr, true), m_nOpId(n_op_id), m_nStudyId(n_study_id),
      m_nTopStudyId(n_top_study_id), m_vecCur2Root(vec_cur2root)
{
    // The hook comes first because BuildList needs the list that the form hands over through
    // SetWidgets.
    UMeasPresetPageTools::RunViewHook(m_pViewCreator, this, "UMeasItemPropertyDlg");
    UBaseMeasOpDef* p_op = DefManager()->GetOpItemById(m_nOpId);
    if (p_op == nullptr)
    {
        UException::Assert("pOpDef", "", __FILE__, __LINE__);
        return;
    }
    // The ruler type and the flags below decide which columns and cells a row gets, so they have
    // to be settled before BuildList runs.
    m_nRulerType = p_op->GetRulerType();
    m_bNoMethod = UMeasDefFacade::IsHistOp(m_nOpId) || UMeasDefFacade::IsProfileOp(m_nOpId) ||
                  UMeasDefFacade::IsStrainHistOp(m_nOpId) || m_nRulerType == kRulerNoMethod;
    m_bVasInstance = UMeasDefFacade::IsVasInstanceMeasOp(m_nOpId);
    m_bElasExport = UMeasDefFacade::IsElasSupportExportOp(m_nOpId);
    BuildList();
}

UMeasItemPropertyDlg::~UMeasItemPropertyDlg() = default;

void UMeasItemPropertyDlg::SetWidgets(UWidget* p_name_label, UListView* p_list)
{
    m_pNameLabel = p_name_label;
    m_pList = p_list;
}

int UMeasItemPropertyDlg::MethodCellIndex() const
{
    if (m_bNoMethod)
        return -1;
    // Cells stand in the order name 0, check box 1, unit 2, method 3. With m_bElasExport set no
    // unit cell is made, so the method moves up to 2. The -1 above makes MethodCombo answer null.
    return m_bElasExport ? 2 : 3;
}

void UMeasItemPropertyDlg::BuildList()
{
    UBaseMeasOpDef* p_op = DefManager()->GetOpItemById(m_nOpId);
    if (p_op == nullptr || m_pList == nullptr)
    {
        UException::Assert(p_op == nullptr ? "pOpDef" : "p_list", "", __FILE__, __LINE__);
        return;
    }
    if (m_pNameLabel != nullptr)
        m_pNameLabel->SetCaption(p_op->GetCaption());
    if (m_bElasExport && m_bNoMethod)
    {
        const short widths[] = {320, 1200};
        char* titles[] = {Translated("Item Name"), Translated("Result")};
        m_pList->CreateHeader(2, widths, titles);
    }
    else if (m_bNoMethod)
    {
        const short widths[] = {220, 100, 120};
        char* titles[] = {Translated("Item Name"), Translated("Result"), Translated("Unit")};
        m_pList->CreateHeader(3, widths, titles);
    }
    else
    {
        const short widths[] = {220, 90, 120, 190};
        char* titles[] = {Translated("Item Name"), Translated("Result"), Translated("Unit"), Translated("CalcMethod")};
        m_pList->CreateHeader(4, widths, titles);
    }
    m_pList->SetSortable(true, 0);
    // An op of another kind keeps the headers and an empty list.
    if (!p_op->IsMeasOp())
        return;
    // Results not shown wait here until the shown ones have their rows. With A shown, B not shown
    // and C shown, the rows come out as A, C, B.
    std::vector<UBaseMeasItemDefEx*> vec_waiting;
    int n_pos = 0;
    UMeasOpDef::OpResult it(p_op);
    while (it.Next())
    {
        UBaseMeasItemDefEx* p_item = it.CurrTarget();
        if (p_item == nullptr)
        {
            UException::Assert("pItemDef", "", __FILE__, __LINE__);
            continue;
        }
        const int32_t n_id = p_item->GetNodeId();
        const int32_t n_type = it.CurrentType();
        const bool b_shown = it.CurrentIsDispaly();
        // Both maps take in the hidden results as well, because WriteDisplay finds those items
        // through ItemOf when it puts them back.
        m_mapId2OutputType[n_id] = n_type;
        m_mapItem[n_id] = p_item;
        // This records the state at opening. WriteDisplay compares it with the check boxes to see
        // whether the exclusive result was switched on or off.
        if (n_type == kOutputExclusive && b_shown)
            m_bExclusiveShown = true;
        // A hidden result keeps its type and shown flag here, since no check box will hold them.
        if (IsHiddenResult(p_item, n_type))
            m_vecHidden.push_back({n_id, n_type, b_shown});
        else if (b_shown)
            AddResultRow(p_item, n_pos++, true);
        else
            vec_waiting.push_back(p_item);
    }
    for (UBaseMeasItemDefEx* p_item : vec_waiting)
        AddResultRow(p_item, n_pos++, false);
}

bool UMeasItemPropertyDlg::OffersFullUnitList(UBaseMeasItemDefEx* p_item) const
{
    // Each test that applies limits the row to its current unit; only an item that passes them all
    // gets the list of its category.
    if (UMeasDefFacade::IsHistOp(m_nOpId) || UMeasDefFacade::IsProfileOp(m_nOpId) ||
        UMeasDefFacade::IsIMTOp(m_nOpId) || UMeasDefFacade::IsStrainHistOp(m_nOpId))
        return false;
    const std::string str_op = UMeasDefFacade::GetUniqueName(m_nOpId);
    if (str_op == "MOPID.OB.NT" || str_op == "MOPID.OB.IT")
        return false;
    const int32_t n_id = p_item->GetNodeId();
    if (UMeasDefFacade::IsSWElasItem(n_id) || UMeasDefFacade::IsSWEIRACElasItem(n_id))
        return false;
    // Both conditions have to hold: unit 4004 without parameter 20, or the parameter with another
    // unit, still gets the full list.
    return !(p_item->GetUserUnit() == 4004 && p_item->HasParameter(20));
}

void UMeasItemPropertyDlg::AddResultRow(UBaseMeasItemDefEx* p_item, int n_pos, bool b_checked)
{
    // Creating a cell with the row adds it to that row, so the order of the new calls gives the
    // cell indexes that RowChecked and MethodCellIndex count on. A cell put in between would shift
    // them.
    auto* p_row = new UListItem("");
    p_row->SetData(p_item->GetNodeId());
    new UListCell(p_row);
    p_row->GetCell(0)->SetText(p_item->GetCaption());
    new UCheckBoxListCell(p_row, b_checked, nullptr);
    if (!m_bElasExport)
        FillUnitCell(new UMeasComboBoxListCell(p_row), p_item->GetUserUnit(), OffersFullUnitList(p_item));
    if (!m_bNoMethod)
        CreateMethodCell(p_row, p_item);
    m_pList->InsertItem(p_row, n_pos);
}

void UMeasItemPropertyDlg::CreateMethodCell(UListItem* p_row, UBaseMeasItemDefEx* p_item)
{
    const int32_t n_id = p_item->GetNodeId();
    const bool b_blank_name = UMeasDefFacade::GetUniqueName(n_id) == kFixedBlankMethodName;
    const std::vector<MethodEntry>* p_table = nullptr;
    if (p_item->IsCalcItem())
        p_table = &CalcMethods();
    else if (p_item->IsMeasItem())
        p_table = &MeasMethods(m_bVasInstance);
    const int32_t n_method = CurrentMethodOf(p_item);
    // A fixed method gets a plain text cell, for which MethodCombo answers null. Code that walks
    // the rows asks IsMethodFixed first, to tell this case from a missing cell.
    if (IsMethodFixed(p_item))
    {
        auto* p_cell = new UListCell(p_row);
        int32_t n_instance_op = -1;
        const char* sz_text = nullptr;
        // Such a calculation item shows this text whatever method it has stored.
        if (p_item->IsCalcItem() && UMeasDefFacade::GetVelResult2InstanceOpId(n_id, n_instance_op))
            sz_text = "Mean after Calc";
        else if (p_table != nullptr)
            sz_text = MethodText(*p_table, n_method);
        // This comes after the choice of text so that it overrides both cases above.
        if (b_blank_name)
            sz_text = nullptr;
        p_cell->SetText(sz_text != nullptr ? Translated(sz_text) : "");
        return;
    }
    auto* p_cell = new UMeasComboBoxListCell(p_row);
    // An item of neither kind keeps an empty combo, so the row still has its full number of cells.
    if (p_table == nullptr)
        return;
    for (const MethodEntry& entry : *p_table)
    {
        // Position -1 appends, so the combo follows the order of the table.
        p_cell->AddEntry({Translated(entry.szText), -1, entry.nValue, nullptr, 0, entry.nValue == kMethodStar});
        if (entry.nValue == n_method)
            p_cell->InitValue(entry.nValue, Translated(entry.szText));
    }
}

bool UMeasItemPropertyDlg::IsMethodFixed(UBaseMeasItemDefEx* p_item) const
{
    const int32_t n_id = p_item->GetNodeId();
    int32_t n_instance_op = -1;
    // The row code for building, coupling, comparing and writing methods relies on this answer, so
    // a case added here turns the cell into text and takes it out of those steps together.
    if (p_item->IsCalcItem() && UMeasDefFacade::GetVelResult2InstanceOpId(n_id, n_instance_op))
        return true;
    return UMeasDefFacade::IsSimpsionFakeCalcRst(n_id) || n_id == 113310 ||
           UMeasDefFacade::GetUniqueName(n_id) == kFixedBlankMethodName || n_id == 100039 ||
           UMeasDefFacade::IsPelvicBNDCalcItem(n_id);
}

bool UMeasItemPropertyDlg::IsHiddenResult(UBaseMeasItemDefEx* p_item, int32_t n_output_type) const
{
    // The tests run in order and the first that applies decides. An item that is not usable is
    // hidden whatever its id or name.
    if (!UMeasOptionManager::GetInstance()->IsItemUsable(p_item))
        return true;
    const int32_t n_id = p_item->GetNodeId();
    int32_t n_swei = -1;
    // These linked items have no row of their own; WriteDisplay and WriteMethods let them follow
    // the item they are linked to.
    if (UMeasDefFacade::GetSWEIMeasItemType(n_id, n_swei) &&
        (n_swei == UMeasDefFacade::SWEI_CS || n_swei == UMeasDefFacade::SWEI_G))
        return true;
    if (m_bElasExport && n_output_type == kOutputElasExportOnly)
        return true;
    static constexpr int32_t kHiddenIds[] = {121367, 121391, 121415, 121416, 121417, 121418};
    // Both ends of the range are included, so it covers 14 ids, 129654 to 129667.
    if (std::find(std::begin(kHiddenIds), std::end(kHiddenIds), n_id) != std::end(kHiddenIds) ||
        (n_id >= 129654 && n_id <= 129667))
        return true;
    // These ids stay visible regardless of their unique name, because the name test comes after
    // this line. The tests above can still hide them.
    if (n_id == 121758 || n_id == 121759 || n_id == 129978)
        return false;
    const std::string str_name = UMeasDefFacade::GetUniqueName(n_id);
    return std::find(std::begin(kHiddenResultNames), std::end(kHiddenResultNames), str_name) !=
           std::end(kHiddenResultNames);
}

UBaseMeasItemDefEx* UMeasItemPropertyDlg::ItemOf(int32_t n_item_id) const
{
    auto found = m_mapItem.find(n_item_id);
    return found != m_mapItem.end() ? found->second : nullptr;
}

int32_t UMeasItemPropertyDlg::OutputTypeOf(int32_t n_item_id) const
{
    // An id without an entry counts as 255, which WriteDisplay treats as having no output type.
    auto found = m_mapId2OutputType.find(n_item_id);
    return found != m_mapId2OutputType.end() ? found->second : kOutputNone;
}

UBaseMeasItemDefEx* UMeasItemPropertyDlg::RowItem(int n_row) const
{
    UListItem* p_row = m_pList != nullptr ? m_pList->GetItem(n_row) : nullptr;
    // n_row is the present position in the list; the id in the row's data leads to the item,
    // however the rows are sorted.
    return p_row != nullptr ? ItemOf(static_cast<int32_t>(p_row->GetData())) : nullptr;
}

bool UMeasItemPropertyDlg::RowChecked(int n_row) const
{
    UListItem* p_row = m_pList != nullptr ? m_pList->GetItem(n_row) : nullptr;
    auto* p_check = p_row != nullptr ? dynamic_cast<UCheckBoxListCell*>(p_row->GetCell(1)) : nullptr;
    // A missing row or a cell of another class reads as not checked.
    return p_check != nullptr && p_check->GetChecked();
}

UMeasComboBoxListCell* UMeasItemPropertyDlg::UnitCell(int n_row) const
{
    UListItem* p_row = m_pList != nullptr ? m_pList->GetItem(n_row) : nullptr;
    if (p_row == nullptr || UnitCellIndex() < 0)
        return nullptr;
    return dynamic_cast<UMeasComboBoxListCell*>(p_row->GetCell(static_cast<short>(UnitCellIndex())));
}

UMeasComboBoxListCell* UMeasItemPropertyDlg::MethodCombo(int n_row) const
{
    UListItem* p_row = m_pList != nullptr ? m_pList->GetItem(n_row) : nullptr;
    if (p_row == nullptr || MethodCellIndex() < 0)
        return nullptr;
    return dynamic_cast<UMeasComboBoxListCell*>(p_row->GetCell(static_cast<short>(MethodCellIndex())));
}

bool UMeasItemPropertyDlg::OnResultCheckRequest(UChildMessage* p_request)
{
    if (p_request == nullptr || m_pList == nullptr)
        return true;
    // The cell packs its row into the bits above the low 16, so 0x20001 means row 2.
    const int n_row = static_cast<int>(p_request->LParam >> 16);
    // Only switching a result on can clash with another one; after switching one off the other
    // rows stay as they are.
    if (!RowChecked(n_row))
        return true;
    UListItem* p_changed = m_pList->GetItem(n_row);
    const int32_t n_type = p_changed != nullptr ? OutputTypeOf(static_cast<int32_t>(p_changed->GetData())) : kOutputNone;
    // Types 69 and 32 may stand beside type 70, so checking one of them clears nothing.
    if (n_type == kOutputCompanionA || n_type == kOutputCompanionB)
        return true;
    for (int i = 0; i < m_pList->GetCount(); ++i)
    {
        UListItem* p_row = m_pList->GetItem(i);
        auto* p_check = p_row != nullptr ? dynamic_cast<UCheckBoxListCell*>(p_row->GetCell(1)) : nullptr;
        if (p_check == nullptr)
            continue;
        const int32_t n_row_type = OutputTypeOf(static_cast<int32_t>(p_row->GetData()));
        if (n_type == kOutputExclusive)
        {
            // A newly checked type 70 clears every row but those of types 70, 69 and 32. With 70,
            // 69 and 19 checked, only 19 goes off.
            if (n_row_type != kOutputExclusive && n_row_type != kOutputCompanionA && n_row_type != kOutputCompanionB)
                p_check->SetChecked(false);
        }
        else if (n_row_type == kOutputExclusive && p_check->GetChecked())
        {
            // The reverse case: an ordinary result switches a checked type 70 off, and the search
            // ends at that row.
            p_check->SetChecked(false);
            break;
        }
    }
    return true;
}

bool UMeasItemPropertyDlg::OnResultComboRequest(UChildMessage* p_request)
{
    // Only the rows of a vascular instance influence each other's method; for other ops the choice
    // stands as made.
    if (p_request == nullptr || m_pList == nullptr || !m_bVasInstance || m_bNoMethod)
        return true;
    const int n_row = static_cast<int>(p_request->LParam >> 16);
    const int n_cell = static_cast<int>(p_request->LParam & 0xFFFF);
    // The unit cells send the same request, so the cell index tells the two columns apart.
    if (n_cell != MethodCellIndex())
        return true;
    UBaseMeasItemDefEx* p_item = RowItem(n_row);
    UMeasComboBoxListCell* p_cell = MethodCombo(n_row);
    if (p_item == nullptr || p_cell == nullptr)
    {
        UException::Assert(p_item == nullptr ? "pItemDef" : "p_method_cell", "", __FILE__, __LINE__);
        return true;
    }
    // Calculation items choose from their own table and take no part in the coupling.
    if (p_item->IsCalcItem())
        return true;
    const int32_t n_new = p_cell->GetChosenValue();
    // The old value is still the one before this choice, because the cell updates it only after
    // this request has returned.
    const int32_t n_old = p_cell->GetOldValue();
    if (n_new == n_old)
        return true;
    // "*" cannot be chosen. The sending cell has its combo open, so SetValue moves the selection
    // back and needs no text.
    if (n_new == kMethodStar)
    {
        p_cell->SetValue(n_old, nullptr);
        return true;
    }
    // Avg (-1) carries over to the other measuring rows, while another method, such as Max (-7),
    // turns them to "*". Both values are in the vascular table, so MethodText finds a text.
    const int32_t n_others = n_new == kMethodAvg ? kMethodAvg : kMethodStar;
    const char* sz_text = Translated(MethodText(MeasMethods(true), n_others));
    for (int i = 0; i < m_pList->GetCount(); ++i)
    {
        if (i == n_row)
            continue;
        UBaseMeasItemDefEx* p_other = RowItem(i);
        UMeasComboBoxListCell* p_other_cell = MethodCombo(i);
        if (p_other == nullptr || p_other_cell == nullptr || p_other->GetNodeId() == p_item->GetNodeId() ||
            !p_other->IsMeasItem() || IsMethodFixed(p_other))
            continue;
        // The text goes along because a cell without an open combo ignores a value that comes
        // without one.
        p_other_cell->SetValue(n_others, sz_text);
    }
    m_pList->UpdateItems();
    return true;
}

bool UMeasItemPropertyDlg::OnCancelButton(UChildMessage*)
{
    OnCancel();
    return true;
}

bool UMeasItemPropertyDlg::OnOKButton(UChildMessage*)
{
    // The comparison has to precede every write, since it reads the stored state of the op and its
    // items.
    CheckChanges();
    // A failed write clears the flag, so that it does not report a change that was not stored.
    // Methods and units are still written, as they belong to the items and not to the op.
    if (m_bDisplayChanged && !WriteDisplay())
        m_bDisplayChanged = false;
    if (m_bMethodChanged)
        WriteMethods();
    if (m_bUnitChanged)
        WriteUnits();
    OnOK();
    return true;
}

void UMeasItemPropertyDlg::CheckChanges()
{
    UBaseMeasOpDef* p_op = DefManager()->GetOpItemById(m_nOpId);
    if (p_op == nullptr || m_pList == nullptr || !p_op->IsMeasOp())
    {
        UException::Assert("pOpDef", "", __FILE__, __LINE__);
        return;
    }
    // The stored state is collected by id first, because the rows stand in another order than the
    // op's results.
    std::map<int32_t, bool> map_id2display;
    std::map<int32_t, int32_t> map_id2method;
    UMeasOpDef::OpResult it(p_op);
    while (it.Next())
        if (UBaseMeasItemDefEx* p_item = it.CurrTarget())
        {
            map_id2display[p_item->GetNodeId()] = it.CurrentIsDispaly();
            map_id2method[p_item->GetNodeId()] = CurrentMethodOf(p_item);
        }
    for (int i = 0; i < m_pList->GetCount(); ++i)
    {
        // Once all three flags are set, further rows cannot change the outcome.
        if (m_bDisplayChanged && m_bMethodChanged && m_bUnitChanged)
            break;
        UBaseMeasItemDefEx* p_item = RowItem(i);
        if (p_item == nullptr)
        {
            UException::Assert("pItemDef", "", __FILE__, __LINE__);
            continue;
        }
        const int32_t n_id = p_item->GetNodeId();
        auto shown = map_id2display.find(n_id);
        auto method = map_id2method.find(n_id);
        if (shown == map_id2display.end())
            UException::Assert("mapId2IsDisplay.end() != mapId2IsDisplay.find(nMeasId)", "", __FILE__, __LINE__);
        else if (RowChecked(i) != shown->second)
            m_bDisplayChanged = true;
        // These ops have no unit column, so a missing unit cell is an error only for the others.
        if (!m_bElasExport)
        {
            UMeasComboBoxListCell* p_unit = UnitCell(i);
            if (p_unit == nullptr)
                UException::Assert("unit_cell", "", __FILE__, __LINE__);
            else if (p_unit->GetValue() != p_item->GetUserUnit())
                m_bUnitChanged = true;
        }
        // Rows with a fixed method hold plain text, so there is no choice to compare.
        if (m_bNoMethod || IsMethodFixed(p_item))
            continue;
        UMeasComboBoxListCell* p_method = MethodCombo(i);
        if (method == map_id2method.end())
            UException::Assert("mapId2CalcMethod.end() != mapId2CalcMethod.find(nMeasId)", "", __FILE__, __LINE__);
        else if (p_method == nullptr)
            UException::Assert("p_method_cell", "", __FILE__, __LINE__);
        else if (p_method->GetValue() != method->second)
            m_bMethodChanged = true;
    }
}

bool UMeasItemPropertyDlg::WriteDisplay()
{
    UBaseMeasOpDef* p_base = DefManager()->GetOpItemById(m_nOpId);
    if (p_base == nullptr || !p_base->IsMeasOp())
    {
        UException::Assert("op_def && op_def->IsMeasOp()", "", __FILE__, __LINE__);
        return false;
    }
    auto* p_op = static_cast<UMeasOpDef*>(p_base);
    const int32_t n_ruler = p_op->GetRulerType();
    // Kept for the name test below, since p_op may point to a custom copy by then.
    const int32_t n_old_id = p_op->GetNodeId();
    // A standard op is not edited itself: a custom copy takes its place, and p_op means that copy
    // from here on. If no copy comes back, the method ends before any result is cleared.
    if (!p_op->IsCustomOp())
    {
        p_op = CreateCustomOp(p_op, m_nStudyId, m_vecCur2Root);
        if (p_op == nullptr)
            return false;
    }
    const bool b_linked_op = UMeasDefFacade::IsUniqueNameMatched(
        n_old_id, kLinkedRatioOps, static_cast<int32_t>(std::size(kLinkedRatioOps)));
    // The result list is built anew, first from the rows in their present order and then from the
    // hidden results. Leaving out the second part would drop the hidden ones from the op.
    p_op->ClearResult();
    std::map<int32_t, bool> map_type2checked;
    bool b_exclusive_checked = false;
    // Changes to linked items go into this copy, so the state recorded at opening stays intact.
    std::vector<HiddenResult> vec_hidden = m_vecHidden;
    for (int i = 0; i < m_pList->GetCount(); ++i)
    {
        UBaseMeasItemDefEx* p_item = RowItem(i);
        if (p_item == nullptr)
        {
            UException::Assert("pItemDef", "", __FILE__, __LINE__);
            continue;
        }
        const int32_t n_id = p_item->GetNodeId();
        const int32_t n_type = OutputTypeOf(n_id);
        const bool b_checked = RowChecked(i);
        p_op->InsertResult(p_item, {n_id, n_type, b_checked, b_checked}, -1);
        // Type 255 stands for no type and stays out of the map, which the ruler rules below read
        // by type.
        if (n_type != kOutputNone)
        {
            map_type2checked[n_type] = b_checked;
            if (n_type == kOutputExclusive && b_checked)
                b_exclusive_checked = true;
        }
        int32_t n_swei = -1;
        int32_t n_first = -1;
        int32_t n_second = -1;
        // In the ratio ops, checking or clearing the row of the SWEI_E item sets both of its
        // linked items alike, since the user has no row for them.
        if (b_linked_op && LinkedItemsOf(n_id, n_first, n_second) &&
            UMeasDefFacade::GetSWEIMeasItemType(n_id, n_swei) && n_swei == UMeasDefFacade::SWEI_E)
            for (HiddenResult& hidden : vec_hidden)
                if (hidden.nItemId == n_first || hidden.nItemId == n_second)
                    hidden.bShown = b_checked;
    }
    // Hidden results go back with the type they had and, unless a linked row changed it, the shown
    // flag they had.
    for (const HiddenResult& hidden : vec_hidden)
        if (UBaseMeasItemDefEx* p_item = ItemOf(hidden.nItemId))
            p_op->InsertResult(p_item, {hidden.nItemId, hidden.nOutputType, hidden.bShown, hidden.bShown}, -1);
    // The pseudo class is tried first, and an op of neither class is left unchanged.
    auto set_can_select = [p_op](bool b_can) {
        if (auto* p_pseudo = dynamic_cast<UMeasPseudoOpDefCustom*>(p_op))
            p_pseudo->SetCanSelectMeasMethod(b_can);
        else if (auto* p_custom = dynamic_cast<UMeasOpDefCustom*>(p_op))
            p_custom->SetCanSelectMeasMethod(b_can);
    };
    if (n_ruler == kRulerExclusive)
    {
        // Only a switch since opening changes the parameter: type 70 going off sets 43 and allows
        // choosing the method, coming on sets 18 and forbids it. Without a switch the parameter
        // keeps its value.
        if (m_bExclusiveShown && !b_exclusive_checked)
        {
            set_can_select(true);
            p_op->setParameter(kParamRulerMode, 43);
        }
        else if (!m_bExclusiveShown && b_exclusive_checked)
        {
            set_can_select(false);
            p_op->setParameter(kParamRulerMode, 18);
        }
    }
    else if (n_ruler == kRulerPairOutputs)
    {
        const bool b_a = map_type2checked.count(kOutputCompanionB) != 0 && map_type2checked[kOutputCompanionB];
        const bool b_b = map_type2checked.count(kOutputRuler163B) != 0 && map_type2checked[kOutputRuler163B];
        // Types 32 and 19 both on or both off give 164, 32 alone gives 18 and 19 alone gives 9. A
        // type that the op does not have counts as off.
        const int32_t n_value = b_a == b_b ? 164 : (b_a ? 18 : 9);
        if (n_value != p_op->getParameter(kParamRulerMode))
            p_op->setParameter(kParamRulerMode, n_value);
    }
    if (p_op->GetResultCount() == 0)
    {
        // Nothing left to measure: the op leaves the graph.
        UMeasWizardDataTools::GetInstance()->DeleteCustomOp(p_op->GetNodeId(), true);
        // Zero takes the place of the deleted op's id, so the dialog does not go on naming it.
        m_nOpId = 0;
    }
    else
        m_nOpId = p_op->GetNodeId();
    return true;
}

void UMeasItemPropertyDlg::WriteMethods()
{
    if (m_bNoMethod || m_pList == nullptr)
        return;
    for (int i = 0; i < m_pList->GetCount(); ++i)
    {
        UBaseMeasItemDefEx* p_item = RowItem(i);
        if (p_item == nullptr || IsMethodFixed(p_item))
            continue;
        UMeasComboBoxListCell* p_cell = MethodCombo(i);
        if (p_cell == nullptr)
        {
            UException::Assert("p_method_cell", "", __FILE__, __LINE__);
            continue;
        }
        const int32_t n_value = p_cell->GetValue();
        const bool b_calc = p_item->IsCalcItem();
        // An item of neither kind has no method table, so there is nothing to store.
        if (!b_calc && !p_item->IsMeasItem())
            continue;
        // Linked items follow only when this item's method really changed; otherwise they keep
        // their own.
        if (!SetMethodIfDiffers(p_item, n_value, b_calc))
            continue;
        int32_t n_first = -1;
        int32_t n_second = -1;
        // The linked items are hidden from the list, so this row's choice is passed on to them.
        // They are fetched by id from the manager, and a null item is skipped by
        // SetMethodIfDiffers.
        if (LinkedItemsOf(p_item->GetNodeId(), n_first, n_second))
            for (int32_t n_linked : {n_first, n_second})
                SetMethodIfDiffers(DefManager()->GetItemById(n_linked), n_value, b_calc);
    }
}

void UMeasItemPropertyDlg::WriteUnits()
{
    if (m_pList == nullptr)
        return;
    for (int i = 0; i < m_pList->GetCount(); ++i)
    {
        UBaseMeasItemDefEx* p_item = RowItem(i);
        UMeasComboBoxListCell* p_cell = UnitCell(i);
        if (p_item == nullptr || p_cell == nullptr)
            continue;
        // Once one unit has changed, every row's unit is written, changed or not. The items are
        // the same objects that WriteDisplay puts into a custom copy, so this works after the op
        // was replaced too.
        p_item->SetUserUnit(p_cell->GetValue());
    }
}

// Puts a custom copy in the place of a standard op and returns it, or null on failure.
// vec_cur2root starts with the op and goes upwards through its studies; on success its entries are
// brought up to date with the new nodes. The caller must not go on using the old op, which leaves
// its study here.
UMeasOpDef* UMeasItemPropertyDlg::CreateCustomOp(UMeasOpDef* p_op, int32_t n_study_id,
                                                 std::vector<int32_t>& vec_cur2root)
{
    UMeasDefManagerEx* p_defs = DefManager();
    UMeasStudyDefEx* p_holder = p_defs->GetStudyDef(n_study_id);
    if (p_op == nullptr || p_holder == nullptr)
    {
        UException::Assert(p_op == nullptr ? "pOpDef" : "study_def", "", __FILE__, __LINE__);
        return nullptr;
    }
    // Find the first custom study of the path before anything is made, so
    // that a path without one leaves the graph as it was.
    UMeasStudyDefEx* p_anchor = nullptr;
    UMeasStudyDefEx* p_to_copy = nullptr;
    size_t n_copy_index = 0;
    // A custom study can take the copy directly, so no anchor is searched for and p_anchor stays
    // null, which skips the cloning below.
    if (!p_holder->IsCustomOp())
    {
        UMeasStudyDefEx* p_below = nullptr;
        // Index 0 is the op, so the search starts at 1. For the path op, A, B, C with only C
        // custom, i = 3 finds C as the anchor, p_to_copy is B and n_copy_index is 2.
        for (size_t i = 1; i < vec_cur2root.size(); ++i)
        {
            UMeasStudyDefEx* p_study = p_defs->GetStudyDef(vec_cur2root[i]);
            if (p_study == nullptr)
            {
                UException::Assert("pStudy", "", __FILE__, __LINE__);
                return nullptr;
            }
            if (p_study->IsCustomOp())
            {
                p_anchor = p_study;
                p_to_copy = p_below;
                n_copy_index = i - 1;
                break;
            }
            p_below = p_study;
        }
        // p_to_copy is also null when the first study of the path is custom although p_holder is
        // not; the path then gives no study to clone.
        if (p_anchor == nullptr || p_to_copy == nullptr)
        {
            UException::Assert("pStudy", "no custom study above the op", __FILE__, __LINE__);
            return nullptr;
        }
    }
    // The copy holds the old op's results before the old op goes, so that
    // no item is let go on the way.
    UMeasOpDef* p_new = UMeasPresetPanelCotrollerBase::NewCustomCopy(p_op);
    if (p_new == nullptr)
    {
        UException::Assert("p_new_op", "", __FILE__, __LINE__);
        return nullptr;
    }
    if (p_anchor != nullptr)
    {
        // Cloned before the standard study leaves the anchor: the removal
        // may delete a study nothing else holds.
        UMeasStudyDefExCustom* p_clone = p_to_copy->Clone(p_defs->GetIdGenerator());
        if (p_clone == nullptr)
        {
            UException::Assert("p_clone", "", __FILE__, __LINE__);
            return nullptr;
        }
        // Position and id are read while the study is still in the anchor, because after the
        // removal it may no longer exist.
        const int32_t n_pos = UMeasPresetPanelCotrollerBase::ShownIndexOf(p_anchor, p_to_copy->GetNodeId());
        const int32_t n_copied_id = p_to_copy->GetNodeId();
        p_defs->GetDAG()->AttachNode(p_clone);
        p_anchor->Remove(n_copied_id, true);
        UMeasPresetPanelCotrollerBase::PlaceSubOp(p_anchor, p_clone, n_pos);
        // In the path above, index 2 now holds the id of B's clone.
        vec_cur2root[n_copy_index] = p_clone->GetNodeId();
        // The clone still holds the old op, perhaps some levels down. The holder is looked up
        // again inside it, since the earlier p_holder belongs to the branch that has just left the
        // anchor.
        UMeasCompositeOpDef* p_owner = UPresetDefGraphTools::FindOwnerStudy(p_clone, p_op->GetNodeId());
        p_holder = dynamic_cast<UMeasStudyDefEx*>(p_owner);
        if (p_holder == nullptr)
        {
            UException::Assert("study_def", "", __FILE__, __LINE__);
            return nullptr;
        }
    }
    const int32_t n_old_id = p_op->GetNodeId();
    // Taken before the exchange, so that the copy appears where the old op stood.
    const int32_t n_pos = UMeasPresetPanelCotrollerBase::ShownIndexOf(p_holder, n_old_id);
    UMeasPresetPanelCotrollerBase::PlaceSubOp(p_holder, p_new, n_pos);
    // The removal goes by id, so it does not matter whether placing the copy has moved the old op.
    p_holder->Remove(n_old_id, true);
    // The path then starts with the copy, and a later call with it begins from the op now in the
    // graph.
    if (!vec_cur2root.empty())
        vec_cur2root.front() = p_new->GetNodeId();
    return p_new;
}
