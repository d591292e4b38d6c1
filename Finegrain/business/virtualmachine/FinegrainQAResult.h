#pragma once

#include "FinegrainChannelImg.h"
#include "UPoint.h"

#include <cstdint>

// The quality analysis's image of one frame: an own plane and a channel
// image of width x height 32-bit values each, placed at the origin.
class FinegrainQAResult {
public:
    FinegrainQAResult() = default;
    ~FinegrainQAResult();

    FinegrainQAResult(const FinegrainQAResult&) = delete;
    FinegrainQAResult& operator=(const FinegrainQAResult&) = delete;

    // Takes new planes only when the size changes, then zero-fills all five.
    // False, and size 0 x 0 without planes, when the pool has none.
    bool UpdateBuffer(std::int32_t width, std::int32_t height);
    void FreeBuffer();

    UPoint origin;
    void* pOwnPlane = nullptr;
    FinegrainChannelImg channels;
    std::int32_t width = 0;
    std::int32_t height = 0;
};
