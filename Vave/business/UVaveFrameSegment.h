#pragma once

#include <cstdint>

// A run of timeline frames: a DICOM file's frames, or a gap (frames without
// pixels) between two files. Both ends included.
struct UVaveFrameSegment
{
    bool m_bGap = false;
    int32_t m_nFirstFrame = 0;
    int32_t m_nLastFrame = 0;
};
