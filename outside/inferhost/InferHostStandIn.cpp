// A stand-in for the AI inference run time: the six entry points the
// service library loads, over a trivial model that doubles each input into
// the output of the same position, and the log callback. A few more exports
// let tests see what reached it.
//
// Built with INFERHOST_PARTIAL it offers only create, destroy and load, for
// the tests of missing entries.

#include "InferHostProxyApi.h"

#include <cstdio>
#include <mutex>
#include <set>
#include <string>
#include <vector>

#define INFERHOST_EXPORT extern "C" __attribute__((visibility("default")))

namespace
{
struct Instance
{
    bool createdWithFlag = false;
    bool loaded = false;
    std::vector<std::string> inputs;
    std::vector<std::string> outputs;
};

std::mutex g_Lock;
std::set<Instance*> g_Live;
int g_nBadDestroys = 0;
KVEXLogCallback g_pLog = nullptr;
std::string g_strLastCall;

void Log(const char* message, int isError, intptr_t value1, intptr_t value2)
{
    if (g_pLog != nullptr)
        g_pLog(message, isError, value1, value2);
}

// Locked by the caller.
Instance* Find(void* handle)
{
    auto* instance = static_cast<Instance*>(handle);
    return g_Live.count(instance) != 0 ? instance : nullptr;
}

std::string Join(const char** names, int count)
{
    std::string out;
    for (int i = 0; names != nullptr && i < count; ++i)
        out += (i ? "," : "") + std::string(names[i] ? names[i] : "(null)");
    return out;
}
} // namespace

INFERHOST_EXPORT void* KVEXProxyCreateInstance(bool flag)
{
    std::lock_guard<std::mutex> guard(g_Lock);
    auto* instance = new Instance;
    instance->createdWithFlag = flag;
    g_Live.insert(instance);
    g_strLastCall = std::string("create ") + (flag ? "1" : "0");
    return instance;
}

INFERHOST_EXPORT void KVEXProxyDestroyInstance(void* handle)
{
    std::lock_guard<std::mutex> guard(g_Lock);
    Instance* instance = Find(handle);
    g_strLastCall = "destroy";
    if (instance == nullptr)
    {
        ++g_nBadDestroys;
        return;
    }
    g_Live.erase(instance);
    delete instance;
}

// The model is named by a non-empty text, with at least one input and as
// many outputs as inputs.
INFERHOST_EXPORT bool KVEXProxyLoadModel(void* handle, const char* model, const char** inputNames, int inputCount,
                                         const char** outputNames, int outputCount, bool flag)
{
    std::unique_lock<std::mutex> guard(g_Lock);
    g_strLastCall = std::string("load ") + (model ? model : "(null)") + " in=" + Join(inputNames, inputCount) +
                    " out=" + Join(outputNames, outputCount) + " flag=" + (flag ? "1" : "0");
    Instance* instance = Find(handle);
    if (instance == nullptr || model == nullptr || model[0] == '\0' || inputNames == nullptr ||
        outputNames == nullptr || inputCount < 1 || inputCount != outputCount)
    {
        guard.unlock();
        Log("load refused: %d inputs, %d outputs", 1, inputCount, outputCount);
        return false;
    }
    instance->loaded = true;
    instance->inputs.assign(inputNames, inputNames + inputCount);
    instance->outputs.assign(outputNames, outputNames + outputCount);
    guard.unlock();
    Log("model loaded with %d inputs", 0, inputCount, 0);
    return true;
}

#ifndef INFERHOST_PARTIAL
INFERHOST_EXPORT void KVEXProxyInitialize(void* reserved, KVEXLogCallback callback)
{
    std::lock_guard<std::mutex> guard(g_Lock);
    g_pLog = callback;
    g_strLastCall = std::string("initialize ") + (reserved == nullptr ? "null" : "set");
}

INFERHOST_EXPORT bool KVEXProxyInfer(void* handle, const UInferHostIOCfg* inputs, int inputCount,
                                     UInferHostIOCfg* outputs, int outputCount)
{
    std::unique_lock<std::mutex> guard(g_Lock);
    g_strLastCall = "infer " + std::to_string(inputCount) + " " + std::to_string(outputCount);
    Instance* instance = Find(handle);
    bool ok = instance != nullptr && instance->loaded && inputs != nullptr && outputs != nullptr &&
              inputCount == static_cast<int>(instance->inputs.size()) && outputCount == inputCount;
    for (int i = 0; ok && i < inputCount; ++i)
        ok = inputs[i].pData != nullptr && outputs[i].pData != nullptr && inputs[i].nElements >= 0 &&
             outputs[i].nElements == inputs[i].nElements;
    if (ok)
        for (int i = 0; i < inputCount; ++i)
            for (int64_t j = 0; j < inputs[i].nElements; ++j)
                outputs[i].pData[j] = 2.0f * inputs[i].pData[j];
    guard.unlock();
    if (!ok)
        Log("inference refused", 1, 0, 0);
    return ok;
}

INFERHOST_EXPORT bool KVEXProxyUnloadModel(void* handle)
{
    std::lock_guard<std::mutex> guard(g_Lock);
    g_strLastCall = "unload";
    Instance* instance = Find(handle);
    if (instance == nullptr || !instance->loaded)
        return false;
    instance->loaded = false;
    return true;
}
#endif

// What tests look at.

INFERHOST_EXPORT int InferHostStandInLiveInstances()
{
    std::lock_guard<std::mutex> guard(g_Lock);
    return static_cast<int>(g_Live.size());
}

// Destroy calls on handles that were never made or already destroyed.
INFERHOST_EXPORT int InferHostStandInBadDestroys()
{
    std::lock_guard<std::mutex> guard(g_Lock);
    return g_nBadDestroys;
}

// The last entry point called and its arguments, as text.
INFERHOST_EXPORT void InferHostStandInLastCall(char* buffer, int size)
{
    std::lock_guard<std::mutex> guard(g_Lock);
    if (buffer != nullptr && size > 0)
        std::snprintf(buffer, static_cast<size_t>(size), "%s", g_strLastCall.c_str());
}

// Sends a message through the registered callback; false without one.
INFERHOST_EXPORT bool InferHostStandInEmitLog(const char* message, int isError, intptr_t value1, intptr_t value2)
{
    KVEXLogCallback callback = nullptr;
    {
        std::lock_guard<std::mutex> guard(g_Lock);
        callback = g_pLog;
    }
    if (callback == nullptr)
        return false;
    callback(message, isError, value1, value2);
    return true;
}
