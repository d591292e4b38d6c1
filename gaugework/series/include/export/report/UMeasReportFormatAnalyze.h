#pragma once

#include "GaugeworkExport.h"

#include <cstdint>
#include <map>

struct FormatInfo;

// The table of report cell formats, keyed by format type. Only its empty
// start is kept here; the report data handlers fill and read it.
class GAUGEWORK_EXPORT UMeasReportFormatAnalyze
{
public:
    UMeasReportFormatAnalyze();
    UMeasReportFormatAnalyze(const UMeasReportFormatAnalyze&) = delete;
    UMeasReportFormatAnalyze& operator=(const UMeasReportFormatAnalyze&) = delete;
    ~UMeasReportFormatAnalyze();

private:
    // Owned formats, one per format type.
    std::map<int32_t, FormatInfo*> m_mapFormat;
};
