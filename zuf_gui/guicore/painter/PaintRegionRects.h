#pragma once

#include "URegion.h"

// Walks the rectangles of a region (none for a null region); the painter's
// files clip each drawing call against them one by one.
template <typename F>
void ForEachRegionRect(const URegion* region, F&& f)
{
    if (region == nullptr)
        return;
    for (const _CLIPRECT* r = region->head; r != nullptr; r = r->next)
        f(r->rc);
}
