#pragma once

#include "FinegrainChannelImg.h"
#include "UPoint.h"

#include <cstdint>

// The quality analysis's image of one frame: an own plane and a channel
// image of width x height 32-bit values each, placed at the origin. Only
// plane 0 of the channel image is ever written (with a frame's analysis
// values); the other planes keep the zeros the pool hands them out with.
class FinegrainQAResult {
public:
    FinegrainQAResult() = default;
    ~FinegrainQAResult();

    FinegrainQAResult(const FinegrainQAResult&) = delete;
    FinegrainQAResult& operator=(const FinegrainQAResult&) = delete;

    // Takes new (zero-filled) planes when the size changes and copies the
    // frame's width x height values into plane 0. False, and size 0 x 0
    // without planes, when the pool has none.
    bool LoadFrame(std::int32_t width, std::int32_t height, const float* values);
    void FreeBuffer();

    const UPoint& Origin() const { return m_Origin; }
    const float* Plane0() const { return m_Channels.Plane0(); }
    const void* OwnPlane() const { return m_pOwnPlane; }
    const FinegrainChannelImg& Channels() const { return m_Channels; }
    std::int32_t Width() const { return m_nWidth; }
    std::int32_t Height() const { return m_nHeight; }

private:
    UPoint m_Origin;
    void* m_pOwnPlane = nullptr;
    FinegrainChannelImg m_Channels;
    std::int32_t m_nWidth = 0;
    std::int32_t m_nHeight = 0;
};
