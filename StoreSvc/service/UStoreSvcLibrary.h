#pragma once

#include "DllMainThread.h"

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>

class UDcmImportQueue;

// What the storage service library holds for the whole process, from load
// to unload: the service thread, the import queue (start to stop), the
// result buffer of CreateExam (start to stop), whether the service is up for
// the archive functions, and whether the library's envconfig.ini is bound.
// The C functions forward here.
//
// Where the calling order of a host is not kept, nothing crashes: queue
// functions without a queue answer false or 0, archive functions outside a
// running service answer 0, null or false, and a stop or restart asked for
// on one of the library's own threads (from a callback) is refused, since it
// would wait for that very thread.
//
// Unloading the library stops a service still running and waits for every
// thread the library made. So does the end of the host's Qt core
// application, on which the library's threads run their event loops: they
// end before it goes, not when the host's main thread ends after it. And
// so does the process's exit, before the static objects the service uses go,
// whichever thread started it.
class UStoreSvcLibrary
{
public:
    using IntCallback = void (*)(int);
    using TextCallback = void (*)(const char*);
    using AddedCallback = void (*)(int, int, int, int);

    // The place the service thread starts at (UThreadStarts).
    static constexpr const char* kServiceThreadPlace = "service";
    static constexpr std::size_t kResultBufferBytes = 1024;

    static UStoreSvcLibrary& Instance();

    UStoreSvcLibrary();
    ~UStoreSvcLibrary();
    UStoreSvcLibrary(const UStoreSvcLibrary&) = delete;
    UStoreSvcLibrary& operator=(const UStoreSvcLibrary&) = delete;

    bool Start(IntCallback started);
    bool Stop();
    bool Restart();
    bool IsRunning() const;

    int NewImportTask(IntCallback done, IntCallback progress);
    bool AddDcmFile(const char* path);
    int ImportDcmFile();
    void ImportDcmFiles(const char* paths, IntCallback done, IntCallback progress);
    void SetLocalDbAddedNotify(AddedCallback added);

    int CreateNewPatient(const char* json);
    const char* CreateExam(const char* json);
    bool DelExamById(const char* patientId, const char* studyId, const char* seriesId);
    bool DelExamByIndex(int patientIndex, int studyIndex, int seriesIndex);

    void GetDcmFilesInfo(const char* paths, TextCallback result);
    bool CorrectPatientInfoInDcm(const char* paths, const char* patientId, const char* studyId,
                                 const char* seriesId, IntCallback perFile);
    const char* GetPatientDBPath();

    // For the service thread and the architecture.
    // The queue of the current start; null when there is none.
    UDcmImportQueue* Queue();
    // Binds the environment configuration to the library's envconfig.ini and
    // reads it; without `always`, only when nothing has bound it yet. True
    // when this call bound it.
    bool BindConfiguration(bool always);
    // The library's own file, as the host loaded it ("" when unknown).
    static std::string LibraryPath();
    // The folder of the library's settings files (envconfig.ini): the
    // folder of LibraryPath ("" when unknown).
    static std::string SettingsFolder();
    // The pipe to the main task exists now: posts a restart asked for
    // before it did.
    void PostPendingRestart();
    // The application object is in place / about to go.
    void ServiceUp();
    void ServiceDown();
    // Ends a service still running and every query thread, on the process's
    // way out, the library's unload or the end of the host's core
    // application.
    static void StopAtExit();

private:
    // Whether the calling thread is one the library made.
    bool OnLibraryThread() const;
    void RefuseOnLibraryThread(const char* function) const;
    std::shared_ptr<UDcmImportQueue> CurrentQueue();
    std::shared_ptr<UDcmImportQueue> EnsureQueue();
    void StartThread(IntCallback started);
    static bool PostRestart();
    // Asks the service thread's loop to quit and waits until it has ended.
    void EndServiceThread();
    // Makes the end of the core application (the host's, or one it makes
    // later) end the library's threads first.
    static void GuardApplicationEnd();
    // Makes a process that ends through the host's main thread end the
    // service before any exit handler or destructor of static objects runs:
    // the destructors of the main thread's thread-local objects run first.
    void GuardMainThreadExit();
    // Makes the process's exit end the service before the destructors of the
    // static objects made until the service was up, whichever thread started
    // it; called on the service thread once the service is up.
    void GuardProcessExit();

    DllMainThread m_Thread;
    // The heaps the threads share under an address-space bound (0: none
    // set; UAddressSpace).
    std::atomic<int> m_nSharedHeaps{0};

    std::mutex m_QueueLock;
    std::shared_ptr<UDcmImportQueue> m_spQueue;

    // Held by every archive function for its whole call, and by the service
    // thread while it marks the service up or down: the application object
    // stays while an archive function runs.
    std::mutex m_AppLock;
    bool m_bServiceUp = false;
    std::unique_ptr<char[]> m_pResultBuffer;

    std::mutex m_ConfigLock;
    bool m_bConfigBound = false;

    std::mutex m_RestartLock;
    bool m_bRestartPending = false;
    // The pipe to the main task exists (it stays once made).
    bool m_bPipeReady = false;

    // The exit handler of GuardProcessExit is registered (it stays once
    // registered).
    std::atomic<bool> m_bExitGuarded{false};
};
