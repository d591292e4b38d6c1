#pragma once

#include "UQualifierTypes.h"
#include "UValueWithUnit.h"

#include <cstdint>

// One follicle found by the automatic follicle analysis of a volume. The
// number (1 to 16) names its items; the side is the ovary as location
// qualifier value.
struct UFollicleData
{
    int32_t nNumber = 0;
    UValueWithUnit length;
    UValueWithUnit width;
    UValueWithUnit height;
    // Filled by the analysis; not saved.
    UValueWithUnit further;
    UValueWithUnit meanDiameter;
    UValueWithUnit volume;
    QUAL_LOC_ENUM eSide = QUAL_LOC_UNDEF;
};
