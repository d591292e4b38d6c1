#pragma once

// Helpers of the tests of the edit, dialog and page widgets: a picture of
// what a paint call draws, a scope that starts the once-per-process layout
// values afresh, and a fixture with a measured monospaced font.

#include "UFontDescriptor.h"
#include "UImage.h"
#include "UImageDevice.h"
#include "UPainter.h"
#include "URegion.h"

#include "ScopedClipRectPool.h"
#include "ScopedDelegateOnceValues.h"
#include "ScopedGuiFonts.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

constexpr uint32_t kWidget2Backdrop = 0xFF202020u;

// The picture `paint` draws on a plain backdrop of w x h pixels, with a
// painter whose origin is (originX, originY), as a delegate's painter at
// its widget.
inline std::vector<uint32_t> Widget2Paint(int w, int h, int originX, int originY,
                                          const std::function<void(UPainter*)>& paint)
{
    UImage image(w, h, nullptr, 0);
    uint32_t* px = image.Data();
    for (int i = 0; i < w * h; ++i)
        px[i] = kWidget2Backdrop;
    UImageDevice device(&image);
    URegion region(URect(0, 0, w, h));
    UPainter painter(&device, &device, &region, originX, originY, &region);
    paint(&painter);
    return std::vector<uint32_t>(image.Data(), image.Data() + w * h);
}

inline int Widget2ChangedPixels(const std::vector<uint32_t>& picture)
{
    int n = 0;
    for (uint32_t p : picture)
        n += p != kWidget2Backdrop ? 1 : 0;
    return n;
}

// The pictures' pool, the test fonts and a 12-point monospaced font.
class Widget2FontTest : public ::testing::Test
{
protected:
    void SetUp() override { ASSERT_TRUE(ScopedGuiFonts::Install(ScopedGuiFonts::Mono(12), &m_Font)); }

    ScopedClipRectPool m_Pool{8192};
    ScopedGuiFonts m_Fonts;
    UFontDescriptor m_Font;
};
