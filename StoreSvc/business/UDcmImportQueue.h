#pragma once

#include "URetryClock.h"

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <memory>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

class UProgressNotity;

// All the work of the storage service's import worker: the files of the
// host's import task and the files received over the network, with the
// task's state and the host's callbacks. The worker takes one file at a
// time (TakeNext) and reports through the notify it gets with the file; the
// queue turns that into the task's overall percentage.
//
// Every task has a number of its own. A notify carries the number of the
// task its file came from, so that a notify of a task that NewTask,
// StartTaskWithFiles or Clear has since replaced neither counts towards nor
// reports for the task that replaced it.
//
// Callbacks to the host are made with no lock held, so a callback may call
// back into the queue.
class UDcmImportQueue {
public:
    using TaskCallback = void (*)(int);
    using LocalDbAddedCallback = void (*)(int exam_file_index, int patient_index, int study_index, int series_index);

    UDcmImportQueue();
    ~UDcmImportQueue();
    UDcmImportQueue(const UDcmImportQueue&) = delete;
    UDcmImportQueue& operator=(const UDcmImportQueue&) = delete;

    // A new, open task: the paths collected so far are dropped.
    void NewTask(TaskCallback done, TaskCallback progress);
    // Appends a path to the open task; false once the task is closed.
    bool AddFile(const std::string& path);
    // Closes the task: its files may be taken and its total is the number
    // of its paths now. A task that is closed already stays as it is.
    void CloseTask();
    // Replaces the task by a closed one of these paths, unless the current
    // task still has files that were not finished (false, nothing changes).
    bool StartTaskWithFiles(const std::vector<std::string>& paths, TaskCallback done, TaskCallback progress);
    // Queues a received file (of a landing folder, or of its filing
    // folders: one the start found whose filing did not finish), and keeps
    // its landing folder among those of LandingFolders.
    void AddReceivedFile(const std::string& path);
    // The landing folders of the received files queued since the queue was
    // made, each once.
    std::vector<std::string> LandingFolders();
    // A start's recovery of the landing folder `landing` could not be done
    // whole (`why`): the worker does it again on its back-off
    // (UFilingWaits::RecoverLater). The worker's wait for work ends for it.
    void RecoverLater(const std::string& landing, const std::string& why);
    // The recoveries asked for since the last call, with why each is asked.
    std::vector<std::pair<std::string, std::string>> TakeRecoveries();
    // Whether a received file of this name is queued (a name in a landing
    // folder and in its filing folders alike).
    bool HoldsReceived(const std::string& path);
    // Drops every queued path and the task with its callbacks.
    void Clear();
    // Waits for work: a file of the closed task first, else a received file.
    // False once a stop was requested. A task's file refused at its
    // hand-over (kRefused below) is ended in its task, and the next taken.
    bool TakeNext(std::string& path, std::unique_ptr<UProgressNotity>& notify);
    // The same, waiting no later than `due` (a time of URetryClock: the
    // worker's later tries): kDue when that time came before any work.
    // kRefused: a file of the task (`path`) could not be handed over for
    // want of memory for its notify. It has left the queue, refused for
    // now: the host that started the import waits for its task to end, and
    // imports it again; a file left queued would hold its task open, unseen,
    // until memory came back. The worker says so, then ends it in its task
    // (EndRefused). A received file without memory for its notify stays
    // queued instead (std::bad_alloc): it was answered stored and waits.
    enum class Taken
    {
        kWork,
        kDue,
        kStopped,
        kRefused,
    };
    Taken TakeNext(std::string& path, std::unique_ptr<UProgressNotity>& notify, URetryClock::TimePoint due);
    // A received file that is waiting already, without waiting for one: the
    // worker files those it can have at once together. False when none
    // waits, when a task's file is due first or once a stop was requested.
    bool TakeWaitingReceived(std::string& path, std::unique_ptr<UProgressNotity>& notify);
    // Counts the file of the last kRefused as finished, failed, in its task
    // (the host's done callback when it was the task's last), unless a new
    // task has replaced that task since.
    void EndRefused();
    // Waits until `until` (a time of URetryClock), whatever is queued: the
    // worker found no memory to take the next file. False once a stop was
    // requested.
    bool Pause(URetryClock::TimePoint until);
    // The worker must end; a stopped queue stays stopped.
    void RequestStop();
    // The place (UResourceFaults) where a file's notify is made as the
    // worker takes the file: a test makes it find no memory.
    static constexpr const char* kHandOverMemoryPlace = "import queue hand-over";
    // Set by the host (once, before files are filed), read by the worker.
    void SetLocalDbAddedNotify(LocalDbAddedCallback added);

private:
    friend class UActiveImportOneDcmProgressNotify;
    friend class UPassiveImportOneDcmProgressNotify;
    friend struct UDcmImportQueueTestAccess;

    // The percentage of a file of task `task`.
    void ReportTaskProgress(std::uint64_t task, int percent);
    // A file of task `task` was processed, filed or not.
    void FinishTaskFile(std::uint64_t task);
    void ReportFiledFile(int exam_file_index, int patient_index, int study_index, int series_index);
    // A new task number; the caller holds the lock.
    void ReplaceTask();
    // The notify of a file being taken, made before the file leaves the
    // queue; throws std::bad_alloc without memory for it. The caller holds
    // the lock.
    template <class Notify, class... Arguments>
    std::unique_ptr<UProgressNotity> MakeNotify(Arguments... arguments);

    std::mutex m_Lock;
    std::condition_variable m_WorkReady;
    bool m_bStopRequested;
    bool m_bTaskClosed;
    std::deque<std::string> m_TaskPaths;
    TaskCallback m_pProgress;
    TaskCallback m_pDone;
    float m_fAccumulated;
    std::int32_t m_nTotal;
    std::int32_t m_nFinished;
    std::uint64_t m_nTask;
    // The task of the file of the last kRefused, until EndRefused.
    bool m_bRefusedPending = false;
    std::uint64_t m_nRefusedTask = 0;
    std::deque<std::string> m_ReceivedPaths;
    std::vector<std::string> m_Landings;
    std::vector<std::pair<std::string, std::string>> m_Recoveries;
    std::atomic<LocalDbAddedCallback> m_pLocalDbAdded;
    // A wait for a time of the retry clock looks at the clock again when a
    // test moves it.
    URetryClock::Watch m_ClockWatch;
};
