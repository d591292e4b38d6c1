/*
 * Turns queued DICOM files into folders of RGB chunk files on one thread, and answers readers who
 * ask for a chunk by its path. AddFile sorts each folder into reused or queued; Run takes the jobs
 * one at a time, has ConvertOnce try each, and backs off after a try that the machine stopped. The
 * writer's callbacks record finished and held chunks under m_Mutex and wake waiters through
 * m_Condition; a folder listed as ended releases the readers of chunks that never came. The
 * listener is called with m_Mutex free, so it may ask for chunk states.
 */
#include "UDcm2RgbUtil.h"

#include "UDcmFrames2DIBList.h"
#include "UDicomFile.h"
#include "UOwnerOnlyFiles.h"
#include "UPathTool.h"
#include "URetryClock.h"
#include "UStrLogItem.h"
#include "USysLog.h"
#include "UThreadStarts.h"
#include "UUDcmFrames2DIBList_WriteThread.h"
#include "VaveRgbFrameGeometry.h"

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <fstream>
#include <iterator>
#include <sys/stat.h>
#include <unistd.h>

namespace
{
const char* const kLogger = "vave.conversion";

// A name something else holds where the conversion would write (a file in
// the place of its folder, a folder in the place of a chunk): no later try
// gets past it until someone moves it.
bool NameInTheWay(int error)
{
    return error == EEXIST || error == EISDIR || error == ENOTDIR || error == ENOTEMPTY || error == ELOOP ||
           error == ENAMETOOLONG;
}

bool Contains(const std::vector<std::string>& list, const std::string& text)
{
    return std::find(list.begin(), list.end(), text) != list.end();
}

// Frames are patient data: a folder an older run left open to others is
// closed before it is taken again.
void CloseToOthers(const std::string& folder)
{
    // lstat does not follow a link, so a link standing in the folder's place is left alone, and so
    // is what it points to.
    struct stat st;
    if (::lstat(folder.c_str(), &st) != 0 || !S_ISDIR(st.st_mode))
        return;
    ::chmod(folder.c_str(), UOwnerOnlyFiles::s_nFolderMode);
    UOwnerOnlyFiles::RestrictBelow(folder);
}

std::string FolderOf(const std::string& path)
{
    std::string folder;
    if (!UPathTool::GetParentPath(path, folder))
        return std::string();
    return folder;
}
} // namespace

UDcm2RgbUtil::UDcm2RgbUtil() = default;

UDcm2RgbUtil::~UDcm2RgbUtil()
{
    {
        // Set under the mutex: otherwise a thread that has just checked the flag and is about to
        // wait would miss the wake-up and sleep out its back-off.
        std::lock_guard<std::mutex> lock(m_Mutex);
        m_bStopping = true;
        // A back-off ends at once.
        m_Condition.notify_all();
    }
    // Run uses the members of this class, so the thread must have ended before they are destroyed.
    JoinBeforeDestruction();
}

void UDcm2RgbUtil::AddFile(UDicomFile* file, const std::string& folder, int32_t framesPerChunk,
                           const std::string& modelName, const std::string& sourcePath)
{
    // Taken over before the early return, so the file of a reused folder is freed here.
    std::unique_ptr<UDicomFile> owned(file);
    const std::string record = DescribeSource(sourcePath);
    CloseToOthers(folder);
    std::lock_guard<std::mutex> lock(m_Mutex);
    // An empty record means the source could not be examined. It must not be compared: a missing
    // record file also reads as empty, and the two would match.
    if (!record.empty() && IsFolderComplete(folder, record))
    {
        m_ReusedFolders.push_back(folder);
        return;
    }
    UDcm2RgbJob job;
    job.m_pFile = std::move(owned);
    job.m_nFramesPerChunk = framesPerChunk;
    job.m_strFolder = folder;
    job.m_strModelName = modelName;
    job.m_strSourceRecord = record;
    job.m_strSourcePath = sourcePath;
    // Files added as A, B, C are stored as C, B, A, and Run takes A first from the back. Inserting
    // at the front also leaves the job being converted at the back, where Run's pop_back expects
    // it.
    m_Jobs.insert(m_Jobs.begin(), std::move(job));
    m_QueuedFolders.push_back(folder);
}

bool UDcm2RgbUtil::StartConverting()
{
    // Cleared so that a failed Start that sets no error is reported as EAGAIN and not with an
    // older call's error.
    errno = 0;
    if (UThreadStarts::Allowed(kThreadStartPlace))
    {
        if (Start(ThreadName, 0))
            return true;
    }
    else
    {
        errno = EAGAIN;
    }
    const std::string why = std::string("the conversion of the frames could not be started: pthread_create: ") +
                            std::strerror(errno != 0 ? errno : EAGAIN);
    USysLog::Instance()->Error(kLogger, UStrLogItem("%s", why.c_str()));
    {
        // Nothing will convert the queued files: their readers must not
        // wait for them.
        std::lock_guard<std::mutex> lock(m_Mutex);
        for (const UDcm2RgbJob& job : m_Jobs)
            m_EndedFolders.push_back(job.m_strFolder);
        m_Jobs.clear();
        if (m_strFailure.empty())
            m_strFailure = why;
        m_Condition.notify_all();
    }
    TellListener();
    return false;
}

void UDcm2RgbUtil::Stop()
{
    {
        std::lock_guard<std::mutex> lock(m_Mutex);
        // Nothing sets the flag back: a thread started after this leaves its loop at once and ends
        // the folders still queued.
        m_bStopping = true;
        m_Condition.notify_all();
    }
    // A thread that ran is waited for even when it has just ended: its
    // handle holds until it is joined.
    if (StartCount() > 0)
        End();
}

bool UDcm2RgbUtil::HasJobs()
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    return !m_Jobs.empty();
}

UDcm2RgbUtil::Try UDcm2RgbUtil::ConvertOnce(UDicomFile* file, const std::string& folder, int32_t framesPerChunk,
                                             const std::string& model, const std::string& record)
{
    // Declared outside the inner scope because the writer fills it from its own thread. It is read
    // only after that scope has closed and the writer has ended.
    UUDcmFrames2DIBList_WriteThread::Outcome outcome;
    Try result;
    {
        UDcmFrames2DIBList frames;
        auto* writer = new UUDcmFrames2DIBList_WriteThread(
            folder, file, framesPerChunk, [this](const std::string& path) { ChunkFinishedCallback(path); }, model,
            record);
        writer->ReportTo(&outcome);
        // What the disk refuses is held in memory: the frames are read
        // from the archive and shown whatever the disk of the temporary
        // folder says.
        writer->HoldChunksInMemoryWhenRefused(
            [this](const std::string& path, std::shared_ptr<const std::vector<char>> held) {
                {
                    // Stored before the path is announced, so that a reader woken by the
                    // announcement finds the bytes through HeldChunk. The lock is released first
                    // because ChunkFinishedCallback takes it again.
                    std::lock_guard<std::mutex> lock(m_Mutex);
                    m_HeldChunks[path] = std::move(held);
                }
                ChunkFinishedCallback(path);
            },
            [this](const std::string& why) {
                // The first reason is kept. A later one replaces it only when it begins with the
                // same text, as when "; the frames from 12 on do not fit ..." has been added to
                // it.
                std::lock_guard<std::mutex> lock(m_Mutex);
                if (m_strWhyHeld.empty() || why.rfind(m_strWhyHeld, 0) == 0)
                    m_strWhyHeld = why;
                // Depends on the wording TakeFromBudget uses: change the two together. Once false,
                // it stays false.
                m_bAllHeld = m_bAllHeld && why.find("do not fit in the memory") == std::string::npos;
            },
            &m_nMemoryLeft);
        if (!frames.SaveDIBList(file, writer, "UUDcmFrames2DIBList_WriteThread"))
        {
            if (!file)
                delete writer;
            result.machine = frames.StartFailedForMachine();
            result.why = frames.StartFailure();
            // Run takes an empty why for success, so a failure without words of its own must be
            // given some, here and at the end.
            if (result.why.empty())
                result.why = "the conversion could not be started";
            return result;
        }
        // Leaving the scope waits for the writer to end.
    }
    if (outcome.kind == UUDcmFrames2DIBList_WriteThread::Outcome::kDone)
        return result;
    result.machine = outcome.kind == UUDcmFrames2DIBList_WriteThread::Outcome::kMachine;
    result.error = outcome.error;
    result.why = outcome.why.empty() ? "the conversion ended early" : outcome.why;
    return result;
}

bool UDcm2RgbUtil::WaitToTryAgain(int tries)
{
    // tries counts from 1: the waits are 250, 500, 1000 and 2000 ms, 3750 ms in all. The fifth
    // failure is final and has no wait after it.
    const URetryClock::TimePoint due =
        URetryClock::Now() + std::chrono::milliseconds(kFirstBackOffMs << (tries - 1));
    std::unique_lock<std::mutex> lock(m_Mutex);
    // The condition is shared with other news, so a wake-up may mean nothing here. The due time is
    // fixed before the loop, and early wake-ups do not lengthen the wait.
    while (!m_bStopping && URetryClock::WaitUntil(m_Condition, lock, due))
    {
    }
    return !m_bStopping;
}

int UDcm2RgbUtil::Run()
{
    // A test that holds the retry clock still wakes the back-offs as it
    // moves it.
    URetryClock::Watch watch([this] {
        std::lock_guard<std::mutex> lock(m_Mutex);
        m_Condition.notify_all();
    });
    for (;;)
    {
        UDicomFile* file = nullptr;
        std::string folder;
        std::string model;
        std::string record;
        std::string source;
        int32_t framesPerChunk = 100;
        {
            std::lock_guard<std::mutex> lock(m_Mutex);
            if (m_Jobs.empty() || m_bStopping)
                break;
            // The job stays listed while it is converted, because it owns the file behind the raw
            // pointer. The other values are copied: the reference is good only under the lock,
            // since an AddFile meanwhile moves the vector's elements.
            const UDcm2RgbJob& job = m_Jobs.back();
            file = job.m_pFile.get();
            folder = job.m_strFolder;
            model = job.m_strModelName;
            record = job.m_strSourceRecord;
            source = job.m_strSourcePath.empty() ? folder : job.m_strSourcePath;
            framesPerChunk = job.m_nFramesPerChunk;
        }
        std::string failure;
        for (int tries = 1;; ++tries)
        {
            const Try tried = ConvertOnce(file, folder, framesPerChunk, model, record);
            // A failure that lies in the file itself ends the tries too, but leaves failure empty,
            // so GetFailure does not report it.
            if (tried.why.empty() || !tried.machine)
                break;
            if (tries == kMostTries || NameInTheWay(tried.error))
            {
                failure = "the frames of " + source + " could not be converted: " + tried.why;
                USysLog::Instance()->Error(kLogger, UStrLogItem("%s", failure.c_str()));
                break;
            }
            USysLog::Instance()->Warn(kLogger,
                                      UStrLogItem("The frames of %s could not be converted (%s): tried again in %lld ms",
                                                  source.c_str(), tried.why.c_str(), kFirstBackOffMs << (tries - 1)));
            if (!WaitToTryAgain(tries))
                break;
        }
        {
            std::lock_guard<std::mutex> lock(m_Mutex);
            if (!failure.empty() && m_strFailure.empty())
                m_strFailure = failure;
            // The writer has ended by now, so the chunks it completed are already in
            // m_FinishedFiles. Announced earlier, the end would make readers give up on chunks
            // still being written.
            m_EndedFolders.push_back(folder);
            m_Jobs.pop_back();
            m_Condition.notify_all();
        }
        TellListener();
    }
    // Folders that will never be converted now end too.
    {
        std::lock_guard<std::mutex> lock(m_Mutex);
        // Jobs are left here only after a stop.
        for (const UDcm2RgbJob& job : m_Jobs)
            m_EndedFolders.push_back(job.m_strFolder);
        m_Condition.notify_all();
    }
    TellListener();
    return 0;
}

void UDcm2RgbUtil::ChunkFinishedCallback(const std::string& path)
{
    {
        std::lock_guard<std::mutex> lock(m_Mutex);
        // A file converted again announces its chunks again.
        if (!Contains(m_FinishedFiles, path))
            m_FinishedFiles.push_back(path);
        m_Condition.notify_all();
    }
    TellListener();
    std::function<void(const std::string&)> gate;
    {
        // The gate is copied and called without the lock, so a test that blocks in it does not
        // block TellListener or SetChunkListener.
        std::lock_guard<std::mutex> lock(m_ListenerMutex);
        gate = m_Gate;
    }
    if (gate)
        gate(path);
}

void UDcm2RgbUtil::TellListener()
{
    // Held during the call, which is what lets SetChunkListener promise that the old listener is
    // no longer running. A listener must therefore not call SetChunkListener itself: it would wait
    // for its own lock.
    std::lock_guard<std::mutex> lock(m_ListenerMutex);
    if (m_Listener)
        m_Listener();
}

void UDcm2RgbUtil::SetChunkListener(std::function<void()> listener)
{
    std::lock_guard<std::mutex> lock(m_ListenerMutex);
    m_Listener = std::move(listener);
}

void UDcm2RgbUtil::SetChunkGateForTesting(std::function<void(const std::string&)> gate)
{
    std::lock_guard<std::mutex> lock(m_ListenerMutex);
    m_Gate = std::move(gate);
}

UDcm2RgbUtil::ChunkState UDcm2RgbUtil::GetChunkState(const std::string& path)
{
    // Folders are compared as text, so the path's parent must be spelled just as the folder was
    // given to AddFile.
    const std::string folder = FolderOf(path);
    std::lock_guard<std::mutex> lock(m_Mutex);
    // A reused folder answers for any path in it, without a look at the disk.
    if (Contains(m_ReusedFolders, folder))
        return ChunkState::kConverted;
    if (!Contains(m_QueuedFolders, folder))
        return ChunkState::kLost;
    // Looked up before the ended folders: a conversion that stopped early still leaves its
    // finished chunks usable.
    if (Contains(m_FinishedFiles, path))
        return ChunkState::kConverted;
    return Contains(m_EndedFolders, folder) ? ChunkState::kLost : ChunkState::kComing;
}

bool UDcm2RgbUtil::WaitForConvertedFile(const std::string& path)
{
    const std::string folder = FolderOf(path);
    std::unique_lock<std::mutex> lock(m_Mutex);
    if (Contains(m_ReusedFolders, folder))
        return true;
    if (!Contains(m_QueuedFolders, folder))
        return false;
    for (;;)
    {
        if (Contains(m_FinishedFiles, path))
            return true;
        if (Contains(m_EndedFolders, folder))
            return false;
        // Woken by each finished chunk and each ended folder, whichever file they belong to, so
        // both lists are searched again.
        m_Condition.wait(lock);
    }
}

std::shared_ptr<const std::vector<char>> UDcm2RgbUtil::HeldChunk(const std::string& path)
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    // The pointer is shared, so the reader can use the bytes after the lock is gone.
    const auto held = m_HeldChunks.find(path);
    return held != m_HeldChunks.end() ? held->second : nullptr;
}

std::string UDcm2RgbUtil::WhyHeldInMemory()
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    return m_strWhyHeld;
}

bool UDcm2RgbUtil::AllHeld()
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    return m_bAllHeld;
}

std::size_t UDcm2RgbUtil::MemoryBudget()
{
    // With pages of 4096 bytes, 1048576 pages (4 GiB) give 1 GiB, and 4194304 pages (16 GiB) would
    // give 4 GiB and are cut to 2 GiB. When the system does not tell, it is 512 MiB. Dividing
    // before multiplying keeps the product small.
    const long pages = ::sysconf(_SC_PHYS_PAGES);
    const long page = ::sysconf(_SC_PAGESIZE);
    constexpr std::size_t kMost = std::size_t(2) << 30;
    if (pages <= 0 || page <= 0)
        return kMost / 4;
    return std::min(kMost, static_cast<std::size_t>(pages) / 4 * static_cast<std::size_t>(page));
}

void UDcm2RgbUtil::SetMemoryBudgetForTesting(std::size_t bytes)
{
    // Written without a lock, so it belongs before the conversion starts.
    m_nMemoryLeft = bytes;
}

std::vector<std::string> UDcm2RgbUtil::GetFinishedFiles()
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    return m_FinishedFiles;
}

std::string UDcm2RgbUtil::GetFailure()
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    return m_strFailure;
}

std::vector<std::string> UDcm2RgbUtil::GetReusedFolders()
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    return m_ReusedFolders;
}

std::string UDcm2RgbUtil::DescribeSource(const std::string& sourcePath)
{
    struct stat st;
    if (sourcePath.empty() || ::stat(sourcePath.c_str(), &st) != 0)
        return std::string();
    // A file of 2048 bytes gives its path, "2048" and, say, "1000.5" on three lines. The part
    // after the point is plain nanoseconds without leading zeros, which is enough for a text that
    // is only compared for equality.
    return sourcePath + "\n" + std::to_string(static_cast<long long>(st.st_size)) + "\n" +
           std::to_string(static_cast<long long>(st.st_mtim.tv_sec)) + "." +
           std::to_string(static_cast<long long>(st.st_mtim.tv_nsec)) + "\n";
}

bool UDcm2RgbUtil::IsFolderComplete(const std::string& folder, const std::string& sourceRecord)
{
    struct stat st;
    if (::stat(RgbChunkFileName(folder, -1).c_str(), &st) != 0)
        return false;
    // A record that is missing or cannot be read gives an empty text, which equals no record that
    // AddFile passes in.
    std::ifstream in(UUDcmFrames2DIBList_WriteThread::SourceRecordPath(folder), std::ios::binary);
    const std::string stored((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    return stored == sourceRecord;
}
