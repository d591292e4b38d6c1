#pragma once

// What the test doubles of the motion-tracking plug-in record of their
// calls, read by the tests through the export "GetTrackingDoubleLog" of the
// loaded double. Each double is built from TrackingPluginDouble.cpp; the
// recorder also moves the points: a call after the first writes the point of
// its frame as the point of the previous call's frame moved by (d, -d), d
// the frame difference, so the offset of every tracked frame j of a pass
// from start frame s is (j - s, s - j).

#include <cstdint>

struct TrackingDoubleCall
{
    int32_t nFrame = 0;
    int32_t nStartFrame = 0;
    uint8_t bFirstFrame = 0;
    uint8_t nSpare = 0;
    int32_t nWidth = 0;
    int32_t nHeight = 0;
    // The float the engine passes where the record names a reserved
    // integer, and the frame rate.
    float fConstant = 0.0F;
    float fRate = 0.0F;
    int32_t nFrameCount = 0;
    int32_t nFirstIndex = 0;
    // The mask cells that are not 1.
    int32_t nMaskNotOne = 0;
    // The first byte of the image.
    uint8_t nFirstPixel = 0;
};

struct TrackingDoubleLog
{
    static constexpr int32_t kMaxCalls = 1024;
    int32_t nInstances = 0;
    int32_t nDestroyed = 0;
    int32_t nResets = 0;
    int32_t nCalls = 0;
    TrackingDoubleCall calls[kMaxCalls];
};

using PFN_TrackingDoubleLog = TrackingDoubleLog* (*)();
