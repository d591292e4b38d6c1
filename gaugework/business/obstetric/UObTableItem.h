#pragma once

#include <cstdint>

// Holder of the table kinds; the values are stored in databases and files.
class UObTableItem
{
public:
    enum UObTableType : int32_t
    {
        FG_TABLE = 0,    // fetal growth: GA -> expected value
        GA_TABLE = 1,    // gestational age: measured value -> GA
        UNDEF_TABLE = 2, // no or unknown kind
    };
    static constexpr int32_t TABLE_TYPE_COUNT = 2;
};
