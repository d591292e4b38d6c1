#pragma once

#include "GaugeworkExport.h"
#include "UMeasStepController.h"

#include <cstdint>

class URulerShadowFunctor;

// A measurement step controller whose finished ruler is mirrored as a
// shadow on the companion image.
class GAUGEWORK_EXPORT UShadowController : public UMeasStepController
{
public:
    static constexpr int32_t s_nMeasLayerId = 2469;
    static constexpr int32_t s_nMsgContrastShadow = 26295;

    UShadowController(UObject* p_parent, int32_t n_group_id, int32_t n_meas_id, const char* sz_name,
                      int16_t n_channel, UDataStrategyBase* p_candidate, UDataStrategyBase* p_save, bool b_root,
                      CALCITEMMEASMETHOD e_method);
    ~UShadowController() override;

    const char* GetControllerName() const override;

protected:
    // Creates, moves or removes the shadow of the ruler on the companion
    // image; without a ruler controller nothing happens.
    void DoShadow(bool b_shadow_on);

private:
    friend class URulerShadowFunctor;
};
