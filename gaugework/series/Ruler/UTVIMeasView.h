#pragma once

// The view of a tissue Zuvavir spectrum: like the Zuvavir view without a
// calibration angle, and always of the PW kind.

#include "GaugeworkExport.h"
#include "UMeasView.h"

class GAUGEWORK_EXPORT UTVIMeasView : public UMeasView
{
public:
    static constexpr float s_fScaleTolerance = 1e-6f;

    UTVIMeasView(UObject* p_parent, int n_id, int16_t x, int16_t y, int16_t w, int16_t h, const UGUID& img);

    bool IsMergeView() override { return false; }
    bool IsRulerAllVisible(int n_ruler_id) override;
    bool OnChildRequest(UChildMessage* c_msg) override;
    virtual void OnCineTimeChanged(const UGUID& img);

    // Each stores the value and, when it changed (floats by more than the
    // tolerance), removes every ruler.
    void ChangeVelocityScale(float f_scale);
    void ChangeTimeScale(float f_scale);
    void ChangeBaseLinePos(int n_pos);
    void SetSpeedScope(float f_low, float f_high)
    {
        m_fLowSpeed = f_low;
        m_fHighSpeed = f_high;
    }

    float GetVelocityScale() const { return m_fVelocityScale; }
    float GetTimeScale() const { return m_fTimeScale; }
    int GetBaseLinePos() const { return m_nBaseLinePos; }
    float GetLowSpeed() const { return m_fLowSpeed; }
    float GetHighSpeed() const { return m_fHighSpeed; }

protected:
    float m_fVelocityScale = 0.5f;
    float m_fTimeScale = 1.0f;
    int32_t m_nBaseLinePos = 230;
    float m_fLowSpeed = 0.0f;
    float m_fHighSpeed = 0.0f;
};
