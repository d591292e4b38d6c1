#pragma once

#include <utility>
#include <vector>

#include "UGUID.h"

// One recorded change: its identifier and value.
struct UChangeRecord {
    int nId = 0;
    long long nValue = 0;
    bool operator==(const UChangeRecord& other) const { return nId == other.nId && nValue == other.nValue; }
};

// The changes of one delivery: per image GUID (in the order each GUID was
// first recorded) its changes in record order, repeats included.
using UChangeSet = std::vector<std::pair<UGUID, std::vector<UChangeRecord>>>;
