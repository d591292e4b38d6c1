/*
 * Passes coded chunks through: compressing hands back the caller's own pointer, so the result
 * lives only as long as the input; decompressing copies.
 */
#include "UH264Compression.h"

#include <algorithm>
#include <cstring>

int UH264Compression::BytesPerPixel()
{
    return 3;
}

bool UH264Compression::Compress(int, int, int, const void* data, int len, void** out, int* outLen)
{
    if (!out || !outLen)
        return false;
    *out = const_cast<void*>(data);
    *outLen = len;
    return true;
}

bool UH264Compression::Decompress(int, int, int, const void* data, int len, void* dst, int dstLen, int* outLen)
{
    // A missing pointer or negative length copies nothing; a smaller destination limits the copy.
    const int n = (data && dst) ? std::max(0, std::min(len, dstLen)) : 0;
    if (n > 0)
        std::memcpy(dst, data, static_cast<size_t>(n));
    if (outLen)
        *outLen = n;
    return true;
}
