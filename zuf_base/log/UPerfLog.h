#pragma once

#include "UCommonTimer.h"
#include "ZufBaseExport.h"

#include <string>

// Times a stretch of code: writes "<name> begin" when built and
// "<name> end, time : <n> ms" when destroyed, both at Info level under
// "zuvavir.perf" straight to the system log's current output.
class ZUF_BASE_EXPORT UPerfLog
{
public:
    // A null name is written as "UPerfLog".
    explicit UPerfLog(const char* name);
    ~UPerfLog();
    UPerfLog(const UPerfLog&) = delete;
    UPerfLog& operator=(const UPerfLog&) = delete;

private:
    UCommonTimer m_Timer;
    std::string m_Name;
};
