#pragma once

#include "GaugeworkExport.h"

#include <cstdint>
#include <map>
#include <string>

struct FormatInfo;

// The table of report cell formats, keyed by format type, loaded from the
// report format file named by "REPORT_FORMAT_TYPE" of the environment
// configuration. One table for the process; main task only.
class GAUGEWORK_EXPORT UMeasReportFormatAnalyze
{
public:
    static UMeasReportFormatAnalyze* GetInstance();

    UMeasReportFormatAnalyze();
    UMeasReportFormatAnalyze(const UMeasReportFormatAnalyze&) = delete;
    UMeasReportFormatAnalyze& operator=(const UMeasReportFormatAnalyze&) = delete;
    ~UMeasReportFormatAnalyze();

    // Replaces the table by the formats of the file. False, the table
    // unchanged, when there is no file or it cannot be read as XML.
    bool InitReportFormat();
    // The same from the file at the path.
    bool InitReportFormat(const std::string& str_path);
    std::map<int32_t, FormatInfo*>& GetReportFormat() { return m_mapFormat; }

private:
    static std::string GetReportFormatTypeDir();
    void EmptyMapFormat();

    // Owned formats, one per format type.
    std::map<int32_t, FormatInfo*> m_mapFormat;
};
