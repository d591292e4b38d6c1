#include "MotionLockApi.h"

#include "MotionLockAlgm.h"

#include <new>

// No exception may cross the C boundary: a failed allocation is a null
// instance or a false step.

MotionLockAlgm* dllGetInstance()
{
    return new (std::nothrow) MotionLockAlgm();
}

void dllDestroyInstance(MotionLockAlgm* instance)
{
    delete instance;
}

bool DynamicTracking(MotionLockAlgm* instance, const uint8_t* frame, const UMotionLock::ImagePara* image,
                     const UMotionLock::TrackingPara* tracking, UMotionLock::Mypoint* points)
{
    if (instance == nullptr)
        return false;
    try
    {
        return instance->DynamicTracking(frame, image, tracking, points);
    }
    catch (const std::bad_alloc&)
    {
        return false;
    }
}

void ResetDynamicTrackParam(MotionLockAlgm* instance)
{
    if (instance != nullptr)
        instance->Reset();
}
