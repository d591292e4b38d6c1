#pragma once

#include <cstdint>
#include <string>

// One configured parameter label of a display mode.
struct UParamItem {
    std::string key;
    std::int32_t row = -1;
    std::int32_t col = -1;
    bool is_static = false;
    bool is_special_update = false;
    std::string title;
};
