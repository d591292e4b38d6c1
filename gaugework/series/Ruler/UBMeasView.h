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
    bool IsRulerAllVisible(int n_ruler_id) override;
    // Takes another 2-D view's parameters (the merged view's reference).
    void SetViewParam(UMeasView* p_other) override;
    bool OnChildRequest(UChildMessage* c_msg) override;
    void PreprocessRulerInfo(URulerInfo& info) override;

    // Centimetres per pixel.
    virtual void SetDistanceScale(float f_scale);
    virtual void SetRotation(int n_rotation);
    virtual void OnVolumeImgParamChanged();
    // Shows the rulers drawn on the frames now displayed (of both images
    // of a merged view).
    virtual void OnMergedCineChanged(const UGUID& img);

    void SetColorVelScope(float f_low, float f_high);
    float GetDistanceScale() const { return m_fDistanceScale; }
    int GetRotation() const { return m_nRotation; }
    float GetDepth() const { return m_fDepth; }
    void SetDepth(float f_depth) { m_fDepth = f_depth; }
    int GetImgShape() const { return m_nImgShape; }
    void SetMerge(bool b_merge, const UGUID& second) { m_bMerge = b_merge; m_secondImgId = second; }
    const UGUID& GetSecondImgId() const { return m_secondImgId; }
    void SetSecondImgId(const UGUID& second) { m_secondImgId = second; }
    // The image's 64 grey levels, entry by entry; null keeps the table.
    void SetGrayTable(const uint8_t* p_table);
    const int32_t* GetGrayTable() const { return &m_aGrayTable[0][0][0]; }
    // A new image shape removes every ruler.
    void ChangeImgShape(int n_shape);
    float GetColorVelLow() const { return m_fColorVelLow; }
    float GetColorVelHigh() const { return m_fColorVelHigh; }

protected:
    void RemoveAllRulers() { RemoveAllRuler(false, true, false); }
    // The point's projection onto its image; false when there is none.
    bool ProjectPoint(UPoint* p_point, UPoint& projection);
    bool OnShadowRequest(UChildMessage* c_msg);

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
