#pragma once

#include "BriskBaseExport.h"

// Loading shared libraries and looking up their exports, for the parts of
// the system that bind a library by file name at run time.
class BRISK_BASE_EXPORT UDllUtils
{
public:
    // The process-wide loader.
    static UDllUtils* Instance();

    // The handle of the loaded library, or null (with the reason logged)
    // when it cannot be loaded or the path is null. Loading a library twice
    // gives the same handle and needs two frees.
    void* DllLoadLibrary(const char* path);
    // The address of the export, or null when the handle or the name is null
    // or the library has no such export.
    void* DllGetProcFunc(void* module, const char* name);
    // Non-zero when the library was released, 0 when the handle is null or
    // the release failed (logged).
    int DllFreeLibrary(void* module);

    UDllUtils(const UDllUtils&) = delete;
    UDllUtils& operator=(const UDllUtils&) = delete;

private:
    UDllUtils() = default;
};
