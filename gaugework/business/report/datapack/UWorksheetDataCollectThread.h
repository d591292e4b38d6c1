#pragma once

#include "GaugeworkExport.h"
#include "UThread.h"

class UParseReportTemplate;
class UReportDataManagerV2;

// Runs one report template parse off the main task, framed by a start node
// and an end node, so that the report data of a large exam streams to the
// program while the user interface stays responsive. In mini-report mode
// the general template is parsed first, then the current one.
class GAUGEWORK_EXPORT UWorksheetDataCollectThread : public UThread
{
public:
    UWorksheetDataCollectThread() = default;
    // Waits for a running parse to end, then deletes the parser.
    ~UWorksheetDataCollectThread() override;

    // Both are set by the report data pack before Start; the thread owns
    // the parser.
    UParseReportTemplate* m_pParser = nullptr;
    UReportDataManagerV2* m_pRptDataMng = nullptr;

protected:
    int Run() override;

private:
    void NotifyMarker(const char* sz_key);
};
