#pragma once

#include <cstdint>

// The kind of spread an obstetric table carries. The values are stored in
// databases, presets and table files and must not change.
enum USDType : int32_t
{
    SD_TYPE_NONE = 0,
    SD_TYPE_1SD = 1,     // mean +/- 1 SD
    SD_TYPE_2SD = 2,     // mean +/- 2 SD
    SD_TYPE_3_97 = 3,    // 3rd to 97th percentile
    SD_TYPE_5_95 = 4,    // 5th to 95th percentile
    SD_TYPE_10_90 = 5,   // 10th to 90th percentile
};

constexpr int32_t SD_TYPE_COUNT = 6;

inline bool IsValidSDType(int32_t n_sd_type)
{
    return n_sd_type >= SD_TYPE_NONE && n_sd_type < SD_TYPE_COUNT;
}
