#pragma once

// The scene of the surface-backed widget tests: the displays of the
// surface-unit tests (a 32 x 24 main display with its four surfaces, a
// 16 x 12 touch-panel display) with a main screen (0x1001001) and a touch-
// panel screen (0x1001002) of the same sizes over them, each with its
// layers.

#include "ScopedClipRectPool.h"
#include "SurfaceUnitTestSupport.h"
#include "TouchPadTestSupport.h"
#include "UAnimationSurface.h"
#include "UImage.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace gltest
{
constexpr int kShadowLayer = 6;

class GLWidgetScene : public surfacetest::SurfaceScene
{
protected:
    void SetUp() override
    {
        surfacetest::SurfaceScene::SetUp();
        mainScreen = std::make_unique<touchtest::TouchPadTestScreen>(touchtest::TouchPadTestScreen::MainScreen,
                                                                     surfacetest::kMainW, surfacetest::kMainH);
        touchScreen = std::make_unique<touchtest::TouchPadTestScreen>(touchtest::TouchPadTestScreen::SecondScreen,
                                                                      surfacetest::kTouchW, surfacetest::kTouchH);
    }
    void TearDown() override
    {
        touchScreen.reset();
        mainScreen.reset();
        surfacetest::SurfaceScene::TearDown();
    }

    UGraphObject* TouchLayer() { return touchScreen->GetLayer(static_cast<ScreenLayerType>(kShadowLayer)); }
    UGraphObject* MainLayer() { return mainScreen->GetLayer(static_cast<ScreenLayerType>(kShadowLayer)); }

    // What the touch panel shows of a rectangle of its screen.
    std::vector<uint32_t> TouchShows(const URect& r) { return animtest::ComposedPixels(displays.touch, r); }

    ScopedClipRectPool clipPool{16384};
    std::unique_ptr<touchtest::TouchPadTestScreen> mainScreen;
    std::unique_ptr<touchtest::TouchPadTestScreen> touchScreen;
};

// Where a surface is shown on its display, and from which part of it.
inline URect ShownAt(const UAnimationSurface* surface)
{
    const RECT r = surface->DestinationRect();
    return URect(r.left, r.top, r.right, r.bottom);
}
inline URect ShownFrom(const UAnimationSurface* surface)
{
    const RECT r = surface->SourceRect();
    return URect(r.left, r.top, r.right, r.bottom);
}
} // namespace gltest
