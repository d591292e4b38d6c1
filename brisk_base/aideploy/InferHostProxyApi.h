#pragma once

// What the service library requires of the AI inference run time, loaded at
// run time as libInferHostW.so: six plain C entry points with these
// arguments and results. Any library that offers them can stand in.

#include <cstdint>

// One input or output of a model: a named array of floats.
struct UInferHostIOCfg
{
    const char* pszName;
    float* pData;
    int64_t nElements;
};

// The run time's messages: a text, a flag set for errors and two values that
// the text may refer to.
using KVEXLogCallback = void (*)(const char* message, int isError, intptr_t value1, intptr_t value2);

using KVEXProxyInitializeFunc = void (*)(void* reserved, KVEXLogCallback callback);
using KVEXProxyCreateInstanceFunc = void* (*)(bool flag);
using KVEXProxyDestroyInstanceFunc = void (*)(void* instance);
using KVEXProxyLoadModelFunc = bool (*)(void* instance, const char* model, const char** inputNames, int inputCount,
                                        const char** outputNames, int outputCount, bool flag);
using KVEXProxyInferFunc = bool (*)(void* instance, const UInferHostIOCfg* inputs, int inputCount,
                                    UInferHostIOCfg* outputs, int outputCount);
using KVEXProxyUnloadModelFunc = bool (*)(void* instance);
