#pragma once

#include "UPoint.h"
#include "URegion.h"
#include "ZufGuiExport.h"

#include <cstdint>

// How a skin image is cut into nine cells when it is drawn stretched: the
// used part of the image (valid start up to, not including, valid end), the
// widths of the left and right bands and the heights of the top and bottom
// bands, and for each corner cell the pixels that lie outside the visible
// shape (in the cell's own coordinates), so that cut corners are neither
// painted nor hit.
class ZUF_GUI_EXPORT ImgUiInfo
{
public:
    // Empty corner regions, every number 0.
    ImgUiInfo();
    ImgUiInfo(const ImgUiInfo& other);
    ImgUiInfo& operator=(const ImgUiInfo& other);
    ~ImgUiInfo();

    URegion mTopLeftRgn;
    URegion mBottomLeftRgn;
    URegion mTopRightRgn;
    URegion mBottomRightRgn;
    UPoint mImgValidStartPosi;
    UPoint mImgValidEndPosi;
    int32_t mLeftWidth;
    int32_t mRightWidth;
    int32_t mTopHeight;
    int32_t mBottomHeight;
    int32_t mImgWidth;
    int32_t mImgHeight;
};
