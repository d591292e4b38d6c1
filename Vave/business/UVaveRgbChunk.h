#pragma once

#include <cstdint>
#include <string>

// One entry of an open exam's frame table: a range of timeline frames and the
// chunk file that holds them, or a gap between two DICOM files (no pixels).
struct UVaveRgbChunk
{
    bool m_bGap = true;
    // The first frame index times the exam's frame-rate value.
    int32_t m_nTimeOffset = 0;
    // Timeline frame indices, both included.
    int32_t m_nFirstFrame = 0;
    int32_t m_nLastFrame = 0;
    // Empty for a gap.
    std::string m_strPath;
};
