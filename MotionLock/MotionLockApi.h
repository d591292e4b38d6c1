#pragma once

// The C interface of the motion-tracking plug-in. The program loads the
// library by path and takes these four functions by name; the typedefs give
// the types to cast the looked-up addresses to.
//
// Order of use: dllGetInstance once; per run, DynamicTracking with
// bFirstFrame set for the start frame, then once per further frame (indices
// may rise or fall), then ResetDynamicTrackParam; dllDestroyInstance at the end.

#include "MotionLockExport.h"
#include "UMotionLock.h"

#include <cstdint>

class MotionLockAlgm;

extern "C" {
// A new instance, not yet in a run; null when memory cannot be obtained.
MOTIONLOCK_EXPORT MotionLockAlgm* dllGetInstance();
// Destroys the instance and its buffers; null is ignored.
MOTIONLOCK_EXPORT void dllDestroyInstance(MotionLockAlgm* instance);
// One tracking step; false on a null instance, frame, record or point array,
// on a tracking call outside a run, and on frames the run cannot take.
MOTIONLOCK_EXPORT bool DynamicTracking(MotionLockAlgm* instance, const uint8_t* frame,
                                       const UMotionLock::ImagePara* image,
                                       const UMotionLock::TrackingPara* tracking, UMotionLock::Mypoint* points);
// Ends the run: frees its buffers; null is ignored.
MOTIONLOCK_EXPORT void ResetDynamicTrackParam(MotionLockAlgm* instance);
}

using PFN_dllGetInstance = MotionLockAlgm* (*)();
using PFN_dllDestroyInstance = void (*)(MotionLockAlgm*);
using PFN_DynamicTracking = bool (*)(MotionLockAlgm*, const uint8_t*, const UMotionLock::ImagePara*,
                                     const UMotionLock::TrackingPara*, UMotionLock::Mypoint*);
using PFN_ResetDynamicTrackParam = void (*)(MotionLockAlgm*);
