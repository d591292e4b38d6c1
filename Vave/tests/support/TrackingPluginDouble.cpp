// Test doubles of the motion-tracking plug-in, one source built three ways:
// TRACKING_DOUBLE_WITHOUT_INSTANCE leaves out "dllGetInstance",
// TRACKING_DOUBLE_WITHOUT_TRACKING leaves out "DynamicTracking"; with
// neither it is the recorder. Each records its calls in its own log.

#include "MotionLockApi.h"
#include "TrackingPluginDouble.h"

#include <bit>
#include <cstring>

// Exports the plug-in's entry points as unmangled C symbols, so that they can be looked up by name
// in the loaded library. Each call leaves its trace in one static log, which the tests read
// through a pointer to the live object, so counts add up across passes. Tracking also carries the
// previous frame from call to call, so calls must come in tracking order, starting with one that
// has bFirstFrame set.
#define TRACKING_DOUBLE_EXPORT extern "C" __attribute__((visibility("default")))

namespace
{
TrackingDoubleLog g_Log;
#ifndef TRACKING_DOUBLE_WITHOUT_INSTANCE
// The one instance the doubles hand out: no memory of its own.
int g_nInstance = 0;
#endif
#ifndef TRACKING_DOUBLE_WITHOUT_TRACKING
int32_t g_nPreviousFrame = 0;
#endif
} // namespace

TRACKING_DOUBLE_EXPORT TrackingDoubleLog* GetTrackingDoubleLog()
{
    return &g_Log;
}

#ifndef TRACKING_DOUBLE_WITHOUT_INSTANCE
TRACKING_DOUBLE_EXPORT MotionLockAlgm* dllGetInstance()
{
    ++g_Log.nInstances;
    // Just a non-null address to serve as a handle; the other exports ignore it.
    return reinterpret_cast<MotionLockAlgm*>(&g_nInstance);
}
#endif

TRACKING_DOUBLE_EXPORT void dllDestroyInstance(MotionLockAlgm*)
{
    ++g_Log.nDestroyed;
}

#ifndef TRACKING_DOUBLE_WITHOUT_TRACKING
TRACKING_DOUBLE_EXPORT bool DynamicTracking(MotionLockAlgm*, const uint8_t* frame, const UMotionLock::ImagePara* image,
                                            const UMotionLock::TrackingPara* tracking, UMotionLock::Mypoint* points)
{
    // A rejected call changes neither the log nor the previous frame.
    if (!frame || !image || !tracking || !points)
    {
        return false;
    }
    // Once the log is full nCalls stays at kMaxCalls, but points are still moved.
    if (g_Log.nCalls < TrackingDoubleLog::kMaxCalls)
    {
        TrackingDoubleCall& call = g_Log.calls[g_Log.nCalls++];
        call.nFrame = tracking->nFrameIndex;
        call.nStartFrame = tracking->nStartFrameIndex;
        call.bFirstFrame = tracking->bFirstFrame;
        call.nSpare = tracking->padding[0];
        call.nWidth = image->nWidth;
        call.nHeight = image->nHeight;
        // Takes the integer's bits as a float, without converting its value: 0x3F800000 gives 1.0.
        call.fConstant = std::bit_cast<float>(image->nReserved0);
        call.fRate = image->fReserved1;
        call.nFrameCount = image->nReserved2;
        call.nFirstIndex = image->nFirstFrameIndex;
        call.nMaskNotOne = 0;
        for (int32_t i = 0; i < image->nWidth * image->nHeight; ++i)
        {
            call.nMaskNotOne += image->pMask[i] != 1 ? 1 : 0;
        }
        call.nFirstPixel = frame[0];
    }
    // Points are indexed from the image's first frame: frame 12 with first frame 10 is entry 2.
    const int32_t index = tracking->nFrameIndex - image->nFirstFrameIndex;
    if (!tracking->bFirstFrame)
    {
        // Negative when tracking backwards: from frame 12 at (50, 40) to frame 11, d is -1 and the
        // point becomes (49, 41).
        const int32_t d = tracking->nFrameIndex - g_nPreviousFrame;
        const UMotionLock::Mypoint previous = points[g_nPreviousFrame - image->nFirstFrameIndex];
        points[index].x = static_cast<int16_t>(previous.x + d);
        points[index].y = static_cast<int16_t>(previous.y - d);
    }
    g_nPreviousFrame = tracking->nFrameIndex;
    return true;
}
#endif

TRACKING_DOUBLE_EXPORT void ResetDynamicTrackParam(MotionLockAlgm*)
{
    // Counted only; the previous frame stays until the next tracking call replaces it.
    ++g_Log.nResets;
}

#undef TRACKING_DOUBLE_EXPORT
