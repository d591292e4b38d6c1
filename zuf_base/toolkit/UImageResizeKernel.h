#pragma once

#include "ZufBaseExport.h"

#include <cstddef>

// The filters of the resize tools. Lanczos of radius 3 is the only one.
enum ImageFilterType
{
    IMAGE_FILTER_LANCZOS3 = 0
};

// The separable filter both resize tools share: a source is blended row by
// row into floats, then a precomputed matrix of column weights turns each
// blended row into output bytes. The vector path (SSE2) differs from the
// plain path only in the reciprocal it normalises weights with; its blends
// and column sums add the same products in the same order.
class ZUF_BASE_EXPORT UImageResizeKernel
{
public:
    struct Filter
    {
        float support;
        float (*weight)(float x);
    };

    // The filter of a type; an unknown type is reported and gets Lanczos.
    static Filter FilterOf(ImageFilterType type);

    // Lanczos-3 weight from its table of 301 samples, 0.01 apart.
    static float Lanczos3(float x);

    // Output bytes whose rounded value is not above the threshold become 0.
    // Process-wide; 1 unless a colour tool set it.
    static int OutputThreshold();
    static void SetOutputThreshold(int threshold);

    // Resizes sourceWidth x sourceHeight pixels of sourceBytes bytes each
    // (1, 3 or 4) into width x height pixels of outputBytes bytes (1 with a
    // 1-byte source, else 3 or 4). False for an empty size, a depth other
    // than those, or a buffer that cannot be had.
    static bool Resize(const unsigned char* source, size_t sourceWidth, size_t sourceHeight, size_t sourceBytes,
                       unsigned char* output, size_t width, size_t height, size_t outputBytes, const Filter& filter,
                       bool vectorPath);

    // True when the host has SSE2 or later.
    static bool HostHasVectorPath();
};
