#pragma once

#include "UGUID.h"

#include <cstdint>
#include <string>

// One image-parameter set: the probe, the exam mode and the image
// parameter's id.
struct UPresetIPTransferStruct
{
    std::int32_t nProbeIndex = 0;
    UGUID guidExamMode = UGUID(0);
    std::string strIPID;
};
