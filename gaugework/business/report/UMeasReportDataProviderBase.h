#pragma once

#include "GaugeworkExport.h"

// What a program implements to plug a report data provider of its own into
// the measurement report data offered to the programs. Nothing asks more of
// it yet than that it can be deleted through this type.
class GAUGEWORK_EXPORT UMeasReportDataProviderBase
{
public:
    UMeasReportDataProviderBase() = default;
    UMeasReportDataProviderBase(const UMeasReportDataProviderBase& other) = default;
    UMeasReportDataProviderBase& operator=(const UMeasReportDataProviderBase& other) = default;
    virtual ~UMeasReportDataProviderBase();
};
