#pragma once

#include "UImageInfoFileParser.h"
#include "UPainter.h"
#include "UString.h"
#include "UZufGuiConfigManager.h"

// Paints the skin image named by an image-information key over a menu
// part of the given size; nothing when the key names no image.
namespace MenuBackgroundImage
{
inline void Paint(UPainter* painter, const char* key, short width, short height)
{
    if (painter == nullptr)
        return;
    UImageInfoFileParser* images = UZufGuiConfigManager::GetImageInfoFile();
    const UString name = images != nullptr ? images->GetImageName(key) : UString();
    if (!name.IsEmpty())
        painter->PaintImg(width, height, name.CStr(), nullptr);
}
} // namespace MenuBackgroundImage
