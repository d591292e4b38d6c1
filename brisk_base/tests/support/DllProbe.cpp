// A small library for the tests of the library loader: an export that
// answers a known value and one that counts its calls, whose count starts
// again only when the library was really unloaded and loaded anew.

#define DLL_PROBE_EXPORT extern "C" __attribute__((visibility("default")))

namespace
{
int g_nCalls = 0;
}

DLL_PROBE_EXPORT int DllProbeAnswer()
{
    return 42;
}

DLL_PROBE_EXPORT int DllProbeCountCalls()
{
    return ++g_nCalls;
}
