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
#include "UStagedFiles.h"
#include "UThreadStarts.h"

#include <filesystem>
#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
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
    std::string path;
    std::unique_ptr<UProgressNotity> notify;
    while (m_pQueue->TakeNext(path, notify))
    {
        try
        {
            if (dynamic_cast<UPassiveImportOneDcmProgressNotify*>(notify.get()) != nullptr)
            {
                FileReceived(path, std::move(notify), openArchive);
                continue;
            }
            // The host's own files are only read.
            UExamFilesInfo record;
            const bool filed = UArchiveToolForDcm::SaveDcm(notify.get(), path.c_str(), &record, openArchive());
            if (filed)
                emit dcmImported(record);
            notify->OnFinished(record.m_nExamFileIndex, record.m_nPatientIndex, record.m_nStudyIndex,
                               record.m_nSeriesIndex, !filed);
            notify.reset();
        }
        catch (const std::bad_alloc&)
        {
            // What the filing staged went with it; its received files wait
            // in ".filing" (RecoverInterruptedFiling), and a task's file is
            // counted as failed so that its task still ends.
            UArchiveToolLog::OutOfMemoryWhileFiling(path.c_str());
            if (notify)
                notify->OnFinished(0, 0, 0, 0, true);
            notify.reset();
        }
    }
    if (archive != nullptr)
        manager->ReleaseArchive(archive);
}

namespace
{
// One received file from its staging to its announcement.
struct Filing
{
    std::string source;
    std::unique_ptr<UProgressNotity> notify;
    UExamFilesInfo record;
    UPatientArchives* archive = nullptr;
    // Holds the image's lock from its staging until the filing goes.
    UStagedFiles staged;
    bool filed = false;
    // Another filing of the image was under way: nothing was done, and it is
    // staged again later.
    bool busy = false;
    std::string why;
    // It failed for memory that could not be had, not for anything of its
    // own: it stays in ".filing" for the next start, not set aside now.
    bool shortOfMemory = false;
};
using Batch = std::vector<std::unique_ptr<Filing>>;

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

void UPatientArchiveToolForDcmThread::FileReceived(std::string path, std::unique_ptr<UProgressNotity> notify,
                                                   const std::function<UPatientArchives*()>& openArchive)
{
    // A received file was answered stored: it is kept until it is filed,
    // and set aside when it cannot be (UReceivedFileKeeper). The files
    // waiting already are filed with it, and the files of all of them
    // synced at once; none is reported filed before its files are synced
    // and its record stored. While one batch waits for the device, the
    // next is staged.
    //
    // The worker holds the lock of every image of the batches under way
    // (UImageFilingLock), so it waits for no other filing while it holds
    // them: a file whose image another filing (another copy of it in a
    // batch under way, an import, another program) has in hand is staged
    // again in a later batch, and waited for only when nothing else is
    // left to do and the worker holds no lock.
    UImageFilingLock::Claimant claimant;
    std::deque<std::unique_ptr<Filing>> waiting;
    const auto begin = [](std::string landed, std::unique_ptr<UProgressNotity> landedNotify) {
        auto one = std::make_unique<Filing>();
        one->notify = std::move(landedNotify);
        one->source = UReceivedFileKeeper::BeginFiling(landed, false);
        return one;
    };
    const auto stageInto = [&](Batch& into, std::unique_ptr<Filing> one) {
        // A received file no longer there was announced twice; it is filed
        // (or set aside) under its other announcement.
        if (!one->source.empty())
        {
            UArchiveToolLog::Recorder why;
            one->archive = openArchive();
            one->filed = UArchiveToolForDcm::StageDcm(one->notify.get(), one->source.c_str(), one->record,
                                                      one->archive, one->staged, claimant, &one->busy);
            one->why = why.Text();
            one->shortOfMemory = why.ShortOfMemory();
            if (one->busy)
            {
                waiting.push_back(std::move(one));
                return;
            }
        }
        into.push_back(std::move(one));
    };
    // Stages what can be had at once: the files that waited for their
    // image, each tried once, then the received files queued already.
    const auto fill = [&](Batch& into) {
        for (std::size_t n = waiting.size(); n > 0 && into.size() < kReceivedBatchLimit; --n)
        {
            std::unique_ptr<Filing> one = std::move(waiting.front());
            waiting.pop_front();
            stageInto(into, std::move(one));
        }
        std::string next;
        std::unique_ptr<UProgressNotity> nextNotify;
        while (into.size() < kReceivedBatchLimit && m_pQueue->TakeWaitingReceived(next, nextNotify))
            stageInto(into, begin(std::move(next), std::move(nextNotify)));
    };
    // In order: the records of the batch stored and synced, then for each
    // file the announcement, the received file gone (or set aside with its
    // reason), the notify told. A received file goes only once the rows that
    // name its filed copy would survive a power cut.
    const auto announce = [this](Batch& batch) {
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
        for (const std::unique_ptr<Filing>& one : batch)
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
                }
                else if (one->shortOfMemory)
                {
                    one->staged.Discard();
                    UArchiveToolLog::OutOfMemoryWhileFiling(one->source.c_str());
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
        }
    };

    Batch batch;
    stageInto(batch, begin(std::move(path), std::move(notify)));
    fill(batch);
    while (!batch.empty() || !waiting.empty())
    {
        if (batch.empty())
        {
            // Only files whose images other filings hold are left, and the
            // worker holds no lock: the first waits for its image.
            std::unique_ptr<Filing> one = std::move(waiting.front());
            waiting.pop_front();
            stageInto(batch, std::move(one));
            fill(batch);
            continue;
        }
        // The placing thread touches only this batch's files; the archive
        // and the next batch stay with this thread.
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
        Batch next;
        fill(next);
        if (placing.valid())
            placing.get();
        announce(batch);
        // The batch's locks go with it.
        batch = std::move(next);
    }
}
#endif
