#pragma once

#include "ZufBaseExport.h"

#include <cstdint>
#include <functional>
#include <set>
#include <string>

class ULogException;

// The state behind ULogExceptionManager. Exported for the tests that set
// its sleep and read its report state.
class ZUF_BASE_EXPORT ULogExceptionManagerPrivate
{
public:
    ULogExceptionManagerPrivate();
    virtual ~ULogExceptionManagerPrivate();

    // Set when the report starts and never cleared: one report per process.
    bool mReportWritten;
    // Ordered by address; each component once.
    std::set<ULogException*> mComponents;
    // The folder that holds "plugins/Tracebox/Snapper": the running
    // program's own folder.
    std::string mProgramFolder;
    // How the report waits between looks for the capture program; tests
    // replace it so that no test sleeps.
    std::function<void(uint32_t)> mSleep;
};
