#include "UPatientArchiveToolForDcmThread.h"

#include "UArchiveToolForDcm.h"
#include "UArchiveToolLog.h"
#include "UDcmImportQueue.h"
#include "UFilingWaits.h"
#include "UImageFilingLock.h"
#include "UInfoHandlerStrategy.h"
#include "ULandingFolderHold.h"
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
#include "UFolderNames.h"
#include "UThreadStarts.h"

#include <pthread.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <future>
#include <memory>
#include <map>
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

std::vector<std::string> UPatientArchiveToolForDcmThread::RecoverInterruptedFiling(
    const std::string& landingFolder, UCallFailure* incomplete, const std::function<bool(const std::string&)>& held)
{
    // Every step does what it can; the first that could not be done whole
    // (a listing, the archive's open) says why, and the recovery is done
    // again later: a folder that could not be listed is never one without
    // unfinished filings.
    UCallFailure first;
    const auto keep = [&first](const UCallFailure& failure) {
        if (!first.Failed() && failure.Failed())
            first = failure;
    };
    const std::string root =
        UPatientArchives::FolderAsUsed(UPatientArchivesConfigure::GetInstance()->GetPatientDBPath());
    // A filing cut short leaves the lock of its image with the notes of what
    // it made; the archive is opened only when one is there.
    if (!root.empty())
    {
        std::vector<std::string> uids;
        UCallFailure listing;
        const bool listed = UImageFilingLock::UidsIn(root, uids, &listing);
        keep(listing);
        if (!listed || !uids.empty())
        {
            UPatientArchivesManager* manager = UPatientArchivesManager::GetInstance();
            UCallFailure notOpen;
            UPatientArchives* archive = manager->OpenPatientArchive(nullptr, nullptr, true,
                                                                    UDefaultInfoHandlerStartegy::m_pStrategy, &notOpen);
            keep(notOpen);
            UCallFailure locks;
            UArchiveToolForDcm::RemoveUnfinishedFilings(archive, &locks);
            keep(locks);
            if (archive != nullptr)
                manager->ReleaseArchive(archive);
        }
    }
    // A file refused while the disk is full still gets its note.
    UReceivedFileKeeper::KeepRoomForNotes(landingFolder);
    // A filing leaves its received file where it can be seen until what it
    // staged is gone: in ".filing", or, where the landing folder refused
    // that folder, where the file landed. With neither, nothing is staged.
    UCallFailure interruptedWhy;
    UCallFailure waitingWhy;
    const bool interrupted = UReceivedFileKeeper::FilingInterrupted(landingFolder, &interruptedWhy);
    const bool waiting = UReceivedFileKeeper::FilesWaiting(landingFolder, &waitingWhy);
    keep(interruptedWhy);
    keep(waitingWhy);
    std::vector<std::string> paths;
    if (interrupted || waiting)
    {
        // Staged files of images whose locks filings hold (another
        // program's) stay.
        UCallFailure staging;
        UArchiveToolForDcm::RemoveStagingLeftovers(root, &staging);
        keep(staging);
        UCallFailure setAside;
        UReceivedFileKeeper::SetAsideInterrupted(landingFolder, &setAside, held);
        keep(setAside);
        UCallFailure once;
        for (std::string& path : UReceivedFileKeeper::InterruptedOnce(landingFolder, &once))
            if (!held || !held(path))
                paths.push_back(std::move(path));
        keep(once);
    }
    if (incomplete != nullptr)
        *incomplete = first;
    return paths;
}

std::vector<std::string> UPatientArchiveToolForDcmThread::RecoverReceivedFolder(
    const std::string& landingFolder, const std::string& receivedFolder, UCallFailure* incomplete,
    const std::function<bool(const std::string&)>& held, std::vector<std::string>* takenIn)
{
    if (receivedFolder.empty())
        return RecoverInterruptedFiling(landingFolder, incomplete, held);
    // As RecoverInterruptedFiling: each step does what it can, and the first
    // that could not be done whole says why.
    UCallFailure first;
    const auto keep = [&first](const UCallFailure& failure) {
        if (!first.Failed() && failure.Failed())
            first = failure;
    };
    if (!landingFolder.empty())
    {
        // A landing folder that is not there holds nothing; one that cannot
        // be looked at may.
        struct stat st = {};
        const bool there = ::stat(landingFolder.c_str(), &st) == 0;
        if (!there && errno != ENOENT && errno != ENOTDIR)
            keep(UCallFailure::OfSystem("stat", landingFolder, errno));
        else if (there && S_ISDIR(st.st_mode))
        {
            UCallFailure landing;
            RecoverInterruptedFiling(landingFolder, &landing, held);
            keep(landing);
            UCallFailure notTaken;
            UReceivedFolder::TakenIn taken = UReceivedFolder::TakeIn(landingFolder, receivedFolder, &notTaken);
            keep(notTaken);
            if (takenIn != nullptr)
                *takenIn = std::move(taken.waiting);
        }
    }
    UCallFailure received;
    std::vector<std::string> again = RecoverInterruptedFiling(receivedFolder, &received, held);
    keep(received);
    if (incomplete != nullptr)
        *incomplete = first;
    return again;
}

std::vector<std::string> UPatientArchiveToolForDcmThread::RecoverReceived(const std::string& landingFolder,
                                                                         const std::string& receivedFolder,
                                                                         UCallFailure* incomplete)
{
    // The files taken in wait in the received folder, where the DICOM
    // manager announces them with the others that wait.
    UCallFailure first;
    std::vector<std::string> again = RecoverReceivedFolder(landingFolder, receivedFolder, &first, {}, nullptr);
    if (!receivedFolder.empty())
    {
        // Counted only when every folder of it could be listed: a count read
        // short is no answer, and the recovery done again says why.
        UCallFailure counting;
        const int found = UReceivedFolder::ReceivedFilesIn(receivedFolder, &counting);
        if (!counting.Failed())
            UArchiveToolLog::ReceivedFilesFound(receivedFolder.c_str(), found, static_cast<int>(again.size()));
        else if (!first.Failed())
            first = counting;
    }
    if (incomplete != nullptr)
        *incomplete = first;
    return again;
}

std::vector<std::string> UPatientArchiveToolForDcmThread::RecoverAgain(
    const std::string& folder, UCallFailure* incomplete, const std::function<bool(const std::string&)>& held)
{
    // A received folder names the landing folder it serves: what that holds
    // comes in too, but only while this process holds it (a landing folder
    // another program took under the name since is that program's).
    UCallFailure note;
    const std::string landing = UReceivedFolder::LandingFolderOf(folder, &note);
    if (landing.empty())
    {
        std::vector<std::string> again = RecoverInterruptedFiling(folder, incomplete, held);
        if (note.Failed() && incomplete != nullptr && !incomplete->Failed())
            *incomplete = note;
        return again;
    }
    // The files taken in are queued after those to be filed again: nothing
    // announces them now.
    std::vector<std::string> takenIn;
    std::vector<std::string> again =
        RecoverReceivedFolder(ULandingFolderHold::HolderPid(landing) == ::getpid() ? landing : std::string(), folder,
                              incomplete, held, &takenIn);
    again.insert(again.end(), takenIn.begin(), takenIn.end());
    return again;
}

#ifdef VELMORA_LAUNCHER_BUILD
namespace
{
// The folder a file lies in, taken out of a filing folder (one whose
// filing did not finish, handed back by the start).
std::filesystem::path FolderOfReceived(std::filesystem::path parent)
{
    if (parent.filename() == UReceivedFileKeeper::kFilingFolder ||
        parent.filename() == UReceivedFileKeeper::kFilingAgainFolder)
        parent = parent.parent_path();
    return parent;
}

// Whether the file at `path` is a received one: it lies in the received
// folder of the landing folder, where a received file waits until it is
// filed, or in one of its filing folders. By the names first, as the
// received folder announces its files; only a name that differs is looked
// at on the disk, and a look that failed is no answer: `received` is then
// the folder, and `why` the failed call.
enum class Received
{
    kYes,
    kNo,
    kNotSeen,
};

Received IsReceived(const std::string& path, std::string& received, UCallFailure& why)
{
    const char* landing = UEnvironmentConfig::GetInstance()->GetLocation("DICOMStorageSCPPath", true);
    if (landing == nullptr || landing[0] == '\0')
        return Received::kNo;
    received = UReceivedFolder::OfConfigured(landing);
    if (received.empty())
        return Received::kNo;
    const std::filesystem::path named = std::filesystem::path(received).lexically_normal();
    if (FolderOfReceived(std::filesystem::path(path).lexically_normal().parent_path()) == named)
        return Received::kYes;
    std::error_code ec;
    const std::filesystem::path folder = std::filesystem::weakly_canonical(received, ec);
    if (ec)
    {
        why = UCallFailure::OfSystem("stat", received, ec.value());
        return Received::kNotSeen;
    }
    const std::filesystem::path parent = std::filesystem::weakly_canonical(std::filesystem::path(path), ec).parent_path();
    if (ec)
    {
        why = UCallFailure::OfSystem("stat", path, ec.value());
        return Received::kNotSeen;
    }
    return FolderOfReceived(parent) == folder ? Received::kYes : Received::kNo;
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

namespace
{
// The recoveries the launcher's start could not do whole, until the
// process's worker takes them over.
struct ProcessRecoveries
{
    std::mutex lock;
    std::vector<std::pair<std::string, std::string>> pending;
};

ProcessRecoveries& PendingInThisProcess()
{
    static ProcessRecoveries recoveries;
    return recoveries;
}
} // namespace

void UPatientArchiveToolForDcmThread::RecoverLater(const std::string& landing, const std::string& why)
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    m_Recoveries.emplace_back(landing, why);
    m_Queued.notify_all();
}

void UPatientArchiveToolForDcmThread::RecoverLaterInThisProcess(const std::string& landing, const std::string& why)
{
    ProcessRecoveries& recoveries = PendingInThisProcess();
    std::lock_guard<std::mutex> lock(recoveries.lock);
    recoveries.pending.emplace_back(landing, why);
}

void UPatientArchiveToolForDcmThread::Receive(const std::string& path)
{
    StartIfNotRunning();
    AddDcmPath(path);
}

void UPatientArchiveToolForDcmThread::StartAgainIfDue()
{
    std::vector<std::pair<std::string, std::string>> taken;
    {
        ProcessRecoveries& recoveries = PendingInThisProcess();
        std::lock_guard<std::mutex> lock(recoveries.lock);
        taken.swap(recoveries.pending);
    }
    for (const auto& [landing, why] : taken)
        RecoverLater(landing, why);
    // A lock file left by a filing of another thread (an import's) is no
    // wait of the worker's own: the tick wakes it when it is due.
    const bool leftLocksDue = UImageFilingLock::LeftLocksDue() <= URetryClock::Now();
    if (leftLocksDue)
    {
        std::lock_guard<std::mutex> lock(m_Mutex);
        m_bLeftLocksDue = true;
        m_Queued.notify_all();
    }
    if (!taken.empty() || leftLocksDue || m_ThreadStart.Due())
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
        // A recovery to be done again is the worker's to take first.
        if (!m_Recoveries.empty())
            return Taken::kDue;
        if (m_bLeftLocksDue)
        {
            m_bLeftLocksDue = false;
            return Taken::kDue;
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
            // The worker's own archive, opened again at each try while it
            // cannot be: one that is not open is the machine's want, never
            // a refusal of the file.
            UCallFailure notOpen;
            if (archive == nullptr)
                archive = manager->OpenPatientArchive(nullptr, nullptr, true,
                                                      UDefaultInfoHandlerStartegy::m_pStrategy, &notOpen);
            if (archive != nullptr)
                filed = UArchiveToolForDcm::SaveDcm(nullptr, one.source.c_str(), &record, archive,
                                                    UArchiveToolForDcm::kExamTypeAny, &outcome, &busy);
            else
            {
                UArchiveToolLog::FailToOpenArchive(notOpen.Text().c_str());
                UArchiveToolLog::NoteArchiveNotOpen(notOpen);
            }
        }
        catch (...)
        {
            // Memory not had (or whatever else was thrown) says nothing of
            // the file.
            filed = false;
            UArchiveToolLog::NoteShortOfResources("no memory to file it");
            UThreadStarts::RunCatching([&] { why.Add("no memory to file it"); }, [](const char*) {});
        }
        if (busy)
        {
            waits.WaitForImage(std::move(one), record.m_strFolderName);
            return;
        }
        // The received file goes only once the rows naming its filed copy
        // would survive a power cut.
        UCallFailure unsynced;
        if (received && filed && archive != nullptr && !archive->SyncCommitted(&unsynced))
        {
            // The machine's refusal: the next try finds the record and
            // syncs it again.
            filed = false;
            why.Add(("the archive's records could not be synced: " + unsynced.Text()).c_str());
            UArchiveToolLog::NoteCallFailure(unsynced);
        }
        if (filed)
        {
            // The received file goes before the exam browser hears of the
            // image, as it is set aside before it hears of one not filed:
            // what it is told of is done.
            if (received)
            {
                if (!UReceivedFileKeeper::Filed(one.source))
                    waits.RemoveLater(one.source);
                UFilingWaits::Filed(one);
            }
            emit dcmImported(record);
            return;
        }
        if (!received)
            return;
        // Only a verdict on the file's own bytes, or a name in the way, sets
        // it aside: any refusal of the machine, a full disk included, and a
        // failure that noted no cause at all, make it wait in ".filing" to
        // be tried again.
        if (!why.SetsAside())
        {
            if (why.GetVerdict() == UArchiveToolLog::Verdict::kNone)
                UArchiveToolLog::NoCauseNoted(one.source.c_str(), "its filing");
            const bool forRoom = why.NoRoom();
            waits.WaitForResources(std::move(one), forRoom ? why.MachineCause() : why.Text(), forRoom);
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
    // The window hears how many received files wait for room, each time
    // that changes.
    const auto tellRoom = [&] {
        const int forRoom = waits.WaitingForRoom();
        if (m_nWaitingForRoom.exchange(forRoom) != forRoom)
            emit dcmWaitingForRoom(forRoom);
    };
    std::string path;
    for (;;)
    {
        const Taken taken = TakeNextPath(path, waits.NextDue());
        if (taken == Taken::kStopped)
            break;
        try
        {
            // A start's recovery that could not be done whole is done again
            // on the back-off, between files (nothing of this worker's is
            // being filed then, but what it holds: queued, or waiting).
            std::vector<std::pair<std::string, std::string>> recoveries;
            {
                std::lock_guard<std::mutex> lock(m_Mutex);
                recoveries.swap(m_Recoveries);
            }
            for (const auto& [landing, why] : recoveries)
                waits.RecoverLater(landing, why);
            waits.TakeRecoveriesDue([&](const std::string& landing, std::string& why) {
                const auto held = [&](const std::string& held_path) {
                    if (waits.Holds(held_path))
                        return true;
                    const std::string name = std::filesystem::path(held_path).filename().string();
                    std::lock_guard<std::mutex> lock(m_Mutex);
                    return std::any_of(m_Paths.begin(), m_Paths.end(), [&](const std::string& queued) {
                        return std::filesystem::path(queued).filename() == name;
                    });
                };
                UCallFailure incomplete;
                for (const std::string& found : RecoverAgain(landing, &incomplete, held))
                    AddDcmPath(found);
                why = incomplete.Text();
                return !incomplete.Failed();
            });
            // What waited and may be filed now comes before the next path.
            const std::string folder = archive != nullptr
                                           ? archive->GetDBFolder()
                                           : UPatientArchives::FolderAsUsed(
                                                 UPatientArchivesConfigure::GetInstance()->GetPatientDBPath());
            waits.TakeReady(folder, true, [] { return true; }, file);
            waits.TakeTasksReady(folder, file);
            if (taken == Taken::kWork)
            {
                // A file of the landing folder is kept until it is filed and
                // set aside when it cannot be, as the storage service's
                // worker does (UReceivedFileKeeper): otherwise the manager
                // would announce it again at each start. Other files are
                // only read.
                std::string receivedFolder;
                UCallFailure notSeen;
                const Received received = IsReceived(path, receivedFolder, notSeen);
                if (received == Received::kNotSeen)
                {
                    // Whether it waits in the received folder is not known:
                    // it is neither moved nor only read now. A received file
                    // is found again by the recovery of its folder on the
                    // back-off.
                    UArchiveToolLog::NoteCallFailure(notSeen);
                    waits.RecoverLater(receivedFolder, "whether " + path +
                                                           " is a received file could not be seen: " + notSeen.Text());
                    tellRoom();
                    continue;
                }
                UFilingWaits::Waiting one;
                one.kept.task = received == Received::kNo;
                one.source = one.kept.task ? path : UReceivedFileKeeper::BeginFiling(path);
                one.kept.again = UReceivedFileKeeper::IsFiledAgain(one.source);
                file(std::move(one));
            }
            tellRoom();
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
    // What the steps of this try noted of their failures
    // (UArchiveToolLog::Recorder): the machine's refusal, a full disk
    // among them, or a verdict on the file (its own bytes, a name in the
    // way).
    bool machine = false;
    bool noRoom = false;
    bool setAside = false;
    std::string machineCause;

    // Takes over what a recorder of one of its steps noted.
    void Absorb(const UArchiveToolLog::Recorder& noted)
    {
        why += std::string(why.empty() || noted.Text().empty() ? "" : "\n") + noted.Text();
        machine = machine || noted.GetVerdict() == UArchiveToolLog::Verdict::kMachine;
        noRoom = noRoom || noted.NoRoom();
        setAside = setAside || noted.SetsAside();
        if (machineCause.empty())
            machineCause = noted.MachineCause();
    }
    // Whether it waits rather than go aside: any refusal of the machine,
    // and a failure that noted nothing at all.
    bool Waits() const { return machine || noRoom || !setAside; }
};
using Batch = std::vector<std::unique_ptr<Filing>>;

// The worker's archive could not be opened (`why`, the open's cause): its
// line, and the machine's want for the file being filed.
void ArchiveNotOpen(UCallFailure why)
{
    if (!why.Failed())
    {
        why.call = "open the patient archive";
        why.words = "it could not be opened";
    }
    UArchiveToolLog::FailToOpenArchive(why.Text().c_str());
    UArchiveToolLog::NoteArchiveNotOpen(why);
}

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

// It lacked memory, a process or a thread, or room on a full disk (`why`,
// when given, says so instead of its filing's own lines). What the try
// staged or put in place, and no record names, goes before the file leaves
// ".filing-again".
void WaitForResources(UFilingWaits& waits, std::unique_ptr<Filing> one, const char* why = nullptr)
{
    one->staged.Undo();
    const bool forRoom = one->noRoom && why == nullptr;
    const std::string said = why != nullptr ? why : forRoom && !one->machineCause.empty() ? one->machineCause : one->why;
    waits.WaitForResources(std::move(*one), said, forRoom);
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
            // A full disk waits for room, a name something else holds sets
            // the file aside, any other refusal waits.
            UArchiveToolLog::NoteCallFailure(staged[i]->staged.FailureNotPlaced());
            staged[i]->Absorb(why);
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
            // A folder that is not there holds nothing; one that cannot be
            // read whole now (a descriptor or memory not had) is read again
            // after the worker's pause.
            const std::string filing = landing + "/" + folder;
            std::vector<std::string> names;
            UCallFailure why;
            if (!UFolderNames::Read(filing, names, &why, UFolderNames::Missing::kIsEmpty))
                throw std::system_error(std::error_code(why.error, std::generic_category()),
                                        "the files the worker held could not be listed: " + why.Text());
            for (const std::string& name : names)
            {
                const std::string path = filing + "/" + name;
                struct stat st = {};
                if (::lstat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode) || waits.Holds(path) ||
                    m_pQueue->HoldsReceived(path))
                    continue;
                UFilingWaits::Waiting one;
                one.source = path;
                one.kept.again = UReceivedFileKeeper::IsFiledAgain(path);
                one.notify = std::make_unique<UPassiveImportOneDcmProgressNotify>(m_pQueue);
                waits.WaitForResources(std::move(one), "memory ran out while the worker held it");
            }
        }
}

void UPatientArchiveToolForDcmThread::RecoverWhatIsDue(UFilingWaits& waits)
{
    for (const auto& [landing, why] : m_pQueue->TakeRecoveries())
        waits.RecoverLater(landing, why);
    // Between batches nothing of this worker's is being filed: what a
    // recovery finds in ".filing" or ".filing-again" is another run's, but
    // for what it holds (queued, or waiting).
    waits.TakeRecoveriesDue([&](const std::string& landing, std::string& why) {
        const auto held = [&](const std::string& path) { return waits.Holds(path) || m_pQueue->HoldsReceived(path); };
        UCallFailure incomplete;
        for (const std::string& path : RecoverAgain(landing, &incomplete, held))
            m_pQueue->AddReceivedFile(path);
        why = incomplete.Text();
        return !incomplete.Failed();
    });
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
    // Opened again at each try while it cannot be: an archive whose open
    // failed is the machine's want, and each file waits for it with the
    // open's words.
    const auto openArchive = [&](UCallFailure* why) {
        if (why != nullptr)
            *why = UCallFailure();
        if (archive == nullptr)
            archive = manager->OpenPatientArchive(nullptr, nullptr, true, UDefaultInfoHandlerStartegy::m_pStrategy,
                                                  why);
        return archive;
    };
    // The host's own files are only read. One whose image another filing
    // holds waits with the received files that wait for theirs.
    const auto fileTaskFile = [&](std::unique_ptr<Filing> one) {
        bool busy = false;
        bool filed = false;
        UArchiveToolLog::Recorder noted;
        UCallFailure notOpen;
        if (UPatientArchives* open = openArchive(&notOpen))
            filed = UArchiveToolForDcm::SaveDcm(one->notify.get(), one->source.c_str(), &one->record, open, &busy);
        else
            ArchiveNotOpen(notOpen);
        if (busy)
        {
            WaitForImage(waits, std::move(one));
            return;
        }
        if (filed)
            emit dcmImported(one->record);
        else
            // The host's own file, which its user may import again: refused
            // for now for the machine's want, never as a broken file.
            UArchiveToolLog::ImportRefused(one->source.c_str(), !noted.SetsAside(),
                                           (noted.MachineCause().empty() ? noted.Text() : noted.MachineCause()).c_str());
        one->notify->OnFinished(one->record.m_nExamFileIndex, one->record.m_nPatientIndex, one->record.m_nStudyIndex,
                                one->record.m_nSeriesIndex, !filed);
    };
    const auto fileTaskFilesWhoseImageIsFree = [&] {
        waits.TakeTasksReady(openArchive(nullptr) != nullptr ? archive->GetDBFolder() : "",
                             [&](UFilingWaits::Waiting&& one) { fileTaskFile(NextTry(std::move(one))); });
    };
    // The temporary copies of imports that could not be removed are
    // removed again on their back-off, with no import to come.
    const auto removeCopiesLeftWhenDue = [] {
        if (UArchiveToolForDcm::CopiesDue() <= URetryClock::Now())
            UArchiveToolForDcm::RemoveCopiesLeft();
    };
    std::string path;
    std::unique_ptr<UProgressNotity> notify;
    for (;;)
    {
        UDcmImportQueue::Taken taken = UDcmImportQueue::Taken::kStopped;
        try
        {
            UThreadStarts::RunCatching(removeCopiesLeftWhenDue, [](const char*) {});
            taken = m_pQueue->TakeNext(path, notify, std::min(waits.NextDue(), UArchiveToolForDcm::CopiesDue()));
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
        if (taken == UDcmImportQueue::Taken::kRefused)
        {
            // A file of the host's import that could not be handed over:
            // refused for now, said with its cause, and its task told even
            // when memory is too short for the line.
            UThreadStarts::RunCatching(
                [&] {
                    const std::string why =
                        std::string("no memory to hand it over to the filing worker: ") + std::strerror(ENOMEM);
                    UArchiveToolLog::ImportRefused(path.c_str(), true, why.c_str());
                },
                [](const char*) {});
            m_pQueue->EndRefused();
            continue;
        }
        const bool received = taken == UDcmImportQueue::Taken::kWork &&
                              dynamic_cast<UPassiveImportOneDcmProgressNotify*>(notify.get()) != nullptr;
        try
        {
            RecoverWhatIsDue(waits);
            fileTaskFilesWhoseImageIsFree();
            // A connection that met the machine's refusal may keep what the
            // refusal left of its state (a page it could not read, a
            // statement it gave up): the files that wait are tried again on
            // one opened anew, as the next start would.
            bool waitForTheMachine = false;
            if (taken == UDcmImportQueue::Taken::kDue)
                waitForTheMachine = FileReceived(std::string(), nullptr, waits, openArchive);
            else if (received)
                waitForTheMachine = FileReceived(path, std::move(notify), waits, openArchive);
            else
            {
                auto one = std::make_unique<Filing>();
                one->kept.task = true;
                one->source = path;
                one->notify = std::move(notify);
                fileTaskFile(std::move(one));
            }
            // The new connection is opened before the old one closes: the
            // last to close a database checkpoints it under a lock that would
            // turn its readers away meanwhile.
            if (waitForTheMachine && archive != nullptr)
                if (UPatientArchives* fresh = manager->OpenPatientArchive(
                        nullptr, nullptr, true, UDefaultInfoHandlerStartegy::m_pStrategy, nullptr))
                {
                    manager->ReleaseArchive(archive);
                    archive = fresh;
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

bool UPatientArchiveToolForDcmThread::FileReceived(std::string path, std::unique_ptr<UProgressNotity> notify,
                                                   UFilingWaits& waits,
                                                   const std::function<UPatientArchives*(UCallFailure*)>& openArchive)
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
    // A file of it waits for the machine.
    bool reopen = false;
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
            UCallFailure notOpen;
            one->archive = openArchive(&notOpen);
            try
            {
                if (one->archive != nullptr)
                    one->filed = UArchiveToolForDcm::StageDcm(one->notify.get(), one->source.c_str(), one->record,
                                                              one->archive, one->staged, claimant, &one->busy);
                else
                    ArchiveNotOpen(notOpen);
            }
            catch (...)
            {
                one->filed = false;
                UArchiveToolLog::NoteShortOfResources("no memory to stage it");
                UThreadStarts::RunCatching([&] { why.Add("no memory to stage it"); }, [](const char*) {});
            }
            one->Absorb(why);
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
        UPatientArchives* archive = openArchive(nullptr);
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
                one->Absorb(why);
                if (one->filed)
                    committed.insert(one->archive);
            }
        std::map<UPatientArchives*, UCallFailure> unsynced;
        for (UPatientArchives* archive : committed)
        {
            UCallFailure failure;
            if (!archive->SyncCommitted(&failure))
                unsynced.emplace(archive, failure);
        }
        for (std::unique_ptr<Filing>& one : batch)
        {
            if (const auto at = unsynced.find(one->archive); one->filed && at != unsynced.end())
            {
                // Its rows may be lost with the power: the received file
                // stays (waiting) rather than be the filing's only copy;
                // the next try finds the record and syncs it again.
                one->filed = false;
                UArchiveToolLog::Recorder why;
                why.Add(("the archive's records could not be synced: " + at->second.Text()).c_str());
                UArchiveToolLog::NoteCallFailure(at->second);
                one->Absorb(why);
            }
            if (!one->source.empty())
            {
                if (one->filed)
                {
                    // Gone before the host hears of the image, as in the
                    // launcher: what it is told of is done.
                    if (!UReceivedFileKeeper::Filed(one->source))
                        waits.RemoveLater(one->source);
                    UFilingWaits::Filed(*one);
                    emit dcmImported(one->record);
                }
                else if (one->Waits())
                {
                    // A failure that noted no cause at all is ours, never
                    // the file's.
                    if (!one->machine && !one->noRoom)
                        UArchiveToolLog::NoCauseNoted(one->source.c_str(), "its filing");
                    reopen = true;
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
    return reopen;
}
#endif
