#pragma once

#include "BriskBaseExport.h"
#include "InferHostProxyApi.h"

// The AI inference run time, loaded once per process on first use from
// libInferHostW.so in the folder of the running program, with its six entry
// points. A library that is missing is reported once and not tried again;
// a missing entry is reported and stays null, and what needs it answers
// false. The library is released when the process ends.
class BRISK_BASE_EXPORT UInferHostProxyWrapper
{
public:
    static constexpr const char* LIBRARY_NAME = "libInferHostW.so";

    static UInferHostProxyWrapper* Instance();

    void* mhLibrary;
    KVEXProxyInitializeFunc mpKVEXInitializeFunc;
    KVEXProxyCreateInstanceFunc mpGetAIInstanceFunc;
    KVEXProxyDestroyInstanceFunc mpDestroyAIInstanceFunc;
    KVEXProxyLoadModelFunc mpLoadModelFunc;
    KVEXProxyInferFunc mpInferFunc;
    KVEXProxyUnloadModelFunc mpUnloadModelFunc;

    UInferHostProxyWrapper(const UInferHostProxyWrapper&) = delete;
    UInferHostProxyWrapper& operator=(const UInferHostProxyWrapper&) = delete;

private:
    UInferHostProxyWrapper();
    ~UInferHostProxyWrapper();
};
