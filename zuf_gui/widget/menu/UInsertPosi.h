#pragma once

#include <cstdint>

// Where an entry goes beside its anchor: before it (the new entry takes the
// anchor's place and the anchor moves down) or right after it.
enum UInsertPosi : int32_t
{
    InsertPosi_Before = 0,
    InsertPosi_After = 1,
};
