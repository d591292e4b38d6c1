#pragma once

#include "GaugeworkExport.h"
#include "UMeasStepController.h"

#include <cstdint>

// The measurement step controller of a breast mass during the automatic
// breast analysis: the analysis module (object 2489) hands over the end
// points of the first caliper and decides whether the results are saved.
class GAUGEWORK_EXPORT UMeasKeenBreastController : public UMeasStepController
{
public:
    static constexpr int32_t s_nBreastAnalysisId = 2489;

    UMeasKeenBreastController(UObject* p_parent, int32_t n_group_id, int32_t n_meas_id, const char* sz_name,
                              int16_t n_channel, UDataStrategyBase* p_candidate, UDataStrategyBase* p_save,
                              bool b_root, CALCITEMMEASMETHOD e_method);
    ~UMeasKeenBreastController() override;

    bool NeedSaveResult(const UUnivMeasData& data) const override;
    const char* GetControllerName() const override;
    URulerCmd* CreateRulerCmd(RULER_TYPE e_ruler_type, const UGUID& image) override;
};
