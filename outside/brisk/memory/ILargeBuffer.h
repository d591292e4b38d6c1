#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "BriskExport.h"

// The process-wide pool of large blocks (image frames, raw results). Each
// block is a zero-filled heap block that the pool remembers with the tag it
// was taken under (by habit the calling function's name), so that a leak
// shows as a live count that does not return to zero.
class BRISK_EXPORT ILargeBuffer {
public:
    // A block of `size` bytes, or null for size 0 or when memory runs out
    // (logged with the file, line and tag).
    static void* AllocFromPoolGlobal(std::size_t size, const char* file, int line, const char* tag);
    // Returns the block `*buffer` to the pool and nulls the pointer; a null
    // pointer is left alone. A block the pool did not hand out is logged
    // and not freed. The annotations name the caller in the log only.
    static void FreeToPoolGlobal(void** buffer, const char* file, int line, const char* tag);
    template <class T>
    static void FreeToPoolGlobal(T** buffer, const char* file, int line, const char* tag)
    {
        void* block = *buffer;
        FreeToPoolGlobal(&block, file, line, tag);
        *buffer = static_cast<T*>(block);
    }

    // The blocks taken under `tag` and not yet returned.
    static std::int64_t LiveCount(const std::string& tag);
    // The blocks of every tag not yet returned.
    static std::int64_t LiveCount();
};
