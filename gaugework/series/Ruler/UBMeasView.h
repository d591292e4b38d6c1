#pragma once

// The view of a 2-D image and of the kinds built on one (colour, wide,
// volume, elastography, vessel quality analysis): keeps the image's scale,
// rotation, depth, grey table, shape and colour velocities, answers the
// rulers' requests for them and lets its rulers follow flips and shifts.

#include "GaugeworkExport.h"
#include "UMeasView.h"

class GAUGEWORK_EXPORT UBMeasView : public UMeasView
{
public:
    static constexpr float s_fScaleTolerance = 1e-6f;

    UBMeasView(UObject* p_parent, int n_id, int16_t x, int16_t y, int16_t w, int16_t h, const UGUID& img);

    bool IsMergeView() override { return m_bMerge; }
    void SetConcernedParam(const UGUID& img) override;
    void SetHRevFlag(bool b_rev) override;
    void SetVRevFlag(bool b_rev) override;
    void SetHOffset(int n_offset) override;
    void SetVOffset(int n_offset) override;
    bool OnChildRequest(UChildMessage* c_msg) override;
    void PreprocessRulerInfo(URulerInfo& info) override;

    // Centimetres per pixel.
    virtual void SetDistanceScale(float f_scale);
    virtual void SetRotation(int n_rotation);
    virtual void OnVolumeImgParamChanged();

    void SetColorVelScope(float f_low, float f_high);
    float GetDistanceScale() const { return m_fDistanceScale; }
    int GetRotation() const { return m_nRotation; }
    float GetDepth() const { return m_fDepth; }
    void SetDepth(float f_depth) { m_fDepth = f_depth; }
    int GetImgShape() const { return m_nImgShape; }
    void SetMerge(bool b_merge, const UGUID& second) { m_bMerge = b_merge; m_secondImgId = second; }

protected:
    void RemoveAllRulers() { RemoveAllRuler(false, true, false); }

    float m_fDistanceScale = 0.2f;
    int32_t m_nRotation = 0;
    bool m_bMerge = false;
    float m_fDepth = 10.0f;
    int32_t m_aGrayTable[2][8][4] = {};
    float m_fColorVelLow = 0.0f;
    float m_fColorVelHigh = 0.0f;
    int32_t m_nImgShape = 0;
    UGUID m_secondImgId;
};
