#pragma once

// Qualifier categories and the values other code names. Categories and
// values are stored (in qualifier texts and in presets): never renumber.

#include <cstdint>

enum UQualifierCategory : int32_t
{
    QUAL_FETUS = 0,
    QUAL_LOC = 1,
    QUAL_DIST = 2,
    QUAL_WALL = 3,
    QUAL_ANGLE = 4,
    QUAL_MASS_NO = 5,
    QUAL_POLE = 6,
    QUAL_SHELL = 7,
    QUAL_METRIC = 8,
    QUAL_HQE = 9,
    QUAL_CPP = 10,
    QUAL_POSITION = 11,
    QUAL_POSITION_PROPERTY = 12,
    QUAL_CATEGORY_COUNT = 13
};

// A fetus number of category 0: 1 to 15 (A to O).
using QUAL_FETUS_ENUM = int32_t;

enum QUAL_LOC_ENUM : int32_t
{
    QUAL_LOC_UNDEF = -1,
    QUAL_LOC_LEFT = 1,
    QUAL_LOC_RIGHT = 2
};

// Mass (nodule) numbers of category 5.
enum QUAL_MASSNO_ENUM : int32_t
{
    QUAL_MASSNO_UNDEF = -1,
    QUAL_MASSNO_1 = 1,
    QUAL_MASSNO_12 = 12
};

// The largest shell value: 9.5 mm.
constexpr int QUAL_ELAS_SHELL_POS_95 = 40;

// Positions with a list of position properties.
enum QUAL_POSITION_ENUM : int32_t
{
    QUAL_POSITION_PROX_MID_DIST = 22,
    QUAL_POSITION_THYROID = 31,
    QUAL_POSITION_FOLLICLE = 32
};

enum QUAL_POSITION_PROPERTY_ENUM : int32_t
{
    QUAL_POSITION_PROPERTY_UNSET = -1,
    QUAL_POSITION_PROPERTY_PROX = 5,
    QUAL_POSITION_PROPERTY_MID = 6,
    QUAL_POSITION_PROPERTY_DIST = 7,
    QUAL_POSITION_PROPERTY_SUPRA_RENAL = 9,
    QUAL_POSITION_PROPERTY_RENAL = 10,
    QUAL_POSITION_PROPERTY_RIGHT = 14,
    QUAL_POSITION_PROPERTY_LEFT = 15,
    QUAL_POSITION_PROPERTY_VALSALVA = 21,
    QUAL_POSITION_PROPERTY_NONE = 27,
    QUAL_POSITION_PROPERTY_REST = 28,
    QUAL_POSITION_PROPERTY_CONTRACT = 29,
    QUAL_POSITION_PROPERTY_THMUS = 30,
    // The follicle sequence entries Seq_1 to Seq_30.
    QUAL_POSITION_PROPERTY_SEQ_1 = 31,
    QUAL_POSITION_PROPERTY_SEQ_30 = 60,
    // Thyroid caption variants of 14, 15 and 30.
    QUAL_POSITION_PROPERTY_THYROID_RIGHT = 61,
    QUAL_POSITION_PROPERTY_THYROID_LEFT = 62,
    QUAL_POSITION_PROPERTY_THYROID_THMUS = 63
};
