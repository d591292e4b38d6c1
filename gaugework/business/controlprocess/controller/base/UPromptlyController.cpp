/*
 * Calculates one calculation item on demand and keeps the outcome as a universal record in the
 * base controller. HandleResult first runs CalcResult, where the calculator computes the value,
 * OrganizeData builds the record, the data handler processes it and SetResult stores it;
 * SaveResult follows. A calculator must be set before HandleResult, or no new result is produced.
 * The controller owns its calculator.
 */
#include "UPromptlyController.h"

#include "UBaseMeasItemDefEx.h"
#include "UControllerDataStrategy.h"
#include "UException.h"
#include "UMeasBasicUtils.h"
#include "UMeasCalcCalculator.h"
#include "UMeasControllerDataHandler.h"
#include "UMeasDefManagerEx.h"
#include "UMeasQualifier.h"
#include "UMeasResultConvertor.h"
#include "UMeasUtility.h"
#include "UMeasValue.h"

#include <map>
#include <vector>

namespace
{
UCalcItemDefEx* FindCalcItem(int32_t n_item_id)
{
    UBaseMeasItemDefEx* p_item = UMeasDefManagerEx::GetInstance()->GetItemById(n_item_id);
    return (p_item != nullptr && p_item->IsCalcItem()) ? static_cast<UCalcItemDefEx*>(p_item) : nullptr;
}

UMeasQualifier ParsedQualifier(const std::string& str_text)
{
    UMeasQualifier qualifier(str_text);
    qualifier.ParseQualifierString();
    return qualifier;
}
} // namespace

UPromptlyController::UPromptlyController(UObject* p_parent, const UPromptlyControllerCreateInfo& info)
    : UBaseMeasController(p_parent, info.m_nMeasId, info.m_nGroupId, int16_t{-1}, info.m_pDefaultStrategy,
                          info.m_pCandidateStrategy, info.m_pSaveStrategy),
      m_nCalcItemId(info.m_nCalcItemId), m_strQualifier(info.m_strQualifier),
      m_nValueSelector(info.m_nValueSelector), m_nMeasSequence(info.m_nMeasSequence)
{
}

UPromptlyController::~UPromptlyController()
{
    delete m_pCalculator;
}

void UPromptlyController::SetCalculator(UMeasCalcCalculator* p_calculator)
{
    // Setting the calculator already held must return early, since the delete below would
    // otherwise free the very object that is then kept.
    if (p_calculator != nullptr && p_calculator == m_pCalculator)
    {
        ZUF_ASSERT(p_calculator!= m_pCalculator);
        return;
    }
    delete m_pCalculator;
    m_pCalculator = p_calculator;
}

void UPromptlyController::HandleResult()
{
    // CalcResult can return without storing anything; SaveResult is called even then, with the
    // results as they stood before.
    CalcResult();
    SaveResult(false);
}

bool UPromptlyController::CheckQualifier(const UCalcItemDefEx* p_calc_item, const UMeasQualifier& qualifier)
{
    if (p_calc_item == nullptr)
        return false;
    std::vector<UQualifierCategory> vec_categories;
    p_calc_item->GetQualCategories(vec_categories);
    return qualifier.HasEqualCategorys(vec_categories);
}

void UPromptlyController::CalcResult()
{
    // The chosen follicle volume method decides which follicle distance
    // drives a volume item; the others leave it alone.
    if (UMeasUtility::IsNotNeedCalc(GetMeasId(), m_nCalcItemId))
        return;
    UCalcItemDefEx* p_calc_item = FindCalcItem(m_nCalcItemId);
    const UMeasQualifier qualifier = ParsedQualifier(m_strQualifier);
    if (p_calc_item == nullptr)
    {
        ZUF_ASSERT(p_calc_item);
        return;
    }
    ZUF_ASSERT(CheckQualifier(p_calc_item, qualifier));
    if (m_pCalculator == nullptr)
    {
        ZUF_ASSERT(m_pCalculator);
        return;
    }

    UUnivMeasData data;
    std::vector<int> vec_scan_modes;
    std::map<int32_t, UMeasQualifier> map_refs;
    float f_value = 0.0f;
    // The calculator writes m_vecSubUID straight into data, and OrganizeData leaves that field
    // alone, so the list survives into the stored record.
    const bool b_valid =
        m_pCalculator->CalcValue(p_calc_item, qualifier, m_nValueSelector, GetDefaultStrategy(),
                                 GetCandidateStrategy(), vec_scan_modes, map_refs, f_value, data.m_vecSubUID);
    OrganizeData(data, p_calc_item, UMeasBasicUtils::GetFinalCalcScanMode_V2(vec_scan_modes), b_valid, f_value);
    // The handler runs before SetResult, while the record is still local to this call.
    if (UMeasControllerDataHandler* p_handler = GetDataHandler())
        p_handler->HandleMeasData(data);
    // An invalid outcome is stored too. It replaces an earlier record of the same item, so an old
    // value does not stay behind as if it still held.
    SetResult(data);
}

void UPromptlyController::OrganizeData(UUnivMeasData& data, const UCalcItemDefEx* p_calc_def, int32_t n_scan_mode,
                                       bool b_valid, float f_value)
{
    data.m_nItemParam = p_calc_def->getParameter(1);
    data.m_nOpId = GetMeasId();
    data.m_nItemId = p_calc_def->GetNodeId();
    data.m_uid = GetUID();
    data.m_nMeasSequence = m_nMeasSequence;
    data.m_strQualifier = m_strQualifier;
    // A mismatch is only asserted; the code below does not branch on it.
    ZUF_ASSERT(CheckQualifier(p_calc_def, ParsedQualifier(m_strQualifier)));
    data.m_nScanMode = n_scan_mode;
    data.m_nEdited = 0;
    data.m_bValid = b_valid;

    UResultDataItem entry;
    entry.m_nKind = UMeasResultConvertor::KIND_VALUE;
    entry.m_nUnit = p_calc_def->GetUnit();
    entry.m_nValueType = MEAS_VALUE_FLOAT;
    entry.m_value.fValue = f_value;
    if (!b_valid)
    {
        entry.m_nDataFlag = 0;
    }
    else
    {
        UMeasValidRange range;
        // A valid value gets flag 2 when GetClinicRangeFlag answers true and 1 otherwise; an
        // invalid one has 0 and skips the range test.
        entry.m_nDataFlag = UMeasResultConvertor::GetClinicRangeFlag(data.m_nItemId, f_value, entry.m_nUnit,
                                                                     GetDefaultStrategy(), range)
                                ? 2
                                : 1;
    }
    // The record ends with exactly one entry, even when the value is invalid, so readers must go
    // by m_bValid or the entry's flag and not by whether an entry is present.
    data.m_vecData.clear();
    data.m_vecData.push_back(entry);
}
