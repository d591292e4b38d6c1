#pragma once

#include "GaugeworkExport.h"
#include "UMeasStepController.h"
#include "UPoint.h"

#include <cstdint>

// The step controller of one circular region of a brightness ratio: the
// circle size the user chose last for that region is remembered process
// wide, and the next measurement of the region starts with it.
class GAUGEWORK_EXPORT UBrightnessRatioController : public UMeasStepController
{
public:
    // From the circle ruler: wParam 0 the centre (lParam a UPoint*), 1 the
    // diameter (lParam).
    static constexpr int32_t s_nReqCircleInfo = 26569;
    static constexpr int32_t s_nReqResultsShown = 26557;

    UBrightnessRatioController(UObject* p_parent, int32_t n_group_id, int32_t n_meas_id, const char* sz_name,
                               int16_t n_channel, UDataStrategyBase* p_candidate, UDataStrategyBase* p_save,
                               bool b_root, CALCITEMMEASMETHOD e_method);
    ~UBrightnessRatioController() override;

    void HandleChildRequest(UChildMessage* p_request) override;
    void NotifyResult() override;
    // The remembered size of this controller's region becomes its diameter.
    virtual void UpdateCircleInfo();

    const UPoint& GetCircleCentre() const { return m_centre; }
    float GetCircleDiameter() const { return m_fDiameter; }

protected:
    // A command that carries a remembered circle size to the ruler (in its
    // start point's x); null for a size not chosen yet.
    static URulerCmd* SizeCommand(float f_size);

private:
    URulerCmd* CreateRulerCmd(RULER_TYPE e_ruler_type, const UGUID& image) override;

    UPoint m_centre{0, 0};
    float m_fDiameter = 0.0F;
};
