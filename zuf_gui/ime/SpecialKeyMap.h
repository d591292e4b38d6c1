#pragma once

#include <cstdint>

// An entry of a special-key table, laid out as KeyBoardMap.
struct SpecialKeyMap
{
    uint32_t key;
    uint32_t character;
};
