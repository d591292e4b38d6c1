#pragma once

#include "UPoint.h"

#include <cstdint>

class MotionLockAlgm;
namespace UMotionLock
{
struct ImagePara;
struct TrackingPara;
} // namespace UMotionLock

// The binding of the motion-tracking plug-in, a library loaded by the path
// of the configuration's location "ZuzudadoDOAlgm" and called through its
// plain C functions. The engine never links it: the records and function
// types come from the plug-in's headers alone.
//
// Bound once per process, by the first LoadMotionLock; the library stays
// loaded and its one instance alive until the program ends. Without the
// key, the library or its "dllGetInstance" there is no instance: nothing is
// tracked and every tracking offset stays zero. No message is shown.

// Binds the plug-in on the first call and gives its instance (null without
// one).
void LoadMotionLock(MotionLockAlgm*& instance);

// One tracking step of the plug-in; false when the instance or the
// plug-in's "DynamicTracking" is missing, and for a handle the binding did
// not make. points: one per frame, indexed by frame.
bool CallDynamicTracking(MotionLockAlgm* instance, const uint8_t* image, const UMotionLock::ImagePara& imagePara,
                         const UMotionLock::TrackingPara& trackingPara, UPoint* points);

// Ends a tracking run; nothing when the instance or the plug-in's
// "ResetDynamicTrackParam" is missing.
void CallResetDynamicTrackParam(MotionLockAlgm* instance);

// For tests, which bind several libraries in one process: destroys the
// instance, unloads the library and forgets the binding, so that the next
// LoadMotionLock reads the configuration again. No engine may still hold
// the old instance.
void ResetMotionLockBindingForTesting();
