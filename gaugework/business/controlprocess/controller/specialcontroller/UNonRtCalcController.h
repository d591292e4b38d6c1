#pragma once

#include "GaugeworkExport.h"
#include "UAutoTraceController.h"

#include <cstdint>
#include <string>

// The Zuvavir trace controller of the ICA in its simple form: the ICA/CCA
// ratio is recalculated only when the ICA just measured is the largest of
// its stored values.
class GAUGEWORK_EXPORT UNonRtCalcController : public UAutoTraceController
{
public:
    static constexpr int32_t s_nIcaCcaRatio = 112358;
    static constexpr int32_t s_nIcaPS = 110638;

    UNonRtCalcController(UObject* p_parent, int32_t n_group_id, int32_t n_meas_id, const char* sz_name,
                         int16_t n_channel, UDataStrategyBase* p_candidate, UDataStrategyBase* p_save, bool b_root,
                         CALCITEMMEASMETHOD e_method);
    ~UNonRtCalcController() override;

    // The largest magnitude of the item's stored values over the distances
    // 1 to 4 under the qualifier; false when none is stored.
    static bool GetMaxValueInAllQualifers(UStepController& controller, int32_t n_item_id,
                                          const std::string& str_qualifier, float& f_max);
    // Whether the controller's current value of the item is at least the
    // largest stored one (true when none is stored or the current record
    // has no value).
    static bool IsCurrValueMax(UStepController& controller, int32_t n_item_id, const std::string& str_qualifier);
    static bool HasOpName(const UStepController& controller, const char* sz_name);

    // Whether the ratio the relative controller stands for is computed now.
    bool NeedCalcRelative(UPromptlyController* p_controller) override;

private:
};
