#pragma once

#include "UGraphObject.h"
#include "ULayoutInfoFileParser.h"
#include "URect.h"
#include "UZufGuiConfigManager.h"

#include <string>

// The touch-pad areas and layers take their geometry from four layout keys sharing a
// prefix: PREFIX_X, PREFIX_Y, PREFIX_WIDTH and PREFIX_HEIGHT. A key that is
// absent counts as 0.
namespace TouchPadAreaRect
{
inline int Key(const std::string& key)
{
    ULayoutInfoFileParser* layout = UZufGuiConfigManager::GetLayoutInfoFile();
    return layout != nullptr ? layout->GetKeyValue(key.c_str(), 0) : 0;
}

// The area's rectangle (left, top, left + width, top + height).
inline URect Read(const std::string& prefix)
{
    const int x = Key(prefix + "_X");
    const int y = Key(prefix + "_Y");
    return URect(x, y, x + Key(prefix + "_WIDTH"), y + Key(prefix + "_HEIGHT"));
}

// The settings every touch-pad area takes at construction: focus
// initialised, transparent to the mouse, shown.
inline void Settle(UGraphObject* area)
{
    area->InitFocus();
    area->InitMouseTransparent(true);
    area->Show();
}

constexpr const char* kFunctionArea = "TOUCHPAD_FUNCTIONAREA";
constexpr const char* kImageOff = "TOUCHPAD_IMAGE_OFF";
constexpr const char* kShadowExt = "TOUCHPAD_SHADOW_EXT";
} // namespace TouchPadAreaRect
