#pragma once

#include "UCallFailure.h"

#include <string>

// Every line the archive tool writes to the system log, with the logger it
// goes to, and those of the start of its programs' receiving (the landing
// folder and the port). The texts and loggers live together in the source file so that
// they are read, and changed, in one place.
class UArchiveToolLog
{
public:
    // What a failed filing is to the one place that decides (the filing
    // workers, the import): set aside only on a positive verdict on the
    // object's own bytes, or on a name of the archive that something else
    // holds, which a person has to look at; every other failure waits for
    // a later try. A failure that noted no cause at all is the machine's,
    // logged as a fault of ours: it can never turn into a verdict.
    enum class Verdict
    {
        // Nothing was noted.
        kNone,
        // Its own bytes refused it: a parse error, a size that does not
        // fit, a frame a running decoder refuses, a UID its exam holds under
        // the other name, a value the archive's records cannot take.
        kObject,
        // A name of the archive that something else holds (a folder or a
        // file in the way: EEXIST, EISDIR, ENOTDIR, ENOTEMPTY, ELOOP).
        kNameInTheWay,
        // A full disk (ENOSPC, EDQUOT, SQLite's "database or disk is full"):
        // a wait for room.
        kNoRoom,
        // Any other refusal of the machine: memory, a process, a thread, an
        // open, read, listing, write or sync, an archive that is not open.
        kMachine,
    };

    // Keeps the lines that its thread writes while it lives, one per line,
    // and the verdict of what was noted: why a file failed, for whoever
    // decides. Recorders nest: the innermost one records, and hands what it
    // recorded to the one around it as it goes.
    class Recorder
    {
    public:
        Recorder();
        ~Recorder();
        Recorder(const Recorder&) = delete;
        Recorder& operator=(const Recorder&) = delete;

        const std::string& Text() const { return m_strText; }
        void Add(const char* line);
        // The verdict of all that was noted: the machine's (kMachine or
        // kNoRoom) before a name in the way, that before the object's own.
        Verdict GetVerdict() const;
        // Whether the work failed, in part at least, for what the machine
        // refused it, a full disk included: nothing about the file itself,
        // and a later try may do it.
        bool ShortOfResources() const { return m_bMachine || m_bNoRoom; }
        // Whether a full disk refused a step of it.
        bool NoRoom() const { return m_bNoRoom; }
        // Whether the file may be set aside for it: a verdict on its own
        // bytes or a name in the way, and no refusal of the machine.
        bool SetsAside() const;
        // The first refusal of the machine noted, in words (the call, its
        // path and the system's words); empty when none came with words.
        const std::string& MachineCause() const { return m_strMachineCause; }

    private:
        friend class UArchiveToolLog;

        std::string m_strText;
        std::string m_strMachineCause;
        bool m_bObject = false;
        bool m_bNameInTheWay = false;
        bool m_bNoRoom = false;
        bool m_bMachine = false;
        Recorder* m_pOuter;
    };

    // The work of this thread's innermost recorder failed for memory, a
    // process, a thread or another resource of the machine (`why`, when
    // given, says which in words).
    static void NoteShortOfResources(const std::string& why = std::string());
    // Its own bytes refused the file: a positive verdict on the object.
    static void NoteObjectFault();
    // A call of that work failed (`failure`): a full disk (ENOSPC, EDQUOT;
    // SQLite's SQLITE_FULL "database or disk is full") is a want of room, a
    // name something else holds (IsNameInTheWay) is set aside, and so is a
    // record the object's values cannot make (SQLite's constraint, mismatch
    // and too-big codes); everything else, a failure without an errno or a
    // code included, is the machine's refusal.
    static void NoteCallFailure(const UCallFailure& failure);
    // The archive to file into could not be opened (`failure`, its open's
    // cause): never a verdict on the object, whatever refused the open; a
    // want of room where the disk is full, else the machine's.
    static void NoteArchiveNotOpen(const UCallFailure& failure);
    // The verdict a failure of a call gives (see NoteCallFailure).
    static Verdict VerdictOf(const UCallFailure& failure);
    // Whether an errno says that a name of the archive is something else's
    // (a folder or file in the way: EEXIST, EISDIR, ENOTDIR, ENOTEMPTY,
    // ELOOP), which a person has to look at; and whether it says that the
    // disk is full (ENOSPC, EDQUOT).
    static bool IsNameInTheWay(int error);
    static bool IsNoRoom(int error);
    // A failure came with no cause noted at all: a fault of ours, logged as
    // such, and counted as the machine's so that it waits.
    static void NoCauseNoted(const char* path, const char* step);

    // Lines of filing one file (the temporary copy is named). `why`: the
    // system's words when the machine refused the load.
    static void FailToLoad(const char* temp_path, const char* why = nullptr);
    static void CannotReadExamInformation(const char* temp_path);
    // The image's frames cannot be decoded here (`why` says why: its
    // transfer syntax, a decoder program that is missing).
    static void FramesNotDecoded(const char* temp_path, const char* why);
    // The image's samples (`sampled`: "1 x 1-bit") are none the archive
    // makes a thumbnail of.
    static void SamplesNotFiled(const char* temp_path, const char* sampled);
    // Lines that end in `why` (": " and the system's or the database's
    // words of what refused a write, "No space left on device" say) when it
    // is given and not empty.
    static void FailToSavePatientInfo(const char* why = nullptr);
    // The archive to file into is not open (`why`: the open's step, path
    // and the system's or the database engine's words).
    static void FailToOpenArchive(const char* why);
    // A file of an import (`path`) was not filed: refused for now for the
    // machine's want (`forNow`), or for what it is; `why` says which.
    static void ImportRefused(const char* path, bool forNow, const char* why);
    static void SaveImgFailed(const char* temp_path);

    // Lines of storing the image (the per-image folder is named); `why` as
    // above.
    static void FailToCreateFolder(const char* image_folder, const char* why);
    // The image's folder, named by its SOP Instance UID, is that of another
    // object its exam records under the name `holder` (a peer that reused
    // the UID): nothing is written into it.
    static void UidTaken(const char* uid, const char* holder, const char* image_folder);
    // `why`: what kept the thumbnail from being made (the reader's words of
    // a refused frame, for one).
    static void FailToSaveThumbnail(const char* image_folder, const char* why);
    static void FailToSaveRegionPara(const char* image_folder, const char* why);
    static void FailToSaveBasicInfo(const char* image_folder, const char* why);
    static void FailToCopyDcm(const char* why);
    // The staged files of a received file (named) were not all synced and
    // renamed into place.
    static void FailToSyncFiledFiles(const char* path, const char* why);
    // A thread for `work` could not be started (`why`): the work is done on
    // fewer threads, or on the filing thread itself. Not a reason why a file
    // failed.
    static void NoThreadFor(const char* work, const char* why);
    // Filing `path` (and the received files filed with it) ran out of
    // memory: what was received stays in ".filing" for the next start, as
    // the files of a filing that did not finish.
    static void OutOfMemoryWhileFiling(const char* path);
    // The filing worker's thread could not be started: the received files
    // wait, and a thread is tried again in `seconds` (and at the next
    // file's arrival); or, once one could be, it started after it waited.
    static void NoWorkerThread(long long seconds);
    static void WorkerStartedAfterWaiting();
    // An import's temporary copy `path` could not be removed (`why`: the
    // call, its path and the system's words): it is removed again later
    // (UArchiveToolForDcm::RemoveCopiesLeft); or it was, after it waited.
    static void TemporaryCopyNotRemoved(const char* path, const char* why);
    static void TemporaryCopyRemovedAfterAll(const char* path);
    // The filing worker found no memory to take the next file: it stays
    // queued, and is taken in `seconds`.
    static void NoMemoryToTakeAFile(long long seconds);
    // The filing worker stopped on what was thrown (`what`: memory not had):
    // what it had not filed stays queued, in ".filing" and in the landing
    // folder, for its next start.
    static void WorkerStopped(const char* what);
    // The storage service's worker: filing `path` (and the received files
    // filed with it) ran out of memory, or the worker found none between
    // files (`what`, the words of what was thrown): the received files it
    // held wait in ".filing", tried again on the back-off, and it files on
    // in `seconds`.
    static void OutOfMemoryWhileFilingHeld(const char* path, long long seconds);
    static void WorkerCaught(const char* what, long long seconds);
    // The storage service's worker found no memory for its blocks of the
    // libraries' thread-local data at its start: it tries again in
    // `seconds`, the files queued.
    static void NoMemoryForThreadLocalData(long long seconds);
    // The received file at `path` could not be filed for want of memory, a
    // process or a thread (`why`, the filing's own lines): it waits in
    // ".filing" and is tried again in `seconds`, and at the next start. Said
    // once a file, at its first such try.
    static void WaitsForResources(const char* path, const char* why, long long seconds);
    // The same for a file whose filing found the disk full (`why` names the
    // write that found no room): it is filed once room is made. Said once
    // a file.
    static void WaitsForRoom(const char* path, const char* why, long long seconds);
    // The received file at `path` waits for another filing of its image
    // (`uid`), in this process or another: it is tried again while the
    // other files are filed. Said once a file.
    static void WaitsForItsImage(const char* path, const char* uid);
    // A start's recovery of the landing folder (named) could not be done
    // whole (`why`: a listing or the archive's open that failed): what it
    // could not look at is looked at again in `seconds`, and on the
    // back-off, while the program runs; or it was done whole after it
    // waited.
    static void RecoveryIncomplete(const char* landing, const char* why, long long seconds);
    static void RecoveredAfterWaiting(const char* landing);
    // The received file at `path`, which waited, is filed now.
    static void FiledAfterWaiting(const char* path);
    // The service (or the launcher) stops while the received file at `path`
    // waits (for its image or a resource): it stays in ".filing" for the
    // next start.
    static void LeftWaiting(const char* path);
    static void SaveExamFileFailed(const char* why);
    // A temporary file that an unfinished filing staged was removed, or
    // could not be (`error` says why).
    static void RemovedStagingLeftover(const char* path);
    static void FailToRemoveStagingLeftover(const char* path, const char* error);

    // A filing waits for another filing of the same image (its SOP Instance
    // UID), in this process or another, to end.
    static void WaitsForFiling(const char* uid);
    // The lock of the image (named) could not be taken (`why` says why), or
    // what the filing is about to make could not be noted in it.
    static void FailToLockImage(const char* uid, const char* why);
    static void FailToNoteFiling(const char* lock_path, const char* why);
    // The lock of a filing that settled could not be removed (`why`: the
    // call, its path and the system's words), now or at a later try: it is
    // removed again on the back-off (UImageFilingLock::RemoveLeftLocks).
    static void FailToRemoveLock(const char* lock_path, const char* why);
    // A file or folder that a filing of the image which did not finish made
    // and no record names was removed, or could not be (`error` says why).
    static void RemovedUnfinished(const char* path);
    static void FailToRemoveUnfinished(const char* path, const char* error);

    // A received file that was filed could not be removed (`why`): its
    // next try finds it filed.
    static void FailToRemoveFiled(const char* path, const char* why);
    // A received file that could not be filed was set aside.
    static void SetAside(const char* path, const char* kept_as, const char* reason);
    // A received file that could not be filed could not be set aside either
    // (`why`, the system's words, when given): it stays where it is.
    static void FailToSetAside(const char* path, const char* reason, const char* why = nullptr);
    // A folder of the landing folders could not be listed (`why`: the call,
    // the folder and the system's words): what it holds stays there.
    static void FolderNotListed(const char* why);
    // Files a moved landing folder still held went to the new one.
    static void MovedLeftFiles(const char* from, const char* to, int count);
    // The files of the landing folder used before (named) could not all be
    // taken over (`why`): it stays recorded, and the next start takes it
    // over again.
    static void LandingFolderNotTakenOver(const char* folder, const char* why);
    // The same of a received folder used before (named), which a start
    // takes over as it takes over the landing folder used before.
    static void ReceivedFolderNotTakenOver(const char* folder, const char* why);
    // The received files of the landing folder (named) could not all be
    // taken into its received folder (`why`): what was not moved is taken
    // in again in `seconds`.
    static void LandingFolderNotTakenIn(const char* folder, const char* why, long long seconds);
    // A restart that moved the landing folder could not move every received
    // file of the folder named (`why`): it stays recorded, for the next
    // start.
    static void NotMovedAtRestart(const char* folder, const char* why);
    // The received files that wait in the received folder could not be
    // listed to be announced (`why`): they are listed again in `seconds`.
    static void ReceivedFolderNotListed(const char* why, long long seconds);
    // The record of the landing folder used before (its file named) could
    // not be read (`why`): it is not written over, and a later start that
    // reads it takes its folder over.
    static void LandingFolderRecordNotRead(const char* file, const char* why);
    // The landing folder in use could not be recorded in the settings file.
    static void FailToRecordLandingFolder(const char* file, const char* folder);
    // The landing folder (named) is not this program's to use (`why`: another
    // service or launcher that runs holds it, or what the system answered),
    // and so `consequence`.
    static void LandingFolderNotHeld(const char* folder, const char* why, const char* consequence);
    // The landing folder (named) was `what` ("removed", "renamed") while
    // `program` received into it, and so `consequence`.
    static void LandingFolderGone(const char* folder, const char* what, const char* program, const char* consequence);
    // The landing folder (named) is this program's now, which it was not
    // before, and so `consequence`.
    static void LandingFolderTaken(const char* folder, const char* consequence);
    // A start found `count` received files in its received folder `where`,
    // `again` of them to be filed again first.
    static void ReceivedFilesFound(const char* where, int count, int again);
    // The DICOM manager does not listen (`why` names the port and the
    // system's answer), and so `consequence`.
    static void NotListening(const char* why, const char* consequence);
    // The DICOM manager listens and got no thread to accept with (`why`
    // names the port and the system's answer): the connections wait, and a
    // thread is tried again in `seconds`; or, once one could be had, it
    // accepts on `port` after it waited.
    static void NoAcceptingThread(const char* why, long long seconds);
    static void AcceptingAfterWaiting(int port);

#ifdef VELMORA_LAUNCHER_BUILD
    // The launcher's own lines: deleting images, and its copy of a file to
    // be filed (the outcome).
    static void FailToDeleteExamFiles();
    static void CopyOneFileWin(bool copied, const char* why = nullptr);
#endif
};
