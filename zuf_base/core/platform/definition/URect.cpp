/*
 * Converts inclusive shape rectangles to exclusive edges and combines, compares and grows
 * rectangles.
 */
#include "URect.h"

#include "URectangle.h"

#include <algorithm>

URect::URect(const URectangle& r) : URect()
{
    *this = r;
}

URect& URect::operator=(const URectangle& r)
{
    if (r.IsEmpty())
        SetRect(0, 0, 0, 0);
    else
        SetRect(r.Left(), r.Top(), r.Right() + 1, r.Bottom() + 1);
    return *this;
}

bool URect::In(const URect& r) const
{
    // Tests the first and the last pixel, hence the - 1 on the exclusive edges.
    return r.left <= left && left < r.right && r.top <= top && top < r.bottom && r.left <= right - 1 &&
           right - 1 < r.right && r.top <= bottom - 1 && bottom - 1 < r.bottom;
}

bool URect::operator==(const URect& r) const
{
    // Empty rectangles are equal wherever they lie.
    return (left == r.left && top == r.top && right == r.right && bottom == r.bottom) || (IsEmpty() && r.IsEmpty());
}

URect& URect::operator&=(const URect& r)
{
    left = std::max(left, r.left);
    top = std::max(top, r.top);
    right = std::min(right, r.right);
    bottom = std::min(bottom, r.bottom);
    // Spans 0 to 4 and 6 to 8 give left 6 and right 4, so nothing is shared.
    if (right < left || bottom < top)
        SetRect(0, 0, 0, 0);
    return *this;
}

URect& URect::operator|=(const URect& r)
{
    // An empty side is skipped, so its position cannot stretch the union.
    if (IsEmpty())
        *this = r;
    else if (!r.IsEmpty())
        SetRect(std::min(left, r.left), std::min(top, r.top), std::max(right, r.right), std::max(bottom, r.bottom));
    return *this;
}

void URect::InflateToPt(int x, int y)
{
    left = std::min(left, x);
    top = std::min(top, y);
    right = std::max(right, x + 1);
    bottom = std::max(bottom, y + 1);
}
