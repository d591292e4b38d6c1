#include "UNativeWindowBackend.h"

namespace
{
UNativeWindowBackend* g_pBackend = nullptr;
}

UNativeWindowBackend::~UNativeWindowBackend() = default;

UNativeWindowBackend* UNativeWindowBackend::Install(UNativeWindowBackend* backend)
{
    UNativeWindowBackend* before = g_pBackend;
    g_pBackend = backend;
    return before;
}

UNativeWindowBackend* UNativeWindowBackend::Installed()
{
    return g_pBackend;
}
