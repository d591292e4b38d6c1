#pragma once

#include "ZufBaseExport.h"

class ULogException;
class ULogExceptionManagerPrivate;

// Collects the exception report when the program meets a fatal error: a
// start line, a screenshot of the display taken into the log home by the
// outside capture program, the lines of every registered component and an
// end line, all on the logger "zuvavir.exception.report". A process writes
// at most one report.
//
// No lock: components register at start-up on the main task, and the report
// is written on the thread that meets the fatal error.
class ZUF_BASE_EXPORT ULogExceptionManager
{
public:
    // Made on first use; lives until process exit.
    static ULogExceptionManager* Instance();

    virtual ~ULogExceptionManager();

    void Register(ULogException* component);
    void UnRegister(ULogException* component);
    // Writes the report; later calls do nothing.
    void LogAll();
    // Starts the crash screenshot program on `path` (a file in the crash
    // folder) and waits briefly for it.
    static void CaptureScreen(const char* path);

    // For tests: the state of a new process (no report written, no
    // component registered, the real waits and program folder).
    static void ResetForTesting();

    static ULogExceptionManager* mInstance;

    ULogExceptionManager(const ULogExceptionManager&) = delete;
    ULogExceptionManager& operator=(const ULogExceptionManager&) = delete;

private:
    ULogExceptionManager();
    void CaptureReportScreen();

    friend class ULogExceptionManagerTestAccess;

    ULogExceptionManagerPrivate* m_pPrivate;
};
