#pragma once

#include <string>

// Every line the archive tool writes to the system log, with the logger it
// goes to, and those of the start of its programs' receiving (the landing
// folder and the port). The texts and loggers live together in the source file so that
// they are read, and changed, in one place.
class UArchiveToolLog
{
public:
    // Keeps the lines that its thread writes while it lives, one per line:
    // why a file failed, for whoever sets the file aside. Recorders nest;
    // the innermost one records.
    class Recorder
    {
    public:
        Recorder();
        ~Recorder();
        Recorder(const Recorder&) = delete;
        Recorder& operator=(const Recorder&) = delete;

        const std::string& Text() const { return m_strText; }
        void Add(const char* line);
        // Whether the work failed, in part at least, for what the machine
        // refused it (NoteShortOfResources): memory, a process, a thread, or
        // an open, read, write or sync that a full disk did not refuse.
        // Nothing about the file itself, and a later try may do it.
        bool ShortOfResources() const { return m_bShortOfResources; }

    private:
        friend class UArchiveToolLog;

        std::string m_strText;
        bool m_bShortOfResources = false;
        Recorder* m_pOuter;
    };

    // The work of this thread's innermost recorder failed for memory, a
    // process or a thread it could not have.
    static void NoteShortOfResources();
    // How many times the work of this thread noted the machine's refusal
    // so far: a step compares it before and after to tell whether its own
    // part met one.
    static unsigned ShortOfResourcesNoted();
    // A call of that work failed with the errno `error`: the machine's
    // refusal (NoteShortOfResources) unless it sets the file aside at once
    // (SetsAsideAtOnce), or came with no errno.
    static void NoteSystemFailure(int error);
    // A write of the archive's records failed with the database engine's
    // `words`: the machine's refusal unless they say that the disk is full
    // ("database or disk is full") or name a record the object's values
    // cannot make (a constraint, a mismatched type, a value too big), or
    // there are none.
    static void NoteDatabaseFailure(const char* words);
    // A refusal that another try would meet as well, for which a file is
    // set aside at once with the system's words: a full disk (ENOSPC,
    // EDQUOT), or a name of the archive that something else holds (a folder
    // or file in the way: EEXIST, EISDIR, ENOTDIR, ENOTEMPTY, ELOOP), which
    // a person has to look at.
    static bool SetsAsideAtOnce(int error);

    // Lines of filing one file (the temporary copy is named). `why`: the
    // system's words when the machine refused the load.
    static void FailToLoad(const char* temp_path, const char* why = nullptr);
    static void CannotReadExamInformation(const char* temp_path);
    // The image's frames cannot be decoded here (`why` says why: its
    // transfer syntax, a decoder program that is missing).
    static void FramesNotDecoded(const char* temp_path, const char* why);
    // Lines that end in `why` (": " and the system's or the database's
    // words of what refused a write, "No space left on device" say) when it
    // is given and not empty.
    static void FailToSavePatientInfo(const char* why = nullptr);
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
    // The received file at `path` waits for another filing of its image
    // (`uid`), in this process or another: it is tried again while the
    // other files are filed. Said once a file.
    static void WaitsForItsImage(const char* path, const char* uid);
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
    // A file or folder that a filing of the image which did not finish made
    // and no record names was removed, or could not be (`error` says why).
    static void RemovedUnfinished(const char* path);
    static void FailToRemoveUnfinished(const char* path, const char* error);

    // A received file that could not be filed was set aside.
    static void SetAside(const char* path, const char* kept_as, const char* reason);
    // A received file that could not be filed could not be set aside either
    // (`why`, the system's words, when given): it stays where it is.
    static void FailToSetAside(const char* path, const char* reason, const char* why = nullptr);
    // Files a moved landing folder still held went to the new one.
    static void MovedLeftFiles(const char* from, const char* to, int count);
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
    static void CopyOneFileWin(bool copied);
#endif
};
