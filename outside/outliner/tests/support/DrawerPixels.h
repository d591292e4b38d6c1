#pragma once

// What a drawer paints, for tests that compare pictures: the library's plain
// observer draws the drawer into a canvas of one bit a pixel over a
// rectangle from (0, 0); points outside it are not kept.

#include "UOutliner.h"
#include "UPointExport.h"
#include "UPolylineObserver.h"

#include <algorithm>
#include <vector>

namespace meas_test
{
class DrawerBitCanvas : public UPointExport
{
public:
    DrawerBitCanvas(int n_width, int n_height)
        : nWidth(n_width), nHeight(n_height), bits(size_t(n_width) * size_t(n_height), 0)
    {
    }
    void Accept(int16_t x, int16_t y, bool) override
    {
        if (x >= 0 && x < nWidth && y >= 0 && y < nHeight)
            bits[size_t(y) * size_t(nWidth) + size_t(x)] = 1;
    }
    void Clear() override { std::fill(bits.begin(), bits.end(), 0); }

    const int nWidth;
    const int nHeight;
    std::vector<int> bits;
};

// What the drawer paints now over n_width x n_height pixels.
inline std::vector<int> DrawerPixels(const UOutliner& drawer, int n_width, int n_height)
{
    DrawerBitCanvas canvas(n_width, n_height);
    UPolylineObserver(&canvas).Update(drawer);
    return canvas.bits;
}
} // namespace meas_test
