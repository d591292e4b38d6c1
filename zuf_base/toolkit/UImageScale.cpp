#include "UImageScale.h"

#include "UException.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

namespace
{
struct Picture
{
    const unsigned char* pixels;
    int width;
    int height;

    float At(int x, int y, int c) const
    {
        return pixels[(static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)) * 4 +
                      static_cast<size_t>(c)];
    }
};

// The cubic convolution weight of a distance.
float CubicWeight(float t)
{
    t = std::fabs(t);
    if (t < 1.0f)
        return 1.0f - 2.0f * t * t + t * t * t;
    if (t < 2.0f)
        return 4.0f - 8.0f * t + 5.0f * t * t - t * t * t;
    return 0.0f;
}

// Neighbours sx - 1 .. sx + 2, each outside the image replaced by the
// nearest one inside.
void CubicTaps(int s, int last, int taps[4])
{
    taps[0] = s == 0 ? s : s - 1;
    taps[1] = s;
    taps[2] = s + 1 > last ? s : s + 1;
    taps[3] = s + 2 > last ? taps[2] : s + 2;
}

// The whole-number part of a blend. The weights of a single-precision
// blend sum to a hair under 1, so a flat area would come out one level
// darker; a margin far below any real fraction of a level keeps it flat
// while a true half still rounds down.
unsigned char ToByte(float v)
{
    constexpr float kBlendMargin = 1.0f / 512;
    return static_cast<unsigned char>(std::clamp(v + kBlendMargin, 0.0f, 255.0f));
}

void Sample(const Picture& p, int mode, int sx, int sy, float u, float v, unsigned char* out)
{
    if (mode == UImageScale::NEAREST)
    {
        for (int c = 0; c < 3; ++c)
            out[c] = static_cast<unsigned char>(p.At(sx, sy, c));
        return;
    }
    if (mode == UImageScale::BILINEAR)
    {
        const int right = sx + 1 <= p.width - 1 ? sx + 1 : sx;
        const int lower = sy + 1 <= p.height - 1 ? sy + 1 : sy;
        for (int c = 0; c < 3; ++c)
            out[c] = ToByte(p.At(sx, sy, c) * (1 - u) * (1 - v) + p.At(right, sy, c) * u * (1 - v) +
                            p.At(sx, lower, c) * (1 - u) * v + p.At(right, lower, c) * u * v);
        return;
    }
    int cols[4];
    int rows[4];
    CubicTaps(sx, p.width - 1, cols);
    CubicTaps(sy, p.height - 1, rows);
    const float wx[4] = {CubicWeight(u + 1), CubicWeight(u), CubicWeight(1 - u), CubicWeight(2 - u)};
    const float wy[4] = {CubicWeight(v + 1), CubicWeight(v), CubicWeight(1 - v), CubicWeight(2 - v)};
    for (int c = 0; c < 3; ++c)
    {
        float sum = 0.0f;
        for (int i = 0; i < 4; ++i)
        {
            float column = 0.0f;
            for (int k = 0; k < 4; ++k)
                column += wy[k] * p.At(cols[i], rows[k], c);
            sum += wx[i] * column;
        }
        out[c] = ToByte(sum);
    }
}
} // namespace

// The parameter names are the texts of the reports.
bool UImageScale::ScaleImage32(const unsigned char* lpbyBitsSrc32, int left, int top, int width, int height,
                               int imageWidth, int imageHeight, unsigned char* lpbyBitsDst32, int nWidthImgDst,
                               int nHeightImgDst)
{
    ZUF_ASSERT(lpbyBitsSrc32);
    ZUF_ASSERT(lpbyBitsDst32);
    ZUF_ASSERT(nWidthImgDst != 0);
    ZUF_ASSERT(nHeightImgDst != 0);
    if (!lpbyBitsSrc32 || !lpbyBitsDst32)
        return false;
    const unsigned char* source = lpbyBitsSrc32;
    unsigned char* output = lpbyBitsDst32;
    const int outputWidth = nWidthImgDst;
    const int outputHeight = nHeightImgDst;
    // The rectangle must start inside the image and cover a pixel: anything
    // else would sample before or beyond the source.
    if (left < 0 || top < 0 || left > imageWidth - 1 || top > imageHeight - 1 || width <= 0 || height <= 0)
        return false;
    if (m_nMode != NEAREST && m_nMode != BILINEAR && m_nMode != BICUBIC)
    {
        ZUF_ASSERT_MSG(false, "unknown interpolation mode");
        return false;
    }

    const Picture picture{source, imageWidth, imageHeight};
    const int usedWidth = std::min(width, imageWidth - left);
    const int usedHeight = std::min(height, imageHeight - top);
    const float stepY = outputHeight > 0 ? static_cast<float>(usedHeight) / static_cast<float>(outputHeight) : 0;
    const float stepX = outputWidth > 0 ? static_cast<float>(usedWidth) / static_cast<float>(outputWidth) : 0;
    unsigned char* out = output;
    for (int i = 0; i < outputHeight; ++i)
    {
        const float fy = static_cast<float>(i) * stepY;
        // Rounding of huge outputs must not step past the rectangle.
        const int iy = std::min(static_cast<int>(fy), usedHeight - 1);
        const float v = fy - static_cast<float>(iy);
        for (int j = 0; j < outputWidth; ++j, out += 4)
        {
            const float fx = static_cast<float>(j) * stepX;
            const int ix = std::min(static_cast<int>(fx), usedWidth - 1);
            Sample(picture, m_nMode, left + ix, top + iy, fx - static_cast<float>(ix), v, out);
            out[3] = 255;
        }
    }
    return true;
}
