#pragma once

// The codes of a thyroid nodule's TI-RADS findings. Items and values are
// stored (in the measurement store and in reports): never renumber.

#include <cstdint>

enum THYROID_ANAYLSIS_ITEM : int32_t
{
    THYROID_ANAYLSIS_COMPOSITION = 9550,
    THYROID_ANAYLSIS_ECHOGENICITY = 9551,
    THYROID_ANAYLSIS_SHAPE = 9552,
    THYROID_ANAYLSIS_MARGIN = 9553,
    THYROID_ANAYLSIS_ECHOGENIC_FOCI = 9554,
    // The TI-RADS category chosen for the nodule; no lexicon entry.
    THYROID_ANAYLSIS_CATEGORY = 9555
};

// 0 to 3 composition, 4 to 7 echogenicity, 8 and 9 shape, 10 to 13 margin,
// 14 to 17 echogenic foci; -1 unset.
enum THYROID_ANAYLSIS_VALUE : int32_t
{
    THYROID_ANAYLSIS_VALUE_UNSET = -1,
    THYROID_CYSTIC = 0,
    THYROID_SPONGIFORM = 1,
    THYROID_MIXED_CYSTIC_SOLID = 2,
    THYROID_SOLID = 3,
    THYROID_ANECHOIC = 4,
    THYROID_HYPERECHOIC_ISOECHOIC = 5,
    THYROID_HYPOECHOIC = 6,
    THYROID_VERY_HYPOECHOIC = 7,
    THYROID_WIDER_THAN_TALL = 8,
    THYROID_TALLER_THAN_WIDE = 9,
    THYROID_SMOOTH = 10,
    THYROID_ILL_DEFINED = 11,
    THYROID_LOBULATED_IRREGULAR = 12,
    THYROID_EXTRA_THYROIDAL_EXTENSION = 13,
    THYROID_NONE_COMET_TAIL = 14,
    THYROID_MACROCALCIFICATIONS = 15,
    THYROID_RIM_CALCIFICATIONS = 16,
    THYROID_PUNCTATE_ECHOGENIC_FOCI = 17
};

// Report items of the thyroid findings: 9117 findings, 9118 nodule, 9500 to
// 9502 the positions, 9503 to 9512 the nodules, 9513 the analysis title.
enum THYROID_ANALYSIS_RPTITEM : int32_t
{
    THYROID_RPT_FINDINGS = 9117,
    THYROID_RPT_ANALYSIS_TITLE = 9513
};
