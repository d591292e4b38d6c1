#pragma once

#include "GaugeworkExport.h"
#include "UCalcStepController.h"

#include <cstdint>

// The calculation controller of the ICA/CCA ratio in its simple form: the
// CCA sub-measurement is always taken at the far distance.
class GAUGEWORK_EXPORT UIcaCcaController : public UCalcStepController
{
public:
    // From a sub controller: fill the qualifier of its item.
    static constexpr int32_t s_nReqApplyQualifier = 26560;
    static constexpr int32_t s_nFarDistance = 1;

    UIcaCcaController(UObject* p_parent, int32_t n_group_id, int32_t n_meas_id, const char* sz_name,
                      int16_t n_channel, UDataStrategyBase* p_candidate, UDataStrategyBase* p_save, bool b_root,
                      CALCITEMMEASMETHOD e_method);
    ~UIcaCcaController() override;

    void HandleChildRequest(UChildMessage* p_request) override;
    void ApplyItemQualifier(UMeasQualifier& qualifier, const UBaseMeasItemDefEx* p_item) override;

    // The op unique name and qualifier of a 26560 request; null for none.
    static const char* RequestOpName(const UChildMessage& request, UMeasQualifier*& p_qualifier);
};
