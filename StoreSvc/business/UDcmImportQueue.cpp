/*
 * Holds an import task's files and the received files in two queues under one mutex, and hands
 * them out one path at a time with a notify object bound to this queue. A task's files come first,
 * but only once the task is closed. Each task has a number that its files' reports must bring
 * back, so a replaced task's reports are dropped. The task callbacks run with the lock released.
 * Arrivals, recoveries, stop and clock changes all wake the same condition variable.
 */
#include "UDcmImportQueue.h"

#include "UActiveImportOneDcmProgressNotify.h"
#include "UPassiveImportOneDcmProgressNotify.h"
#include "UReceivedFileKeeper.h"
#include "UResourceFaults.h"

#include <algorithm>
#include <filesystem>
#include <new>

UDcmImportQueue::UDcmImportQueue()
    : m_bStopRequested(false), m_bTaskClosed(false), m_pProgress(nullptr), m_pDone(nullptr), m_fAccumulated(0.0f),
      m_nTotal(0), m_nFinished(0), m_nTask(0), m_pLocalDbAdded(nullptr), m_ClockWatch([this] {
          // The lock keeps this wakeup from falling between a waiter's check of its conditions and
          // its sleep.
          std::lock_guard<std::mutex> lock(m_Lock);
          m_WorkReady.notify_all();
      })
{
}

UDcmImportQueue::~UDcmImportQueue() = default;

void UDcmImportQueue::ReplaceTask()
{
    // The caller holds m_Lock. Files already handed out keep the old number, so what they report
    // later changes nothing in the new task.
    ++m_nTask;
    m_nTotal = 0;
    m_nFinished = 0;
    m_fAccumulated = 0.0f;
}

void UDcmImportQueue::NewTask(TaskCallback done, TaskCallback progress)
{
    {
        std::lock_guard<std::mutex> lock(m_Lock);
        m_TaskPaths.clear();
        m_bTaskClosed = false;
        m_pDone = done;
        m_pProgress = progress;
        ReplaceTask();
    }
    m_WorkReady.notify_all();
}

bool UDcmImportQueue::AddFile(const std::string& path)
{
    std::lock_guard<std::mutex> lock(m_Lock);
    // Once closed, the total is fixed; a path added later would not be counted in it.
    if (m_bTaskClosed)
        return false;
    m_TaskPaths.push_back(path);
    return true;
}

void UDcmImportQueue::CloseTask()
{
    {
        std::lock_guard<std::mutex> lock(m_Lock);
        // Counting the paths left again would shrink the total below the
        // files already taken: the task would never finish, or finish early.
        if (m_bTaskClosed)
            return;
        m_nTotal = static_cast<std::int32_t>(m_TaskPaths.size());
        m_bTaskClosed = true;
    }
    m_WorkReady.notify_all();
}

bool UDcmImportQueue::StartTaskWithFiles(const std::vector<std::string>& paths, TaskCallback done,
                                         TaskCallback progress)
{
    {
        std::lock_guard<std::mutex> lock(m_Lock);
        // Unequal counts mean a closed task still runs: 3 of 5 finished refuses, 5 of 5 or 0 of 0
        // accepts. A task still being gathered has a total of 0 and is replaced.
        if (m_nFinished != m_nTotal)
            return false;
        m_TaskPaths.assign(paths.begin(), paths.end());
        m_bTaskClosed = true;
        m_pDone = done;
        m_pProgress = progress;
        ReplaceTask();
        m_nTotal = static_cast<std::int32_t>(paths.size());
    }
    m_WorkReady.notify_all();
    return true;
}

namespace
{
// The landing folder of a received file: its folder, or the one above its
// filing folder.
std::string LandingFolderOf(const std::string& path)
{
    // Both /in/a.dcm and a.dcm in a filing folder under /in give /in. Only one level is taken off.
    std::filesystem::path folder = std::filesystem::path(path).parent_path();
    if (folder.filename() == UReceivedFileKeeper::kFilingFolder ||
        folder.filename() == UReceivedFileKeeper::kFilingAgainFolder)
        folder = folder.parent_path();
    return folder.string();
}
} // namespace

void UDcmImportQueue::AddReceivedFile(const std::string& path)
{
    {
        std::string landing = LandingFolderOf(path);
        std::lock_guard<std::mutex> lock(m_Lock);
        // Each landing folder is kept once, and stays listed after its files are taken and after
        // Clear.
        if (std::find(m_Landings.begin(), m_Landings.end(), landing) == m_Landings.end())
            m_Landings.push_back(std::move(landing));
        m_ReceivedPaths.push_back(path);
    }
    m_WorkReady.notify_all();
}

std::vector<std::string> UDcmImportQueue::LandingFolders()
{
    std::lock_guard<std::mutex> lock(m_Lock);
    return m_Landings;
}

bool UDcmImportQueue::HoldsReceived(const std::string& path)
{
    // Only file names are compared, so a file still matches after a move between its landing and
    // filing folders. A path already taken from the queue is not found.
    const std::filesystem::path name = std::filesystem::path(path).filename();
    std::lock_guard<std::mutex> lock(m_Lock);
    return std::any_of(m_ReceivedPaths.begin(), m_ReceivedPaths.end(),
                       [&](const std::string& queued) { return std::filesystem::path(queued).filename() == name; });
}

void UDcmImportQueue::Clear()
{
    std::lock_guard<std::mutex> lock(m_Lock);
    m_TaskPaths.clear();
    m_ReceivedPaths.clear();
    m_bTaskClosed = false;
    m_pDone = nullptr;
    m_pProgress = nullptr;
    // Files of the cleared task that are still being worked on can no longer reach its callbacks.
    // Landing folders, recoveries and a stop request are kept.
    ReplaceTask();
}

bool UDcmImportQueue::TakeNext(std::string& path, std::unique_ptr<UProgressNotity>& notify)
{
    for (;;) {
        const Taken taken = TakeNext(path, notify, URetryClock::TimePoint::max());
        // A refused file is counted as finished and the next one is tried. False means a stop, or
        // kDue, which a waiting recovery gives as well.
        if (taken != Taken::kRefused)
            return taken == Taken::kWork;
        EndRefused();
    }
}

UDcmImportQueue::Taken UDcmImportQueue::TakeNext(std::string& path, std::unique_ptr<UProgressNotity>& notify,
                                                 URetryClock::TimePoint due)
{
    std::unique_lock<std::mutex> lock(m_Lock);
    while (!m_bStopRequested) {
        // The notify is made before the path leaves the queue: without
        // memory for it (thrown) the file stays queued.
        if (m_bTaskClosed && !m_TaskPaths.empty()) {
            bool handedOver = true;
            try {
                notify = MakeNotify<UActiveImportOneDcmProgressNotify>(m_nTask);
            } catch (const std::bad_alloc&) {
                handedOver = false;
                notify.reset();
                // A task's file leaves the queue even without a notify, since it counts in the
                // total. The caller must then call EndRefused, before the next take because only
                // one refusal is remembered.
                m_bRefusedPending = true;
                m_nRefusedTask = m_nTask;
            }
            path = std::move(m_TaskPaths.front());
            m_TaskPaths.pop_front();
            return handedOver ? Taken::kWork : Taken::kRefused;
        }
        if (!m_ReceivedPaths.empty()) {
            // A std::bad_alloc from here goes to the caller, with the path still at the front.
            notify = MakeNotify<UPassiveImportOneDcmProgressNotify>();
            path = std::move(m_ReceivedPaths.front());
            m_ReceivedPaths.pop_front();
            return Taken::kWork;
        }
        // A recovery to be done again is the worker's to take first.
        if (!m_Recoveries.empty())
            return Taken::kDue;
        // A clock a test holds still wakes this wait as it moves
        // (m_ClockWatch).
        if (!URetryClock::WaitUntil(m_WorkReady, lock, due))
            return Taken::kDue;
    }
    return Taken::kStopped;
}

void UDcmImportQueue::RecoverLater(const std::string& landing, const std::string& why)
{
    {
        std::lock_guard<std::mutex> lock(m_Lock);
        m_Recoveries.emplace_back(landing, why);
    }
    m_WorkReady.notify_all();
}

std::vector<std::pair<std::string, std::string>> UDcmImportQueue::TakeRecoveries()
{
    std::lock_guard<std::mutex> lock(m_Lock);
    std::vector<std::pair<std::string, std::string>> taken;
    // Emptying the list matters: while it holds anything, TakeNext returns kDue instead of
    // waiting.
    taken.swap(m_Recoveries);
    return taken;
}

bool UDcmImportQueue::TakeWaitingReceived(std::string& path, std::unique_ptr<UProgressNotity>& notify)
{
    std::lock_guard<std::mutex> lock(m_Lock);
    // Never waits, and yields to a closed task's files as TakeNext does.
    if (m_bStopRequested || (m_bTaskClosed && !m_TaskPaths.empty()) || m_ReceivedPaths.empty())
        return false;
    notify = MakeNotify<UPassiveImportOneDcmProgressNotify>();
    path = std::move(m_ReceivedPaths.front());
    m_ReceivedPaths.pop_front();
    return true;
}

void UDcmImportQueue::EndRefused()
{
    std::uint64_t task = 0;
    {
        std::lock_guard<std::mutex> lock(m_Lock);
        if (!m_bRefusedPending)
            return;
        m_bRefusedPending = false;
        // Copied out because FinishTaskFile takes the same lock. The number is the one noted at
        // the refusal, so a task that began since is not credited.
        task = m_nRefusedTask;
    }
    FinishTaskFile(task);
}

bool UDcmImportQueue::Pause(URetryClock::TimePoint until)
{
    std::unique_lock<std::mutex> lock(m_Lock);
    // New files also wake this wait, but only a stop or the time ends it.
    while (!m_bStopRequested && URetryClock::WaitUntil(m_WorkReady, lock, until)) {
    }
    return !m_bStopRequested;
}

template <class Notify, class... Arguments>
std::unique_ptr<UProgressNotity> UDcmImportQueue::MakeNotify(Arguments... arguments)
{
    if (UResourceFaults::Fails(kHandOverMemoryPlace))
        throw std::bad_alloc();
    return std::make_unique<Notify>(this, arguments...);
}

void UDcmImportQueue::RequestStop()
{
    {
        std::lock_guard<std::mutex> lock(m_Lock);
        m_bStopRequested = true;
    }
    m_WorkReady.notify_all();
}

void UDcmImportQueue::SetLocalDbAddedNotify(LocalDbAddedCallback added)
{
    m_pLocalDbAdded.store(added);
}

void UDcmImportQueue::ReportTaskProgress(std::uint64_t task, int percent)
{
    std::unique_lock<std::mutex> lock(m_Lock);
    // A replaced task's file, or a task without files, has no share of the
    // current task's percentage.
    if (task != m_nTask || m_nTotal <= 0)
        return;
    const float base = m_fAccumulated;
    // The base was read before this, so a file's last report does not count its share twice. With
    // 4 files, two of them done, the third at 50 gives 50 + 12.5 = 62.5, reported as 63; at 100 it
    // gives 75.
    if (percent == 100)
        m_fAccumulated = static_cast<float>(m_fAccumulated + 100.0 / m_nTotal);
    const TaskCallback progress = m_pProgress;
    if (progress == nullptr)
        return;
    // The share in single precision, rounded half up in double precision.
    const float share = base + static_cast<float>(percent) / static_cast<float>(m_nTotal);
    const int value = static_cast<int>(static_cast<double>(share) + 0.5);
    // Unlocked first, so that the callback may call back into the queue.
    lock.unlock();
    progress(value);
}

void UDcmImportQueue::FinishTaskFile(std::uint64_t task)
{
    std::unique_lock<std::mutex> lock(m_Lock);
    if (task != m_nTask || m_nFinished >= m_nTotal)
        return;
    ++m_nFinished;
    const TaskCallback done = m_pDone;
    // Only the report that completes the count calls done. The counts are equal by then, so the
    // callback can itself start the next task with StartTaskWithFiles.
    if (done == nullptr || m_nFinished != m_nTotal)
        return;
    lock.unlock();
    done(0);
}

void UDcmImportQueue::ReportFiledFile(int exam_file_index, int patient_index, int study_index, int series_index)
{
    // Read once, so the pointer tested is the pointer called even if another thread changes it
    // meanwhile.
    const LocalDbAddedCallback added = m_pLocalDbAdded.load();
    if (added != nullptr)
        added(exam_file_index, patient_index, study_index, series_index);
}
