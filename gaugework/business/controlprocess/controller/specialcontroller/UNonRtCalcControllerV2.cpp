/*
 * Decides whether a vessel's new value may update its ratio. The constructor loads the preset
 * conditions; NeedCalcRelative refreshes the pair belonging to the requested ratio, picks the side
 * that matches this controller's operation, and lets IsItemPrepareForCalc test the item against
 * that side's condition. Ratios and operations not named here are always recalculated.
 */
#include "UNonRtCalcControllerV2.h"

#include "UBaseMeasItemDefEx.h"
#include "UIcaCcaControllerV2.h"
#include "UMeasDefManagerEx.h"
#include "UMeasParamMng.h"
#include "UNonRtCalcController.h"
#include "UPromptlyController.h"
#include "UVasRatioCalcVerifierV2.h"

namespace
{
// The definition parameters that name how an item is placed: by distance
// (3) or by position (22).
constexpr int32_t kNonRtDistanceParameter = 3;
constexpr int32_t kNonRtPositionParameter = 22;

// The position property each condition stands for; -1 where none.
int32_t NonRtConditionPosition(int32_t n_condition)
{
    // Condition 5 has no entry and gives -1 like any other unlisted number, which the caller takes
    // as no restriction.
    switch (n_condition)
    {
    case 1: return 7;
    case 2: return 6;
    case 3: return 5;
    case 4: return 27;
    case 6: return 9;
    case 7: return 10;
    default: return -1;
    }
}
} // namespace

UNonRtCalcControllerV2::UNonRtCalcControllerV2(UObject* p_parent, int32_t n_group_id, int32_t n_meas_id,
                                               const char* sz_name, int16_t n_channel,
                                               UDataStrategyBase* p_candidate, UDataStrategyBase* p_save,
                                               bool b_root, CALCITEMMEASMETHOD e_method)
    : UAutoTraceController(p_parent, n_group_id, n_meas_id, sz_name, n_channel, p_candidate, p_save, b_root,
                           e_method)
{
    // Gives the conditions their preset values before the first NeedCalcRelative call works on
    // them.
    UIcaCcaControllerV2::MakeMapping(m_presetData, true);
}

UNonRtCalcControllerV2::~UNonRtCalcControllerV2() = default;

bool UNonRtCalcControllerV2::IsItemPrepareForCalc(int32_t n_item_id, int32_t n_condition,
                                                  const std::string& str_qualifier)
{
    const UBaseMeasItemDefEx* p_item = UMeasDefManagerEx::GetInstance()->GetItemById(n_item_id);
    // An item without a definition blocks the recalculation, unlike the fallbacks further down,
    // which allow it.
    if (p_item == nullptr)
        return false;
    // Tested before the placement parameters, so the maximum rule applies to an item however it is
    // placed.
    if (n_condition == VAS_RATIO_METHOD_MAX)
        return UNonRtCalcController::IsCurrValueMax(*this, n_item_id, str_qualifier);
    // Distance takes precedence: an item with both parameters set is judged by distance and never
    // reaches the position test.
    if (p_item->HasParameter(kNonRtDistanceParameter) && p_item->getParameter(kNonRtDistanceParameter) > 0)
    {
        if (n_condition < 1 || n_condition > 4)
            return true;
        // Condition 2 is met only while the current distance qualifier is 2; a qualifier of 3
        // gives false.
        return UMeasParamMng::GetInstance()->GetMeasDistQualifier() == n_condition;
    }
    if (p_item->HasParameter(kNonRtPositionParameter) && p_item->getParameter(kNonRtPositionParameter) > 0)
    {
        // Condition 4, for example, asks for position property 27.
        const int32_t n_wanted = NonRtConditionPosition(n_condition);
        if (n_wanted < 0)
            return true;
        int n_property = -1;
        // A failed lookup leaves -1, which cannot equal n_wanted because negative values have
        // already returned. An unknown position therefore does not meet the condition.
        if (!UMeasParamMng::GetInstance()->GetPositionPropertyByMeasId(GetMeasId(), n_property))
            n_property = -1;
        return n_property == n_wanted;
    }
    // An item placed neither by distance nor by position has nothing to check.
    return true;
}

bool UNonRtCalcControllerV2::NeedCalcRelative(UPromptlyController* p_controller)
{
    if (p_controller == nullptr)
        return true;
    const std::string& str_qualifier = p_controller->GetQualifier();
    switch (p_controller->GetCalcItemId())
    {
    case UIcaCcaControllerV2::s_nIcaCcaRatio:
        // Has to run before the positions are read below, because a condition stored with the exam
        // can take the place of the preset one.
        UIcaCcaControllerV2::PrepareRefItemCondFromDB(GetSaveStrategy(), UIcaCcaControllerV2::s_nIcaCcaRatio,
                                                      str_qualifier, m_presetData.nICAPosition,
                                                      m_presetData.nCCAPosition);
        // Only the side just measured is tested: an ICA controller checks the ICA condition and
        // says nothing about the CCA value.
        if (UNonRtCalcController::HasOpName(*this, "MOPID.VAS.ICA"))
            return IsItemPrepareForCalc(s_nIcaPS, m_presetData.nICAPosition, str_qualifier);
        if (UNonRtCalcController::HasOpName(*this, "MOPID.VAS.CCA"))
            return IsItemPrepareForCalc(s_nCcaPS, m_presetData.nCCAPosition, str_qualifier);
        return true;
    case UIcaCcaControllerV2::s_nRenalAortaRatio:
        UIcaCcaControllerV2::PrepareRefItemCondFromDB(GetSaveStrategy(), UIcaCcaControllerV2::s_nRenalAortaRatio,
                                                      str_qualifier, m_presetData.nRenalArteryPosition,
                                                      m_presetData.nAortaPosition);
        // The same scheme as above, with the renal artery and the aorta as the two sides.
        if (UNonRtCalcController::HasOpName(*this, "MOPID.ABD.Renal.A"))
            return IsItemPrepareForCalc(s_nRenalPS, m_presetData.nRenalArteryPosition, str_qualifier);
        if (UNonRtCalcController::HasOpName(*this, "MOPID.ABD.Aorta"))
            return IsItemPrepareForCalc(s_nAortaPS, m_presetData.nAortaPosition, str_qualifier);
        return true;
    default:
        return true;
    }
}
