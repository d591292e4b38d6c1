#include "CFuncMonitorProxy.h"

#include "FuncMonitorRequest.h"
#include "OSFunctions.h"
#include "UException.h"
#include "UExecutableFile.h"
#include "UPrivateProfile.h"
#include "USystemFiles.h"

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <fcntl.h>
#include <linux/close_range.h>
#include <string>
#include <sys/mman.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

extern char** environ;

namespace
{
constexpr size_t kPathSize = 260;
constexpr unsigned kAnswerWaitMs = 60000;

std::string ExecutableBaseName()
{
    std::string name = UExecutableFile::BaseName();
    return name.empty() ? std::string("zuvavir") : name;
}

// Copies text into a field of kTextSize bytes; false when it does not fit.
bool CopyText(char* field, const char* text)
{
    const size_t length = std::strlen(text);
    if (length >= FuncMonitor::kTextSize)
        return false;
    std::memcpy(field, text, length + 1);
    return true;
}

// Named semaphores stand for auto-reset events: a signal while one is
// already pending is not counted twice.
void SignalEvent(sem_t* event)
{
    int value = 0;
    if (sem_getvalue(event, &value) == 0 && value > 0)
        return;
    sem_post(event);
}

bool WaitEvent(sem_t* event, unsigned milliseconds)
{
    timespec deadline{};
    clock_gettime(CLOCK_MONOTONIC, &deadline);
    deadline.tv_sec += milliseconds / 1000;
    deadline.tv_nsec += static_cast<long>(milliseconds % 1000) * 1000000L;
    if (deadline.tv_nsec >= 1000000000L)
    {
        deadline.tv_sec += 1;
        deadline.tv_nsec -= 1000000000L;
    }
    while (sem_clockwait(event, CLOCK_MONOTONIC, &deadline) != 0)
        if (errno != EINTR)
            return false;
    return true;
}

void ReadFully(int fd, void* buffer, size_t size, ssize_t& got)
{
    do
        got = ::read(fd, buffer, size);
    while (got < 0 && errno == EINTR);
}
} // namespace

char CFuncMonitorProxy::s_FuncMonitorPath[260] = {};

CFuncMonitorProxy::CFuncMonitorProxy()
    : m_Event1Name{}, m_pEvent1(SEM_FAILED), m_Event2Name{}, m_pEvent2(SEM_FAILED), m_FileMappingName{},
      m_FileMapping(-1), m_pView(nullptr)
{
}

CFuncMonitorProxy::~CFuncMonitorProxy()
{
    FreeResource();
}

const char* CFuncMonitorProxy::GetFuncMonitorPath()
{
    const std::string iniFile = UExecutableFile::PathOf("envconfig.ini");
    char value[kPathSize] = {};
    UPrivateProfile::GetString(iniFile.c_str(), "CONFIG", "FUNCMONITOR", "", value, sizeof(value));
    if (value[0] != '\0')
        ExpandMacros(iniFile.c_str(), value, s_FuncMonitorPath);
    return s_FuncMonitorPath;
}

void CFuncMonitorProxy::ExpandMacros(const char* iniFile, const char* text, char* out)
{
    UException::ExpandMacros(iniFile, text, out, kPathSize);
}

void CFuncMonitorProxy::CreateResourceName(char* out, const char* base, bool withTime)
{
    // POSIX names of shared objects start with '/'.
    const std::string exe = ExecutableBaseName();
    if (withTime)
        std::snprintf(out, 256, "/%s_%ld_%s", exe.c_str(), static_cast<long>(std::time(nullptr)), base);
    else
        std::snprintf(out, 256, "/%s_%s", exe.c_str(), base);
}

bool CFuncMonitorProxy::CreateResource()
{
    CreateResourceName(m_Event1Name, "funcmonitor_event1", true);
    CreateResourceName(m_Event2Name, "funcmonitor_event2", true);
    CreateResourceName(m_FileMappingName, "funcmonitor_filemapping", true);

    // Exclusive creation: a leftover of another conversation under the same
    // name must not be shared, as its state is unknown.
    m_pEvent1 = sem_open(m_Event1Name, O_CREAT | O_EXCL, 0600, 0);
    if (m_pEvent1 == SEM_FAILED)
        return false;
    m_pEvent2 = sem_open(m_Event2Name, O_CREAT | O_EXCL, 0600, 0);
    if (m_pEvent2 == SEM_FAILED)
        return false;
    m_FileMapping = shm_open(m_FileMappingName, O_CREAT | O_EXCL | O_RDWR | O_CLOEXEC, 0600);
    if (m_FileMapping < 0)
        return false;
    if (ftruncate(m_FileMapping, FuncMonitor::kBlockSize) != 0)
        return false;
    void* view = mmap(nullptr, FuncMonitor::kBlockSize, PROT_READ | PROT_WRITE, MAP_SHARED, m_FileMapping, 0);
    if (view == MAP_FAILED)
        return false;
    m_pView = view;
    return true;
}

bool CFuncMonitorProxy::CreateFuncMonitorProcess()
{
    std::string program = GetFuncMonitorPath();
    if (program.empty())
        return false;
    char noui[] = "noui";
    char* argv[] = {program.data(), noui, m_Event1Name, m_Event2Name, m_FileMappingName, nullptr};

    // The monitor must outlive no waiting parent: an intermediate child starts
    // it and ends at once, so the monitor is never left as a zombie of this
    // process. A pipe closed by the successful exec tells whether it started.
    int report[2] = {-1, -1};
    if (pipe2(report, O_CLOEXEC) != 0)
        return false;
    const pid_t child = fork();
    if (child < 0)
    {
        close(report[0]);
        close(report[1]);
        return false;
    }
    if (child == 0)
    {
        // Only calls that are safe after fork from here on.
        close(report[0]);
        const pid_t monitor = fork();
        if (monitor == 0)
        {
            // Nothing of this process is inherited apart from the standard streams.
            syscall(SYS_close_range, 3U, ~0U, CLOSE_RANGE_CLOEXEC);
            sigset_t none;
            sigemptyset(&none);
            sigprocmask(SIG_SETMASK, &none, nullptr);
            execve(argv[0], argv, environ);
        }
        const int error = monitor < 0 ? errno : (monitor == 0 ? errno : 0);
        if (error != 0)
        {
            ssize_t unused = write(report[1], &error, sizeof(error));
            (void)unused;
        }
        _exit(monitor == 0 ? 127 : 0);
    }
    close(report[1]);
    int status = 0;
    while (waitpid(child, &status, 0) < 0 && errno == EINTR)
    {
    }
    int error = 0;
    ssize_t got = 0;
    ReadFully(report[0], &error, sizeof(error), got);
    close(report[0]);
    return got == 0;
}

bool CFuncMonitorProxy::FreeResource()
{
    if (m_pEvent1 != SEM_FAILED)
    {
        sem_close(m_pEvent1);
        sem_unlink(m_Event1Name);
        m_pEvent1 = SEM_FAILED;
    }
    if (m_pEvent2 != SEM_FAILED)
    {
        sem_close(m_pEvent2);
        sem_unlink(m_Event2Name);
        m_pEvent2 = SEM_FAILED;
    }
    if (m_pView != nullptr)
    {
        munmap(m_pView, FuncMonitor::kBlockSize);
        m_pView = nullptr;
    }
    if (m_FileMapping >= 0)
    {
        close(m_FileMapping);
        shm_unlink(m_FileMappingName);
        m_FileMapping = -1;
    }
    m_Event1Name[0] = '\0';
    m_Event2Name[0] = '\0';
    m_FileMappingName[0] = '\0';
    return true;
}

bool CFuncMonitorProxy::SignalAndWait(bool wait)
{
    SignalEvent(m_pEvent1);
    // The caller goes on after the time-out as after an answer.
    if (wait)
        WaitEvent(m_pEvent2, kAnswerWaitMs);
    return true;
}

bool CFuncMonitorProxy::DumpExceptionStack(const void* exceptionPointers, const char* folder)
{
    if (folder == nullptr || OS_Debugger_Attached())
        return false;

    char reportPath[kPathSize * 2] = {};
    std::snprintf(reportPath, sizeof(reportPath), "%s/%s_cxr_info.txt", folder, ExecutableBaseName().c_str());
    const uint32_t processId = static_cast<uint32_t>(getpid());
    std::vector<unsigned char> request;
    if (exceptionPointers != nullptr)
    {
        FuncMonitor::DumpStackWithContextRequest r{};
        r.header = {FuncMonitor::DumpStackWithContext, sizeof(r), processId};
        r.contextAddress = reinterpret_cast<uintptr_t>(exceptionPointers);
        // A cut path would send the report somewhere else.
        if (!CopyText(r.reportPath, reportPath))
            return false;
        request.assign(reinterpret_cast<unsigned char*>(&r), reinterpret_cast<unsigned char*>(&r) + sizeof(r));
    }
    else
    {
        FuncMonitor::DumpStackRequest r{};
        r.header = {FuncMonitor::DumpStack, sizeof(r), processId};
        if (!CopyText(r.reportPath, reportPath))
            return false;
        request.assign(reinterpret_cast<unsigned char*>(&r), reinterpret_cast<unsigned char*>(&r) + sizeof(r));
    }

    FreeResource();
    bool result = false;
    if (CreateResource() && CreateFuncMonitorProcess())
    {
        std::memcpy(m_pView, request.data(), request.size());
        result = SignalAndWait(true);
    }
    FreeResource();
    return result;
}

bool CFuncMonitorProxy::StartMonitorPerf(const std::list<char*>& functions, const char* text)
{
    if (text == nullptr || functions.empty() || OS_Debugger_Attached())
        return false;
    // More names than the block holds are refused before anything is made.
    if (functions.size() > FuncMonitor::kMaxPerfFunctions)
        return false;

    std::vector<unsigned char> request(FuncMonitor::StartPerfRecordSize(functions.size()), 0);
    FuncMonitor::StartPerfRequest head{};
    head.header = {FuncMonitor::StartPerf, FuncMonitor::StartPerfRecordSize(functions.size()),
                   static_cast<uint32_t>(getpid())};
    head.functionCount = static_cast<uint32_t>(functions.size());
    if (!CopyText(head.text, text))
        return false;
    std::memcpy(request.data(), &head, sizeof(head));
    char* slot = reinterpret_cast<char*>(request.data()) + FuncMonitor::kStartPerfNamesOffset;
    for (const char* name : functions)
    {
        if (name == nullptr || !CopyText(slot, name))
            return false;
        slot += FuncMonitor::kTextSize;
    }

    FreeResource();
    if (!CreateResource() || !CreateFuncMonitorProcess())
    {
        FreeResource();
        return false;
    }
    std::memcpy(m_pView, request.data(), request.size());
    return SignalAndWait(true);
}

bool CFuncMonitorProxy::StopMonitorPerf()
{
    if (m_pView == nullptr && !CreateResource())
    {
        FreeResource();
        return false;
    }
    FuncMonitor::StopPerfRequest r{};
    r.header = {FuncMonitor::StopPerf, sizeof(r), static_cast<uint32_t>(getpid())};
    std::memcpy(m_pView, &r, sizeof(r));
    SignalAndWait(false);
    FreeResource();
    return true;
}
