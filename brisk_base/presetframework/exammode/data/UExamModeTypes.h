#pragma once

#include "BriskBaseExport.h"
#include "UGUID.h"

#include <cstdint>

enum ExamModeType : std::int32_t
{
    STANDARD = 0,  // read from the configuration files
    CUSTOM = 1,    // made by the user
};

enum ImageParameterType : std::int32_t
{
    IP_BASIC = 0,
    IP_SYSTEM = 1,
    IP_CUSTOM = 2,
};

enum ImageParameterStatus : std::int32_t
{
    IP_STATUS_NORMAL = 0,
    IP_STATUS_CURRENT = 1,  // at most one per probe and exam mode
};

// The identifier of a built-in thing, made from its name so that every
// machine gives the same identifier and stored rows can refer to it: the
// name's bytes, zero-padded to 16, read as the identifier's byte view. A name
// longer than 16 characters is reported; only its first 16 bytes count.
BRISK_BASE_EXPORT UGUID GenerateStdGUID(const char* sz_value);
