#pragma once

// Reporting of CUDA failures of the GPU colour stage. The text and the
// handler call are plain host code, so every build tests them; the CUDA side
// (error names, device reset) comes in through the arguments.

#include "JpegAccelExport.h"

namespace jpegaccel
{
// Size of the zeroed text buffer, terminator included.
inline constexpr int kCudaFailureTextBytes = 1024;

// For a code other than 0 (success): formats "CUDA error at <file>:<line>
// code=<code>(<name>) \"<call>\" \n", writes it to the standard error stream,
// calls resetDevice, then the installed handler with that text. Returns
// whether the code was a failure.
bool ReportCudaFailure(int code, const char* errorName, const char* call, const char* file, int line,
                       void (*resetDevice)());

// Failures reported on the calling thread so far: a stage that carries on
// after a failure learns from this whether its result can be trusted.
unsigned long CudaFailuresOnThisThread();
} // namespace jpegaccel
