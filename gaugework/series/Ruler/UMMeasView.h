#pragma once

// The view of an M image (depth down, time across): keeps the image's
// distance and time scales and its start depth, answers the rulers'
// requests for them and maps the placeholder rulers to the M ones.

#include "GaugeworkExport.h"
#include "UMeasView.h"

class GAUGEWORK_EXPORT UMMeasView : public UMeasView
{
public:
    static constexpr float s_fScaleTolerance = 1e-6f;

    UMMeasView(UObject* p_parent, int n_id, int16_t x, int16_t y, int16_t w, int16_t h, const UGUID& img);

    bool IsMergeView() override { return false; }
    bool IsRulerAllVisible(int n_ruler_id) override;
    void SetConcernedParam(const UGUID& img) override;
    bool OnChildRequest(UChildMessage* c_msg) override;
    void PreprocessRulerInfo(URulerInfo& info) override;
    // Shows the rulers whose time stamps lie in the displayed range.
    virtual void OnCineTimeChanged(const UGUID& img);

    // Each stores the value and, when it changed (floats by more than the
    // tolerance), removes every ruler.
    void ChangeDistanceScale(float f_scale);
    void ChangeTimeScale(float f_scale);
    void ChangeStartDepth(float f_depth);

    // Centimetres per pixel.
    float GetDistanceScale() const { return m_fDistanceScale; }
    float GetTimeScale() const { return m_fTimeScale; }
    float GetStartDepth() const { return m_fStartDepth; }

protected:
    float m_fDistanceScale = 0.2f;
    float m_fTimeScale = 1.0f;
    float m_fStartDepth = 0.0f;
};
