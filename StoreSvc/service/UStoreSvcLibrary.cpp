#include "UStoreSvcLibrary.h"

#include "UAddressSpace.h"
#include "UDcmFileModification.h"
#include "UDcmImportQueue.h"
#include "UDcmPathList.h"
#include "UDcmPipeSender.h"
#include "UEnvironmentConfig.h"
#include "UMessage.h"
#include "UPatientArchiveToolForDcmThread.h"
#include "UPatientArchivesConfigure.h"
#include "UPatientExamJson.h"
#include "UPerThread.h"
#include "UQueryDcmFilesInfo.h"
#include "UQueryDcmFilesInfoThread.h"
#include "UStrLogItem.h"
#include "USysLog.h"
#include "UThreadStarts.h"
#include "UVelmoraAppBase.h"
#include "UVelmoraDicomServerArchitecture.h"

#include <QCoreApplication>

#include <dlfcn.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>

namespace
{
constexpr const char* kLogger = "velmora.StoreSvc";

// Made when the library is loaded, gone when it is unloaded.
UStoreSvcLibrary s_Library;
} // namespace

UStoreSvcLibrary& UStoreSvcLibrary::Instance()
{
    return s_Library;
}

UStoreSvcLibrary::UStoreSvcLibrary() = default;

UStoreSvcLibrary::~UStoreSvcLibrary()
{
    // Qt must not call into the library once its code is gone.
    qRemovePostRoutine(&UStoreSvcLibrary::StopAtExit);
    // No thread of the library may outlive its code: the service thread
    // (with the import worker it takes down) and every query thread end here.
    StopAtExit();
}

bool UStoreSvcLibrary::OnLibraryThread() const
{
    // The filing worker runs on a thread of its own start, which Qt does
    // not know as its own.
    if (UPatientArchiveToolForDcmThread::OnWorkerThread())
        return true;
    QThread* current = QThread::currentThread();
    return current == &m_Thread || qobject_cast<UPatientArchiveToolForDcmThread*>(current) != nullptr ||
           qobject_cast<UQueryDcmFilesInfoThread*>(current) != nullptr;
}

void UStoreSvcLibrary::RefuseOnLibraryThread(const char* function) const
{
    USysLog::Instance()->Error(
        kLogger, UStrLogItem("StoreSvc-%s called on a thread of the library (from a callback); ignored", function));
}

std::string UStoreSvcLibrary::LibraryPath()
{
    // The path as the host loaded it: a library reached through a link reads
    // its settings beside the link.
    Dl_info info{};
    if (::dladdr(reinterpret_cast<void*>(&UStoreSvcLibrary::Instance), &info) == 0 || info.dli_fname == nullptr)
        return std::string();
    return info.dli_fname;
}

std::string UStoreSvcLibrary::SettingsFolder()
{
    const std::string path = LibraryPath();
    const std::size_t slash = path.rfind('/');
    return slash == std::string::npos ? std::string() : path.substr(0, slash);
}

bool UStoreSvcLibrary::BindConfiguration(bool always)
{
    std::lock_guard<std::mutex> lock(m_ConfigLock);
    if (m_bConfigBound && !always)
        return false;
    const std::string file = SettingsFolder() + "/envconfig.ini";
    UEnvironmentConfig* config = UEnvironmentConfig::GetInstance();
    config->BindProfileFile(file.c_str());
    config->setMacro();
    config->Reload();
    m_bConfigBound = true;
    return true;
}

std::shared_ptr<UDcmImportQueue> UStoreSvcLibrary::CurrentQueue()
{
    std::lock_guard<std::mutex> lock(m_QueueLock);
    return m_spQueue;
}

std::shared_ptr<UDcmImportQueue> UStoreSvcLibrary::EnsureQueue()
{
    std::lock_guard<std::mutex> lock(m_QueueLock);
    if (!m_spQueue)
        m_spQueue = std::make_shared<UDcmImportQueue>();
    return m_spQueue;
}

UDcmImportQueue* UStoreSvcLibrary::Queue()
{
    return CurrentQueue().get();
}

void UStoreSvcLibrary::StartThread(IntCallback started)
{
    {
        std::lock_guard<std::mutex> lock(m_AppLock);
        m_pResultBuffer = std::make_unique<char[]>(kResultBufferBytes);
    }
    // A thread whose start failed may still be on its way out: it ends
    // before it is started again (not on the library's own threads, which
    // cannot wait for it).
    if (m_Thread.isRunning() && m_Thread.StartFailed())
    {
        if (OnLibraryThread())
        {
            RefuseOnLibraryThread("StartDicomService after a failed start");
            return;
        }
        EndServiceThread();
    }
    m_Thread.SetStartCallback(started);
    if (m_Thread.isRunning())
        return;
    GuardApplicationEnd();
    GuardMainThreadExit();
    // Before the service's threads take heaps of their own; said once the
    // service's log is up.
    m_nSharedHeaps = UAddressSpace::ShareHeapsUnderBound();
    // A thread that could not be made leaves the thread neither running nor
    // finished; the start callback is then never called.
    bool running = false;
    if (UThreadStarts::Allowed(kServiceThreadPlace))
    {
        m_Thread.ForgetStartFailure();
        m_Thread.start(QThread::InheritPriority);
        running = m_Thread.isRunning() || m_Thread.isFinished();
    }
    if (running)
        return;
    // The service's log is made on that very thread: before its first start
    // only Qt's messages reach anyone.
    USysLog::Instance()->Error(kLogger, UStrLogItem("StoreSvc-no thread for the service: it does not start"));
    qWarning("StoreSvc: no thread for the service: it does not start");
}

namespace
{
// Its destructor runs when the host's main thread ends, that is when the
// process exits through it.
struct MainThreadExitGuard
{
    ~MainThreadExitGuard() { UStoreSvcLibrary::StopAtExit(); }
};
} // namespace

void UStoreSvcLibrary::GuardMainThreadExit()
{
    // Exit handlers and static destructors of every library run after this
    // thread's thread-local destructors; other threads of the host may end
    // whenever they like, so only the main thread carries the guard.
    if (::gettid() != ::getpid())
        return;
    ZUF_STATIC_TLS static thread_local MainThreadExitGuard s_Guard;
    (void)&s_Guard;
}

void UStoreSvcLibrary::GuardProcessExit()
{
    // A host without Qt that started the service on another thread than its
    // main one has neither an application nor the main thread's guard: its
    // exit would reach the service only in this library's static destructor,
    // after the DICOM library's objects made on first use during the set-up
    // are gone. Exit handlers run in the reverse order of their registration,
    // so one registered now that the set-up has made them runs before they
    // go. Registered once per load: every later set-up uses the same
    // objects. The C library ties a handler registered from a shared library
    // to it and runs it when the library is unloaded (before this library's
    // static destructor, which does the same again), so none is left to run
    // in unmapped code.
    if (m_bExitGuarded.exchange(true))
        return;
    std::atexit(&UStoreSvcLibrary::StopAtExit);
}

void UStoreSvcLibrary::GuardApplicationEnd()
{
    // Qt calls its post-routines from the destructor of the core application
    // while that still exists, and forgets them then: each start or query
    // registers again, for an application made later, taking out the earlier
    // registration first (a routine listed twice would only find everything
    // ended the second time). The routine is called on a library thread too
    // (the service's own application goes there); StopAtExit leaves that
    // thread alone.
    qRemovePostRoutine(&UStoreSvcLibrary::StopAtExit);
    qAddPostRoutine(&UStoreSvcLibrary::StopAtExit);
}

void UStoreSvcLibrary::StopAtExit()
{
    UStoreSvcLibrary& library = Instance();
    // An exit from a callback cannot wait for its own thread.
    if (library.OnLibraryThread())
        return;
    library.EndServiceThread();
    UQueryDcmFilesInfo::DestroyInstance();
}

void UStoreSvcLibrary::EndServiceThread()
{
    if (!m_Thread.isFinished())
    {
        m_Thread.quit();
        m_Thread.wait();
    }
    // Also a thread that ended by itself: nothing may go before its own
    // clean-up is through.
    m_Thread.WaitForEnd();
}

bool UStoreSvcLibrary::Start(IntCallback started)
{
    EnsureQueue();
    StartThread(started);
    return true;
}

bool UStoreSvcLibrary::Stop()
{
    if (OnLibraryThread())
    {
        RefuseOnLibraryThread("StopDicomService");
        return false;
    }
    EndServiceThread();
    {
        std::lock_guard<std::mutex> lock(m_QueueLock);
        m_spQueue.reset();
    }
    std::lock_guard<std::mutex> lock(m_AppLock);
    m_pResultBuffer.reset();
    return true;
}

bool UStoreSvcLibrary::PostRestart()
{
    const UMessage record = MakeMessage(nullptr, 0, UVelmoraDicomServerArchitecture::MSG_RESTART, 0, 0);
    UDcmPipeSender sender;
    // The loop of a running service frees a slot soon; a service that has
    // ended never will.
    return sender.Send(record, [] { return !Instance().m_Thread.isRunning(); });
}

bool UStoreSvcLibrary::Restart()
{
    if (OnLibraryThread())
    {
        RefuseOnLibraryThread("RestartDicomService");
        return false;
    }
    EnsureQueue()->Clear();
    if (IsRunning())
    {
        std::lock_guard<std::mutex> lock(m_AppLock);
        if (m_pResultBuffer)
            m_pResultBuffer = std::make_unique<char[]>(kResultBufferBytes);
    }
    else
    {
        // A service that does not run starts as a start without callback.
        StartThread(nullptr);
    }
    {
        std::lock_guard<std::mutex> lock(m_RestartLock);
        // Before the service thread has made the pipe, the request waits
        // for it there.
        if (!m_bPipeReady)
        {
            m_bRestartPending = true;
            return true;
        }
    }
    PostRestart();
    return true;
}

void UStoreSvcLibrary::PostPendingRestart()
{
    bool pending = false;
    {
        std::lock_guard<std::mutex> lock(m_RestartLock);
        m_bPipeReady = true;
        pending = m_bRestartPending;
        m_bRestartPending = false;
    }
    if (pending)
        PostRestart();
}

bool UStoreSvcLibrary::IsRunning() const
{
    // A thread whose start failed runs only on its way out.
    return m_Thread.isRunning() && !m_Thread.StartFailed();
}

void UStoreSvcLibrary::ServiceUp()
{
    if (const int heaps = m_nSharedHeaps.load(); heaps > 0)
        USysLog::Instance()->Info(kLogger, UStrLogItem("StoreSvc-the address space is bounded at %llu MB: the "
                                                       "threads share at most %d heaps",
                                                       static_cast<unsigned long long>(UAddressSpace::Bound() >> 20),
                                                       heaps));
    GuardProcessExit();
    std::lock_guard<std::mutex> lock(m_AppLock);
    m_bServiceUp = true;
}

void UStoreSvcLibrary::ServiceDown()
{
    std::lock_guard<std::mutex> lock(m_AppLock);
    m_bServiceUp = false;
}

int UStoreSvcLibrary::NewImportTask(IntCallback done, IntCallback progress)
{
    if (auto queue = CurrentQueue())
        queue->NewTask(done, progress);
    return 0;
}

bool UStoreSvcLibrary::AddDcmFile(const char* path)
{
    auto queue = CurrentQueue();
    return queue && path != nullptr && queue->AddFile(path);
}

int UStoreSvcLibrary::ImportDcmFile()
{
    if (auto queue = CurrentQueue())
        queue->CloseTask();
    return 0;
}

void UStoreSvcLibrary::ImportDcmFiles(const char* paths, IntCallback done, IntCallback progress)
{
    if (auto queue = CurrentQueue())
        queue->StartTaskWithFiles(UDcmPathList::Split(paths), done, progress);
}

void UStoreSvcLibrary::SetLocalDbAddedNotify(AddedCallback added)
{
    if (auto queue = CurrentQueue())
        queue->SetLocalDbAddedNotify(added);
}

namespace
{
// The host archive of a service that is up; null otherwise. The caller
// holds the application lock.
UPatientArchives* HostArchive(bool serviceUp)
{
    if (!serviceUp || pZufApp == nullptr)
        return nullptr;
    return pZufApp->GetHostPatientArchive();
}
} // namespace

int UStoreSvcLibrary::CreateNewPatient(const char* json)
{
    std::lock_guard<std::mutex> lock(m_AppLock);
    UPatientArchives* archive = HostArchive(m_bServiceUp);
    return archive != nullptr && json != nullptr ? UPatientExamJson::CreateNewPatient(archive, json) : 0;
}

const char* UStoreSvcLibrary::CreateExam(const char* json)
{
    std::lock_guard<std::mutex> lock(m_AppLock);
    UPatientArchives* archive = HostArchive(m_bServiceUp);
    if (archive == nullptr || !m_pResultBuffer)
        return nullptr;
    if (json == nullptr)
    {
        std::memset(m_pResultBuffer.get(), 0, kResultBufferBytes);
        return nullptr;
    }
    return UPatientExamJson::CreateExam(archive, json, m_pResultBuffer.get(), kResultBufferBytes);
}

bool UStoreSvcLibrary::DelExamById(const char* patientId, const char* studyId, const char* seriesId)
{
    std::lock_guard<std::mutex> lock(m_AppLock);
    UPatientArchives* archive = HostArchive(m_bServiceUp);
    return archive != nullptr && patientId != nullptr &&
           UPatientExamJson::DelExamById(archive, patientId, studyId, seriesId);
}

bool UStoreSvcLibrary::DelExamByIndex(int patientIndex, int studyIndex, int seriesIndex)
{
    std::lock_guard<std::mutex> lock(m_AppLock);
    UPatientArchives* archive = HostArchive(m_bServiceUp);
    return archive != nullptr && UPatientExamJson::DelExamByIndex(archive, patientIndex, studyIndex, seriesIndex);
}

void UStoreSvcLibrary::GetDcmFilesInfo(const char* paths, TextCallback result)
{
    GuardApplicationEnd();
    UQueryDcmFilesInfo::GetInstance()->Query(paths != nullptr ? paths : "", result);
}

bool UStoreSvcLibrary::CorrectPatientInfoInDcm(const char* paths, const char* patientId, const char* studyId,
                                               const char* seriesId, IntCallback perFile)
{
    return UDcmFileModification::CorrectPatientInfoInDcm(paths, patientId, studyId, seriesId, perFile);
}

const char* UStoreSvcLibrary::GetPatientDBPath()
{
    // Before any start the configured path still counts: the library's own
    // envconfig.ini is bound here then.
    const bool bound = BindConfiguration(false);
    UPatientArchivesConfigure* config = UPatientArchivesConfigure::GetInstance();
    if (bound)
        config->InitConfigInfo();
    return config->GetPatientDBPath();
}
