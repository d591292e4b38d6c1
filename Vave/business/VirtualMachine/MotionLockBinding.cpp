/*
 * Loads an optional plug-in at run time, finds its C functions by name and forwards calls to them.
 * One state behind one mutex holds the library handle, the function pointers and the instance.
 * LoadMotionLock fills that state and hands out the instance, which the caller then passes to the
 * tracking and reset wrappers. A wrapper given another handle calls nothing.
 */
#include "MotionLockBinding.h"

#include "MotionLockApi.h"
#include "UDllUtils.h"
#include "UEnvironmentConfig.h"
#include "UMotionLock.h"

#include <mutex>
#include <type_traits>

// The plug-in writes its points through the array the engine hands over:
// the engine's points must be the plug-in's, two 16-bit coordinates, x
// first.
static_assert(sizeof(UPoint) == sizeof(UMotionLock::Mypoint));
// CallDynamicTracking casts the point array to the plug-in's type, which needs a UPoint without
// virtual functions that can be written as plain bytes.
static_assert(std::is_standard_layout_v<UPoint> && std::is_trivially_copyable_v<UPoint>);

namespace
{
struct MotionLockBindingState
{
    bool bBound = false;
    void* pLibrary = nullptr;
    PFN_dllGetInstance pGetInstance = nullptr;
    PFN_dllDestroyInstance pDestroyInstance = nullptr;
    PFN_DynamicTracking pDynamicTracking = nullptr;
    PFN_ResetDynamicTrackParam pResetDynamicTrackParam = nullptr;
    MotionLockAlgm* pInstance = nullptr;
};

std::mutex& BindingMutex()
{
    static std::mutex mutex;
    return mutex;
}

// Reached while statics are destroyed by calculation threads still
// running: never destroyed itself.
MotionLockBindingState& Binding()
{
    static MotionLockBindingState* s_pState = new MotionLockBindingState();
    return *s_pState;
}

template <typename Function>
Function Resolve(void* library, const char* name)
{
    return reinterpret_cast<Function>(UDllUtils::Instance()->DllGetProcFunc(library, name));
}

void Bind(MotionLockBindingState& state)
{
    // Set before anything can fail, so that the early returns count as bound too and a missing
    // path or library is not tried again on the next call.
    state.bBound = true;
    const char* path = UEnvironmentConfig::GetInstance()->GetLocation("ZuzudadoDOAlgm", true);
    if (!path || !*path)
    {
        return;
    }
    state.pLibrary = UDllUtils::Instance()->DllLoadLibrary(path);
    if (!state.pLibrary)
    {
        return;
    }
    state.pGetInstance = Resolve<PFN_dllGetInstance>(state.pLibrary, "dllGetInstance");
    if (state.pGetInstance)
    {
        state.pInstance = state.pGetInstance();
    }
    // The destroy entry point is kept but not called during the run: the
    // instance lives as long as the program.
    state.pDestroyInstance = Resolve<PFN_dllDestroyInstance>(state.pLibrary, "dllDestroyInstance");
    // A name that is not found does not undo the instance; the wrapper that needs the pointer
    // tests it at each call.
    state.pDynamicTracking = Resolve<PFN_DynamicTracking>(state.pLibrary, "DynamicTracking");
    state.pResetDynamicTrackParam = Resolve<PFN_ResetDynamicTrackParam>(state.pLibrary, "ResetDynamicTrackParam");
}
} // namespace

void LoadMotionLock(MotionLockAlgm*& instance)
{
    std::lock_guard<std::mutex> lock(BindingMutex());
    MotionLockBindingState& state = Binding();
    if (!state.bBound)
    {
        Bind(state);
    }
    instance = state.pInstance;
}

bool CallDynamicTracking(MotionLockAlgm* instance, const uint8_t* image, const UMotionLock::ImagePara& imagePara,
                         const UMotionLock::TrackingPara& trackingPara, UPoint* points)
{
    PFN_DynamicTracking track = nullptr;
    {
        // The lock covers only the lookup. The tracking step runs after it is released, so a long
        // step does not hold up other threads, but the lock does not keep the library loaded
        // during the step either.
        std::lock_guard<std::mutex> lock(BindingMutex());
        // The null test matters: without a plug-in the stored instance is null as well, and a null
        // handle would match it.
        if (instance && instance == Binding().pInstance)
        {
            track = Binding().pDynamicTracking;
        }
    }
    if (!track)
    {
        return false;
    }
    return track(instance, image, &imagePara, &trackingPara, reinterpret_cast<UMotionLock::Mypoint*>(points));
}

void CallResetDynamicTrackParam(MotionLockAlgm* instance)
{
    PFN_ResetDynamicTrackParam reset = nullptr;
    {
        std::lock_guard<std::mutex> lock(BindingMutex());
        if (instance && instance == Binding().pInstance)
        {
            reset = Binding().pResetDynamicTrackParam;
        }
    }
    if (reset)
    {
        reset(instance);
    }
}

void ResetMotionLockBindingForTesting()
{
    std::lock_guard<std::mutex> lock(BindingMutex());
    MotionLockBindingState& state = Binding();
    // The instance goes before the library, because the code that destroys it lies in that
    // library.
    if (state.pInstance && state.pDestroyInstance)
    {
        state.pDestroyInstance(state.pInstance);
    }
    if (state.pLibrary)
    {
        UDllUtils::Instance()->DllFreeLibrary(state.pLibrary);
    }
    state = MotionLockBindingState();
}
