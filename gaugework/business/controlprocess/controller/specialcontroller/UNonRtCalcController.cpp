/*
 * Decides whether a ratio is recalculated after a measurement. NeedCalcRelative restricts only the
 * ICA/CCA ratio on the ICA operation; there IsCurrValueMax compares the controller's current
 * result with the maximum that GetMaxValueInAllQualifers reads from the save strategy. The helpers
 * are static and take the controller as an argument, so UNonRtCalcControllerV2 uses them too.
 */
#include "UNonRtCalcController.h"

#include "UBaseMeasOpDef.h"
#include "UDataStrategyBase.h"
#include "UMeasDBData.h"
#include "UMeasDefManagerEx.h"
#include "UMeasQualifier.h"
#include "UPromptlyController.h"
#include "UQualifierTypes.h"

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace
{
constexpr float kNonRtSlack = 0.000001F;
} // namespace

UNonRtCalcController::UNonRtCalcController(UObject* p_parent, int32_t n_group_id, int32_t n_meas_id,
                                           const char* sz_name, int16_t n_channel, UDataStrategyBase* p_candidate,
                                           UDataStrategyBase* p_save, bool b_root, CALCITEMMEASMETHOD e_method)
    : UAutoTraceController(p_parent, n_group_id, n_meas_id, sz_name, n_channel, p_candidate, p_save, b_root,
                           e_method)
{
}

UNonRtCalcController::~UNonRtCalcController() = default;

bool UNonRtCalcController::HasOpName(const UStepController& controller, const char* sz_name)
{
    // An operation without a definition matches no name; the comparison is case-sensitive.
    const UBaseMeasOpDef* p_op = UMeasDefManagerEx::GetInstance()->GetOpItemById(controller.GetMeasId());
    return p_op != nullptr && std::strcmp(p_op->GetUniqueName(), sz_name) == 0;
}

bool UNonRtCalcController::GetMaxValueInAllQualifers(UStepController& controller, int32_t n_item_id,
                                                     const std::string& str_qualifier, float& f_max)
{
    UDataStrategyBase* p_save = controller.GetSaveStrategy();
    if (p_save == nullptr)
        return false;
    // An empty or unparsable text gives an empty qualifier.
    UMeasQualifier qualifier(str_qualifier);
    // Lets the first usable row set f_max whatever it held before; when no row is found, f_max
    // keeps the caller's value.
    bool b_found = false;
    for (int n_distance = 1; n_distance <= 4; ++n_distance)
    {
        // Sets the distance anew on each pass, so a distance given in str_qualifier does not limit
        // the search.
        qualifier.SetValueByCategory(QUAL_DIST, n_distance);
        std::vector<UMeasDBData> vec_rows;
        p_save->GetDataList(vec_rows, n_item_id, &qualifier);
        for (const UMeasDBData& row : vec_rows)
        {
            // Rows with a negative index do not count, so an item that has only such rows is
            // reported as not stored.
            if (row.GetIndex() < 0)
                continue;
            // Magnitudes are compared, so a stored "-80" competes as 80. Text that is not a number
            // reads as 0 and still counts as found.
            const auto f_value = static_cast<float>(std::fabs(std::strtod(row.GetValueStr().c_str(), nullptr)));
            if (!b_found || f_value > f_max - kNonRtSlack)
                f_max = f_value;
            b_found = true;
        }
    }
    return b_found;
}

bool UNonRtCalcController::IsCurrValueMax(UStepController& controller, int32_t n_item_id,
                                          const std::string& str_qualifier)
{
    float f_max = 0.0F;
    if (!GetMaxValueInAllQualifers(controller, n_item_id, str_qualifier, f_max))
        return true;
    UUnivMeasData current;
    // The qualified call runs the base class's GetResult even if a subclass overrides it. The
    // empty test must come before front() below.
    if (!controller.UBaseMeasController::GetResult(n_item_id, current) || current.m_vecData.empty())
        return true;
    // With 60 and -80 stored, f_max is 80: a current value of 70 gives false, -90 gives true.
    return std::fabs(current.m_vecData.front().m_value.fValue) > f_max - kNonRtSlack;
}

bool UNonRtCalcController::NeedCalcRelative(UPromptlyController* p_controller)
{
    if (p_controller == nullptr || p_controller->GetCalcItemId() != s_nIcaCcaRatio ||
        !HasOpName(*this, "MOPID.VAS.ICA"))
        return true;
    return IsCurrValueMax(*this, s_nIcaPS, p_controller->GetQualifier());
}
