#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>

// Where the integer zoom kernels sample: destination pixel (j, i) of dw x dh
// reads from source column j * sw / dw and row i * sh / dh; a neighbour
// beyond the source takes its nearest column.
class UZoomSampling
{
public:
    template <typename Visit>
    static void ForEachSample(int sw, int sh, int dw, int dh, Visit visit)
    {
        for (int64_t i = 0; i < dh; ++i)
        {
            const int y0 = static_cast<int>(i * sh / dh);
            if (sw < 0 || dw <= 0)
            {
                for (int64_t j = 0; j < dw; ++j)
                    visit(static_cast<int>(j * sw / dw), y0);
                continue;
            }
            // j * sw / dw stepped by its quotient and remainder instead of a
            // division per pixel: the same columns.
            const int64_t step = sw / dw, extra = sw % dw;
            int64_t column = 0, remainder = 0;
            for (int64_t j = 0; j < dw; ++j)
            {
                visit(static_cast<int>(column), y0);
                column += step;
                remainder += extra;
                if (remainder >= dw)
                {
                    ++column;
                    remainder -= dw;
                }
            }
        }
    }

    // A sampled row and the row above it, columns clamped to the source.
    struct Rows
    {
        Rows(const unsigned char* src, int width, int bytes, int row, int above)
            : row(src + static_cast<size_t>(row) * width * bytes), above(src + static_cast<size_t>(above) * width * bytes),
              width(width), bytes(bytes)
        {
        }
        int P(int x, int c) const { return row[Column(x) + c]; }
        int A(int x, int c) const { return above[Column(x) + c]; }
        size_t Column(int x) const { return static_cast<size_t>(std::clamp(x, 0, width - 1)) * bytes; }

        const unsigned char* row;
        const unsigned char* above;
        int width;
        int bytes;
    };
};
