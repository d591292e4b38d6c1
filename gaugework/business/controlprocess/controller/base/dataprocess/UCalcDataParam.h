#pragma once

#include "UMeasQualifier.h"
#include "UVarTable.h"

#include <cstdint>
#include <map>
#include <vector>

// What a verifier gathers for one calculation: the variables of the
// formula, the scan mode of every stored record whose value went into the
// table (in the order used) and, for the verifiers that record it, the
// qualifier of the stored record used for a variable, by variable item id.
struct UCalcDataParam
{
    UVarTable varTable;
    std::vector<int> vecScanMode;
    std::map<int32_t, UMeasQualifier> mapQualifier;
};
