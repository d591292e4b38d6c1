#pragma once

// The scales and geometry of one image that a result calculator needs to
// turn pixels into physical values, fetched from the image interface for a
// view type. The value -1 marks one the image kind does not have.

#include "GaugeworkExport.h"
#include "UFloatScope.h"
#include "UGUID.h"
#include "UMeasCodes.h"
#include "URect.h"

#include <cstdint>

class UMeasImgInterface;

class GAUGEWORK_EXPORT UImgParamFetcher
{
public:
    UImgParamFetcher() = default;
    UImgParamFetcher(const UImgParamFetcher& other) = default;
    UImgParamFetcher& operator=(const UImgParamFetcher& other) = default;

    // Resets every value, then reads those of the view type.
    void PrepareImgParam(const UGUID& img, MEAS_VIEW_TYPE view_type);

    const URect& GetBoundRect() const { return m_rcBound; }
    // Millimetres per pixel for a scale kept in centimetres per pixel: along
    // a row, and down a column. Only 2-D images (and the wide image) have a
    // scale of their own down a column; for every other kind it is the one
    // scale.
    float GetDistanceScale() const { return m_fDistanceScale * 10.0F; }
    float GetDistanceScaleY() const { return m_fDistanceScaleY * 10.0F; }
    // Whether the two scales are one within 1 % (a length measured with one
    // of them is then off by 1 % at most); false when either is not a number.
    bool HasOneDistanceScale() const;
    float GetTimeScale() const { return m_fTimeScale; }
    float GetVelocityScale() const { return m_fVelocityScale; }
    int32_t GetVelocityBase() const { return m_nVelocityBase; }
    float GetTopDepth() const { return m_fTopDepth; }
    int32_t GetCalibrateAngle() const { return m_nCalibrateAngle; }
    int32_t GetPwCwImgType() const { return m_nPwCwType; }
    bool IsVRev() const { return m_bVRev; }
    void GetVelScope(UFloatScope& scope) const { scope.SetScope(m_fLowSpeed, m_fHighSpeed); }
    // The interface the values came from; null before one was found.
    UMeasImgInterface* GetCachedImgInterface() const { return m_pMeasImgInterface; }

private:
    void Reset();
    UMeasImgInterface* GetImgInterface();

    UMeasImgInterface* m_pMeasImgInterface = nullptr;
    URect m_rcBound;
    bool m_bVRev = false;
    float m_fDistanceScale = -1.0F;
    float m_fDistanceScaleY = -1.0F;
    float m_fLowSpeed = -1.0F;
    float m_fHighSpeed = -1.0F;
    float m_fTopDepth = -1.0F;
    float m_fTimeScale = -1.0F;
    int32_t m_nCalibrateAngle = -1;
    int32_t m_nPwCwType = -1;
    float m_fVelocityScale = -1.0F;
    int32_t m_nVelocityBase = -1;
};
