#include "DXDirtyRect.h"

#include "UException.h"

#include <algorithm>

int DXClearDirtyRect(RECT* rect)
{
    ZUF_ASSERT(rect);
    if (rect != nullptr)
        *rect = RECT{DX_EMPTY_EDGE, DX_EMPTY_EDGE, 0, 0};
    return 0;
}

bool DXIsPointInRect(int x, int y, const RECT* rect)
{
    ZUF_ASSERT(rect);
    return rect != nullptr && rect->left <= x && x <= rect->right && rect->top <= y && y <= rect->bottom;
}

bool DXIsRectCover(const RECT* outer, const RECT* inner)
{
    ZUF_ASSERT(outer && inner);
    return outer != nullptr && inner != nullptr && outer->left <= inner->left && outer->top <= inner->top &&
           inner->right <= outer->right && inner->bottom <= outer->bottom;
}

bool DXIsRectDirty(const RECT* rect)
{
    ZUF_ASSERT(rect);
    return rect != nullptr && rect->left < rect->right && rect->top < rect->bottom;
}

void DXMergeDirtyRect(RECT* into, const RECT* add)
{
    ZUF_ASSERT(into && add);
    if (into == nullptr || add == nullptr)
        return;
    into->left = std::min(into->left, add->left);
    into->top = std::min(into->top, add->top);
    into->right = std::max(into->right, add->right);
    into->bottom = std::max(into->bottom, add->bottom);
}
