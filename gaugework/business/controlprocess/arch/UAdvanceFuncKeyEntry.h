#pragma once

#include <cstdint>
#include <set>

// One function key that an advanced function lights: on for its item (and
// ruler type, 255 matching any) and for the related items; -1 as the item
// or among the related items keeps the key lit while no item is measured.
struct UAdvanceFuncKeyEntry
{
    int32_t nItemId = -1;
    int32_t nRulerType = 255;
    int32_t nFuncKeyId = 0;
    std::set<int32_t> setRelatedItems;
};
