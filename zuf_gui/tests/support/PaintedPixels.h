#pragma once

// What a widget's Paint draws into a w x h picture, from a given start
// picture (transparent when none), as 0xAARRGGBB words, rows top-down.

#include "UImage.h"
#include "UImageDevice.h"
#include "UPainter.h"
#include "URegion.h"

#include <cstdint>
#include <vector>

template <class Widget>
std::vector<uint32_t> PaintedPixels(Widget& widget, int w, int h, const std::vector<uint32_t>* start = nullptr)
{
    std::vector<uint32_t> first = start != nullptr ? *start : std::vector<uint32_t>();
    UImage image(w, h, start != nullptr ? first.data() : nullptr, 0);
    {
        UImageDevice device(&image);
        URegion full(URect(0, 0, w, h));
        UPainter painter(&device, &device, &full, 0, 0, &full);
        widget.Paint(&painter);
    }
    return std::vector<uint32_t>(image.Data(), image.Data() + w * h);
}
