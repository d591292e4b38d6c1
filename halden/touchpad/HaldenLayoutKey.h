#pragma once

#include "ULayoutInfoFileParser.h"
#include "UZufGuiConfigManager.h"

// An integer of the layout-information file, 0 when the file or the key is
// missing: the sizes and times the skin may change.
namespace haldenlayout
{
inline int KeyValue(const char* key)
{
    ULayoutInfoFileParser* layout = UZufGuiConfigManager::GetLayoutInfoFile();
    return layout != nullptr ? layout->GetKeyValue(key, 0) : 0;
}

// The same, with the value a missing key stands for.
inline int KeyValueOr(const char* key, int missing)
{
    ULayoutInfoFileParser* layout = UZufGuiConfigManager::GetLayoutInfoFile();
    return layout != nullptr ? layout->GetKeyValue(key, missing) : missing;
}
} // namespace haldenlayout
