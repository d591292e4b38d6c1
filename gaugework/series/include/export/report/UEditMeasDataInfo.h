#pragma once

#include "UUnivMeasData.h"

// The report side's record of one edited measurement: the edited record
// first; the report's further edit information follows it in the full
// record, which the report data handlers complete.
struct UEditMeasDataInfo
{
    UUnivMeasData m_MeasData;
};
