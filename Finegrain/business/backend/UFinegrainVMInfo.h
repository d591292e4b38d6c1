#pragma once

#include <cstdint>
#include <string>

// The description of an exam's image memory and its frame buffers (pool
// blocks owned by UImgFinegrainVelmoraMem); handed out by the back end as
// the image-data description.
struct UFinegrainVMInfo {
    std::string Version = "1.0";
    std::int32_t FinegrainBeginFrameNo = 0;
    std::int32_t FinegrainEndFrameNo = 0;
    float Contrast = 0.0f; // fraction 0..1
    float Opacity = 0.0f;  // fraction 0..1
    std::uint32_t nTotalImageFrames = 0;
    std::uint32_t* pBDisplayData = nullptr; // frames of ImageWidth x ImageHeight pixels
    std::uint32_t* pFusedFrame = nullptr;   // one frame of ImageWidth x ImageHeight pixels
    std::int32_t ImageWidth = 0;
    std::int32_t ImageHeight = 0;
    std::uint32_t ImageBufferSize = 0;   // bytes of pBDisplayData
    float* pSRCDSCResult = nullptr;      // frames of SRCDSCWidth x SRCDSCHeight analysis values
    std::uint32_t* pSRCDisplayData = nullptr; // frames of SRCDSCWidth x SRCDSCHeight pixels
    std::int32_t SRCDSCWidth = 0;
    std::int32_t SRCDSCHeight = 0;
    std::uint32_t SRCDSCResultSize = 0; // bytes of each of the two super-resolution buffers
    bool bIsQA = false;
    float SampPointGap = 0.0f;
    float ZoomScaleAfterDSC = 0.0f;
    std::int16_t ValidTopPos = 0;
    std::int16_t ValidBottomPos = 0;
    std::int16_t ValidLeftPos = 0;
    std::int16_t ValidRightPos = 0;
};
