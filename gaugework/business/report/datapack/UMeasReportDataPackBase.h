#pragma once

#include "GaugeworkExport.h"

// The common base of the report data packs: owners delete a pack through
// it.
class GAUGEWORK_EXPORT UMeasReportDataPackBase
{
public:
    UMeasReportDataPackBase() = default;
    UMeasReportDataPackBase(const UMeasReportDataPackBase&) = delete;
    UMeasReportDataPackBase& operator=(const UMeasReportDataPackBase&) = delete;
    virtual ~UMeasReportDataPackBase();
};
