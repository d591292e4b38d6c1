#include "UPatientArchiveToolForDcmThread.h"

#include "UArchiveToolForDcm.h"
#include "UArchiveToolLog.h"
#include "UDcmImportQueue.h"
#include "UImageFilingLock.h"
#include "UInfoHandlerStrategy.h"
#include "UPassiveImportOneDcmProgressNotify.h"
#include "UPatientArchives.h"
#include "UPatientArchivesConfigure.h"
#include "UPatientArchivesManager.h"
#include "UProgressNotity.h"
#include "UReceivedFileKeeper.h"
#include "URetryClock.h"
#include "UStagedFiles.h"
#include "UThreadStarts.h"

#include <filesystem>
#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <deque>
#include <future>
#include <memory>
#include <set>
#include <system_error>
#include <string>
#include <vector>

#ifdef VELMORA_LAUNCHER_BUILD
#include "UEnvironmentConfig.h"
#endif

#ifdef VELMORA_LAUNCHER_BUILD
namespace
{
// A received file lands in this folder and waits there until it is filed.
bool IsInLandingFolder(const std::string& path)
{
    const char* landing = UEnvironmentConfig::GetInstance()->GetLocation("DICOMStorageSCPPath", true);
    if (landing == nullptr || landing[0] == '\0')
        return false;
    std::error_code ec;
    const std::filesystem::path folder = std::filesystem::weakly_canonical(landing, ec);
    if (ec)
        return false;
    const std::filesystem::path parent = std::filesystem::weakly_canonical(std::filesystem::path(path), ec).parent_path();
    return !ec && parent == folder;
}
} // namespace

UPatientArchiveToolForDcmThread::UPatientArchiveToolForDcmThread(QObject* parent) : QThread(parent), m_Queued(0)
{
    static const int s_nRecordType = qRegisterMetaType<UExamFilesInfo>("UExamFilesInfo");
    (void)s_nRecordType;
}

void UPatientArchiveToolForDcmThread::AddDcmPath(const std::string& path)
{
    {
        QMutexLocker lock(&m_Mutex);
        m_Paths.push_back(path);
    }
    m_Queued.release();
}

UPatientArchiveToolForDcmThread::~UPatientArchiveToolForDcmThread()
{
    {
        QMutexLocker lock(&m_Mutex);
        m_bStop = true;
    }
    if (isRunning())
    {
        m_Queued.release();
        wait();
    }
    m_EndWatch.WaitForEnd();
}

bool UPatientArchiveToolForDcmThread::TakeNextPath(std::string& path)
{
    m_Queued.acquire();
    QMutexLocker lock(&m_Mutex);
    if (m_bStop || m_Paths.empty())
        return false;
    path = m_Paths.front();
    m_Paths.erase(m_Paths.begin());
    return true;
}

void UPatientArchiveToolForDcmThread::run()
{
    m_EndWatch.Arm();
    // One thumbnail after another, each in the same buffers.
    UArchiveToolForDcm::ThumbnailBuffers thumbnailBuffers;
    UPatientArchivesManager* manager = UPatientArchivesManager::GetInstance();
    UPatientArchives* archive = nullptr;
    std::string path;
    while (TakeNextPath(path))
    {
        // A file of the landing folder is kept until it is filed and set
        // aside when it cannot be, as the storage service's worker does
        // (UReceivedFileKeeper): otherwise the manager would announce it
        // again at each start. Other files are only read.
        const bool received = IsInLandingFolder(path);
        const std::string source = received ? UReceivedFileKeeper::BeginFiling(path) : path;
        if (source.empty())
            continue;
        if (archive == nullptr)
            archive = manager->OpenPatientArchive(nullptr, nullptr, true, UDefaultInfoHandlerStartegy::m_pStrategy);
        UArchiveToolLog::Recorder why;
        UExamFilesInfo record;
        UArchiveToolForDcm::FilingOutcome outcome;
        bool filed = UArchiveToolForDcm::SaveDcm(nullptr, source.c_str(), &record, archive,
                                                 UArchiveToolForDcm::kExamTypeAny, &outcome);
        // The received file goes only once the rows naming its filed copy
        // would survive a power cut.
        if (received && filed && archive != nullptr && !archive->SyncCommitted())
        {
            filed = false;
            outcome.eReason = UArchiveToolForDcm::FilingOutcome::kImageNotStored;
            why.Add("the archive's records could not be synced");
        }
        if (filed)
        {
            emit dcmImported(record);
            if (received)
                UReceivedFileKeeper::Filed(source);
            continue;
        }
        // The reason set aside with the file, and logged, names the patient
        // the user is told of.
        std::string reason = why.Text().empty() ? std::string("not filed") : why.Text();
        if (!outcome.strPatientName.empty() || !outcome.strPatientId.empty())
            reason = "patient " + outcome.strPatientName + " (ID " + outcome.strPatientId + "): " + reason;
        if (!received)
            continue;
        // Memory, a process or a thread that could not be had says nothing
        // of the file: it waits in ".filing", which the storage service's
        // next start files again.
        if (why.ShortOfResources())
        {
            UArchiveToolLog::WaitsForNextStart(source.c_str(), reason.c_str());
            continue;
        }
        UReceivedFileKeeper::Reject(source, reason);
        emit dcmNotFiled(QString::fromStdString(std::filesystem::path(path).filename().string()),
                         QString::fromStdString(outcome.strPatientName),
                         QString::fromStdString(outcome.strPatientId), static_cast<int>(outcome.eReason));
    }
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
    if (isRunning())
    {
        if (m_pQueue != nullptr)
            m_pQueue->RequestStop();
        wait();
    }
    m_EndWatch.WaitForEnd();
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

namespace
{
// A file whose image another filing holds is looked at again between
// batches, and, when nothing else is to be done, this long after the last
// look.
constexpr auto kImageLookInterval = std::chrono::milliseconds(500);
// A file that could not be filed for want of memory, a process or a thread
// is tried again this long after, twice as long after each try that fails
// so, up to kLongestBackOff.
constexpr auto kFirstBackOff = std::chrono::seconds(2);
constexpr auto kLongestBackOff = std::chrono::seconds(64);

// One file from its staging to its announcement: a received one, or a file
// of the host's import task (filed in one go).
struct Filing
{
    std::string source;
    std::unique_ptr<UProgressNotity> notify;

    // What outlives a try of a file that waits.
    struct Kept
    {
        bool task = false;
        // A received file filed a second time (the last process ended while
        // filing it) is marked so at each try (".filing-again"), as
        // BeginFiling marked its first.
        bool again = false;
        // The image whose lock another filing held at the last try.
        std::string uid;
        // Tries that failed for want of resources.
        int shortTries = 0;
        // Its waits for its image and for resources were logged.
        bool saidImage = false;
        bool saidResources = false;
        // When it is looked at again (URetryClock).
        URetryClock::TimePoint due;
    } kept;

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
// one's (whose staged files and lock go with it).
std::unique_ptr<Filing> NextTry(Filing& last)
{
    auto next = std::make_unique<Filing>();
    next->source = std::move(last.source);
    next->notify = std::move(last.notify);
    next->kept = std::move(last.kept);
    return next;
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
            UArchiveToolLog::FailToSyncFiledFiles(staged[i]->source.c_str());
            staged[i]->why += why.Text();
            staged[i]->filed = false;
            staged[i]->staged.Undo();
        }
}
} // namespace

// The files whose filing waits, from one try to the next: for their image,
// which another filing holds (looked at between batches, and after
// kImageLookInterval when nothing else is to be done), or for memory, a
// process or a thread (tried again when their back-off is over). A received
// one waits in ".filing" meanwhile, never in ".filing-again": should the
// process end, the next start files it again as a filing that did not
// finish once, and never sets it aside for a wait.
struct UPatientArchiveToolForDcmThread::Waits
{
    std::deque<std::unique_ptr<Filing>> forImage;
    std::deque<std::unique_ptr<Filing>> tasksForImage;
    std::deque<std::unique_ptr<Filing>> forResources;

    // When the first of them is to be looked at again; max() when none
    // waits.
    URetryClock::TimePoint NextDue() const
    {
        URetryClock::TimePoint due = URetryClock::TimePoint::max();
        for (const auto* list : {&forImage, &tasksForImage, &forResources})
            for (const std::unique_ptr<Filing>& one : *list)
                due = std::min(due, one->kept.due);
        return due;
    }

    // Another filing of its image is under way (its record names the
    // image).
    void WaitForImage(std::unique_ptr<Filing> one)
    {
        one->kept.uid = one->record.m_strFolderName;
        if (!Stays(*one))
            return;
        one->kept.due = URetryClock::Now() + kImageLookInterval;
        if (!one->kept.saidImage)
            UArchiveToolLog::WaitsForItsImage(one->source.c_str(), one->kept.uid.c_str());
        one->kept.saidImage = true;
        (one->kept.task ? tasksForImage : forImage).push_back(NextTry(*one));
    }

    // It lacked memory, a process or a thread (`why`, when given, says so
    // instead of its filing's own lines).
    void WaitForResources(std::unique_ptr<Filing> one, const char* why = nullptr)
    {
        // What the try staged or put in place, and no record names, goes
        // before the file leaves ".filing-again".
        one->staged.Undo();
        if (!Stays(*one))
            return;
        const auto backOff = std::min<std::chrono::milliseconds>(
            kFirstBackOff * (1LL << std::min(one->kept.shortTries, 6)), kLongestBackOff);
        ++one->kept.shortTries;
        one->kept.due = URetryClock::Now() + backOff;
        if (!one->kept.saidResources)
            UArchiveToolLog::WaitsForResources(one->source.c_str(), why != nullptr ? why : one->why.c_str(),
                                               std::chrono::duration_cast<std::chrono::seconds>(backOff).count());
        one->kept.saidResources = true;
        forResources.push_back(NextTry(*one));
    }

    // The service stops: what waits stays where the next start finds it.
    void LeaveForNextStart()
    {
        for (const auto* list : {&forImage, &forResources})
            for (const std::unique_ptr<Filing>& one : *list)
                UArchiveToolLog::LeftWaiting(one->source.c_str());
    }

private:
    // A received file that waits goes back to ".filing"; false when it is
    // gone (filed under another announcement), and it is done with.
    static bool Stays(Filing& one)
    {
        if (!one.kept.task)
            one.source = UReceivedFileKeeper::PutBack(one.source);
        if (!one.source.empty())
            return true;
        one.notify->OnFinished(0, 0, 0, 0, true);
        return false;
    }
};

void UPatientArchiveToolForDcmThread::run()
{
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
    // One thumbnail after another, each in the same buffers.
    UArchiveToolForDcm::ThumbnailBuffers thumbnailBuffers;
    UPatientArchivesManager* manager = UPatientArchivesManager::GetInstance();
    UPatientArchives* archive = nullptr;
    const auto openArchive = [&]() {
        if (archive == nullptr)
            archive = manager->OpenPatientArchive(nullptr, nullptr, true, UDefaultInfoHandlerStartegy::m_pStrategy);
        return archive;
    };
    Waits waits;
    // The host's own files are only read. One whose image another filing
    // holds waits with the received files that wait for theirs.
    const auto fileTaskFile = [&](std::unique_ptr<Filing> one) {
        bool busy = false;
        const bool filed =
            UArchiveToolForDcm::SaveDcm(one->notify.get(), one->source.c_str(), &one->record, openArchive(), &busy);
        if (busy)
        {
            waits.WaitForImage(std::move(one));
            return;
        }
        if (filed)
            emit dcmImported(one->record);
        one->notify->OnFinished(one->record.m_nExamFileIndex, one->record.m_nPatientIndex, one->record.m_nStudyIndex,
                                one->record.m_nSeriesIndex, !filed);
    };
    const auto fileTaskFilesWhoseImageIsFree = [&] {
        for (std::size_t n = waits.tasksForImage.size(); n > 0; --n)
        {
            std::unique_ptr<Filing> one = std::move(waits.tasksForImage.front());
            waits.tasksForImage.pop_front();
            if (!UImageFilingLock::IsHeld(openArchive() != nullptr ? archive->GetDBFolder() : "", one->kept.uid))
                fileTaskFile(std::move(one));
            else
            {
                one->kept.due = URetryClock::Now() + kImageLookInterval;
                waits.tasksForImage.push_back(std::move(one));
            }
        }
    };
    std::string path;
    std::unique_ptr<UProgressNotity> notify;
    for (;;)
    {
        const UDcmImportQueue::Taken taken = m_pQueue->TakeNext(path, notify, waits.NextDue());
        if (taken == UDcmImportQueue::Taken::kStopped)
            break;
        try
        {
            fileTaskFilesWhoseImageIsFree();
            if (taken == UDcmImportQueue::Taken::kDue)
                FileReceived(std::string(), nullptr, waits, openArchive);
            else if (dynamic_cast<UPassiveImportOneDcmProgressNotify*>(notify.get()) != nullptr)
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
        catch (const std::bad_alloc&)
        {
            // What the filing staged went with it; its received files wait
            // in ".filing" (RecoverInterruptedFiling), and a task's file is
            // counted as failed so that its task still ends.
            UArchiveToolLog::OutOfMemoryWhileFiling(path.c_str());
            if (notify)
                notify->OnFinished(0, 0, 0, 0, true);
        }
        notify.reset();
    }
    waits.LeaveForNextStart();
    if (archive != nullptr)
        manager->ReleaseArchive(archive);
}

void UPatientArchiveToolForDcmThread::FileReceived(std::string path, std::unique_ptr<UProgressNotity> notify,
                                                   Waits& waits,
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
    // program) has in hand waits (Waits) while every other file is filed,
    // and so does one that lacked memory, a process or a thread.
    UImageFilingLock::Claimant claimant(UImageFilingLock::Claimant::kNeverWaits);
    const auto begin = [](std::string landed, std::unique_ptr<UProgressNotity> landedNotify) {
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
            catch (const std::bad_alloc&)
            {
                one->filed = false;
                UArchiveToolLog::NoteShortOfResources();
                why.Add("no memory to stage it");
            }
            one->why = why.Text();
            one->shortOfResources = why.ShortOfResources();
            if (one->busy)
            {
                waits.WaitForImage(std::move(one));
                return;
            }
        }
        into.push_back(std::move(one));
    };
    // A file that waited is tried again: marked as a second filing where it
    // is one.
    const auto stageAgain = [&](Batch& into, std::unique_ptr<Filing> one) {
        if (one->kept.again)
            one->source = UReceivedFileKeeper::BeginFiling(one->source, false);
        stageInto(into, std::move(one));
    };
    // Stages what can be had at once: the files that waited whose wait may
    // be over (for their image once it is free, for resources once their
    // time has come), each looked at once, then the received files queued
    // already.
    const auto fill = [&](Batch& into) {
        const URetryClock::TimePoint now = URetryClock::Now();
        UPatientArchives* archive = openArchive();
        const std::string folder = archive != nullptr ? archive->GetDBFolder() : std::string();
        for (std::size_t n = waits.forImage.size(); n > 0 && into.size() < kReceivedBatchLimit; --n)
        {
            std::unique_ptr<Filing> one = std::move(waits.forImage.front());
            waits.forImage.pop_front();
            if (!UImageFilingLock::IsHeld(folder, one->kept.uid))
            {
                stageAgain(into, std::move(one));
                continue;
            }
            one->kept.due = now + kImageLookInterval;
            waits.forImage.push_back(std::move(one));
        }
        for (std::size_t n = waits.forResources.size(); n > 0 && into.size() < kReceivedBatchLimit; --n)
        {
            std::unique_ptr<Filing> one = std::move(waits.forResources.front());
            waits.forResources.pop_front();
            if (one->kept.due <= now)
                stageAgain(into, std::move(one));
            else
                waits.forResources.push_back(std::move(one));
        }
        std::string next;
        std::unique_ptr<UProgressNotity> nextNotify;
        while (into.size() < kReceivedBatchLimit && m_pQueue->TakeWaitingReceived(next, nextNotify))
            stageInto(into, begin(std::move(next), std::move(nextNotify)));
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
            }
            if (!one->source.empty())
            {
                if (one->filed)
                {
                    emit dcmImported(one->record);
                    UReceivedFileKeeper::Filed(one->source);
                    if (one->kept.saidImage || one->kept.saidResources)
                        UArchiveToolLog::FiledAfterWaiting(one->source.c_str());
                }
                else if (one->shortOfResources)
                {
                    waits.WaitForResources(std::move(one));
                    continue;
                }
                else
                {
                    // What a failed staging left goes before the file leaves
                    // ".filing": staged files never outlast the sign that a
                    // filing was under way (RecoverInterruptedFiling).
                    one->staged.Discard();
                    UReceivedFileKeeper::Reject(one->source, one->why.empty() ? std::string("not filed") : one->why);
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
        catch (const std::bad_alloc&)
        {
            // Memory ran out between the files' own steps: each file not yet
            // told waits for resources, as one whose staging found none.
            for (Batch* of : {&batch, &next})
                for (std::unique_ptr<Filing>& one : *of)
                    if (one != nullptr && !one->source.empty())
                        waits.WaitForResources(std::move(one), "no memory to file the batch it was in");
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
