#pragma once

// Random sequences of region operations over four regions, checked after
// every step against a brute-force pixel set and the banded form's
// invariants. The first byte sizes the clip-rectangle pool (8 to 1028
// units), so runs out of units are part of every sequence: an operation
// that stops must leave its destination empty or as it was. Each further
// four bytes are one step: operation and regions, then a rectangle.
//
// Run returns an empty string, or what went wrong.

#include "../tests/support/ScopedClipRectPool.h"
#include "ClipRegion.h"
#include "RegionChecks.h"
#include "URegion.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>

namespace region_fuzz
{
constexpr int kGrid = 32;

inline std::string Run(const uint8_t* data, size_t size)
{
    if (size < 1)
        return "";
    ScopedClipRectPool scope(8 + 4 * data[0]);
    std::string error;
    {
        std::array<URegion, 4> regions;
        std::array<PixelGrid, 4> grids{PixelGrid(kGrid), PixelGrid(kGrid), PixelGrid(kGrid), PixelGrid(kGrid)};
        auto check = [&](int i, bool unionResult, const char* what) {
            std::string e = BandedFormError(regions[i], unionResult);
            PixelGrid got(kGrid);
            if (e.empty() && !got.FromRegion(regions[i]))
                e = "rectangles overlap or leave the grid";
            if (e.empty() && !(got == grids[i]))
                e = "pixels differ from the brute-force set";
            for (int y = -1; e.empty() && y <= kGrid; y += 3)
                for (int x = -1; x <= kGrid; x += 2)
                    if (regions[i].PtInRegion(x, y) != grids[i].At(x, y))
                        e = "point test differs";
            if (!e.empty() && error.empty())
                error = std::string(what) + ": " + e;
        };
        // After a stopped operation the destination is empty or unchanged;
        // the reference follows what happened.
        auto stopped = [&](int i, const PixelGrid& before, const char* what) {
            PixelGrid got(kGrid);
            got.FromRegion(regions[i]);
            if (!regions[i].IsEmpty() && !(got == before) && error.empty())
                error = std::string(what) + ": stopped, but the destination changed";
            grids[i] = regions[i].IsEmpty() ? PixelGrid(kGrid) : before;
        };

        for (size_t pos = 1; pos + 4 <= size && error.empty(); pos += 4)
        {
            const uint8_t op = data[pos] % 10;
            const int i = (data[pos] >> 4) & 3;
            const int j = (data[pos] >> 6) & 3;
            const int k = data[pos + 1] & 3;
            int l = data[pos + 1] >> 3 & 31, r = data[pos + 2] & 31, t = data[pos + 2] >> 5 | (data[pos + 3] & 3) << 3,
                b = data[pos + 3] >> 3 & 31;
            if (l > r)
                std::swap(l, r);
            if (t > b)
                std::swap(t, b);
            ++r; // up to the grid's edge
            __RECT rect{l, t, r, b};
            const PixelGrid before = grids[i];
            PixelGrid expected = before;
            bool unionResult = false;
            int done = 1;
            switch (op)
            {
            case 0:
                // SetClipRgn takes its rectangle unchecked: give it a real one.
                if (t == b)
                    rect.bottom = ++b;
                done = SetClipRgn(&regions[i], &rect);
                expected = PixelGrid(kGrid);
                expected.Fill(rect, 1);
                break;
            case 1:
                done = AddClipRect(&regions[i], &rect);
                if (l != r && t != b)
                    expected.Fill(rect, 1), unionResult = true;
                break;
            case 2:
                done = SubtractClipRect(&regions[i], &rect);
                expected.Fill(rect, 0);
                break;
            case 3:
            case 4:
            case 5:
            case 6: {
                using Fn = int (*)(_CLIPRGN*, const _CLIPRGN*, const _CLIPRGN*);
                const Fn fns[] = {ClipRgnIntersect, UnionRegion, SubtractRegion, XorRegion};
                const PixelGrid gj = grids[j], gk = grids[k];
                done = fns[op - 3](&regions[i], &regions[j], &regions[k]);
                for (size_t p = 0; p < expected.bits.size(); ++p)
                {
                    const char a = gj.bits[p], c = gk.bits[p];
                    expected.bits[p] = op == 3 ? (a && c) : op == 4 ? (a || c) : op == 5 ? (a && !c) : (a != c);
                }
                unionResult = op == 4 && j != k;
                break;
            }
            case 7:
                done = ClipRgnCopy(&regions[i], &regions[j]);
                expected = grids[j];
                if (i == j)
                    done = 1; // refused, nothing changes
                break;
            case 8:
                regions[i].Offset(l - 16, t - 16);
                regions[i].Offset(16 - l, 16 - t);
                break;
            default:
                regions[i].Empty();
                expected = PixelGrid(kGrid);
                break;
            }
            if (done)
            {
                grids[i] = expected;
            }
            else if (op == 1 || op == 2)
            {
                // Empty rectangles are refused outright; otherwise the pool
                // ran out: either way the region stays as it was.
                grids[i] = before;
            }
            else
            {
                stopped(i, before, "stopped operation");
            }
            check(i, unionResult, "after a step");

            bool any = false, all = true;
            for (int y = t; y < b; ++y)
                for (int x = l; x < r; ++x)
                {
                    any = any || grids[i].At(x, y);
                    all = all && grids[i].At(x, y);
                }
            if (regions[i].RectInRegion(&rect) != any && error.empty())
                error = "rectangle test differs";
            // Without a spare unit the full-containment test cannot be made
            // and answers false.
            if (regions[i].RectAllInRegion(&rect) && !all && error.empty())
                error = "full containment claimed wrongly";
        }
    }
    if (error.empty() && scope.InUse() != 0)
        error = "clip rectangles leaked";
    return error;
}
} // namespace region_fuzz
