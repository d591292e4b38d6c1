#pragma once

#include "GaugeworkExport.h"

#include <cstdint>

class UDBIntData;

// Growth percentiles: where a measured value lies on the normal distribution
// around an item's expected value at the gestational age.
class GAUGEWORK_EXPORT UGPCalculator
{
public:
    static constexpr int32_t s_nNormalTableSize = 310;
    // The standard normal distribution function from z = 0.00 to 3.09 in
    // steps of 0.01, to four decimals.
    static const double m_szarrStandardDeviation[s_nNormalTableSize];

    // Whether growth percentiles are given for the author id (exact text).
    static bool IsValidGP(const char* sz_author_id);
    // The percentile of a value on the table of a mean and half-band spread
    // of the SD type; 0 for a value beyond +/-1e15 and for a spread that is
    // not positive.
    static float CalcPercent(float f_value, float f_mean, float f_sd, int32_t n_sd_type);
    // The percentile of a stored value (millimetres for lengths) at the
    // record's GA; false without a calculator, a table or a spread.
    static bool CalcPercent(const UDBIntData& ga, const char* sz_author_id, float f_value, float& f_percent,
                            int32_t& n_sd_type);
    // As above, only for a valid GA record and an author with percentiles.
    static bool CalcOBPercent(const UDBIntData& ga, const char* sz_author_id, float f_value, float& f_percent,
                              int32_t& n_sd_type);
};
