#include "UClipping.h"

#include "UException.h"
#include "URect.h"

#include <algorithm>
#include <utility>

int encode(int x, int y, int left, int top, int right, int bottom)
{
    int code = 0;
    if (x < left)
        code |= 1;
    if (x > right)
        code |= 2;
    if (y < top)
        code |= 4;
    if (y > bottom)
        code |= 8;
    return code;
}

bool cliphline(const URect* clipping, int* x1, int* x2, int y)
{
    ZUF_ASSERT(clipping);
    if (clipping == nullptr || y < clipping->Top() || y >= clipping->Bottom())
        return false;
    *x1 = std::max(*x1, clipping->Left());
    *x2 = std::min(*x2, clipping->Right() - 1);
    return *x2 >= *x1;
}

bool clipvline(const URect* clipping, int* x, int* y1, int* y2)
{
    ZUF_ASSERT(clipping);
    if (clipping == nullptr || *x < clipping->Left() || *x >= clipping->Right())
        return false;
    *y1 = std::max(*y1, clipping->Top());
    *y2 = std::min(*y2, clipping->Bottom() - 1);
    return *y2 >= *y1;
}

bool cliprect(const URect* clipping, int* x1, int* y1, int* x2, int* y2)
{
    ZUF_ASSERT(clipping);
    if (clipping == nullptr)
        return false;
    *x1 = std::max(*x1, clipping->Left());
    *y1 = std::max(*y1, clipping->Top());
    *x2 = std::min(*x2, clipping->Right() - 1);
    *y2 = std::min(*y2, clipping->Bottom() - 1);
    return *x2 >= *x1 && *y2 >= *y1;
}

bool clipline(const URect* clipping, int* x1, int* y1, int* x2, int* y2)
{
    ZUF_ASSERT(clipping);
    if (clipping == nullptr)
        return false;
    const int left = clipping->Left(), top = clipping->Top();
    const int right = clipping->Right() - 1, bottom = clipping->Bottom() - 1;
    // The slope is taken once: the moved ends stay on the original line.
    const long dx = static_cast<long>(*x1) - *x2;
    const long dy = static_cast<long>(*y1) - *y2;
    // Each pass puts one end on an edge; truncation may push it just past
    // the next edge, which a few more passes settle. A line that keeps
    // bouncing touches the box at most at a corner pixel.
    for (int pass = 0; pass < 8; ++pass)
    {
        int c1 = encode(*x1, *y1, left, top, right, bottom);
        const int c2 = encode(*x2, *y2, left, top, right, bottom);
        if (c1 == 0 && c2 == 0)
            return true;
        if ((c1 & c2) != 0)
            return false;
        if (c1 == 0)
        {
            std::swap(*x1, *x2);
            std::swap(*y1, *y2);
            c1 = c2;
        }
        if (c1 & 1)
        {
            if (dx != 0)
                *y1 += static_cast<int>(dy * (left - *x1) / dx);
            *x1 = left;
        }
        else if (c1 & 2)
        {
            if (dx != 0)
                *y1 += static_cast<int>(dy * (right - *x1) / dx);
            *x1 = right;
        }
        else if (c1 & 4)
        {
            if (dx != 0 && dy != 0)
                *x1 += static_cast<int>(dx * (top - *y1) / dy);
            *y1 = top;
        }
        else if (c1 & 8)
        {
            if (dx != 0 && dy != 0)
                *x1 += static_cast<int>(dx * (bottom - *y1) / dy);
            *y1 = bottom;
        }
    }
    return false;
}
