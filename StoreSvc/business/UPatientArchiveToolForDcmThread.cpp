#include "UPatientArchiveToolForDcmThread.h"

#include "UArchiveToolForDcm.h"
#include "UArchiveToolLog.h"
#include "UDcmImportQueue.h"
#include "UFilingWaits.h"
#include "UImageFilingLock.h"
#include "UInfoHandlerStrategy.h"
#include "UPassiveImportOneDcmProgressNotify.h"
#include "UPatientArchives.h"
#include "UPatientArchivesConfigure.h"
#include "UPatientArchivesManager.h"
#include "UPerThread.h"
#include "UProgressNotity.h"
#include "UReceivedFileKeeper.h"
#include "UReceivedFolder.h"
#include "UResourceFaults.h"
#include "URetryClock.h"
#include "UStagedFiles.h"
#include "UThreadStarts.h"

#include <pthread.h>
#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <future>
#include <memory>
#include <set>
#include <system_error>
#include <string>
#include <vector>

#ifdef VELMORA_LAUNCHER_BUILD
#include "UEnvironmentConfig.h"
#endif

namespace
{
ZUF_STATIC_TLS thread_local bool t_bOnWorkerThread = false;
} // namespace

bool UPatientArchiveToolForDcmThread::OnWorkerThread()
{
    return t_bOnWorkerThread;
}

std::vector<std::string> UPatientArchiveToolForDcmThread::RecoverInterruptedFiling(const std::string& landingFolder)
{
    const std::string root =
        UPatientArchives::FolderAsUsed(UPatientArchivesConfigure::GetInstance()->GetPatientDBPath());
    // A filing cut short leaves the lock of its image with the notes of what
    // it made; the archive is opened only when one is there.
    if (!root.empty() && !UImageFilingLock::UidsIn(root).empty())
    {
        UPatientArchivesManager* manager = UPatientArchivesManager::GetInstance();
        UPatientArchives* archive =
            manager->OpenPatientArchive(nullptr, nullptr, true, UDefaultInfoHandlerStartegy::m_pStrategy);
        UArchiveToolForDcm::RemoveUnfinishedFilings(archive);
        if (archive != nullptr)
            manager->ReleaseArchive(archive);
    }
    // A file refused while the disk is full still gets its note.
    UReceivedFileKeeper::KeepRoomForNotes(landingFolder);
    // A filing leaves its received file where it can be seen until what it
    // staged is gone: in ".filing", or, where the landing folder refused
    // that folder, where the file landed. With neither, nothing is staged.
    if (!UReceivedFileKeeper::FilingInterrupted(landingFolder) && !UReceivedFileKeeper::FilesWaiting(landingFolder))
        return {};
    // Staged files of images whose locks filings hold (another program's)
    // stay.
    UArchiveToolForDcm::RemoveStagingLeftovers(root);
    UReceivedFileKeeper::SetAsideInterrupted(landingFolder);
    return UReceivedFileKeeper::InterruptedOnce(landingFolder);
}

std::vector<std::string> UPatientArchiveToolForDcmThread::RecoverReceived(const std::string& landingFolder,
                                                                         const std::string& receivedFolder)
{
    if (receivedFolder.empty())
        return RecoverInterruptedFiling(landingFolder);
    std::error_code error;
    if (!landingFolder.empty() && std::filesystem::is_directory(landingFolder, error))
    {
        RecoverInterruptedFiling(landingFolder);
        UReceivedFolder::TakeIn(landingFolder, receivedFolder);
    }
    std::vector<std::string> again = RecoverInterruptedFiling(receivedFolder);
    const int found = UReceivedFolder::ReceivedFilesIn(receivedFolder);
    UArchiveToolLog::ReceivedFilesFound(receivedFolder.c_str(), found, static_cast<int>(again.size()));
    return again;
}

#ifdef VELMORA_LAUNCHER_BUILD
namespace
{
// Whether the file at `path` is a received one: it lies in the received
// folder of the landing folder, where a received file waits until it is
// filed, or in one of its filing folders (one whose filing did not finish,
// handed back by the start).
bool IsReceived(const std::string& path)
{
    const char* landing = UEnvironmentConfig::GetInstance()->GetLocation("DICOMStorageSCPPath", true);
    if (landing == nullptr || landing[0] == '\0')
        return false;
    const std::string received = UReceivedFolder::OfConfigured(landing);
    if (received.empty())
        return false;
    std::error_code ec;
    const std::filesystem::path folder = std::filesystem::weakly_canonical(received, ec);
    if (ec)
        return false;
    std::filesystem::path parent = std::filesystem::weakly_canonical(std::filesystem::path(path), ec).parent_path();
    if (ec)
        return false;
    if (parent.filename() == UReceivedFileKeeper::kFilingFolder ||
        parent.filename() == UReceivedFileKeeper::kFilingAgainFolder)
        parent = parent.parent_path();
    return parent == folder;
}
} // namespace

UPatientArchiveToolForDcmThread::UPatientArchiveToolForDcmThread(QObject* parent)
    : QThread(parent), m_ClockWatch([this] {
          std::lock_guard<std::mutex> lock(m_Mutex);
          m_Queued.notify_all();
      })
{
    static const int s_nRecordType = qRegisterMetaType<UExamFilesInfo>("UExamFilesInfo");
    (void)s_nRecordType;
}

void UPatientArchiveToolForDcmThread::AddDcmPath(const std::string& path)
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    m_Paths.push_back(path);
    m_Queued.notify_all();
}

void UPatientArchiveToolForDcmThread::Receive(const std::string& path)
{
    StartIfNotRunning();
    AddDcmPath(path);
}

void UPatientArchiveToolForDcmThread::StartAgainIfDue()
{
    if (m_ThreadStart.Due())
        StartIfNotRunning();
}

void UPatientArchiveToolForDcmThread::StartIfNotRunning()
{
    if (isRunning())
        return;
    if (UThreadStarts::Allowed(kThreadPlace))
        start(QThread::InheritPriority);
    // A thread that could not be made leaves the worker neither running nor
    // finished: what is queued waits for the next try.
    if (isRunning() || isFinished())
    {
        if (m_ThreadStart.Pending())
        {
            m_ThreadStart.Started();
            UArchiveToolLog::WorkerStartedAfterWaiting();
        }
        return;
    }
    bool first = false;
    UArchiveToolLog::NoWorkerThread(m_ThreadStart.Failed(first).count());
}

UPatientArchiveToolForDcmThread::~UPatientArchiveToolForDcmThread()
{
    {
        std::lock_guard<std::mutex> lock(m_Mutex);
        m_bStop = true;
        m_Queued.notify_all();
    }
    if (isRunning())
        wait();
    m_EndWatch.WaitForEnd();
}

UPatientArchiveToolForDcmThread::Taken UPatientArchiveToolForDcmThread::TakeNextPath(std::string& path,
                                                                                     URetryClock::TimePoint due)
{
    std::unique_lock<std::mutex> lock(m_Mutex);
    while (!m_bStop)
    {
        if (!m_Paths.empty())
        {
            path = std::move(m_Paths.front());
            m_Paths.erase(m_Paths.begin());
            return Taken::kWork;
        }
        // A clock a test holds still wakes this wait as it moves
        // (m_ClockWatch).
        if (!URetryClock::WaitUntil(m_Queued, lock, due))
            return Taken::kDue;
    }
    return Taken::kStopped;
}

void UPatientArchiveToolForDcmThread::run()
{
    t_bOnWorkerThread = true;
    m_EndWatch.Arm();
    // Nothing thrown leaves the thread, which would end the launcher: what
    // it did not file stays queued, or in ".filing", for the worker's next
    // start (at the next arrival) or the launcher's.
    UThreadStarts::RunCatching([this] { File(); },
                               [](const char* what) { UArchiveToolLog::WorkerStopped(what); });
}

void UPatientArchiveToolForDcmThread::File()
{
    // One thumbnail after another, each in the same buffers.
    UArchiveToolForDcm::ThumbnailBuffers thumbnailBuffers;
    UPatientArchivesManager* manager = UPatientArchivesManager::GetInstance();
    UPatientArchives* archive = nullptr;
    UFilingWaits waits;
    // Files one file, and never waits for another filing of its image: one
    // under way (another program's, or an import of the launcher's), or a
    // shortage of memory, a process or a thread, makes the file wait
    // (UFilingWaits) while the others are filed.
    const auto file = [&](UFilingWaits::Waiting one) {
        // A received file no longer there was announced twice; it is filed
        // (or set aside) under its other announcement.
        if (one.source.empty())
            return;
        const bool received = !one.kept.task;
        UArchiveToolLog::Recorder why;
        UExamFilesInfo record;
        UArchiveToolForDcm::FilingOutcome outcome;
        bool busy = false;
        bool filed = false;
        try
        {
            filed = UArchiveToolForDcm::SaveDcm(nullptr, one.source.c_str(), &record, archive,
                                                UArchiveToolForDcm::kExamTypeAny, &outcome, &busy);
        }
        catch (...)
        {
            // Memory not had (or whatever else was thrown) says nothing of
            // the file.
            filed = false;
            UArchiveToolLog::NoteShortOfResources();
            UThreadStarts::RunCatching([&] { why.Add("no memory to file it"); }, [](const char*) {});
        }
        if (busy)
        {
            waits.WaitForImage(std::move(one), record.m_strFolderName);
            return;
        }
        // The received file goes only once the rows naming its filed copy
        // would survive a power cut.
        if (received && filed && archive != nullptr && !archive->SyncCommitted())
        {
            // The machine's refusal: the next try finds the record and
            // syncs it again.
            filed = false;
            outcome.eReason = UArchiveToolForDcm::FilingOutcome::kNotReadNow;
            why.Add("the archive's records could not be synced");
            UArchiveToolLog::NoteShortOfResources();
        }
        if (filed)
        {
            // The received file goes before the exam browser hears of the
            // image, as it is set aside before it hears of one not filed:
            // what it is told of is done.
            if (received)
            {
                UReceivedFileKeeper::Filed(one.source);
                UFilingWaits::Filed(one);
            }
            emit dcmImported(record);
            return;
        }
        if (!received)
            return;
        // Memory, a process or a thread that could not be had says nothing
        // of the file: it waits in ".filing" and is tried again.
        if (why.ShortOfResources())
        {
            waits.WaitForResources(std::move(one), why.Text());
            return;
        }
        // The reason set aside with the file, and logged, names the patient
        // the user is told of.
        std::string reason = why.Text().empty() ? std::string("not filed") : why.Text();
        if (!outcome.strPatientName.empty() || !outcome.strPatientId.empty())
            reason = "patient " + outcome.strPatientName + " (ID " + outcome.strPatientId + "): " + reason;
        // One that cannot be set aside now (its note or move refused by the
        // machine) is not forgotten where it lies: it waits, and is set
        // aside once it can be.
        if (!UReceivedFileKeeper::Reject(one.source, reason))
        {
            waits.WaitForResources(std::move(one), "it could not be set aside: " + reason);
            return;
        }
        emit dcmNotFiled(QString::fromStdString(std::filesystem::path(one.source).filename().string()),
                         QString::fromStdString(outcome.strPatientName),
                         QString::fromStdString(outcome.strPatientId), static_cast<int>(outcome.eReason));
    };
    std::string path;
    for (;;)
    {
        const Taken taken = TakeNextPath(path, waits.NextDue());
        if (taken == Taken::kStopped)
            break;
        try
        {
            if (archive == nullptr)
                archive =
                    manager->OpenPatientArchive(nullptr, nullptr, true, UDefaultInfoHandlerStartegy::m_pStrategy);
            // What waited and may be filed now comes before the next path.
            const std::string folder = archive != nullptr ? archive->GetDBFolder() : std::string();
            waits.TakeReady(folder, true, [] { return true; }, file);
            waits.TakeTasksReady(folder, file);
            if (taken != Taken::kWork)
                continue;
            // A file of the landing folder is kept until it is filed and
            // set aside when it cannot be, as the storage service's worker
            // does (UReceivedFileKeeper): otherwise the manager would
            // announce it again at each start. Other files are only read.
            UFilingWaits::Waiting one;
            one.kept.task = !IsReceived(path);
            one.source = one.kept.task ? path : UReceivedFileKeeper::BeginFiling(path);
            one.kept.again = UReceivedFileKeeper::IsFiledAgain(one.source);
            file(std::move(one));
        }
        catch (...)
        {
            // Memory ran out between the file's own steps: what it is not
            // filed from stays where the next start finds it.
            UArchiveToolLog::OutOfMemoryWhileFiling(path.c_str());
        }
    }
    waits.LeaveForNextStart();
    if (archive != nullptr)
        manager->ReleaseArchive(archive);
}
#else
UPatientArchiveToolForDcmThread::UPatientArchiveToolForDcmThread(UDcmImportQueue* queue, QObject* parent)
    : QThread(parent), m_pQueue(queue)
{
    // Receivers on other threads get the record through a queued connection.
    static const int s_nRecordType = qRegisterMetaType<UExamFilesInfo>("UExamFilesInfo");
    (void)s_nRecordType;
}

UPatientArchiveToolForDcmThread::~UPatientArchiveToolForDcmThread()
{
    if (isRunning() || m_Thread.joinable())
    {
        if (m_pQueue != nullptr)
            m_pQueue->RequestStop();
        if (isRunning())
            wait();
        if (m_Thread.joinable())
            m_Thread.join();
    }
    m_EndWatch.WaitForEnd();
}

bool UPatientArchiveToolForDcmThread::Start()
{
    if (m_Thread.joinable())
        return true;
    try
    {
        m_Thread = UThreadStarts::Start(kThreadPlace, [this] {
            // The name Qt gives its threads of this class, which the logs
            // and the host's callbacks show.
            ::pthread_setname_np(::pthread_self(), "UPatientArchive");
            run();
        });
        return true;
    }
    catch (const std::exception&)
    {
        // No thread (std::system_error) or no memory for its state.
        return false;
    }
}

namespace
{
// One file from its staging to its announcement: a received one, or a file
// of the host's import task (filed in one go). What outlives a try of a file
// that waits is the part UFilingWaits keeps.
struct Filing : UFilingWaits::Waiting
{
    // This try.
    UExamFilesInfo record;
    UPatientArchives* archive = nullptr;
    // Holds the image's lock from its staging until the filing goes.
    UStagedFiles staged;
    bool filed = false;
    // Another filing of the image was under way: nothing was done.
    bool busy = false;
    std::string why;
    // It failed for memory, a process or a thread that could not be had,
    // not for anything of its own: it is tried again later.
    bool shortOfResources = false;
};
using Batch = std::vector<std::unique_ptr<Filing>>;

// A new try of a file that waited: what outlives a try, nothing of the last
// one's (whose staged files and lock went with it). Without memory for it
// the file stays where it was (UFilingWaits::TakeReady).
std::unique_ptr<Filing> NextTry(UFilingWaits::Waiting&& waiting)
{
    if (UResourceFaults::Fails(UPatientArchiveToolForDcmThread::kNextTryMemoryPlace))
        throw std::bad_alloc();
    auto next = std::make_unique<Filing>();
    static_cast<UFilingWaits::Waiting&>(*next) = std::move(waiting);
    waiting.source.clear();
    return next;
}

// Another filing of its image is under way (its record names the image).
void WaitForImage(UFilingWaits& waits, std::unique_ptr<Filing> one)
{
    const std::string uid = one->record.m_strFolderName;
    waits.WaitForImage(std::move(*one), uid);
}

// It lacked memory, a process or a thread (`why`, when given, says so
// instead of its filing's own lines). What the try staged or put in place,
// and no record names, goes before the file leaves ".filing-again".
void WaitForResources(UFilingWaits& waits, std::unique_ptr<Filing> one, const char* why = nullptr)
{
    one->staged.Undo();
    const std::string said = why != nullptr ? why : one->why;
    waits.WaitForResources(std::move(*one), said);
}

// Syncs the staged files of a batch into place (PutInPlace), with the
// moves into ".filing"; a file whose files did not all get there is no
// longer filed, and what of it did get there goes again.
void PutBatchInPlace(Batch& batch)
{
    std::vector<Filing*> staged;
    std::vector<UStagedFiles*> sets;
    std::set<std::string> filingFolders;
    for (const std::unique_ptr<Filing>& one : batch)
    {
        for (const std::string& folder : UReceivedFileKeeper::FilingFoldersOf(one->source))
            filingFolders.insert(folder);
        if (one->filed)
        {
            staged.push_back(one.get());
            sets.push_back(&one->staged);
        }
    }
    const std::vector<bool> placed =
        UStagedFiles::PutInPlace(sets, std::vector<std::string>(filingFolders.begin(), filingFolders.end()));
    for (std::size_t i = 0; i < staged.size(); ++i)
        if (!placed[i])
        {
            UArchiveToolLog::Recorder why;
            UArchiveToolLog::FailToSyncFiledFiles(staged[i]->source.c_str(),
                                                  staged[i]->staged.WhyNotPlaced().c_str());
            staged[i]->why += why.Text();
            // Only a full disk or a name something else holds sets the file
            // aside for it.
            const int error = staged[i]->staged.ErrorNotPlaced();
            if (error != 0 && !UArchiveToolLog::SetsAsideAtOnce(error))
                staged[i]->shortOfResources = true;
            staged[i]->filed = false;
            staged[i]->staged.Undo();
        }
}
} // namespace

void UPatientArchiveToolForDcmThread::run()
{
    t_bOnWorkerThread = true;
    m_EndWatch.Arm();
    // Filing is background work: receiving (a sender waits for each answer)
    // and the host come first where they compete for a processor. Filing
    // takes what they leave.
    const id_t self = static_cast<id_t>(::gettid());
    errno = 0;
    const int niceness = ::getpriority(PRIO_PROCESS, self);
    if (errno == 0)
        ::setpriority(PRIO_PROCESS, self, std::min(niceness + kFilingNiceness, 19));
    if (m_pQueue == nullptr)
        return;
    // The worker's blocks of the libraries' thread-local data are made now,
    // their memory had first: without it the worker waits for it on the
    // back-off's first step, the files queued.
    while (!UThreadStarts::TakeThreadLocalBlocks())
    {
        UArchiveToolLog::NoMemoryForThreadLocalData(UFilingWaits::kFirstBackOff.count());
        if (!m_pQueue->Pause(URetryClock::Now() + UFilingWaits::kFirstBackOff))
            return;
    }
    // Nothing thrown leaves the thread, which would end the host, and the
    // worker does not end for it either: a thread started again might find
    // no memory for what the C library makes for it. What it held joins the
    // waits, and it files on after the back-off's first step; what waits
    // when it stops stays in ".filing" for the next start.
    UFilingWaits waits;
    for (bool stopped = false; !stopped;)
    {
        bool escaped = false;
        UThreadStarts::RunCatching(
            [&] {
                File(waits);
                stopped = true;
            },
            [&](const char* what) {
                escaped = true;
                UArchiveToolLog::WorkerCaught(what, UFilingWaits::kFirstBackOff.count());
            });
        if (!escaped)
            break;
        // What it held is taken back before it files on, tried again after
        // each pause until that finds what it needs.
        for (bool takenBack = false; !takenBack && !stopped;)
        {
            stopped = !m_pQueue->Pause(URetryClock::Now() + UFilingWaits::kFirstBackOff);
            if (stopped)
                break;
            takenBack = true;
            UThreadStarts::RunCatching([&] { TakeBackWhatWasInHand(waits); },
                                       [&](const char* what) {
                                           takenBack = false;
                                           UArchiveToolLog::WorkerCaught(what, UFilingWaits::kFirstBackOff.count());
                                       });
        }
    }
    waits.LeaveForNextStart();
}

void UPatientArchiveToolForDcmThread::TakeBackWhatWasInHand(UFilingWaits& waits)
{
    for (const std::string& landing : m_pQueue->LandingFolders())
        for (const char* folder : {UReceivedFileKeeper::kFilingFolder, UReceivedFileKeeper::kFilingAgainFolder})
        {
            std::error_code error;
            std::filesystem::directory_iterator entries(std::filesystem::path(landing) / folder, error);
            for (; !error && entries != std::filesystem::directory_iterator(); entries.increment(error))
            {
                const std::string path = entries->path().string();
                std::error_code kind;
                if (!entries->is_regular_file(kind) || waits.Holds(path) || m_pQueue->HoldsReceived(path))
                    continue;
                UFilingWaits::Waiting one;
                one.source = path;
                one.kept.again = UReceivedFileKeeper::IsFiledAgain(path);
                one.notify = std::make_unique<UPassiveImportOneDcmProgressNotify>(m_pQueue);
                waits.WaitForResources(std::move(one), "memory ran out while the worker held it");
            }
            // A folder that is not there holds nothing; one that cannot be
            // read whole now (a descriptor or memory not had) is read again
            // after the worker's pause.
            if (error && error != std::errc::no_such_file_or_directory)
                throw std::system_error(error, "the files the worker held in " + landing + " could not be listed");
        }
}

void UPatientArchiveToolForDcmThread::QueueAgainIfNotBegun(const std::string& path)
{
    if (path.empty() || m_pQueue->HoldsReceived(path))
        return;
    const std::filesystem::path where = std::filesystem::path(path).parent_path();
    const std::vector<std::string> landings = m_pQueue->LandingFolders();
    std::error_code error;
    if (std::find(landings.begin(), landings.end(), where.string()) == landings.end() ||
        !std::filesystem::is_regular_file(path, error))
        return;
    m_pQueue->AddReceivedFile(path);
    m_bQueuedAgain = true;
}

void UPatientArchiveToolForDcmThread::File(UFilingWaits& waits)
{
    // One thumbnail after another, each in the same buffers.
    UArchiveToolForDcm::ThumbnailBuffers thumbnailBuffers;
    UPatientArchivesManager* manager = UPatientArchivesManager::GetInstance();
    // The worker's own archive object, opened on the first file, is let go
    // however this ends.
    struct Opened
    {
        UPatientArchivesManager* manager;
        UPatientArchives* archive = nullptr;
        ~Opened()
        {
            if (archive != nullptr)
                manager->ReleaseArchive(archive);
        }
    } opened{manager};
    UPatientArchives*& archive = opened.archive;
    const auto openArchive = [&]() {
        if (archive == nullptr)
            archive = manager->OpenPatientArchive(nullptr, nullptr, true, UDefaultInfoHandlerStartegy::m_pStrategy);
        return archive;
    };
    // The host's own files are only read. One whose image another filing
    // holds waits with the received files that wait for theirs.
    const auto fileTaskFile = [&](std::unique_ptr<Filing> one) {
        bool busy = false;
        const bool filed =
            UArchiveToolForDcm::SaveDcm(one->notify.get(), one->source.c_str(), &one->record, openArchive(), &busy);
        if (busy)
        {
            WaitForImage(waits, std::move(one));
            return;
        }
        if (filed)
            emit dcmImported(one->record);
        one->notify->OnFinished(one->record.m_nExamFileIndex, one->record.m_nPatientIndex, one->record.m_nStudyIndex,
                                one->record.m_nSeriesIndex, !filed);
    };
    const auto fileTaskFilesWhoseImageIsFree = [&] {
        waits.TakeTasksReady(openArchive() != nullptr ? archive->GetDBFolder() : "",
                             [&](UFilingWaits::Waiting&& one) { fileTaskFile(NextTry(std::move(one))); });
    };
    std::string path;
    std::unique_ptr<UProgressNotity> notify;
    for (;;)
    {
        UDcmImportQueue::Taken taken = UDcmImportQueue::Taken::kStopped;
        try
        {
            taken = m_pQueue->TakeNext(path, notify, waits.NextDue());
        }
        catch (...)
        {
            // No memory to take the next file: it stays queued, and is
            // taken after a pause, the back-off's first step.
            UArchiveToolLog::NoMemoryToTakeAFile(UFilingWaits::kFirstBackOff.count());
            if (!m_pQueue->Pause(URetryClock::Now() + UFilingWaits::kFirstBackOff))
                break;
            continue;
        }
        if (taken == UDcmImportQueue::Taken::kStopped)
            break;
        const bool received = taken == UDcmImportQueue::Taken::kWork &&
                              dynamic_cast<UPassiveImportOneDcmProgressNotify*>(notify.get()) != nullptr;
        try
        {
            fileTaskFilesWhoseImageIsFree();
            if (taken == UDcmImportQueue::Taken::kDue)
                FileReceived(std::string(), nullptr, waits, openArchive);
            else if (received)
                FileReceived(path, std::move(notify), waits, openArchive);
            else
            {
                auto one = std::make_unique<Filing>();
                one->kept.task = true;
                one->source = path;
                one->notify = std::move(notify);
                fileTaskFile(std::move(one));
            }
        }
        catch (...)
        {
            // What the filing staged went with it, and so did the received
            // files it held (in ".filing"): they join the waits. A task's
            // file is counted as failed so that its task still ends.
            UArchiveToolLog::OutOfMemoryWhileFilingHeld(path.c_str(), UFilingWaits::kFirstBackOff.count());
            if (notify)
                UThreadStarts::RunCatching([&] { notify->OnFinished(0, 0, 0, 0, true); }, [](const char*) {});
            notify.reset();
            if (received)
                QueueAgainIfNotBegun(path);
            TakeBackWhatWasInHand(waits);
            // A file queued again is taken after the back-off's first step,
            // not at once while memory may still be short.
            if (m_bQueuedAgain)
            {
                m_bQueuedAgain = false;
                if (!m_pQueue->Pause(URetryClock::Now() + UFilingWaits::kFirstBackOff))
                    break;
            }
        }
        notify.reset();
    }
}

void UPatientArchiveToolForDcmThread::FileReceived(std::string path, std::unique_ptr<UProgressNotity> notify,
                                                   UFilingWaits& waits,
                                                   const std::function<UPatientArchives*()>& openArchive)
{
    // A received file was answered stored: it is kept until it is filed,
    // and set aside when it cannot be (UReceivedFileKeeper). The files
    // waiting already are filed with it, and the files of all of them
    // synced at once; none is reported filed before its files are synced
    // and its record stored. While one batch waits for the device, the
    // next is staged.
    //
    // The worker waits for no other filing: a file whose image another
    // filing (another copy of it in a batch under way, an import, another
    // program) has in hand waits (UFilingWaits) while every other file is filed,
    // and so does one that lacked memory, a process or a thread.
    UImageFilingLock::Claimant claimant(UImageFilingLock::Claimant::kNeverWaits);
    const auto begin = [](std::string landed, std::unique_ptr<UProgressNotity> landedNotify) {
        if (UResourceFaults::Fails(kBeginFilingMemoryPlace))
            throw std::bad_alloc();
        auto one = std::make_unique<Filing>();
        one->notify = std::move(landedNotify);
        one->source = UReceivedFileKeeper::BeginFiling(landed, false);
        one->kept.again = UReceivedFileKeeper::IsFiledAgain(one->source);
        return one;
    };
    const auto stageInto = [&](Batch& into, std::unique_ptr<Filing> one) {
        // A received file no longer there was announced twice; it is filed
        // (or set aside) under its other announcement.
        if (!one->source.empty())
        {
            UArchiveToolLog::Recorder why;
            one->archive = openArchive();
            try
            {
                one->filed = UArchiveToolForDcm::StageDcm(one->notify.get(), one->source.c_str(), one->record,
                                                          one->archive, one->staged, claimant, &one->busy);
            }
            catch (...)
            {
                one->filed = false;
                UArchiveToolLog::NoteShortOfResources();
                UThreadStarts::RunCatching([&] { why.Add("no memory to stage it"); }, [](const char*) {});
            }
            one->why = why.Text();
            one->shortOfResources = why.ShortOfResources();
            if (one->busy)
            {
                WaitForImage(waits, std::move(one));
                return;
            }
        }
        into.push_back(std::move(one));
    };
    // Stages what can be had at once: the files that waited whose wait may
    // be over, marked as second filings where they are (UFilingWaits), then
    // the received files queued already.
    const auto fill = [&](Batch& into) {
        UPatientArchives* archive = openArchive();
        waits.TakeReady(
            archive != nullptr ? archive->GetDBFolder() : std::string(), false,
            [&] { return into.size() < kReceivedBatchLimit; },
            [&](UFilingWaits::Waiting&& one) { stageInto(into, NextTry(std::move(one))); });
        std::string next;
        std::unique_ptr<UProgressNotity> nextNotify;
        while (into.size() < kReceivedBatchLimit && m_pQueue->TakeWaitingReceived(next, nextNotify))
        {
            try
            {
                stageInto(into, begin(next, std::move(nextNotify)));
            }
            catch (...)
            {
                QueueAgainIfNotBegun(next);
                throw;
            }
        }
    };
    // In order: the records of the batch stored and synced, then for each
    // file the announcement, the received file gone (or set aside with its
    // reason, or left to wait for resources), the notify told. A received
    // file goes only once the rows that name its filed copy would survive a
    // power cut. Each file is done with once it is told.
    const auto announce = [&](Batch& batch) {
        std::set<UPatientArchives*> committed;
        for (const std::unique_ptr<Filing>& one : batch)
            if (!one->source.empty() && one->filed)
            {
                UArchiveToolLog::Recorder why;
                one->filed =
                    UArchiveToolForDcm::CommitStaged(one->notify.get(), one->record, one->archive, one->staged);
                one->why += why.Text();
                if (one->filed)
                    committed.insert(one->archive);
            }
        std::set<UPatientArchives*> unsynced;
        for (UPatientArchives* archive : committed)
            if (!archive->SyncCommitted())
                unsynced.insert(archive);
        for (std::unique_ptr<Filing>& one : batch)
        {
            if (one->filed && unsynced.count(one->archive) != 0)
            {
                // Its rows may be lost with the power: the received file
                // stays (set aside) rather than be the filing's only copy.
                one->filed = false;
                one->why += std::string(one->why.empty() ? "" : "\n") + "the archive's records could not be synced";
                one->shortOfResources = true;
            }
            if (!one->source.empty())
            {
                if (one->filed)
                {
                    // Gone before the host hears of the image, as in the
                    // launcher: what it is told of is done.
                    UReceivedFileKeeper::Filed(one->source);
                    UFilingWaits::Filed(*one);
                    emit dcmImported(one->record);
                }
                else if (one->shortOfResources)
                {
                    WaitForResources(waits, std::move(one));
                    continue;
                }
                else
                {
                    // What a failed staging left goes before the file leaves
                    // ".filing": staged files never outlast the sign that a
                    // filing was under way (RecoverInterruptedFiling).
                    one->staged.Discard();
                    const std::string reason = one->why.empty() ? std::string("not filed") : one->why;
                    // One that cannot be set aside now (its note or move
                    // refused by the machine) is not forgotten where it
                    // lies: it waits, and is set aside once it can be.
                    if (!UReceivedFileKeeper::Reject(one->source, reason))
                    {
                        const std::string why = "it could not be set aside: " + reason;
                        WaitForResources(waits, std::move(one), why.c_str());
                        continue;
                    }
                }
            }
            one->notify->OnFinished(one->record.m_nExamFileIndex, one->record.m_nPatientIndex,
                                    one->record.m_nStudyIndex, one->record.m_nSeriesIndex, !one->filed);
            one.reset();
        }
    };

    Batch batch;
    if (!path.empty())
        stageInto(batch, begin(std::move(path), std::move(notify)));
    fill(batch);
    while (!batch.empty())
    {
        Batch next;
        try
        {
            // The placing thread touches only this batch's files; the
            // archive and the next batch stay with this thread.
            std::future<void> placing;
            try
            {
                UThreadStarts::Check(kPlacingThreadPlace);
                placing = std::async(std::launch::async, [&batch] { PutBatchInPlace(batch); });
            }
            catch (const std::system_error& error)
            {
                UArchiveToolLog::NoThreadFor("placing filed files", error.what());
                PutBatchInPlace(batch);
            }
            fill(next);
            if (placing.valid())
                placing.get();
            announce(batch);
        }
        catch (...)
        {
            // Memory ran out between the files' own steps: each file not yet
            // told waits for resources, as one whose staging found none.
            for (Batch* of : {&batch, &next})
                for (std::unique_ptr<Filing>& one : *of)
                    if (one != nullptr && !one->source.empty())
                        WaitForResources(waits, std::move(one), "no memory to file the batch it was in");
            next.clear();
        }
        // The batch's locks go with it: a copy of one of its images that
        // waited for it is free now.
        batch = std::move(next);
        if (batch.empty())
            fill(batch);
    }
}
#endif
