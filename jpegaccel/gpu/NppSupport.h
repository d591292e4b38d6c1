#pragma once

// What the GPU encoder and decoder share over NPP: the checks that end a
// call with the texts callers know, and the calls that a newer NPP declares
// only in their stream-context form.

#include "CudaCheck.h"

#include <cstdio>
#include <npp.h>

namespace jpegaccel
{
inline const char* NppStatusName(NppStatus status)
{
    switch (status)
    {
    case NPP_NO_ERROR: return "NPP_NO_ERROR";
    case NPP_MEMCPY_ERROR: return "NPP_MEMCPY_ERROR";
    case NPP_MEMORY_ALLOCATION_ERR: return "NPP_MEMORY_ALLOCATION_ERR";
    case NPP_NULL_POINTER_ERROR: return "NPP_NULL_POINTER_ERROR";
    case NPP_SIZE_ERROR: return "NPP_SIZE_ERROR";
    case NPP_BAD_ARGUMENT_ERROR: return "NPP_BAD_ARGUMENT_ERROR";
    case NPP_STEP_ERROR: return "NPP_STEP_ERROR";
    case NPP_CUDA_KERNEL_EXECUTION_ERROR: return "NPP_CUDA_KERNEL_EXECUTION_ERROR";
    default: return "NPP_STATUS";
    }
}

// An NPP failure ends the call: the text goes to the standard output stream.
inline bool NppOk(NppStatus status)
{
    if (status == NPP_NO_ERROR)
        return true;
    std::printf("NPP_CHECK_NPP - eStatusNPP = %s(%d)\n", NppStatusName(status), static_cast<int>(status));
    return false;
}

// A CUDA failure of the frame set-up ends the call the same way.
inline bool CudaOk(cudaError_t result)
{
    if (result == cudaSuccess)
        return true;
    std::printf("NPP_CHECK_CUDA - eCUDAResult = %d\n", static_cast<int>(result));
    return false;
}

#if defined(JPEGACCEL_NPP_CTX_ONLY)
// The default stream's context, filled from the calling thread's device.
inline NppStreamContext DefaultStreamContext()
{
    NppStreamContext ctx{};
    ctx.hStream = 0;
    cudaGetDevice(&ctx.nCudaDeviceId);
    cudaDeviceGetAttribute(&ctx.nMultiProcessorCount, cudaDevAttrMultiProcessorCount, ctx.nCudaDeviceId);
    cudaDeviceGetAttribute(&ctx.nMaxThreadsPerMultiProcessor, cudaDevAttrMaxThreadsPerMultiProcessor,
                           ctx.nCudaDeviceId);
    cudaDeviceGetAttribute(&ctx.nMaxThreadsPerBlock, cudaDevAttrMaxThreadsPerBlock, ctx.nCudaDeviceId);
    int shared = 0;
    cudaDeviceGetAttribute(&shared, cudaDevAttrMaxSharedMemoryPerBlock, ctx.nCudaDeviceId);
    ctx.nSharedMemPerBlock = static_cast<size_t>(shared);
    cudaDeviceGetAttribute(&ctx.nCudaDevAttrComputeCapabilityMajor, cudaDevAttrComputeCapabilityMajor,
                           ctx.nCudaDeviceId);
    cudaDeviceGetAttribute(&ctx.nCudaDevAttrComputeCapabilityMinor, cudaDevAttrComputeCapabilityMinor,
                           ctx.nCudaDeviceId);
    return ctx;
}
#define JPEGACCEL_NPP(fn, ...) fn##_Ctx(__VA_ARGS__, ::jpegaccel::DefaultStreamContext())
#else
#define JPEGACCEL_NPP(fn, ...) fn(__VA_ARGS__)
#endif
} // namespace jpegaccel
