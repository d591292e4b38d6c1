#pragma once

#include "UCallFailure.h"
#include "UExamFilesInfo.h"
#include "UThreadEndWatch.h"

#include <QMetaType>
#include <QThread>

#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#ifdef VELMORA_LAUNCHER_BUILD
#include "URetryClock.h"
#include "UStartRetry.h"

#include <atomic>
#include <condition_variable>
#include <mutex>
#endif

class UDcmImportQueue;
class UFilingWaits;
class UPatientArchives;
class UProgressNotity;

// The import worker of the storage service: takes the files of the import
// queue, files them with the archive tool into an archive object of its own
// (opened on the first file, kept until the worker ends) and reports the
// outcome through each file's notify. A file received over the network is
// filed from its landing folder's ".filing" and goes once it is filed; one
// that failed goes to "Rejected" with its reason (UReceivedFileKeeper).
// Received files that wait together are filed together (up to
// kReceivedBatchLimit), their files synced at once (UStagedFiles) on a
// thread of their own while the next batch is staged. A process killed
// while filing leaves its received files in ".filing", and may leave what
// those filings made in the exam folders: the next process clears the exam
// folders and files the received files again (RecoverInterruptedFiling)
// before its worker starts (the launcher's start does the same).
//
// Neither this worker nor the launcher's waits for another filing or for a
// resource: a received file whose image another filing holds, or whose
// filing lacks memory, a process or a thread (thrown, or the buffers of its
// thumbnail), waits in ".filing" (UFilingWaits) while every other file is
// filed, and is tried again; a file of the host's task that finds no memory
// is reported failed, and one whose image is held waits too.
class UPatientArchiveToolForDcmThread : public QThread
{
    Q_OBJECT

public:
#ifdef VELMORA_LAUNCHER_BUILD
    // The launcher's worker has a queue of its own: the paths of received
    // files, filed one at a time in the order they were added (exam type
    // "any"). A file of the landing folder, or of its filing folders (one
    // whose filing did not finish, handed back by the start), is kept until
    // it is filed and set aside when it cannot be (dcmNotFiled), as the
    // service's worker does; other files are only read.
    explicit UPatientArchiveToolForDcmThread(QObject* parent = nullptr);
    // Queues one path; the caller starts the thread when it is not running.
    void AddDcmPath(const std::string& path);
    // Queues the path of a file the DICOM manager announced received
    // (message 30236), and starts the thread when it is not running: how
    // the exam browser feeds it. A thread that cannot be had (said) is
    // tried again at the next arrival and on the back-off (UStartRetry),
    // which the exam browser's loop asks for on each of its time ticks
    // (StartAgainIfDue), so that what waits is filed without an arrival.
    // The same tick wakes (or starts) the worker for a lock file of the
    // process's filings (the import dialog's too) whose removal failed and
    // is due again (UImageFilingLock::RemoveLeftLocks).
    void Receive(const std::string& path);
    void StartAgainIfDue();
    // The start's recovery of `landing` could not be done whole (`why`):
    // the worker does it again on its back-off, queueing what it finds
    // (see RecoverInterruptedFiling). The caller starts the thread.
    void RecoverLater(const std::string& landing, const std::string& why);
    // The same for the launcher's start, which holds no worker: the
    // process's worker takes it over at its next StartAgainIfDue (the exam
    // browser's loop asks at each tick) and starts its thread for it.
    static void RecoverLaterInThisProcess(const std::string& landing, const std::string& why);
    // Stops after the file being filed (the rest stay queued, and what
    // waits stays in ".filing" for the next start) and waits for the
    // thread's end: never for another program's filing.
    ~UPatientArchiveToolForDcmThread() override;
    // How many received files wait in ".filing" for room on a full disk
    // now, as the worker last counted them (dcmWaitingForRoom says each
    // change); any thread may ask.
    int WaitingForRoom() const { return m_nWaitingForRoom.load(); }
#else
    explicit UPatientArchiveToolForDcmThread(UDcmImportQueue* queue, QObject* parent = nullptr);
    // Asks the queue to stop and waits for the file being filed, then for
    // the thread's end (see UThreadEndWatch).
    ~UPatientArchiveToolForDcmThread() override;
    // Starts the worker on a thread of its own (UThreadStarts, at
    // kThreadPlace), the service's way: the thread makes its blocks of the
    // libraries' thread-local data before anything else, their memory had
    // first (UThreadStarts::TakeThreadLocalBlocks). QThread::start runs the
    // same work, but Qt makes its own such block as its thread begins, where
    // no memory for it ends the process. False when no thread could be had
    // (the files stay queued); true when it runs already.
    bool Start();
    // Whether Start started the worker's thread.
    bool Started() const { return m_Thread.joinable(); }
#endif

    // Called once when the service or the launcher starts, under its hold
    // of `landingFolder` (ULandingFolderHold), before any worker runs. What
    // filings that did not finish (in this program or another on the same
    // archive) made in the exam folders of the configured archive, and no
    // record names, goes (UArchiveToolForDcm::RemoveUnfinishedFilings). A
    // filing that was interrupted leaves its received file in ".filing" (or
    // ".filing-again") of `landingFolder`, or, where the landing folder
    // refused that folder and the files were filed where they landed, in
    // `landingFolder` itself: when either holds a file, the staged files
    // left in the exam folders are removed too
    // (UArchiveToolForDcm::RemoveStagingLeftovers). Then the received files
    // of ".filing-again", whose second filing did not finish either, are set
    // aside (UReceivedFileKeeper::SetAsideInterrupted). In that order, so
    // that a process ended in between leaves them for the next start to
    // find. The files of ".filing" were answered stored and never filed: the
    // paths returned, for the caller to queue before anything else; those
    // of the landing folder wait to be announced again.
    //
    // A step that could not be done whole (a folder that could not be
    // listed, the archive that could not be opened) leaves the rest to a
    // later recovery: `incomplete`, when given, takes its cause (and is
    // emptied when every step was whole), and the caller has the worker do
    // it again on the back-off (RecoverLater). `held`, for such a later
    // recovery while the worker runs, names the received files the worker
    // holds (queued, or waiting): those are neither set aside nor returned.
    static std::vector<std::string> RecoverInterruptedFiling(
        const std::string& landingFolder, UCallFailure* incomplete = nullptr,
        const std::function<bool(const std::string&)>& held = {});
    // A start's recovery under its holds of `landingFolder` and of its
    // received folder `receivedFolder` (UReceivedFolder), before any worker
    // runs: the landing folder is recovered as above (files a person or an
    // older build put there, and what filings from it cut short left), what
    // it holds then comes into the received folder (UReceivedFolder::TakeIn),
    // and the received folder is recovered. The log says how many received
    // files the start found and where. The paths to file again first, as
    // RecoverInterruptedFiling returns them; those that wait in the received
    // folder wait to be announced. Without a received folder, the landing
    // folder's recovery alone. `incomplete` as above: the caller has the
    // worker recover the received folder again (RecoverLater).
    static std::vector<std::string> RecoverReceived(const std::string& landingFolder,
                                                    const std::string& receivedFolder,
                                                    UCallFailure* incomplete = nullptr);
    // A recovery that RecoverLater asked for, done again by the worker: of
    // the received folder `folder` as RecoverReceived does it (its landing
    // folder, named by its note, only while this process holds it), or of
    // a folder without a note as RecoverInterruptedFiling does it.
    // `incomplete` and `held` as above. The paths to file: those to file
    // again first, then the waiting files that came in from the landing
    // folder (which nothing else announces).
    static std::vector<std::string> RecoverAgain(const std::string& folder, UCallFailure* incomplete,
                                                 const std::function<bool(const std::string&)>& held);

    // The places its threads start at (UThreadStarts): the worker itself,
    // whose starter says so when it cannot start (the files stay queued),
    // and the one that puts a batch in place, without which the worker does
    // that itself.
    static constexpr const char* kThreadPlace = "filing worker";
    static constexpr const char* kPlacingThreadPlace = "filing placement";
#ifndef VELMORA_LAUNCHER_BUILD
    // The place (UResourceFaults) where the worker makes the next try of a
    // file that waited: without memory for it, std::bad_alloc is thrown
    // while the worker holds the files it began.
    static constexpr const char* kNextTryMemoryPlace = "filing next try memory";
    // The place where the worker begins a received file it took from the
    // queue, before the file is moved into ".filing": without memory there,
    // std::bad_alloc is thrown while the file is still where it landed.
    static constexpr const char* kBeginFilingMemoryPlace = "filing begin memory";
#endif

    // Whether the calling thread runs a worker (its run).
    static bool OnWorkerThread();

    static constexpr std::size_t kReceivedBatchLimit = 64;
    // How much nicer (less favoured by the scheduler) the worker thread is
    // than the thread that started it, up to the least favoured 19.
    static constexpr int kFilingNiceness = 10;

signals:
    // A copy of the record of every file filed; emitted on the worker thread.
    void dcmImported(const UExamFilesInfo& record);
    // A received file that could not be filed, and was set aside: its
    // name, its patient as the file names it (empty when it could not be
    // read) and why (UArchiveToolForDcm::FilingOutcome::Reason). Emitted on
    // the worker thread by the launcher's worker.
    void dcmNotFiled(const QString& fileName, const QString& patientName, const QString& patientId, int reason);
#ifdef VELMORA_LAUNCHER_BUILD
    // The number of received files that wait for room on a full disk
    // changed to `count` (0 once room was made and they were filed, or set
    // aside for their own bytes). Emitted on the worker thread by the
    // launcher's worker.
    void dcmWaitingForRoom(int count);
#endif

protected:
    void run() override;

private:
    // RecoverReceived's work without its count of what the start found;
    // `takenIn`, when given, takes the paths of the waiting files that came
    // in from the landing folder.
    static std::vector<std::string> RecoverReceivedFolder(const std::string& landingFolder,
                                                          const std::string& receivedFolder, UCallFailure* incomplete,
                                                          const std::function<bool(const std::string&)>& held,
                                                          std::vector<std::string>* takenIn);

#ifdef VELMORA_LAUNCHER_BUILD
    // The worker's whole work, which run keeps any exception of.
    void File();
#else
    // The worker's work until it is stopped, the files that wait in `waits`
    // (which outlives it); returns when the queue is stopped, and throws
    // what it could not keep of a shortage.
    void File(UFilingWaits& waits);
    // Memory ran out while the worker held received files it had begun to
    // file (in ".filing" or ".filing-again" of their landing folder), and
    // they went with what was thrown: each of them, neither waiting nor
    // queued, joins the waits, tried again on the back-off. Throws when
    // that itself finds no memory; what it did stays done.
    void TakeBackWhatWasInHand(UFilingWaits& waits);
    // A received file taken from the queue that memory ran out for before
    // it was moved into ".filing" (still where it landed, queued no more):
    // queued again, so that this run files it, and m_bQueuedAgain set.
    void QueueAgainIfNotBegun(const std::string& path);
    // Does again the start's recoveries that could not be done whole
    // (UDcmImportQueue::RecoverLater) whose back-off is over, queueing what
    // they find; those still not whole wait longer.
    void RecoverWhatIsDue(UFilingWaits& waits);
#endif

private:
#ifdef VELMORA_LAUNCHER_BUILD
    enum class Taken
    {
        kWork,
        // The time asked came before any path.
        kDue,
        kStopped,
    };
    // Takes the next path, waiting no later than `due` (a time of
    // URetryClock: the worker's later tries).
    Taken TakeNextPath(std::string& path, URetryClock::TimePoint due);

    // Starts the thread when it is not running; where it cannot be had, the
    // next try waits for the back-off (m_ThreadStart).
    void StartIfNotRunning();

    // The worker's thread, while it could not be had (the owner's thread).
    UStartRetry m_ThreadStart;
    std::mutex m_Mutex;
    std::condition_variable m_Queued;
    std::vector<std::string> m_Paths;
    std::vector<std::pair<std::string, std::string>> m_Recoveries;
    // A lock file another thread of the process (the import dialog's) could
    // not remove is due to be removed again: the worker wakes for it.
    bool m_bLeftLocksDue = false;
    bool m_bStop = false;
    // A wait for a time of the retry clock looks at the clock again when a
    // test moves it. Goes before what it wakes.
    URetryClock::Watch m_ClockWatch;
    std::atomic<int> m_nWaitingForRoom{0};
#else
    // Files the received file at `path` with the received files queued
    // already, and those of `waits` whose wait may be over (only those
    // where `path` is empty). True when a file of it was left waiting for
    // the machine.
    bool FileReceived(std::string path, std::unique_ptr<UProgressNotity> notify, UFilingWaits& waits,
                      const std::function<UPatientArchives*(UCallFailure*)>& openArchive);

    UDcmImportQueue* m_pQueue;
    std::thread m_Thread;
    // A received file was queued again since the worker last paused for
    // memory (QueueAgainIfNotBegun). Only the worker's thread touches it.
    bool m_bQueuedAgain = false;
#endif
    UThreadEndWatch m_EndWatch;
};

Q_DECLARE_METATYPE(UExamFilesInfo)
