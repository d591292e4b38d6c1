#pragma once

#include "ZufBaseExport.h"

#include <list>
#include <semaphore.h>

// This process's side of a conversation with the function monitor, a
// separate diagnostic program that writes the call stacks of a failing
// process to a report file and can watch chosen functions. The proxy starts
// the monitor (named by FUNCMONITOR in envconfig.ini next to the executable)
// and hands it one request through a named shared block and two named
// semaphores: the first says the request is ready, the second that the
// monitor is done. Every failure of the system calls gives false; nothing is
// reported, as the crash path uses it.
class ZUF_BASE_EXPORT CFuncMonitorProxy
{
public:
    CFuncMonitorProxy();
    ~CFuncMonitorProxy();

    CFuncMonitorProxy(const CFuncMonitorProxy&) = delete;
    CFuncMonitorProxy& operator=(const CFuncMonitorProxy&) = delete;

    // Asks the monitor for the call stacks; its report lands in
    // <folder>/<executable>_cxr_info.txt. exceptionPointers is the failing
    // thread's context (a signal handler's ucontext_t) or null. False without
    // a folder, under a debugger, or when the monitor cannot be started;
    // otherwise true, also when the monitor did not answer within 60 s.
    bool DumpExceptionStack(const void* exceptionPointers, const char* folder);

    // Asks the monitor to watch the functions (at most two: more do not fit
    // the shared block and are refused before anything is made). The
    // conversation stays open for StopMonitorPerf.
    bool StartMonitorPerf(const std::list<char*>& functions, const char* text);
    // Ends the watch; does not wait for the monitor.
    bool StopMonitorPerf();

private:
    static const char* GetFuncMonitorPath();
    static void ExpandMacros(const char* iniFile, const char* text, char* out);
    static void CreateResourceName(char* out, const char* base, bool withTime);
    bool CreateResource();
    bool CreateFuncMonitorProcess();
    bool FreeResource();

    bool SignalAndWait(bool wait);

    friend class CFuncMonitorProxyTestAccess;

    // The monitor's path for the whole process: the last non-empty lookup.
    static char s_FuncMonitorPath[260];

    char m_Event1Name[256];
    sem_t* m_pEvent1;
    char m_Event2Name[256];
    sem_t* m_pEvent2;
    char m_FileMappingName[256];
    int m_FileMapping;
    void* m_pView;
};
