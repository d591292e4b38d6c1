#pragma once

// What the GPU encoder and decoder share over NPP: the checks that end a
// call with the texts callers know, and the calls that a newer NPP declares
// only in their stream-context form.

#include "CudaCheck.h"

#include <cstdio>
#include <npp.h>
#include <type_traits>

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

// NPP releases differ in which of a function's two forms they declare: the
// plain one, the one taking a stream context (suffix _Ctx), or both. For
// every function used, a C-variadic stand-in of each form is declared here;
// overload resolution prefers any real declaration to it, so the call below
// takes the plain form where NPP has one and the context form otherwise.
namespace npp_detail
{
struct Absent
{
};

template <typename Plain, typename WithContext>
NppStatus Call(Plain plain, WithContext withContext)
{
    if constexpr (!std::is_same_v<decltype(plain()), Absent>)
        return plain();
    else
        return withContext(DefaultStreamContext());
}
} // namespace npp_detail

#define JPEGACCEL_NPP_FORMS(fn)                                                                                    \
    namespace jpegaccel::npp_detail                                                                                \
    {                                                                                                              \
    Absent fn(...);                                                                                                \
    Absent fn##_Ctx(...);                                                                                          \
    }

#define JPEGACCEL_NPP(fn, ...)                                                                                     \
    ::jpegaccel::npp_detail::Call(                                                                                 \
        [&]() {                                                                                                    \
            using namespace ::jpegaccel::npp_detail;                                                               \
            return fn(__VA_ARGS__);                                                                                \
        },                                                                                                         \
        [&](auto ctx) {                                                                                            \
            using namespace ::jpegaccel::npp_detail;                                                               \
            return fn##_Ctx(__VA_ARGS__, ctx);                                                                     \
        })
} // namespace jpegaccel

JPEGACCEL_NPP_FORMS(nppiDCTInitAlloc)
JPEGACCEL_NPP_FORMS(nppiDCTQuantFwd8x8LS_JPEG_8u16s_C1R_NEW)
JPEGACCEL_NPP_FORMS(nppiDCTQuantInv8x8LS_JPEG_16s8u_C1R_NEW)
JPEGACCEL_NPP_FORMS(nppiEncodeHuffmanGetSize)
JPEGACCEL_NPP_FORMS(nppiEncodeHuffmanSpecInitAlloc_JPEG)
JPEGACCEL_NPP_FORMS(nppiEncodeHuffmanScan_JPEG_8u16s_P3R)
JPEGACCEL_NPP_FORMS(nppiDecodeHuffmanSpecInitAllocHost_JPEG)
JPEGACCEL_NPP_FORMS(nppiDecodeHuffmanScanHost_JPEG_8u16s_P3R)
