#pragma once

#include "GaugeworkExport.h"
#include "UMeasStepController.h"

#include <cstdint>

// The step controller of the automatic hepatorenal index: both regions at
// once, placed where the image side finds the liver and the kidney.
class GAUGEWORK_EXPORT UKeenHRIController : public UMeasStepController
{
public:
    static constexpr int32_t s_nReqCircleInfo = 26569;

    UKeenHRIController(UObject* p_parent, int32_t n_group_id, int32_t n_meas_id, const char* sz_name,
                       int16_t n_channel, UDataStrategyBase* p_candidate, UDataStrategyBase* p_save, bool b_root,
                       CALCITEMMEASMETHOD e_method);
    ~UKeenHRIController() override;

    void HandleChildRequest(UChildMessage* p_request) override;
    virtual void UpdateCircleInfo();

private:
    URulerCmd* CreateRulerCmd(RULER_TYPE e_ruler_type, const UGUID& image) override;

    float m_fLiverDiameter = 6.0F;
    float m_fKidneyDiameter = 4.0F;
};
