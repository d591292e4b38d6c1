#pragma once

// The view of an ECG trace: time across, with the M kinds' placeholder
// rulers.

#include "GaugeworkExport.h"
#include "UMeasView.h"

class GAUGEWORK_EXPORT UECGMeasView : public UMeasView
{
public:
    static constexpr float s_fScaleTolerance = 1e-6f;

    UECGMeasView(UObject* p_parent, int n_id, int16_t x, int16_t y, int16_t w, int16_t h, const UGUID& img);

    bool IsMergeView() override { return false; }
    bool IsRulerAllVisible(int n_ruler_id) override;
    bool OnChildRequest(UChildMessage* c_msg) override;
    void PreprocessRulerInfo(URulerInfo& info) override;
    virtual void OnCineTimeChanged(const UGUID& img);

    // Stores the scale and, when it changed by more than the tolerance,
    // removes every ruler.
    void ChangeTimeScale(float f_scale);
    float GetTimeScale() const { return m_fTimeScale; }

protected:
    float m_fTimeScale = 1.0f;
};
