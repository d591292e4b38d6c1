#pragma once

#include <cstdint>
#include <string>

// The default formula of an item and its flags.
struct Ob_Formula_Item
{
    int32_t nMeasId = -1;
    std::string strAuthorId;
    bool IsDisplay = true;
    bool IsItemIntrinsic = true;
};
