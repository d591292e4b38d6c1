#pragma once

#include <cstdint>
#include <string>

// The records of the parameter pack (UFinegrainVelmoraParamPack), with the
// initial values of a pack that read nothing.

// One colour map bar of the parametric display.
struct UFinegrainMapBarParam {
    std::string Name;
    float Max = -9999.0f;
    float Min = -9999.0f;
    std::uint32_t MapValue[256] = {};
    std::string Unit;
};

// How the image is shown: reversal, rotation, offsets and zooms.
struct UFinegrainGeomTrans {
    bool mbHReverse = false;
    bool mbVReverse = false;
    std::int16_t mnRotateAngle = 0;
    std::int16_t mnHOffset = 0;
    std::int16_t mnVOffset = 0;
    float mfModeZoomScale = 0.0f;
    std::int8_t mnZoomState = 0;
    std::int8_t mnZoomIdx = 0;
    float mfUserZoomScale = 0.0f;
    float mfUserZoomScale_back = 0.0f;
    float mfClipZoomScale = 0.0f;
    float mfScanZoomAdaptZoomScale = 0.0f;
    float mfProbeAdaptZoomScale = 0.0f;
    float mfPixelDispHVRatio = 0.0f;
    std::int16_t mnTopVOffset = 0;
    bool mbFreezeZoomProbeAdapt = false;
    float mfFreezeZoomAdaptZoomScale = 0.0f;
    double mFreezeZoom_PointRange0 = 0.0;
    double mFreezeZoom_PointRange1 = 0.0;
    double mFreezeZoom_LineRange0 = 0.0;
    double mFreezeZoom_LineRange1 = 0.0;
};

// The scan geometry of the B (harmonic) and C (contrast) images.
struct UFinegrainCoordiConvertParam {
    float mfBImageWidth = 0.0f;
    std::int32_t mnBImgShape = 0;
    float mfBTopAngle = 0.0f;
    float mfBImgCR = 0.0f;
    float mfBTotalDispLine = 0.0f;
    std::int32_t mnBSteerAngle = 0;
    float mfBDispPointRange0 = 0.0f;
    float mfBDispPointRange1 = 0.0f;
    float mfBDispLineRange0 = 0.0f;
    float mfBDispLineRange1 = 0.0f;
    float mfBTrapeziumAngle = 0.0f;
    float mfBLineGap = 0.0f;
    float mfCImageWidth = 0.0f;
    std::int32_t mnCImgShape = 0;
    float mfCTopAngle = 0.0f;
    float mfCImgCR = 0.0f;
    float mfCTotalDispLine = 0.0f;
    std::int32_t mnCSteerAngle = 0;
    float mfCenterZoomScale = 0.0f;
    float mfSampPointGap = 0.0f;
    float mfCompensatoryAngleToRotate = 0.0f;
    float mfScanZoomScale = 0.0f;
    UFinegrainGeomTrans mGeomTrans;
};
