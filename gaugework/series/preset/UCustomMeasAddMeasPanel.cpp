/*
 * Drives the page that defines a custom measurement: its name, region, tool, attributes and the
 * results it delivers. A new measurement gets its result rows from the outputs of the chosen tool,
 * an edited one from the results of its op. The row data therefore means different things, an
 * output type in the first case and an item id in the second, and IsRowOfOutput and ApplyInput
 * both depend on this. Checking a row may uncheck others for two of the rulers. CheckInput tests
 * the page, and ApplyInput then adds or modifies the op through the wizard data.
 */
#include "UCustomMeasAddMeasPanel.h"

#include "NLSTranslate.h"
#include "UBaseMeasItemDefEx.h"
#include "UBaseMeasOpDef.h"
#include "UCheckBox.h"
#include "UCheckBoxListCell.h"
#include "UChildMessage.h"
#include "UComboBox.h"
#include "UCustomMeasDataInterface.h"
#include "UEditText.h"
#include "UException.h"
#include "UListItem.h"
#include "UListView.h"
#include "UMeasComboBoxListCell.h"
#include "UMeasDefManagerEx.h"
#include "UMeasWizardDataTools.h"
#include "URulerLib.h"
#include "URulerProperty.h"
#include "UStrConvertor.h"

#include <algorithm>
#include <string>
#include <vector>

UMeasPresetPageTools::ViewCreator UCustomMeasAddMeasPanel::m_pViewCreator = nullptr;

namespace
{
constexpr short kNameBytes = 32;
// The only region for which the multiple-fetus box is shown and its value is passed on.
constexpr int32_t kFetusRegion = 7;
constexpr int32_t kCardRegion = 2;
// These two rulers have results that exclude each other, see OnRowChecked; the first also gets two
// extra volume flow rows.
constexpr int32_t kVesselRuler = 65;
constexpr int32_t kPvRuler = 48;
constexpr int32_t kPvOutput = 70;
constexpr int32_t kAngleOutput = 69;
// Row keys of the two volume flow results, which are added by hand and not read from the ruler's
// outputs.
constexpr int32_t kVolumeFlowA = 82;
constexpr int32_t kVolumeFlowB = 83;
constexpr UnitType kVolumeFlowUnit = 7001;

// Each row gives the ruler, the name and the outputs checked at the start. Ruler 44 occurs twice,
// as Area with output 10 and as Circumference with output 9, so a ruler number does not identify a
// row. FillResultList uses the combo position as index here, which means combo and table must keep
// the same order.
const UCustomMeasAddMeasPanel::ToolRow kTools[] = {
    {38, "Dist", {15}},       {1, "Dist(B)", {15}},        {8, "Dist(M)", {15}},
    {44, "Area", {10}},       {44, "Circumference", {9}},  {9, "Time", {19}},
    {18, "D Vel", {32}},      {43, "2 PT", {41, 42, 50, 53}}, {65, "D Trace", {41, 42}},
    {10, "Slope", {15, 19, 20}}, {2, "Angle", {4}},        {46, "Trace Len", {15}},
};

UMeasDefManagerEx* Defs() { return UMeasDefManagerEx::GetInstance(); }
std::string Tr(const char* sz_key) { return NLSTranslate(const_cast<char*>(sz_key)); }
} // namespace

const UCustomMeasAddMeasPanel::ToolRow* UCustomMeasAddMeasPanel::ToolTable(int& n_count)
{
    n_count = static_cast<int>(std::size(kTools));
    return kTools;
}

// Fills region and tools first, because the result rows depend on the selected tool. An edited op
// then loads its own rows; a new one starts with the first tool and its default results.
UCustomMeasAddMeasPanel::UCustomMeasAddMeasPanel(UObject* p_parent, UCustomMeasDataInterface* p_data)
    : UCustomMeasAbstractPanel(p_parent, kHeight), m_pData(p_data)
{
    UMeasPresetPageTools::RunViewHook(m_pViewCreator, this, "UCustomMeasAddMeasPanel");
    m_pNameEdit = Named<UEditText>("MeasNameEdit");
    m_pRegionCombo = Named<UComboBox>("AppRegionCbBx");
    m_pToolCombo = Named<UComboBox>("ToolTypeCbBx");
    m_pResultList = Named<UListView>("ResultListView");
    m_pFetusCheck = Named<UCheckBox>("MultiFetusChkBx");
    m_pSideCheck = Named<UCheckBox>("LeftRightChkBx");
    m_pPositionCheck = Named<UCheckBox>("FarMidNearChkBx");
    m_pAttrGroup = Named<UWidget>("MeasAttrGrpBox");
    m_pAdvanced = Named<UWidget>("AdvancedButton");
    if (m_pNameEdit != nullptr)
        m_pNameEdit->LimitBytes(kNameBytes);
    FillRegionCombo(m_pRegionCombo, m_pData != nullptr ? m_pData->m_nAppRegion : 0);
    const bool b_edit = m_pData != nullptr && m_pData->m_nEditId > 0;
    if (m_pToolCombo != nullptr)
    {
        for (const ToolRow& row : kTools)
            m_pToolCombo->InsertString(row.szName, -1, row.nRuler);
        // An edited op selects its tool in LoadEditedOp instead.
        if (!b_edit)
            m_pToolCombo->SetCurSel(0);
    }
    m_mapAttributes.clear();
    m_bAttributesEdited = false;
    if (m_pResultList != nullptr)
    {
        const short n_width = m_pResultList->GetWidth();
        // The two widths share what is left after 155 in the ratio 2 to 1: a list 455 wide gives
        // 200 and 100.
        CreateResultHeader(m_pResultList, static_cast<short>((n_width - 155) * 2 / 3),
                           static_cast<short>((n_width - 155) / 3));
    }
    if (b_edit)
        LoadEditedOp();
    else
    {
        ShowAskedName(m_pNameEdit);
        // The asked name must be shown before this call, since the rows take their prefix from the
        // name box.
        FillResultList();
    }
    ApplyRegionVisibility();
}

UCustomMeasAddMeasPanel::~UCustomMeasAddMeasPanel()
{
    if (m_pResultList != nullptr)
        m_pResultList->Clear();
}

int UCustomMeasAddMeasPanel::GetNewItemId() { return m_pData != nullptr ? m_pData->m_nNewId : 0; }

void UCustomMeasAddMeasPanel::ApplyRegionVisibility()
{
    // The fallback -1 matches neither region, so both widgets are hidden when no region is
    // selected.
    const int32_t n_region = SelectedData(m_pRegionCombo, -1);
    SetShown(m_pFetusCheck, n_region == kFetusRegion);
    SetShown(m_pAdvanced, n_region == kCardRegion);
}

// Lists the outputs of the selected tool for a new measurement, with the output type as row data.
// Each name is built from the current name and the output label: "Aorta" and "Dist" give "Aorta
// Dist".
void UCustomMeasAddMeasPanel::FillResultList()
{
    if (m_pResultList == nullptr)
        return;
    m_pResultList->Clear();
    const std::string str_prefix = m_pNameEdit != nullptr ? m_pNameEdit->GetCaption() : "";
    const int n_row = m_pToolCombo != nullptr ? m_pToolCombo->GetCurSel() : -1;
    if (n_row < 0 || n_row >= static_cast<int>(std::size(kTools)))
        return;
    const int32_t n_ruler = static_cast<int32_t>(m_pToolCombo->GetData(n_row));
    // Taken by row and not by ruler, as two rows can share a ruler.
    const std::vector<int32_t>& defaults = kTools[n_row].defaults;
    if (const URulerProperty* p_property = URulerLib::GetRulerProperty(n_ruler))
        for (const URulerOutput& output : p_property->GetOutputs())
        {
            // Area and Circumference list the same outputs of ruler 44, but the first checks
            // output 10 and the second output 9.
            const bool b_checked = std::find(defaults.begin(), defaults.end(), output.eMeaning) != defaults.end();
            AddResultRow(m_pResultList, output.eMeaning, b_checked,
                         str_prefix + " " + (output.pszLabel != nullptr ? output.pszLabel : ""), output.eUnit);
        }
    // The volume flow rows start unchecked and have to be chosen by the user.
    if (n_ruler == kVesselRuler)
    {
        AddResultRow(m_pResultList, kVolumeFlowA, false, str_prefix + " " + Tr("VolFlow(TAMAX)"), kVolumeFlowUnit);
        AddResultRow(m_pResultList, kVolumeFlowB, false, str_prefix + " " + Tr("VolFlow(TAMEAN)"), kVolumeFlowUnit);
    }
    m_pResultList->UpdateList(0);
}

// Gives null for a new measurement, an unknown id or an op that is no measurement, so callers must
// be ready for that.
UMeasOpDef* UCustomMeasAddMeasPanel::EditedMeasOp() const
{
    if (m_pData == nullptr || m_pData->m_nEditId <= 0)
        return nullptr;
    UBaseMeasOpDef* p_op = Defs()->GetOpItemById(m_pData->m_nEditId);
    return p_op != nullptr && p_op->IsMeasOp() ? dynamic_cast<UMeasOpDef*>(p_op) : nullptr;
}

// Fills the page from the op under edit. It uses m_pData unchecked, which the constructor
// guarantees by calling it in edit mode only. An op that is not a custom measurement leaves the
// page as it is.
void UCustomMeasAddMeasPanel::LoadEditedOp()
{
    UBaseMeasOpDef* pOpDef = Defs()->GetOpItemById(m_pData->m_nEditId);
    if (pOpDef == nullptr)
    {
        UException::Assert("pOpDef", "", __FILE__, __LINE__);
        return;
    }
    if (!pOpDef->IsMeasOp() || !pOpDef->IsCustomOp())
        return;
    if (m_pNameEdit != nullptr)
    {
        m_pNameEdit->SetCaption(UMeasWizardDataTools::TrimCustomMark(pOpDef->GetCaption()).c_str());
        m_pNameEdit->SetEnable(true);
    }
    if (m_pRegionCombo != nullptr)
        m_pRegionCombo->SetEnable(false);
    if (m_pToolCombo != nullptr)
    {
        int n_found = -1;
        // Stops at the first row with the op's ruler, so an op with ruler 44 is shown as Area.
        for (int i = 0; i < m_pToolCombo->GetCount() && n_found < 0; ++i)
            if (m_pToolCombo->GetData(i) == pOpDef->GetRulerType())
                n_found = i;
        if (n_found >= 0)
            m_pToolCombo->SetCurSel(n_found);
        else
        {
            // A ruler outside the tool table has no row to select, so its caption is written as
            // text instead. CurrentRuler and ApplyInput ask the op for the ruler and do not need
            // the combo row.
            m_pToolCombo->InputEnable(true);
            const URulerProperty* p_property = URulerLib::GetRulerProperty(pOpDef->GetRulerType());
            m_pToolCombo->SetCaption(
                p_property != nullptr && p_property->GetCaption() != nullptr ? Tr(p_property->GetCaption()).c_str() : "",
                true);
        }
        // The tool is locked because the result rows belong to the ruler of the existing op.
        m_pToolCombo->SetEnable(false);
    }
    // The boxes are set although the attribute group is hidden below: ApplyInput reads them back,
    // and unset boxes would pass false for the op's attributes.
    if (m_pFetusCheck != nullptr)
        m_pFetusCheck->SetChecked(pOpDef->getParameter(4) == 1);
    if (m_pSideCheck != nullptr)
        m_pSideCheck->SetChecked(pOpDef->getParameter(2) == 1);
    if (m_pPositionCheck != nullptr)
        m_pPositionCheck->SetChecked(pOpDef->getParameter(22) > 0);
    SetShown(m_pAttrGroup, false);
    // Displayed results come first and checked, the others follow unchecked. If A and C are
    // displayed and B is not, the rows read A, C, B.
    std::vector<UBaseMeasItemDefEx*> vec_hidden;
    UMeasOpDef::OpResult it(pOpDef);
    while (it.Next())
    {
        UBaseMeasItemDefEx* p_item = it.CurrTarget();
        if (p_item == nullptr)
            continue;
        if (it.CurrentIsDispaly())
            AddResultRow(m_pResultList, p_item->GetNodeId(), true,
                         UMeasWizardDataTools::TrimCustomMark(p_item->GetCaption()), p_item->GetUserUnit());
        else
            vec_hidden.push_back(p_item);
    }
    for (UBaseMeasItemDefEx* p_item : vec_hidden)
        AddResultRow(m_pResultList, p_item->GetNodeId(), false,
                     UMeasWizardDataTools::TrimCustomMark(p_item->GetCaption()), p_item->GetUserUnit());
    if (m_pResultList != nullptr)
        m_pResultList->UpdateList(0);
}

// The op is asked in edit mode, since the combo may have no row for its ruler. -1 means no ruler
// is known.
int32_t UCustomMeasAddMeasPanel::CurrentRuler() const
{
    if (m_pData != nullptr && m_pData->m_nEditId > 0)
    {
        const UMeasOpDef* p_op = EditedMeasOp();
        return p_op != nullptr ? p_op->GetRulerType() : -1;
    }
    return SelectedData(m_pToolCombo, -1);
}

// Tells whether a row stands for the given output type. A new measurement has that type as row
// data; for an edited one the item id is looked up among the op's results to get its type. In edit
// mode the op must exist, which OnRowChecked ensures by first requiring one of the two rulers.
bool UCustomMeasAddMeasPanel::IsRowOfOutput(int n_row, int32_t n_output) const
{
    const int64_t n_key = m_pResultList->GetItemData(n_row);
    if (m_pData == nullptr || m_pData->m_nEditId <= 0)
        return n_key == n_output;
    UMeasOpDef::OpResult it(EditedMeasOp());
    while (it.Next())
        if (it.CurrTarget() != nullptr && it.CurrTarget()->GetNodeId() == n_key)
            return it.CurrentType() == n_output;
    return false;
}

// Keeps output 70 from being checked together with other results, the angle (69) excepted.
// Checking 70 while 41 and 69 are checked clears 41 and keeps 69; checking 41 afterwards clears
// 70. Checking 69 changes no other row.
void UCustomMeasAddMeasPanel::OnRowChecked(int n_row)
{
    const int32_t n_ruler = CurrentRuler();
    if (m_pResultList == nullptr || (n_ruler != kVesselRuler && n_ruler != kPvRuler))
        return;
    UListItem* p_row = m_pResultList->GetItem(n_row);
    auto* p_check = p_row != nullptr ? dynamic_cast<UCheckBoxListCell*>(p_row->GetCell(0)) : nullptr;
    // Only checking a row has an effect on others; unchecking one leaves them alone.
    if (p_check == nullptr || !p_check->GetChecked())
        return;
    auto uncheck = [&](int i) {
        UListItem* p_each = m_pResultList->GetItem(i);
        if (auto* p_cell = p_each != nullptr ? dynamic_cast<UCheckBoxListCell*>(p_each->GetCell(0)) : nullptr)
            p_cell->SetChecked(false);
    };
    const int n_count = m_pResultList->GetCount();
    if (IsRowOfOutput(n_row, kPvOutput))
    {
        // The vessel area stands alone (with the angle).
        for (int i = 0; i < n_count; ++i)
            if (!IsRowOfOutput(i, kPvOutput) && !IsRowOfOutput(i, kAngleOutput))
                uncheck(i);
    }
    else if (!IsRowOfOutput(n_row, kAngleOutput))
        for (int i = 0; i < n_count; ++i)
            if (IsRowOfOutput(i, kPvOutput))
            {
                uncheck(i);
                // Stops at the first match, taking output 70 to have a single row.
                break;
            }
    m_pResultList->UpdateList(0);
}

// Handles the check toggles of the result list and passes the remaining requests to the base
// class, which must still see them.
void UCustomMeasAddMeasPanel::HandleChildRequest(UChildMessage* p_request)
{
    if (p_request != nullptr && p_request->Message == kCheckToggled && m_pResultList != nullptr &&
        p_request->ChildId == m_pResultList->GetId())
    {
        // The row is in the upper half of LParam: 0x00030001 gives row 3.
        OnRowChecked(static_cast<int>((p_request->LParam >> 16) & 0xFFFF));
        return;
    }
    UPanelCtrl::HandleChildRequest(p_request);
}

// The results depend on the tool and not on the region, so the rows are kept.
bool UCustomMeasAddMeasPanel::OnRegionChanged(UChildMessage*)
{
    ApplyRegionVisibility();
    return true;
}

// The rows are rebuilt from the tool's defaults, so checks changed by hand are lost.
bool UCustomMeasAddMeasPanel::OnToolChanged(UChildMessage*)
{
    FillResultList();
    return true;
}

// Loads the stored attributes of an edited cardiac op until an edit has been accepted, so that
// reopening the editor does not overwrite accepted values.
bool UCustomMeasAddMeasPanel::OnAdvanced(UChildMessage*)
{
    if (!m_bAttributesEdited && m_pData != nullptr && m_pData->m_nEditId > 0 &&
        SelectedData(m_pRegionCombo, -1) == kCardRegion)
    {
        UMeasOpDef* pMeasOp = EditedMeasOp();
        if (pMeasOp == nullptr)
            UException::Assert("pMeasOp", "", __FILE__, __LINE__);
        else
        {
            // The attributes are read from the first result of the op, which stands for all of
            // them.
            UMeasOpDef::OpResult it(pMeasOp);
            if (it.Next() && it.CurrTarget() != nullptr)
                it.CurrTarget()->GetCustomData(m_mapAttributes);
        }
    }
    if (EditDicomAttributes(m_mapAttributes))
        m_bAttributesEdited = true;
    return true;
}

// Tests that a result is checked, then the name, then the names of the rows, and stops at the
// first failure.
bool UCustomMeasAddMeasPanel::CheckInput()
{
    if (!AnyRowChecked(m_pResultList))
    {
        Warn("At least choose one result!");
        return false;
    }
    const std::string str_name = m_pNameEdit != nullptr ? m_pNameEdit->GetCaption() : "";
    // Passed to the repeat test so that an edited op may keep its own name; 0 stands for a new
    // one.
    const int32_t n_edit = m_pData != nullptr ? m_pData->m_nEditId : 0;
    bool b_ok = false;
    if (UStrConvertor::IsBlankString(str_name.c_str()))
        Warn("Name can not be blank");
    else if (!UMeasWizardDataTools::IsNameCharValid(str_name.c_str()))
    {
        // The check showed its own warning.
    }
    else if (UMeasWizardDataTools::IsCustomOpNameRepeated(str_name.c_str(), n_edit))
        Warn("Name has existed");
    else
        b_ok = true;
    // All name failures meet here, so the focus returns to the name box whichever test refused it.
    if (!b_ok)
    {
        FocusAtEnd(m_pNameEdit);
        return false;
    }
    return CheckRowNames(m_pResultList, -1, n_edit >= 1);
}

// Gathers the page into one structure. It repeats no tests and relies on CheckInput having passed.
bool UCustomMeasAddMeasPanel::ApplyInput()
{
    UMeasCustomMeas meas;
    meas.strName = m_pNameEdit != nullptr ? m_pNameEdit->GetCaption() : "";
    meas.nAppRegion = SelectedData(m_pRegionCombo, 0);
    const bool b_edit = m_pData != nullptr && m_pData->m_nEditId > 0;
    if (b_edit)
    {
        // The tool combo may show plain text without a row behind it, so the ruler is taken from
        // the op.
        if (const UMeasOpDef* p_op = EditedMeasOp())
            meas.nRulerType = p_op->GetRulerType();
    }
    else
        meas.nRulerType = SelectedData(m_pToolCombo, -1);
    meas.bPosition = m_pPositionCheck != nullptr && m_pPositionCheck->GetChecked();
    meas.bLeftRight = m_pSideCheck != nullptr && m_pSideCheck->GetChecked();
    // The box can stay checked while hidden after a change of region, so the region is tested as
    // well.
    meas.bMultiFetus = meas.nAppRegion == kFetusRegion && m_pFetusCheck != nullptr && m_pFetusCheck->GetChecked();
    for (int i = 0; m_pResultList != nullptr && i < m_pResultList->GetCount(); ++i)
    {
        UListItem* p_row = m_pResultList->GetItem(i);
        // A full row has three cells: check box, name and unit.
        if (p_row == nullptr || p_row->GetCellNum() < 3)
            continue;
        auto* p_check = dynamic_cast<UCheckBoxListCell*>(p_row->GetCell(0));
        auto* p_unit = dynamic_cast<UMeasComboBoxListCell*>(p_row->GetCell(2));
        const char* sz_name = p_row->GetCell(1)->GetText();
        if (p_check == nullptr || p_unit == nullptr)
            continue;
        // Unchecked rows are stored too, with their flag false. The key is the row data, an output
        // type for a new measurement and an item id for an edited one, which is why the two calls
        // at the end must not be swapped.
        meas.mapResult[static_cast<int32_t>(p_row->GetData())] = {p_check->GetChecked(), sz_name != nullptr ? sz_name : "",
                                                                  p_unit->GetValue()};
    }
    if (meas.nAppRegion == kCardRegion)
    {
        if (m_mapAttributes.empty())
            m_mapAttributes = {{1, 0}, {2, 0}, {3, 0}, {4, 0}, {5, 0}};
        meas.mapCustomData = m_mapAttributes;
    }
    if (m_pData == nullptr)
        return true;
    if (b_edit)
        m_pData->ModifyCustomMeasOp(&meas);
    else
        m_pData->AddCustomMeas(&meas);
    return true;
}
