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
inline int Key(const char* key)
{
    ULayoutInfoFileParser* layout = UZufGuiConfigManager::GetLayoutInfoFile();
    return layout != nullptr ? layout->GetKeyValue(key, 0) : 0;
}

// The rectangle (left, top, left + width, top + height) of four keys.
inline URect ReadKeys(const char* x, const char* y, const char* width, const char* height)
{
    const int left = Key(x);
    const int top = Key(y);
    return URect(left, top, left + Key(width), top + Key(height));
}

// The rectangle of the four keys of the prefix.
inline URect Read(const std::string& prefix)
{
    return ReadKeys((prefix + "_X").c_str(), (prefix + "_Y").c_str(), (prefix + "_WIDTH").c_str(),
                    (prefix + "_HEIGHT").c_str());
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
