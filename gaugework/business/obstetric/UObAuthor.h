#pragma once

#include <cstdint>
#include <string>

// One built-in author of a table handler.
struct UObAuthor
{
    int32_t nMeasId = -1;
    std::string strAuthorId; // the item's unique name, "_", the author name
    std::string strAuthorName;
};
