#pragma once

// The records that cross the boundary of the motion-tracking plug-in. The
// program fills them and the plug-in reads them, so their layout is fixed
// (little-endian, 64-bit pointers) and asserted below.

#include "MotionLockExport.h"

#include <cstddef>
#include <cstdint>

namespace UMotionLock
{
// The frames of one run.
struct ImagePara
{
    ImagePara() = default;
    ImagePara(const ImagePara&) = default;
    MOTIONLOCK_EXPORT ImagePara& operator=(const ImagePara& other);

    int32_t nWidth = 0;
    int32_t nHeight = 0;
    int32_t nReserved0 = 0;
    float fReserved1 = 0.0F;
    int32_t nReserved2 = 0;
    // Frame index that maps to the first element of the caller's point array.
    int32_t nFirstFrameIndex = 0;
    // nWidth x nHeight bytes, row-major; non-zero marks pixels that may take
    // part in matching.
    const uint8_t* pMask = nullptr;
};

// One tracking call.
struct TrackingPara
{
    TrackingPara() = default;
    TrackingPara(const TrackingPara&) = default;
    MOTIONLOCK_EXPORT TrackingPara& operator=(const TrackingPara& other);

    int32_t nFrameIndex = 0;
    int32_t nStartFrameIndex = 0;  // kept for the caller; the tracker never reads it
    uint8_t bFirstFrame = 0;       // non-zero: this frame starts a run
    uint8_t padding[3] = {};
};

// A displacement (or a position) in whole pixels.
struct Mypoint
{
    constexpr Mypoint() = default;
    Mypoint(const Mypoint&) = default;
    constexpr Mypoint(int16_t px, int16_t py) : x(px), y(py) {}
    MOTIONLOCK_EXPORT Mypoint& operator=(const Mypoint& other);

    int16_t x = 0;
    int16_t y = 0;
};

// The block geometry an instance derives when a run starts: the block spans
// 2 x nHalfWidth + 1 columns and 2 x nHalfHeight + 1 rows, and the search
// reaches +/-nSearchX and +/-nSearchY pixels.
struct BlockPara
{
    BlockPara() = default;
    BlockPara(const BlockPara&) = default;
    MOTIONLOCK_EXPORT BlockPara& operator=(const BlockPara& other);

    int32_t nHalfWidth = 0;
    int32_t nHalfHeight = 0;
    int32_t nSearchX = 0;
    int32_t nSearchY = 0;
};

static_assert(sizeof(ImagePara) == 32);
static_assert(offsetof(ImagePara, nWidth) == 0);
static_assert(offsetof(ImagePara, nHeight) == 4);
static_assert(offsetof(ImagePara, nReserved0) == 8);
static_assert(offsetof(ImagePara, fReserved1) == 12);
static_assert(offsetof(ImagePara, nReserved2) == 16);
static_assert(offsetof(ImagePara, nFirstFrameIndex) == 20);
static_assert(offsetof(ImagePara, pMask) == 24);

static_assert(sizeof(TrackingPara) == 12);
static_assert(offsetof(TrackingPara, nFrameIndex) == 0);
static_assert(offsetof(TrackingPara, nStartFrameIndex) == 4);
static_assert(offsetof(TrackingPara, bFirstFrame) == 8);
static_assert(offsetof(TrackingPara, padding) == 9);

static_assert(sizeof(Mypoint) == 4);
static_assert(offsetof(Mypoint, x) == 0);
static_assert(offsetof(Mypoint, y) == 2);

static_assert(sizeof(BlockPara) == 16);
static_assert(offsetof(BlockPara, nHalfWidth) == 0);
static_assert(offsetof(BlockPara, nHalfHeight) == 4);
static_assert(offsetof(BlockPara, nSearchX) == 8);
static_assert(offsetof(BlockPara, nSearchY) == 12);
}  // namespace UMotionLock
