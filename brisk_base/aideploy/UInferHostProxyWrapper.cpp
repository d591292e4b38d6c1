#include "UInferHostProxyWrapper.h"

#include "UDllUtils.h"
#include "UException.h"
#include "UExecutableFile.h"

#include <cstddef>
#include <string>

namespace
{
template <class Func>
Func LookUp(void* library, const char* name)
{
    return reinterpret_cast<Func>(UDllUtils::Instance()->DllGetProcFunc(library, name));
}
} // namespace

UInferHostProxyWrapper* UInferHostProxyWrapper::Instance()
{
    static UInferHostProxyWrapper instance;
    return &instance;
}

UInferHostProxyWrapper::UInferHostProxyWrapper()
    : mhLibrary(nullptr), mpKVEXInitializeFunc(nullptr), mpGetAIInstanceFunc(nullptr),
      mpDestroyAIInstanceFunc(nullptr), mpLoadModelFunc(nullptr), mpInferFunc(nullptr), mpUnloadModelFunc(nullptr)
{
    // The run time ships next to the program; without a known folder its
    // bare name is tried.
    const std::string path = UExecutableFile::PathOf(LIBRARY_NAME);
    mhLibrary = UDllUtils::Instance()->DllLoadLibrary(path.c_str());
    if (mhLibrary == nullptr)
    {
        const std::string message = "Cannot Load " + path;
        ZUF_ASSERT_MSG(false, message.c_str());
        return;
    }
    mpKVEXInitializeFunc = LookUp<KVEXProxyInitializeFunc>(mhLibrary, "KVEXProxyInitialize");
    ZUF_ASSERT_MSG(mpKVEXInitializeFunc != NULL, "UInferHostProxyWrapper: Get KVEXProxyInitialize function failed!");
    mpGetAIInstanceFunc = LookUp<KVEXProxyCreateInstanceFunc>(mhLibrary, "KVEXProxyCreateInstance");
    ZUF_ASSERT_MSG(mpGetAIInstanceFunc != NULL,
                   "UInferHostProxyWrapper: Get KVEXProxyCreateInstance function failed!");
    mpDestroyAIInstanceFunc = LookUp<KVEXProxyDestroyInstanceFunc>(mhLibrary, "KVEXProxyDestroyInstance");
    ZUF_ASSERT_MSG(mpDestroyAIInstanceFunc != NULL,
                   "UInferHostProxyWrapper: Get KVEXProxyDestroyInstance function failed!");
    mpLoadModelFunc = LookUp<KVEXProxyLoadModelFunc>(mhLibrary, "KVEXProxyLoadModel");
    ZUF_ASSERT_MSG(mpLoadModelFunc != NULL, "UInferHostProxyWrapper: Get KVEXProxyLoadModel function failed!");
    mpInferFunc = LookUp<KVEXProxyInferFunc>(mhLibrary, "KVEXProxyInfer");
    ZUF_ASSERT_MSG(mpInferFunc != NULL, "UInferHostProxyWrapper: Get KVEXProxyInfer function failed!");
    mpUnloadModelFunc = LookUp<KVEXProxyUnloadModelFunc>(mhLibrary, "KVEXProxyUnloadModel");
    ZUF_ASSERT_MSG(mpUnloadModelFunc != NULL, "UInferHostProxyWrapper: Get KVEXProxyUnloadModel function failed!");
}

UInferHostProxyWrapper::~UInferHostProxyWrapper()
{
    if (mhLibrary == nullptr)
        return;
    if (UDllUtils::Instance()->DllFreeLibrary(mhLibrary) == 0)
        return;
    mhLibrary = nullptr;
    mpKVEXInitializeFunc = nullptr;
    mpGetAIInstanceFunc = nullptr;
    mpDestroyAIInstanceFunc = nullptr;
    mpLoadModelFunc = nullptr;
    mpInferFunc = nullptr;
    mpUnloadModelFunc = nullptr;
}
