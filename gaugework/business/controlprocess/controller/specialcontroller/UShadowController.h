#pragma once

#include "GaugeworkExport.h"
#include "UMeasStepController.h"

#include <cstdint>

class URulerShadowFunctor;

// A measurement step controller whose finished ruler is mirrored as a
// shadow on the companion image of a dual display. Whether shadowing is on
// is the process-wide ruler shadow state; a saved frame record carries it
// and a loaded one restores it.
class GAUGEWORK_EXPORT UShadowController : public UMeasStepController
{
public:
    static constexpr int32_t s_nMeasLayerId = 2469;
    // Mark the shadow rulers of a ruler; create, move or remove a shadow;
    // output a shadow's result.
    static constexpr int32_t s_nMsgShadowState = 26294;
    static constexpr int32_t s_nMsgContrastShadow = 26295;
    static constexpr int32_t s_nMsgOutputShadow = 26296;
    // From the ruler controller: output the shadow's result (wParam: on).
    static constexpr int32_t s_nReqOutputShadow = 26537;
    // The controller kind a saved record of a shadow op carries.
    static constexpr int32_t s_nShadowControllerKind = 5;

    UShadowController(UObject* p_parent, int32_t n_group_id, int32_t n_meas_id, const char* sz_name,
                      int16_t n_channel, UDataStrategyBase* p_candidate, UDataStrategyBase* p_save, bool b_root,
                      CALCITEMMEASMETHOD e_method);
    ~UShadowController() override;

    void HandleChildRequest(UChildMessage* p_request) override;
    void Save(UFrmControllerData& data) override;
    void Load(UFrmControllerData& data) override;
    const char* GetControllerName() const override;

    void Shadow(bool b_shadow_on);

protected:
    void OnMeasFinished(int16_t n_code) override;

    void OutputShadow(bool b_output);
    // Creates, moves or removes the shadow of the ruler on the companion
    // image; without a ruler controller nothing happens.
    void DoShadow(bool b_shadow_on);
    void SaveShadowInfo(UFrmControllerData& data);
    void LoadShadowInfo(UFrmControllerData& data);

private:
    friend class URulerShadowFunctor;
};
