#pragma once

#include <cstdint>

// What the rows of list-like views show: with SUPPORT_ALL_STATE their
// selection, focus and attention; with any other value only the odd and
// even zebra colours.
enum SUPPORT_STATE : int32_t
{
    SUPPORT_ALL_STATE = 0,
    SUPPORT_ZEBRA_ONLY = 1
};
