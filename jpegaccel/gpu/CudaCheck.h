#pragma once

// check_cuda for code built with the CUDA run time: the error's name and the
// device reset come from the run time, the rest from the failure report.

#include "CudaFailureReport.h"

#include <cuda_runtime.h>

namespace jpegaccel
{
inline void ResetCudaDevice()
{
    cudaDeviceReset();
}

inline bool CheckCuda(cudaError_t result, const char* call, const char* file, int line)
{
    return ReportCudaFailure(static_cast<int>(result), cudaGetErrorName(result), call, file, line,
                             &ResetCudaDevice);
}
} // namespace jpegaccel

#define JPEGACCEL_CHECK_CUDA(call) ::jpegaccel::CheckCuda((call), #call, __FILE__, __LINE__)
