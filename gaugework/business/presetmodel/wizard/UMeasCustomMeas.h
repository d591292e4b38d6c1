#pragma once

#include "UMeasCustomResultInfo.h"

#include <cstdint>
#include <map>
#include <string>

// A custom measurement as the wizard's measurement page fills it: the
// operation's name (without the custom mark), region, ruler, qualifiers,
// its results (by ruler output type when adding, by result item id when
// changing) and the custom (DICOM) data of every result item.
struct UMeasCustomMeas
{
    std::string strName;
    int32_t nAppRegion = 1;
    int32_t nRulerType = -1;
    bool bMultiFetus = false;
    bool bLeftRight = false;
    bool bPosition = false;
    std::map<int32_t, UMeasCustomResultInfo> mapResult;
    std::map<int32_t, int32_t> mapCustomData;
};
