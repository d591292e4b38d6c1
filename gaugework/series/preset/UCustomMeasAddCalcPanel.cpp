/*
 * Drives the page on which a custom calculation is typed, checked and stored. The lists form a
 * chain: region and view decide the item kinds, the kind decides the items, and the selected item
 * decides the results. Each handler refills that chain from the point of the change downwards. A
 * double click on a result puts its bracketed name into the formula and notes the unit picked in
 * its row in m_mapUnitOverrides, which ApplyInput passes on with the formula. CheckInput holds the
 * tests on name and formula; ApplyInput repeats none of them, so it has to run second.
 */
#include "UCustomMeasAddCalcPanel.h"

#include "NLSTranslate.h"
#include "UBaseMeasItemDefEx.h"
#include "UBaseMeasOpDef.h"
#include "UChildMessage.h"
#include "UComboBox.h"
#include "UCustomMeasDataInterface.h"
#include "UEditText.h"
#include "UException.h"
#include "UListCell.h"
#include "UListItem.h"
#include "UListView.h"
#include "UMeasBasicUtils.h"
#include "UMeasComboBoxListCell.h"
#include "UMeasDefFacade.h"
#include "UMeasDefManagerEx.h"
#include "UMeasPackDefEx.h"
#include "UMeasWizardDataTools.h"
#include "UPresetDefGraphTools.h"
#include "UStrConvertor.h"

#include <algorithm>
#include <cstring>
#include <iterator>
#include <string>
#include <vector>

// Read once by each constructor run, so a creator set later only affects panels built after that.
UMeasPresetPageTools::ViewCreator UCustomMeasAddCalcPanel::m_pViewCreator = nullptr;

namespace
{
// The region that shows the Advanced button and whose calculations carry the attribute map.
constexpr int32_t kCardRegion = 2;
constexpr int32_t kVascularRegion = 8;
// Custom ops of all regions hang directly under this pack, so its children must be filtered by
// region when listed.
constexpr int32_t kCustomTopPack = 1000000;
// These two patient entries are shown with the plain text "Days" instead of a unit choice, and no
// unit is recorded for them.
constexpr int32_t kAgeId = 1027;
constexpr int32_t kGaId = 1053;
// Counts as "no unit", just like 0; both values are tested wherever a unit choice is offered.
constexpr UnitType kNoUnit = 13000;
// Op kinds of the sub-op walks.
constexpr int32_t kMeasOps = 2;
constexpr int32_t kCalcOps = 4;
constexpr int32_t kStudies = 8;
// 15 is 1 + 2 + 4 + 8, so it includes the three kinds above; used for the items of a single
// sub-study.
constexpr int32_t kAllOps = 15;
// An IMT item: parameter 14 (near and far wall) set, as the options read it.
constexpr int32_t kWallParam = 14;
// Rulers whose results of the output types below are no values to compute with.
constexpr int32_t kSpectrumRulers[] = {34, 48, 65, 66, 108, 118, 136};
constexpr int32_t kSpectrumOutputs[] = {10, 15, 69};
constexpr UnitType kNeverResultUnits[] = {13001, 13002, 14001};
constexpr UnitCategoryType kNeverResultCategories[] = {17000, 18000};

// These three lists are compared with the whole unique name, case included, so an entry must match
// the definition exactly to hide it.
const char* const kHiddenSubStudies[] = {"SOPID.VAS.IMT", "SOPID.VAS.ABI"};
const char* const kHiddenOps[] = {"COPID.VAS.ICA.CCA.PS", "MOPID.VAS.ASP", "MOPID.VAS.BSP", "COPID.OB.EFW",
                                  "COPID.OB.EFW1"};
const char* const kHiddenResults[] = {"OB.EFW",
                                      "OB.EFW1",
                                      "OB.EFW.CLINIC.PERCENT",
                                      "OB.EFW.US.PERSENT",
                                      "OB.EFW1.CLINIC.PERCENT1",
                                      "OB.EFW1.US.PERSENT1",
                                      "CAR.Simpson.BP.rd2i",
                                      "CAR.Simpson.BP.rs2i",
                                      "CAR.Simpson.BP.rd4i",
                                      "CAR.Simpson.BP.rs4i",
                                      "CAR.RAP",
                                      "VAS.ASP",
                                      "VAS.BSP",
                                      "VAS.ABI",
                                      "VAS.ICA.CCAPS",
                                      "PED.HIP.Type"};

// The widget name does not tell what a key types: Calc_FuncFact types min, Calc_FuncSqr types max
// and CalcButton_Positive types a comma. Go by the second column, which must hold text the formula
// check understands. Pi is typed as plain digits and is therefore no function key.
const UCustomMeasAddCalcPanel::CalcKey kKeys[] = {
    {"CalcButton_0", "0", false},          {"CalcButton_1", "1", false},
    {"CalcButton_2", "2", false},          {"CalcButton_3", "3", false},
    {"CalcButton_4", "4", false},          {"CalcButton_5", "5", false},
    {"CalcButton_6", "6", false},          {"CalcButton_7", "7", false},
    {"CalcButton_8", "8", false},          {"CalcButton_9", "9", false},
    {"CalcButton_Add", "+", false},        {"CalcButton_Dec", "-", false},
    {"CalcButton_Multi", "*", false},      {"CalcButton_Div", "/", false},
    {"CalcButton_point", ".", false},      {"CalcButton_Positive", ",", false},
    {"Calc_FuncBracketLeft", "(", false},  {"Calc_FuncBracketRight", ")", false},
    {"Calc_FuncPI", "3.1415926", false},   {"Calc_FuncSin", "sin", true},
    {"Calc_FuncCos", "cos", true},         {"Calc_FuncTan", "tan", true},
    {"Calc_FuncAtan", "atan", true},       {"Calc_FuncExp", "exp", true},
    {"Calc_FuncSqrt", "sqrt", true},       {"Calc_FuncFact", "min", true},
    {"Calc_FuncSqr", "max", true},         {"Calc_FuncPwr", "pow", true},
    {"Calc_FuncLog", "log", true},         {"Calc_FuncIn", "ln", true},
    {"Calc_FuncAvg", "avg", true},         {"Calc_FuncAbs", "abs", true},
};

struct ViewEntry
{
    const char* szText;
    int32_t nView;
};
// The number travels as the row data of the view combo and is what GetStudy4Image receives. The
// patient entry is the exception: it is tested for first and does not lead to a study.
const ViewEntry kViews[] = {{"2D", 0}, {"M", 1}, {"Zuvavir", 3}, {"Patient Info", UCustomMeasAddCalcPanel::kPatientInfoView}};

UMeasDefManagerEx* Defs() { return UMeasDefManagerEx::GetInstance(); }
std::string Tr(const char* sz_key) { return NLSTranslate(const_cast<char*>(sz_key)); }

template <size_t N>
bool IsOneOf(const std::string& str_name, const char* const (&names)[N])
{
    return std::any_of(std::begin(names), std::end(names), [&](const char* sz) { return str_name == sz; });
}

// Building a std::string from a null pointer is undefined, so captions and names pass through here
// first.
const char* TextOf(const char* sz_text) { return sz_text != nullptr ? sz_text : ""; }
} // namespace

// The pointer refers to the static table, so it stays valid for the whole run and must not be
// freed.
const UCustomMeasAddCalcPanel::CalcKey* UCustomMeasAddCalcPanel::CalcKeys(int& n_count)
{
    n_count = static_cast<int>(std::size(kKeys));
    return kKeys;
}

// The order matters. Each fill reads the selection left by the one before, so kinds, items and
// results are refreshed in that sequence. LoadEditedItem comes last because it replaces what the
// fills set up: the name, the unit list and the enabled states.
UCustomMeasAddCalcPanel::UCustomMeasAddCalcPanel(UObject* p_parent, UCustomMeasDataInterface* p_data)
    : UCustomMeasAbstractPanel(p_parent, kHeight), m_pData(p_data)
{
    UMeasPresetPageTools::RunViewHook(m_pViewCreator, this, "UCustomMeasAddCalcPanel");
    m_pCheckButton = Named<UWidget>("Check");
    m_pNameEdit = Named<UEditText>("CalculateName");
    m_pFormulaEdit = Named<UEditText>("FormularStr");
    m_pUnitCombo = Named<UComboBox>("UnitCbx");
    m_pRegionCombo = Named<UComboBox>("AppRegionCbBx");
    m_pItemList = Named<UListView>("MeasItemListView");
    m_pResultList = Named<UListView>("MeasResultListView");
    m_pViewTypeCombo = Named<UComboBox>("ViewTypeCbx");
    m_pItemTypeCombo = Named<UComboBox>("ItemTypeCbx");
    m_pAdvanced = Named<UWidget>("AdvancedButton");

    if (m_pItemList != nullptr)
    {
        // A width of 400 gives a column of 365. The cast is needed because short minus int yields
        // int, which a braced short array does not accept.
        const short widths[] = {static_cast<short>(m_pItemList->GetWidth() - 35)};
        // CreateHeader takes writable char pointers, so the translated title is kept in a local
        // string that outlives the call.
        std::string str_title = Tr("Item Name");
        char* titles[] = {str_title.data()};
        m_pItemList->CreateHeader(1, widths, titles);
        m_pItemList->SetSortable(true, 1);
    }
    if (m_pResultList != nullptr)
    {
        // A width of 500 gives 315 for the name and 150 for the unit, which leaves the same 35
        // free as in the item list.
        const short widths[] = {static_cast<short>(m_pResultList->GetWidth() - 185), 150};
        std::string str_name = Tr("Result Name");
        std::string str_unit = Tr("Unit");
        char* titles[] = {str_name.data(), str_unit.data()};
        m_pResultList->CreateHeader(2, widths, titles);
        m_pResultList->SetSortable(true, 1);
    }
    FillRegionCombo(m_pRegionCombo, m_pData != nullptr ? m_pData->m_nAppRegion : 0);
    // Offers the permitted units of all categories; an edited item narrows the list to its own
    // category later.
    FillUnitCombo(false, 0);
    if (m_pViewTypeCombo != nullptr)
    {
        for (const ViewEntry& view : kViews)
            m_pViewTypeCombo->InsertString(view.szText, -1, view.nView);
        m_pViewTypeCombo->SetCurSel(0);
    }
    // Child messages carry a widget id and not a name, so the keys are filed by id for
    // OnCalcButton. A key whose widget is not on the form is left out.
    for (const CalcKey& key : kKeys)
        if (auto* p_button = Named<UWidget>(key.szWidget))
            (key.bFunction ? m_mapFunction : m_mapLiteral)[p_button->GetId()] = key.szText;
    m_mapUnitOverrides.clear();
    m_bAttributesEdited = false;
    // The limit counts bytes, so a name in multi-byte characters holds fewer than 32 of them.
    if (m_pNameEdit != nullptr)
        m_pNameEdit->LimitBytes(kNameBytes);
    ShowAskedName(m_pNameEdit);
    if (m_pFormulaEdit != nullptr)
    {
        m_pFormulaEdit->LimitBytes(kFormulaBytes);
        m_pFormulaEdit->SetEditingEanbleOnMouseIn(false);
    }
    RefreshItemTypes();
    RefreshItems();
    RefreshResults();
    ApplyItemTypeVisibility();
    ApplyAdvancedVisibility();
    // An edit id above 0 means an existing item is edited; 0 or less means a new one.
    if (m_pData != nullptr && m_pData->m_nEditId > 0)
        LoadEditedItem();
}

// Empties the lists here because the base class destructor runs only after this body.
UCustomMeasAddCalcPanel::~UCustomMeasAddCalcPanel()
{
    m_mapUnitOverrides.clear();
    m_mapLiteral.clear();
    m_mapFunction.clear();
    m_mapAttributes.clear();
    if (m_pResultList != nullptr)
        m_pResultList->Clear();
    if (m_pItemList != nullptr)
        m_pItemList->Clear();
}

int UCustomMeasAddCalcPanel::GetNewItemId() { return m_pData != nullptr ? m_pData->m_nNewId : 0; }

int32_t UCustomMeasAddCalcPanel::SelectedRegion() const { return SelectedData(m_pRegionCombo, 0); }

// The fallback 0 equals the value of the 2D entry.
int32_t UCustomMeasAddCalcPanel::SelectedView() const { return SelectedData(m_pViewTypeCombo, 0); }

// Lists the units allowed for the result. With b_one_category set, only units of the category of
// e_unit are listed and e_unit becomes the selection; otherwise e_unit is ignored and the first
// row is selected.
void UCustomMeasAddCalcPanel::FillUnitCombo(bool b_one_category, UnitType e_unit)
{
    if (m_pUnitCombo == nullptr)
        return;
    m_pUnitCombo->Clear();
    int n_select = 0;
    UUnitConverter::Iterator it = b_one_category ? UUnitConverter::Iterator(UUnitConverter::GetUnitCatType(e_unit))
                                                 : UUnitConverter::Iterator();
    while (it.Next())
    {
        const UnitType e_each = it.Current();
        const UnitCategoryType e_category = UUnitConverter::GetUnitCatType(e_each);
        // Skipping comes before the index is taken below, so left-out units do not shift the
        // selection.
        if (std::find(std::begin(kNeverResultCategories), std::end(kNeverResultCategories), e_category) !=
                std::end(kNeverResultCategories) ||
            UCustomMeasDataInterface::IsShieldUnit(e_each) ||
            std::find(std::begin(kNeverResultUnits), std::end(kNeverResultUnits), e_each) != std::end(kNeverResultUnits))
            continue;
        // The count before the insertion is the index the new row will get, since rows are
        // appended. With two rows already in the list, the wanted unit becomes row 2. If that unit
        // was skipped above, row 0 is selected.
        if (b_one_category && e_each == e_unit)
            n_select = m_pUnitCombo->GetCount();
        const UnitMap* p_map = UUnitConverter::GetUnitMap(e_each);
        m_pUnitCombo->InsertString(p_map != nullptr ? TextOf(p_map->pszName) : "", -1, e_each);
    }
    if (m_pUnitCombo->GetCount() > 0)
        m_pUnitCombo->SetCurSel(n_select);
}

// Patient information has no item kinds, so the combo disappears for that view and RefreshItems
// ignores its selection.
void UCustomMeasAddCalcPanel::ApplyItemTypeVisibility()
{
    SetShown(m_pItemTypeCombo, SelectedView() != kPatientInfoView);
}

void UCustomMeasAddCalcPanel::ApplyAdvancedVisibility() { SetShown(m_pAdvanced, SelectedRegion() == kCardRegion); }

// Rebuilds the kind combo. Rows 0 and 1 are recognised by position in RefreshItems, so they must
// stay first; rows from 2 on carry the id of a sub-study as data.
void UCustomMeasAddCalcPanel::RefreshItemTypes()
{
    if (m_pItemTypeCombo == nullptr)
        return;
    m_pItemTypeCombo->Clear();
    m_pItemTypeCombo->InsertString("Measurement", -1, 0);
    m_pItemTypeCombo->InsertString("Calculate", -1, 1);
    const int32_t n_view = SelectedView();
    if (n_view != kPatientInfoView)
    {
        // A region without a pack, or a pack without a study for this view, leaves just the two
        // fixed rows.
        UMeasPackDefEx* p_pack = Defs()->GetPackDef(SelectedRegion());
        UMeasStudyDefEx* p_study = p_pack != nullptr ? p_pack->GetStudy4Image(n_view) : nullptr;
        if (p_study != nullptr)
            for (UBaseMeasOpDef* p_sub : UPresetDefGraphTools::SubOps(p_study, kStudies, false))
            {
                const int32_t n_id = p_sub->GetNodeId();
                if (IsOneOf(UMeasDefFacade::GetUniqueName(n_id), kHiddenSubStudies) ||
                    UMeasDefFacade::IsStrainStudyOp(n_id))
                    continue;
                m_pItemTypeCombo->InsertString(TextOf(p_sub->GetCaption()), -1, n_id);
            }
    }
    // Each rebuild goes back to "Measurement", so the item list has to be refreshed afterwards.
    m_pItemTypeCombo->SetCurSel(0);
}

// Stores the id as row data, which is how RefreshResults finds the item again. The caller must
// have checked that m_pItemList exists.
void UCustomMeasAddCalcPanel::AddItemRow(int64_t n_id, const char* sz_caption)
{
    auto* p_row = new UListItem("");
    p_row->SetData(n_id);
    auto* p_cell = new UListCell(p_row);
    p_cell->SetText(TextOf(sz_caption));
    m_pItemList->InsertItem(p_row);
}

// Fills the item list from one of three sources: the patient table, the ops of the view's study
// (rows 0 and 1), or the ops of one sub-study (row 2 and up). Custom ops are added to the second
// source only.
void UCustomMeasAddCalcPanel::RefreshItems()
{
    if (m_pItemList == nullptr)
        return;
    m_pItemList->Clear();
    // -1 stands for a missing combo or no selection, and leads to the patient table below.
    const int n_type = m_pItemTypeCombo != nullptr ? m_pItemTypeCombo->GetCurSel() : -1;
    const int32_t n_view = SelectedView();
    if (n_view == kPatientInfoView || n_type < 0)
    {
        for (const PatInfoItemDef& row : UCustomMeasDataInterface::s_PatInfoItemList)
            AddItemRow(row.nId, row.strName.c_str());
    }
    else
    {
        std::vector<UBaseMeasOpDef*> vec_ops;
        if (n_type <= 1)
        {
            UMeasPackDefEx* p_pack = Defs()->GetPackDef(SelectedRegion());
            UMeasStudyDefEx* p_study = p_pack != nullptr ? p_pack->GetStudy4Image(n_view) : nullptr;
            if (p_study != nullptr)
                vec_ops = UPresetDefGraphTools::SubOps(p_study, n_type == 0 ? kMeasOps : kCalcOps, false);
        }
        else if (UMeasStudyDefEx* p_sub = Defs()->GetStudyDef(static_cast<int32_t>(m_pItemTypeCombo->GetData(n_type))))
            vec_ops = UPresetDefGraphTools::SubOps(p_sub, kAllOps, false);
        for (UBaseMeasOpDef* p_op : vec_ops)
        {
            // This filter covers the ops found by the walks; the custom ops added further down do
            // not pass through it.
            const int32_t n_id = p_op->GetNodeId();
            if (UMeasDefFacade::IsIMTOp(n_id) || UMeasDefFacade::IsStrainOp(n_id) || UMeasDefFacade::IsChecklistOp(n_id) ||
                IsOneOf(UMeasDefFacade::GetUniqueName(n_id), kHiddenOps))
                continue;
            AddItemRow(n_id, p_op->GetCaption());
        }
        if (n_type <= 1)
        {
            // The kind combo also separates custom ops: row 0 takes the custom measurements, row 1
            // the custom calculations.
            const int32_t n_kind = n_type == 0 ? MEAS_NODE_MEAS_OP_CUSTOM : MEAS_NODE_CALC_OP_CUSTOM;
            const int32_t n_region = SelectedRegion();
            if (UMeasPackDefEx* p_top = Defs()->GetPackDef(kCustomTopPack))
                for (int32_t i = 0; i < p_top->GetChildsNum(); ++i)
                {
                    // The cast gives null for children that are no ops, and those are skipped.
                    auto* p_child = dynamic_cast<UBaseMeasOpDef*>(p_top->GetChildData(i));
                    if (p_child != nullptr && p_child->GetNodeType() == n_kind && p_child->HasAppRegion(n_region))
                        AddItemRow(p_child->GetNodeId(), p_child->GetCaption());
                }
        }
    }
    // Selects the first row so that a following RefreshResults has an item to show.
    if (m_pItemList->GetCount() > 0)
        m_pItemList->SetSelected(0, true);
    m_pItemList->UpdateList(0);
}

// Tells whether a result must not be offered as a variable. A null item counts as excluded, so
// callers may pass one unchecked.
bool UCustomMeasAddCalcPanel::IsExcludedResult(const UBaseMeasItemDefEx* p_item)
{
    if (p_item == nullptr)
        return true;
    if (p_item->getParameter(kWallParam) > 0)
        return true;
    const std::string str_name = UMeasDefFacade::GetUniqueName(p_item->GetNodeId());
    if (IsOneOf(str_name, kHiddenResults))
        return true;
    // A search within the name, unlike the whole-name test above. It applies to the vascular
    // region alone: a name containing "Upper" stays available elsewhere.
    return p_item->HasAppRegion(kVascularRegion) &&
           (str_name.find("Upper") != std::string::npos || str_name.find("Lower") != std::string::npos);
}

// Adds one result with its unit. A unit already picked for the same item replaces the one passed
// in, so the choice survives a rebuild of the list. The caller must have checked that
// m_pResultList exists.
void UCustomMeasAddCalcPanel::AddVariableRow(int32_t n_item_id, const std::string& str_name, UnitType e_unit)
{
    auto* p_row = new UListItem("");
    p_row->SetData(n_item_id);
    auto* p_name = new UListCell(p_row);
    p_name->SetText(str_name.c_str());
    if (auto it = m_mapUnitOverrides.find(n_item_id); it != m_mapUnitOverrides.end())
        e_unit = it->second;
    if (e_unit != kNoUnit && e_unit != 0)
        AddUnitCell(p_row, e_unit);
    else
    {
        // A plain cell is not a combo box cell, so RowUnit returns false for this row.
        auto* p_unit = new UListCell(p_row);
        // The translated string is a temporary that lives until SetText returns, so its pointer
        // must not be kept beyond this statement.
        p_unit->SetText(n_item_id == kAgeId || n_item_id == kGaId ? Tr("Days").c_str() : "");
    }
    m_pResultList->InsertItem(p_row);
}

// Adds the usable results of an op. Measurements are walked through OpResult because the spectrum
// rule needs the output type; calculations have their items as children and need no such test. An
// unknown id asserts and adds nothing.
void UCustomMeasAddCalcPanel::AddOpResults(int32_t n_op_id)
{
    UBaseMeasOpDef* pOpDef = Defs()->GetOpItemById(n_op_id);
    if (pOpDef == nullptr)
    {
        UException::Assert("pOpDef", "", __FILE__, __LINE__);
        return;
    }
    auto add = [&](UBaseMeasItemDefEx* p_item) {
        AddVariableRow(p_item->GetNodeId(), p_item->GetFullName(), p_item->GetUnit());
    };
    if (pOpDef->IsMeasOp())
    {
        const bool b_spectrum = std::find(std::begin(kSpectrumRulers), std::end(kSpectrumRulers),
                                          pOpDef->GetRulerType()) != std::end(kSpectrumRulers);
        UMeasOpDef::OpResult it(pOpDef);
        while (it.Next())
        {
            UBaseMeasItemDefEx* p_item = it.CurrTarget();
            if (p_item == nullptr || IsExcludedResult(p_item))
                continue;
            // Both conditions must hold: output 10 is dropped for ruler 65 but kept for ruler 44,
            // which is not in the spectrum list.
            if (b_spectrum && std::find(std::begin(kSpectrumOutputs), std::end(kSpectrumOutputs), it.CurrentType()) !=
                                  std::end(kSpectrumOutputs))
                continue;
            add(p_item);
        }
    }
    else if (pOpDef->IsCalcOp())
    {
        for (UBaseMeasItemDefEx* p_item : UPresetDefGraphTools::ItemChildren(pOpDef))
            if (!IsExcludedResult(p_item))
                add(p_item);
    }
}

// Shows the results of the selected item. Without a selected row the list is left empty.
void UCustomMeasAddCalcPanel::RefreshResults()
{
    if (m_pResultList == nullptr)
        return;
    m_pResultList->Clear();
    const int n_row = m_pItemList != nullptr ? m_pItemList->GetCurSel() : -1;
    if (n_row >= 0)
    {
        const auto n_id = static_cast<int32_t>(m_pItemList->GetItemData(n_row));
        const int n_type = m_pItemTypeCombo != nullptr ? m_pItemTypeCombo->GetCurSel() : -1;
        if (SelectedView() == kPatientInfoView || n_type < 0)
        {
            // A patient entry is its own single result, so it is looked up again by id to get its
            // name and unit.
            for (const PatInfoItemDef& row : UCustomMeasDataInterface::s_PatInfoItemList)
                if (row.nId == n_id)
                    AddVariableRow(row.nId, row.strName, row.eUnit);
        }
        else
            AddOpResults(n_id);
    }
    m_pResultList->UpdateList(0);
}

// Fills the page from the item under edit. It uses m_pData unchecked, which holds because the
// constructor calls it only with wizard data and an edit id above 0.
void UCustomMeasAddCalcPanel::LoadEditedItem()
{
    UBaseMeasItemDefEx* p_node = UPresetDefGraphTools::FindItem(m_pData->m_nEditId);
    // Only calculated items have a formula and variables; the cast gives null for other kinds and
    // the page keeps its initial state.
    auto* pCalcItem = dynamic_cast<UCalcItemDefEx*>(p_node);
    if (pCalcItem == nullptr)
    {
        UException::Assert("pCalcItem", "", __FILE__, __LINE__);
        return;
    }
    if (m_pNameEdit != nullptr)
    {
        // The stored caption can carry a mark for custom entries, which is removed for display.
        m_pNameEdit->SetCaption(UMeasWizardDataTools::TrimCustomMark(pCalcItem->GetCaption()).c_str());
        m_pNameEdit->SetEnable(true);
    }
    // The region is locked, since a change of region empties the formula and the unit choices.
    if (m_pRegionCombo != nullptr)
        m_pRegionCombo->SetEnable(false);
    // Replaces the full unit list with the category of the stored unit, so the result can only
    // switch to a related unit.
    FillUnitCombo(true, pCalcItem->GetUserUnit());
    if (m_pFormulaEdit != nullptr)
        m_pFormulaEdit->SetCaption(m_pData->RetrieveFormula(pCalcItem).c_str());
    // For the item of a calculation op the formula is fixed. The disabled state also blocks the
    // calculator keys and the double click, as both handlers test it.
    if (m_pData->IsEditCalcOp())
    {
        if (m_pFormulaEdit != nullptr)
            m_pFormulaEdit->SetEnable(false);
        if (m_pCheckButton != nullptr)
            m_pCheckButton->SetEnable(false);
    }
    // Takes over the unit each variable has in the stored formula. The results were listed before
    // these entries existed, hence the refresh after the loop.
    for (int32_t i = 0; i < pCalcItem->GetVariableCount(); ++i)
    {
        const UMeasDefStructApp::FormulaRefItem ref = pCalcItem->GetRefItemByIndex(i);
        m_mapUnitOverrides[ref.nItemId] = ref.eUnit;
    }
    RefreshResults();
}

void UCustomMeasAddCalcPanel::FocusFormulaEdit() { FocusAtEnd(m_pFormulaEdit); }

// Types text at the caret and then moves the caret back by n_caret_back. Typing "sin()" into an
// empty box with a step of 1 takes the caret from 5 to 4, between the brackets.
void UCustomMeasAddCalcPanel::InsertText(const std::string& str_text, int n_caret_back)
{
    if (m_pFormulaEdit == nullptr)
        return;
    // Kept as a copy, so that the text before the insertion can still be compared with the text
    // after it.
    const std::string str_before = TextOf(m_pFormulaEdit->GetCaption());
    m_pFormulaEdit->InsertString(str_text.c_str());
    // A text refused at the byte limit leaves the caret where it was.
    if (n_caret_back > 0 && str_before != TextOf(m_pFormulaEdit->GetCaption()))
        m_pFormulaEdit->SetCaretPos(static_cast<short>(m_pFormulaEdit->GetCaretPosi() - n_caret_back));
    m_pFormulaEdit->RequestToBeFocus();
}

// Returns false if the formula cannot be typed into. An id found in neither map types nothing but
// still counts as handled.
bool UCustomMeasAddCalcPanel::OnCalcButton(UChildMessage* p_msg)
{
    if (m_pFormulaEdit == nullptr || m_pFormulaEdit->IsDisabled() || p_msg == nullptr)
        return false;
    if (auto it = m_mapLiteral.find(p_msg->ChildId); it != m_mapLiteral.end())
        InsertText(it->second, 0);
    else if (auto fn = m_mapFunction.find(p_msg->ChildId); fn != m_mapFunction.end())
        InsertText(fn->second + "()", 1);
    return true;
}

// Runs the same formula tests as CheckInput, without the name, and reports success through Warn as
// well.
bool UCustomMeasAddCalcPanel::OnVerify(UChildMessage*)
{
    const std::string str_formula = m_pFormulaEdit != nullptr ? TextOf(m_pFormulaEdit->GetCaption()) : "";
    if (m_pData == nullptr)
        return true;
    int32_t n_first = 0;
    int32_t n_other = 0;
    int32_t n_param = 0;
    if (UStrConvertor::IsBlankString(str_formula.c_str()))
        Warn("Formula can not be blank");
    else if (!m_pData->CheckFormulaStr(str_formula, SelectedRegion()))
        Warn("Formula is error");
    else if (m_pData->CheckRefItemAttr(n_first, n_other, n_param))
        Warn("Formula is OK");
    else
        Warn("Formula ref item attribute is not mached");
    return true;
}

// The formula and the unit choices belong to results of the former region, so both are dropped.
// The choices must go before RefreshResults, which would apply them to the new rows.
bool UCustomMeasAddCalcPanel::OnRegionChanged(UChildMessage*)
{
    if (m_pFormulaEdit != nullptr)
        m_pFormulaEdit->SetCaption("");
    m_mapUnitOverrides.clear();
    RefreshItemTypes();
    RefreshItems();
    RefreshResults();
    ApplyItemTypeVisibility();
    ApplyAdvancedVisibility();
    return true;
}

// Keeps the formula and the unit choices, so one formula can combine results from several views.
bool UCustomMeasAddCalcPanel::OnViewTypeChanged(UChildMessage*)
{
    RefreshItemTypes();
    RefreshItems();
    RefreshResults();
    ApplyItemTypeVisibility();
    return true;
}

// The kinds are not rebuilt here, because that would put the combo back to row 0 and undo the
// user's choice.
bool UCustomMeasAddCalcPanel::OnItemTypeChanged(UChildMessage*)
{
    RefreshItems();
    RefreshResults();
    return true;
}

bool UCustomMeasAddCalcPanel::OnItemSelected(UChildMessage*)
{
    RefreshResults();
    return true;
}

// Leaves e_unit untouched when it returns false, which happens for a null row, a row without a
// second cell or a plain text cell.
bool UCustomMeasAddCalcPanel::RowUnit(UListItem* p_row, UnitType& e_unit)
{
    auto* p_cell = p_row != nullptr && p_row->GetCellNum() > 1 ? dynamic_cast<UMeasComboBoxListCell*>(p_row->GetCell(1))
                                                               : nullptr;
    if (p_cell == nullptr)
        return false;
    e_unit = p_cell->GetValue();
    return true;
}

// Types the double-clicked result into the formula and records its unit. Returns false without a
// selected row or when the formula cannot be edited.
bool UCustomMeasAddCalcPanel::OnResultDoubleClick(UChildMessage*)
{
    const int n_row = m_pResultList != nullptr ? m_pResultList->GetCurSel() : -1;
    if (n_row < 0 || m_pFormulaEdit == nullptr || m_pFormulaEdit->IsDisabled())
        return false;
    UListItem* p_row = m_pResultList->GetItem(n_row);
    const auto n_id = static_cast<int32_t>(m_pResultList->GetItemData(n_row));
    UBaseMeasItemDefEx* p_item = UPresetDefGraphTools::FindItem(n_id);
    if (p_item == nullptr || p_row == nullptr || p_row->GetCellNum() < 1)
    {
        UException::Assert("pItemDef", "", __FILE__, __LINE__);
        return true;
    }
    std::string str_token;
    bool b_record_unit = false;
    // The type is a set of flags, so the patient bit is tested on its own. Such entries use the
    // name shown in the row rather than that of the item definition.
    if ((p_item->GetType() & UBaseMeasItemDefEx::ITEM_PAT_INFO) != 0)
    {
        str_token = std::string("[") + TextOf(p_row->GetCell(0)->GetText()) + "]";
        b_record_unit = n_id != kAgeId && n_id != kGaId;
    }
    else
    {
        const std::string str_full = p_item->GetFullName();
        const std::string str_prefix = TextOf(p_item->GetPrefixName());
        // The prefix is added only if the full name lacks it: "LV" and "Diam" give [LVDiam], while
        // "LV Diam" stays [LV Diam]. An empty prefix is found in any string, so the full name is
        // used alone.
        str_token = "[" + (str_full.find(str_prefix) != std::string::npos ? str_full : str_prefix + str_full) + "]";
        b_record_unit = p_item->GetUnit() != kNoUnit && p_item->GetUnit() != 0;
    }
    UnitType e_unit = 0;
    // There is one entry per item: inserting the same result again with another unit changes the
    // unit for the earlier reference too.
    if (b_record_unit && RowUnit(p_row, e_unit))
        m_mapUnitOverrides[n_id] = e_unit;
    InsertText(str_token, 0);
    return true;
}

// Unit choices are dropped once the formula is empty. TextOf makes reading the first character
// valid even for a null caption.
bool UCustomMeasAddCalcPanel::OnFormulaChanged(UChildMessage*)
{
    if (m_pFormulaEdit != nullptr && TextOf(m_pFormulaEdit->GetCaption())[0] == '\0')
        m_mapUnitOverrides.clear();
    return true;
}

// Opens the attribute editor. For an edited cardiac item the stored attributes are loaded first,
// but only until an edit has been accepted; loading again would overwrite it.
bool UCustomMeasAddCalcPanel::OnAdvanced(UChildMessage*)
{
    if (!m_bAttributesEdited && m_pData != nullptr && m_pData->m_nEditId > 0 && SelectedRegion() == kCardRegion)
    {
        auto* pCalcItem = dynamic_cast<UCalcItemDefEx*>(UPresetDefGraphTools::FindItem(m_pData->m_nEditId));
        if (pCalcItem == nullptr)
            UException::Assert("pCalcItem", "", __FILE__, __LINE__);
        else
            pCalcItem->GetCustomData(m_mapAttributes);
    }
    // If the editor returns false the flag stays clear, and the next opening reads the stored
    // values again.
    if (EditDicomAttributes(m_mapAttributes))
        m_bAttributesEdited = true;
    return true;
}

// Tests the name first and then the formula, and stops at the first refusal, so the user sees one
// warning at a time.
bool UCustomMeasAddCalcPanel::CheckInput()
{
    const std::string str_name = m_pNameEdit != nullptr ? TextOf(m_pNameEdit->GetCaption()) : "";
    // The ids under edit go to the repeat tests so that an entry may keep its own name; -1 stands
    // for a new one.
    const int32_t n_edit_item = m_pData != nullptr && m_pData->m_nEditId > 0 ? m_pData->m_nEditId : -1;
    const int32_t n_edit_op = m_pData != nullptr && m_pData->IsEditCalcOp() ? m_pData->m_nEditOpId : -1;
    if (UStrConvertor::IsBlankString(str_name.c_str()))
    {
        Warn("Name can not be blank");
        return false;
    }
    // No warning here, because the character check shows its own.
    if (!UMeasWizardDataTools::IsNameCharValid(str_name.c_str()))
        return false;
    // Ops and items are searched separately, and a name taken by either is refused.
    if (UMeasWizardDataTools::IsCustomOpNameRepeated(str_name.c_str(), n_edit_op) ||
        UMeasWizardDataTools::IsCustomItemNameRepeated(str_name.c_str(), n_edit_item))
    {
        Warn("Name has existed");
        return false;
    }
    const std::string str_formula =
        UMeasBasicUtils::GetTrimedString(m_pFormulaEdit != nullptr ? TextOf(m_pFormulaEdit->GetCaption()) : "");
    int32_t n_first = 0;
    int32_t n_other = 0;
    int32_t n_param = 0;
    // Collects the reason so that the three formula refusals share one way out, which warns and
    // returns the focus to the formula. The order is blank, syntax, then attributes, as the later
    // tests need a formula that passed the earlier ones.
    const char* sz_refusal = nullptr;
    if (str_formula.empty() || UStrConvertor::IsBlankString(str_formula.c_str()))
        sz_refusal = "Formula can not be blank";
    else if (m_pData == nullptr || !m_pData->CheckFormulaStr(str_formula, SelectedRegion()))
        sz_refusal = "Formula is error";
    else if (!m_pData->CheckRefItemAttr(n_first, n_other, n_param))
        sz_refusal = "Formula ref item attribute is not mached";
    if (sz_refusal != nullptr)
    {
        Warn(sz_refusal);
        FocusFormulaEdit();
        return false;
    }
    return true;
}

// Gathers the page into one structure and hands it over with the unit choices.
bool UCustomMeasAddCalcPanel::ApplyInput()
{
    UMeasCustomCalc calc;
    calc.strName = m_pNameEdit != nullptr ? TextOf(m_pNameEdit->GetCaption()) : "";
    calc.nAppRegion = SelectedRegion();
    calc.eUnit = SelectedData(m_pUnitCombo, kNoUnit);
    calc.strFormula = m_pFormulaEdit != nullptr ? TextOf(m_pFormulaEdit->GetCaption()) : "";
    if (calc.nAppRegion == kCardRegion)
    {
        if (m_mapAttributes.empty())
            m_mapAttributes = {{1, 0}, {2, 0}, {3, 0}, {4, 0}, {5, 0}};
        calc.mapCustomData = m_mapAttributes;
    }
    if (m_pData == nullptr)
        return true;
    // The wizard data decides from the gathered values whether to create or modify, so the
    // structure has to be complete by now.
    if (m_pData->NeedCreateNewCalc(&calc))
        m_pData->AddCustomCalc(&calc, m_mapUnitOverrides);
    else
        m_pData->ModifyCustomCalc(&calc, m_mapUnitOverrides);
    return true;
}
