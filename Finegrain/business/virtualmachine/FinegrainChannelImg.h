#pragma once

#include <cstddef>
#include <cstdint>

// Four planes of 32-bit values of one size, taken from the large-buffer
// pool. Plane 0 holds the quality analysis's values as float32.
class FinegrainChannelImg {
public:
    static constexpr int kPlaneCount = 4;

    FinegrainChannelImg() = default;
    ~FinegrainChannelImg();

    FinegrainChannelImg(const FinegrainChannelImg&) = delete;
    FinegrainChannelImg& operator=(const FinegrainChannelImg&) = delete;

    // Returns the planes and takes four zero-filled ones of `values` 32-bit
    // values each; false (no planes) when the pool has none.
    bool UpdateBuffer(std::size_t values);
    void FreeBuffer();

    float* Plane0() { return static_cast<float*>(mpPlanes[0]); }
    const float* Plane0() const { return static_cast<const float*>(mpPlanes[0]); }
    const void* Plane(int index) const { return mpPlanes[index]; }

private:
    void* mpPlanes[kPlaneCount] = {};
};
