#pragma once

#include "UVavePrivateInfo.h"

namespace DcmFrmDataStruct
{
class Dataset;
}

// Readers of the private attributes into the block. Each stops at the first
// missing value with false; what was read before stays in the block.

// The colour map (8FF1,6036..6038), the overall gain (8FF1,6031), the first
// gain set (8FF1,6034) and the mapping-table selector (8FF1,6030).
bool ReadVaveColorMapTags(UVavePrivateInfo& info, DcmFrmDataStruct::Dataset& dataset);
// (9EF1,0060) present, then the second gain set (9EF1,6002), the offsets
// (9EF1,6001), the slope (9EF1,6004) and the gain constant (9EF1,6003).
bool ReadVaveQuantTags(UVavePrivateInfo& info, DcmFrmDataStruct::Dataset& dataset);
