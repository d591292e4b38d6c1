#pragma once

#include "RudevUrudev.h"
#include "UAbstractScreen.h"

// Every widget of the touch-panel shadow stands in the second screen's
// layer 6.
namespace ShadowLayer
{
constexpr int kIndex = 6;

// Null without a second screen.
inline UGraphObject* Get()
{
    UAbstractScreen* screen = RudevUrudev::GetSecondScreen();
    return screen != nullptr ? screen->GetLayer(static_cast<ScreenLayerType>(kIndex)) : nullptr;
}
} // namespace ShadowLayer
