#pragma once

#include "FrameRange.h"
#include "UVavePrivateInfo.h"

#include <cstdint>
#include <vector>

class UVaveRgbFrameReader;

// What the analysis needs to know of an opened contrast loop: where its
// frames come from, their geometry, where the contrast image (and the tissue
// image beside it) lies in a frame, the frames to leave out and how colours
// turn into grey levels.
struct ContrastImageInfo
{
    // Not owned.
    UVaveRgbFrameReader* pFrameSource = nullptr;
    int32_t nFrameCount = 0;
    // The contrast image inside a frame, in pixels.
    int32_t nLeft = 0;
    int32_t nTop = 0;
    int32_t nWidth = 0;
    int32_t nHeight = 0;
    // Left edge of the tissue image (same top and size); negative when the
    // exam has none.
    int32_t nTrackLeft = -1;
    float fFrameRate = 0.0F;
    int32_t nFrameWidth = 0;
    int32_t nFrameHeight = 0;
    int32_t nBitsPerPixel = 24;
    // The caller's view state; the analysis does not read them.
    bool bPageOpened = true;
    bool bContrastOnLeft = true;
    std::vector<FrameRange> ExcludedFrames;
    UVavePrivateInfo PrivateInfo{};
    int32_t nConversionMode = CONVERSION_LUMA;
};
