#pragma once

// The view of a Zuvavir spectrum (velocity up, time across): keeps the
// velocity and time scales, the base line, the calibration angle, the
// velocity range and the PW/CW kind, and answers the rulers' requests.

#include "GaugeworkExport.h"
#include "UMeasView.h"

class GAUGEWORK_EXPORT UDMeasView : public UMeasView
{
public:
    static constexpr float s_fScaleTolerance = 1e-6f;

    UDMeasView(UObject* p_parent, int n_id, int16_t x, int16_t y, int16_t w, int16_t h, const UGUID& img);

    bool IsMergeView() override { return false; }
    bool IsRulerAllVisible(int n_ruler_id) override;
    bool OnChildRequest(UChildMessage* c_msg) override;
    // The automatic trace becomes the manual one on a live active image.
    void PreprocessRulerInfo(URulerInfo& info) override;
    virtual void OnCineTimeChanged(const UGUID& img);

    // Each stores the value and, when it changed (floats by more than the
    // tolerance), removes every ruler.
    void ChangeVelocityScale(float f_scale);
    void ChangeTimeScale(float f_scale);
    void ChangeBaseLinePos(int n_pos);
    void ChangeCalibrateAngle(int n_angle);
    // Stored as they come.
    void SetSpeedScope(float f_low, float f_high)
    {
        m_fLowSpeed = f_low;
        m_fHighSpeed = f_high;
    }
    void SetPWCWType(int n_type) { m_nPWCWType = n_type; }

    float GetVelocityScale() const { return m_fVelocityScale; }
    float GetTimeScale() const { return m_fTimeScale; }
    int GetBaseLinePos() const { return m_nBaseLinePos; }
    int GetCalibrateAngle() const { return m_nCalibrateAngle; }
    float GetLowSpeed() const { return m_fLowSpeed; }
    float GetHighSpeed() const { return m_fHighSpeed; }
    int GetPWCWType() const { return m_nPWCWType; }

protected:
    float m_fVelocityScale = 0.5f;
    float m_fTimeScale = 1.0f;
    int32_t m_nBaseLinePos = 230;
    int32_t m_nCalibrateAngle = 0;
    float m_fLowSpeed = 0.0f;
    float m_fHighSpeed = 0.0f;
    int32_t m_nPWCWType = 4;
};
