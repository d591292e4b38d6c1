#pragma once

// Per-sample arithmetic of the GPU colour kernels. The same inline functions
// run on the device and on the host, so host tests check the numbers the
// kernels produce. Every fused step is an explicit fma/fmaf: the truncation
// to bytes makes the rounding order visible, and the device code is built
// without contraction so nothing else is fused.

#include <cmath>
#include <cstddef>
#include <cstdint>

#if defined(__CUDACC__)
#define JPEGACCEL_HD __host__ __device__
#else
#define JPEGACCEL_HD
#endif

namespace jpegaccel
{
struct Yuv
{
    unsigned char y, u, v;
};

struct Rgb
{
    unsigned char r, g, b;
};

// Truncation toward zero, then limited to 0..255.
JPEGACCEL_HD inline unsigned char ClampSample(double value)
{
    if (value >= 256.0)
        return 255;
    if (value <= -1.0)
        return 0;
    const int truncated = static_cast<int>(value);
    return static_cast<unsigned char>(truncated < 0 ? 0 : truncated);
}

JPEGACCEL_HD inline Yuv PixelWordToYuv(uint32_t word)
{
    const double r = static_cast<double>((word >> 16) & 0xFF);
    const double g = static_cast<double>((word >> 8) & 0xFF);
    const double b = static_cast<double>(word & 0xFF);
    const double y = fma(0.114, b, fma(0.299, r, 0.587 * g));
    const double u = fma(0.5, b, fma(-0.1687, r, -0.3313 * g)) + 128.0;
    const double v = fma(-0.0813, b, fma(0.5, r, -0.4187 * g)) + 128.0;
    return Yuv{ClampSample(y), ClampSample(u), ClampSample(v)};
}

// Bilinear sample (x, y) of a dstWidth x dstHeight plane made from a
// srcWidth x srcHeight plane (rows srcWidth bytes apart). A source of one
// column or one row uses that column or row twice, so no read leaves it.
JPEGACCEL_HD inline unsigned char ResizeSample(const unsigned char* src, int srcWidth, int srcHeight, int dstWidth,
                                               int dstHeight, int x, int y)
{
    const float fx = (static_cast<float>(x) + 0.5f) * static_cast<float>(srcWidth) / static_cast<float>(dstWidth) -
                     0.5f;
    const float fy = (static_cast<float>(y) + 0.5f) * static_cast<float>(srcHeight) /
                         static_cast<float>(dstHeight) -
                     0.5f;
    int ix = static_cast<int>(floorf(fx));
    int iy = static_cast<int>(floorf(fy));
    const int lastX = srcWidth >= 2 ? srcWidth - 2 : 0;
    const int lastY = srcHeight >= 2 ? srcHeight - 2 : 0;
    ix = ix < 0 ? 0 : (ix > lastX ? lastX : ix);
    iy = iy < 0 ? 0 : (iy > lastY ? lastY : iy);
    const float dx = fx - static_cast<float>(ix);
    const float dy = fy - static_cast<float>(iy);
    const int stepX = srcWidth >= 2 ? 1 : 0;
    const size_t stepY = srcHeight >= 2 ? static_cast<size_t>(srcWidth) : 0;
    const unsigned char* p00 = src + static_cast<size_t>(iy) * static_cast<size_t>(srcWidth) + ix;
    const float s00 = p00[0];
    const float s01 = p00[stepX];
    const float s10 = p00[stepY];
    const float s11 = p00[stepY + stepX];
    float acc = fmaf(s00 * (1.0f - dx), 1.0f - dy, (s01 * dx) * (1.0f - dy));
    acc = fmaf(s10 * (1.0f - dx), dy, acc);
    acc = fmaf(s11 * dx, dy, acc);
    return ClampSample(acc);
}

JPEGACCEL_HD inline Rgb YCbCrToRgb(unsigned char yValue, unsigned char cb, unsigned char cr)
{
    const double y = yValue;
    const double cbc = static_cast<double>(cb) - 128.0;
    const double crc = static_cast<double>(cr) - 128.0;
    return Rgb{ClampSample(fma(1.4075, crc, y)), ClampSample(fma(-0.714, crc, fma(-0.3455, cbc, y))),
               ClampSample(fma(1.779, cbc, y))};
}

JPEGACCEL_HD inline uint32_t RgbToPixelWord(const unsigned char* rgb)
{
    return 0xFF000000u | (static_cast<uint32_t>(rgb[0]) << 16) | (static_cast<uint32_t>(rgb[1]) << 8) |
           static_cast<uint32_t>(rgb[2]);
}
} // namespace jpegaccel
