#pragma once

#include "BriskBaseExport.h"
#include "InferHostProxyApi.h"

#include <cstdint>

enum KVEXStatus : int32_t
{
    KVEX_NEWINSTANCE = 0,
    KVEX_SETUP = 1,
    KVEX_START = 2,
    KVEX_STOP = 3,
};

// One inference instance of the AI run time, driven through load (SetupAI),
// inference (StartAI, repeatable) and unload (StopAI), after which a model
// may be loaded again. Calls out of this order are reported and still passed
// on; a failed call leaves the state as it was. Arguments reach the run time
// unchanged.
//
// The wrapper owns its instance: it cannot be copied (two owners would
// destroy it twice), and a move hands the instance over, leaving the source
// empty and new. One wrapper is used from one thread at a time.
class BRISK_BASE_EXPORT UInferHostWrapper
{
public:
    UInferHostWrapper();
    // The text is not used; the flag goes to the run time's create.
    UInferHostWrapper(const char* text, bool flag);
    ~UInferHostWrapper();

    UInferHostWrapper(const UInferHostWrapper&) = delete;
    UInferHostWrapper& operator=(const UInferHostWrapper&) = delete;
    UInferHostWrapper(UInferHostWrapper&& other) noexcept;
    UInferHostWrapper& operator=(UInferHostWrapper&& other) noexcept;

    bool SetupAI(const char* model, const char** inputNames, int inputCount, const char** outputNames,
                 int outputCount, bool flag);
    bool StartAI(const UInferHostIOCfg* inputs, int inputCount, UInferHostIOCfg* outputs, int outputCount);
    bool StopAI();

    // True once a model is loaded and until it is unloaded.
    bool IsAISetup() const;
    KVEXStatus GetKVEXStatus() const;

private:
    void Destroy();

    void* mpInstance;
    KVEXStatus mStatus;
};

// Hands the run time the callback that writes its messages to the system
// log (logger "zuvavir.KVEX", Error or Info level).
extern "C" BRISK_BASE_EXPORT void ZuvavirInferHostInitialize();
