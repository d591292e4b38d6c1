#pragma once

// The method of discs the left-ventricle calculators share: a contour cut
// into n discs across its long axis L, with the disc widths w1 .. wn in
// pixels, gives at s millimetres per pixel the disc height
// h = |L| * s / n, the volume sum(pi / 4 * (wi * s)^2 * h) in millilitres,
// the disc radii wi * s / 2, the long axis n * h and the area
// sum(wi * s * h). A contour of no discs gives nothing.

#include "GaugeworkExport.h"

#include <cstdint>

class ULine;
class UMeasResultSet;
class URulerInfo;

class GAUGEWORK_EXPORT UDiscCalcSteps
{
public:
    // The meanings of one contour's results.
    struct Meanings
    {
        int32_t nVolume;
        int32_t nRadii;
        int32_t nHeight;
        int32_t nAxis;
        int32_t nArea;
    };

    // Sets 1 to 4; the caller checks the index.
    static Meanings SetOf(int index);
    // Adds the requested results of the set not yet in the result set, in
    // the order volume, radii, height, long axis, area; only the height and
    // the long axis when previewing. Nothing for no widths or n below 1.
    static void AddResults(UMeasResultSet& set, const URulerInfo* p_info, const float* p_widths, int n,
                           const ULine& axis, float scale, const Meanings& meanings, bool b_preview);
};
