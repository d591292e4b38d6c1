#pragma once

#include "ContrastAlgmParam.h"
#include "ContrastRoiInfo.h"
#include "UPoint.h"

#include <cstdint>
#include <map>

class UImgImpContrastAnalyseProc;

// The time-intensity curve of one region of interest: for every frame the
// mean contrast intensity of the region's pixels, moved by the tracked
// tissue motion when tracking is asked for; excluded and unreadable frames
// bridged on the line between their neighbours (leading ones take the first
// value, trailing ones the last); then the mean of the first ten frames
// removed, so that the curve starts near 0 and is never negative.
class UContrastAnalyseAlgm
{
public:
    // The pixels of a region: the first nCount of pPixels.
    struct RoiPixels
    {
        const UPoint* pPixels = nullptr;
        int32_t nCount = 0;
    };
    using RoiPixelMap = std::map<int32_t, RoiPixels>;

    explicit UContrastAnalyseAlgm(UImgImpContrastAnalyseProc* proc);
    virtual ~UContrastAnalyseAlgm();

    // Writes the region's curve into its array of param's result map.
    // rectangleBytes (the contrast rectangle's width x height x bits per
    // pixel / 8) sizes the RGB work buffer. False only for a null parameter
    // or result map. Stops, the rest of the curve holding the last value,
    // when the holder's ready flag is cleared.
    bool CalcTic(ContrastAlgmParam* param, const ContrastRoiInfo& roi, int32_t rectangleBytes);
    // The value of one frame into the region's array: its mean intensity in
    // grey (the contrast rectangle's grey image), 0 for a region without
    // pixels in pixels. With tracking, moved by the frame's tracked point
    // less the reference point; before any tracking pass at zero offset.
    // Always true.
    bool CalcFrameValue(const uint8_t* grey, int32_t frame, int32_t roi, bool tracking, const RoiPixelMap& pixels);
    // The mean intensity of the pixels that lie inside the width x height
    // grey image once moved by the offset; 0 when none does.
    float MeanRoiIntensity(const uint8_t* grey, int32_t width, int32_t height, int32_t offsetX, int32_t offsetY,
                           const RoiPixels& pixels) const;

    UContrastAnalyseAlgm(const UContrastAnalyseAlgm&) = delete;
    UContrastAnalyseAlgm& operator=(const UContrastAnalyseAlgm&) = delete;

private:
    // How far the region is moved in a frame: the frame's tracked point less
    // the reference point when tracking is asked for and a tracking pass
    // has run, else nothing.
    void FrameOffset(int32_t frame, bool tracking, int32_t& dx, int32_t& dy) const;

    // Not owned.
    UImgImpContrastAnalyseProc* m_pProc;
    // The parameter of the current call; not owned.
    ContrastAlgmParam* m_pAlgmParam = nullptr;
};
