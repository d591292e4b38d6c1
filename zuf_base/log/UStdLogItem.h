#pragma once

#include <cstdint>
#include <string>

// One standard log event definition.
struct UStdLogItem
{
    int32_t id = 0;
    std::string guid;
    std::string level;
    std::string logger;
    std::string msg;
};
