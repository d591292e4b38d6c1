#pragma once

// The numeric codes the measurement package shares with its stores, its
// presets and the programs. Their values are stored and exchanged: never
// renumber them.

#include <cstdint>

// Application region (package type) of a measurement package or report.
enum MEAS_PACK_TYPE : int32_t
{
    MEAS_PACK_BASIC = 1,
    MEAS_PACK_CARDIAC = 2,
    MEAS_PACK_SMALL_PARTS = 3,
    MEAS_PACK_PEDIATRIC = 4,
    MEAS_PACK_GYNECOLOGY = 5,
    MEAS_PACK_UROLOGY = 6,
    MEAS_PACK_OBSTETRICS = 7,
    MEAS_PACK_VASCULAR = 8,
    MEAS_PACK_ABDOMEN = 9,
    MEAS_PACK_VET_OB_FIRST = 10,
    MEAS_PACK_VET_OB_LAST = 14,
    MEAS_PACK_EMERGENCY = 16,
    MEAS_PACK_NERVE_BLOCK = 17,
    UNDEF_MEAS_PACK = 18
};

// The kind of image view a measurement runs on. Ruler view masks carry one
// bit per value below UNDEF_MEAS_VIEW.
enum MEAS_VIEW_TYPE : int32_t
{
    MEAS_VIEW_B = 0,
    MEAS_VIEW_M = 1,
    MEAS_VIEW_C = 2,
    MEAS_VIEW_D = 3,
    MEAS_VIEW_WIDE = 4,
    MEAS_VIEW_VOLUME = 5,
    MEAS_VIEW_TVI = 6,
    MEAS_VIEW_ANATOMY_M = 8,
    UNDEF_MEAS_VIEW = 11
};

// The kind of ruler a measurement draws with; 0 is no ruler. Values are
// listed in the ruler-type table (URulerLib); only the ones code names are
// spelt out here.
enum RULER_TYPE : int32_t
{
    RULER_NONE = 0,
    RULER_ABSTRACT_SPECTRUM_MARK = 65
};

// How the stored values of an item combine into its final value.
enum UMeasMeanMethod : int32_t
{
    MEAN_USE_LATEST = 0,
    MEAN_USE_AVERAGE = 1,
    MEAN_USE_MAX = 2,
    MEAN_USE_MIN = 3,
    // The stored result with index 0 to 5 itself.
    MEAN_USE_RESULT_0 = 4,
    MEAN_USE_RESULT_5 = 9,
    MEAN_USE_NONE = 10,
    MEAN_METHOD_COUNT = 11
};

// The state of a stored value.
enum UMeasDataFlag : int32_t
{
    MEAS_DATA_NO_VALUE = 0,
    MEAS_DATA_OUT_RANGE = 1,
    MEAS_DATA_IN_RANGE = 2,
    // A value without a range verdict.
    MEAS_DATA_HAS_VALUE = 3
};

// Which value text of an item a report cell shows.
class UMeasResultIndexConvert
{
public:
    enum UMeasResultIndex : int32_t
    {
        RESULT_INDEX_VALUE_1 = 1,
        RESULT_INDEX_VALUE_15 = 15,
        RESULT_INDEX_DISPLAY_METHOD = 52,
        RESULT_INDEX_LAST = 53,
        RESULT_INDEX_AVERAGE = 54,
        RESULT_INDEX_GA = 57,
        RESULT_INDEX_AVG_GA_MEMBER = 58,
        RESULT_INDEX_SD = 59,
        RESULT_INDEX_EDD = 61,
        RESULT_INDEX_FORMULA_NAME = 62,
        RESULT_INDEX_GROWTH_PERCENT = 64,
        RESULT_INDEX_DISPLAY_NAME = 75,
        RESULT_INDEX_ZSCORE_0 = 93,
        RESULT_INDEX_ZSCORE_1 = 94,
        RESULT_INDEX_ZSCORE_2 = 95,
        RESULT_INDEX_PED_ZSCORE_0 = 96,
        RESULT_INDEX_PED_ZSCORE_1 = 97
    };
};
