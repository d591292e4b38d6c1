#include "CudaFailureReport.h"

#include "jpegaccel.h"

#include <atomic>
#include <cstdio>

namespace
{
// GPU calls on any thread read the handler while another may install one.
std::atomic<CodecErrorHandler> g_errorHandler{nullptr};
// In the thread's static block, as every thread-local variable of a
// library a host may load late (zuf_base's UPerThread.h says why).
[[gnu::tls_model("initial-exec")]] thread_local unsigned long t_cudaFailures = 0;
} // namespace

extern "C" CodecErrorHandler set_error_handler(CodecErrorHandler handler)
{
    return g_errorHandler.exchange(handler);
}

namespace jpegaccel
{
bool ReportCudaFailure(int code, const char* errorName, const char* call, const char* file, int line,
                       void (*resetDevice)())
{
    if (code == 0)
        return false;
    ++t_cudaFailures;
    char text[kCudaFailureTextBytes] = {};
    std::snprintf(text, sizeof(text), "CUDA error at %s:%d code=%d(%s) \"%s\" \n", file ? file : "", line, code,
                  errorName ? errorName : "", call ? call : "");
    std::fputs(text, stderr);
    if (resetDevice)
        resetDevice();
    if (CodecErrorHandler handler = g_errorHandler.load())
    {
        const CodecErrorInfo info{text};
        handler(&info);
    }
    return true;
}

unsigned long CudaFailuresOnThisThread()
{
    return t_cudaFailures;
}
} // namespace jpegaccel
