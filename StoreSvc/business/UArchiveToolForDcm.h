#pragma once

#include "UImageFilingLock.h"
#include "URetryClock.h"
#include "UPatientAttributeDef.h"

#include <cstdint>
#include <memory>
#include <string>

class UDicomFile;
class UExamFilesInfo;
class UExamFilesInfoDcm;
class UPatientArchives;
class UProgressNotity;
class UStringArray;
class UStagedFiles;

// Files one DICOM file into the patient archive: a temporary copy is read for
// its patient, study, series and image; the patient, study and series are
// added when the archive lacks them; the image gets its folder of side files
// (thumbnail, ultrasound regions, basic information) in the exam folder; the
// file is copied into the exam folder and its record stored. An image whose
// frames cannot be decoded here (a transfer syntax the reader does not
// decode, JPEG-LS without its decoder program) is refused before anything
// of it is stored (without the program, for want of resources: a received
// file waits for it, UArchiveToolLog::Recorder), and so is the image of an
// object whose SOP Instance UID
// its exam records under the other stored name (a report carrying an image's
// UID): the folder named by that UID is the recorded object's.
//
// The tool keeps no state: the operations may run on several threads at
// once, each with its own archive object or a shared one. Filings of one
// image (one SOP Instance UID) run one at a time, in every thread and every
// program on the same archive (UImageFilingLock): a filing that fails
// removes only what it made itself, and an image recorded as filed always
// has its file and side files. Every path is built into a buffer of
// kPathBufferSize bytes; a longer one fails the file.
class UArchiveToolForDcm
{
public:
    static constexpr int kPathBufferSize = 256;

    // What became of one file, for a caller that tells its user: stored
    // now, found in the archive already (nothing written), or refused, and
    // why; with the patient as the file names it once it could be read.
    struct FilingOutcome
    {
        enum Kind
        {
            kStored,
            kAlreadyFiled,
            kRefused,
        };
        enum Reason
        {
            kNoReason,
            // Not a file the DICOM reader opens.
            kUnreadable,
            // Imported as photoacoustic, and not one.
            kNotPhotoacoustic,
            // No patient, study or image description, or an image UID that
            // cannot name a file.
            kNoExamInformation,
            kNoArchive,
            kPatientNotStored,
            // Its folder, side files, copy or record could not be written.
            kImageNotStored,
            // Its frames are compressed in a transfer syntax the reader does
            // not decode (JPEG 2000, say): strDetail holds its UID.
            kSyntaxNotRead,
            // JPEG-LS while the decoder program is missing: strDetail holds
            // the path where the program is looked for.
            kDecoderMissing,
            // The machine refused a step of its filing now (an open or read
            // of the file, memory, a process, a write that no full disk
            // refused, an archive that could not be opened): nothing of the
            // file's own, and a later try may file it. strDetail holds the
            // system's words where the file itself could not be opened or
            // read ("Too many open files"), else the step that failed with
            // them ("open of /a/b.dcm: Input/output error").
            kNotReadNow,
            // An image of samples the archive makes no thumbnail of (one
            // grey or three colour samples of 8 or 16 bits are): strDetail
            // holds them ("1 x 1-bit", a segmentation's).
            kSamplesNotFiled,
            // The disk is full: a write of its filing (a side file, its
            // copy, the archive's records, its lock's note) found no room.
            // Nothing of the file's own; it is filed once room is made.
            // strDetail holds the step that found no room with the system's
            // or the database's words ("write of /a/0.jpg~Xy12Ab: No space
            // left on device").
            kNoRoom,
        };
        Kind eKind = kRefused;
        Reason eReason = kNoReason;
        std::string strPatientName;
        std::string strPatientId;
        // What the reason names, as its comment says; empty for the others.
        std::string strDetail;
    };

    // While one lives, the thumbnails of its thread are made in buffers kept
    // from one image to the next; a filing thread holds one for its life.
    // Fresh frame-sized buffers would each be mapped page by page again (and
    // given back to the system when freed), which costs more than filling
    // them. Without one a thumbnail makes its own buffers. Nests; one thread
    // only.
    class ThumbnailBuffers
    {
    public:
        ThumbnailBuffers();
        ~ThumbnailBuffers();
        ThumbnailBuffers(const ThumbnailBuffers&) = delete;
        ThumbnailBuffers& operator=(const ThumbnailBuffers&) = delete;

        struct Buffers;
        // The buffers of the innermost object of the calling thread; null
        // when it has none.
        static Buffers* OfThisThread();

    private:
        std::unique_ptr<Buffers> m_pBuffers;
        Buffers* m_pOuter;
    };

    // Files the file at `path`. The notify hears the percentage reached
    // within the file; `record`, when given, receives the stored exam-file
    // record. True when the file is in the archive, also when it was filed
    // before. The source file is never changed or deleted. Without an
    // archive the file goes into the application's host archive.
#ifdef VELMORA_LAUNCHER_BUILD
    // The launcher also passes the exam type chosen for the import: a file
    // imported as photoacoustic (kExamTypePA) must be one.
    static constexpr int kExamTypePA = 6;
    static constexpr int kExamTypeAny = 7;
    // With `busy`, the filing waits for no other filing of the image (a
    // worker with other files to file meanwhile): when one is under way,
    // nothing is done and `*busy` is true, `record` naming the image (its
    // folder name, the SOP Instance UID), for the caller to file it later.
    static bool SaveDcm(UProgressNotity* notify, const char* path, UExamFilesInfo* record, UPatientArchives* archive,
                        int exam_type, FilingOutcome* outcome = nullptr, bool* busy = nullptr);
    // Deletes the named files of the series (stored file names) from the
    // archive with their files and each one's folder of side files (the
    // full path without its last extension), which the archive removes
    // under the record of the deletion. Without an archive the host's is
    // used.
    static bool DeleteExamFile(std::int32_t series_index, const UStringArray& names, UPatientArchives* archive);
#else
    static bool SaveDcm(UProgressNotity* notify, const char* path, UExamFilesInfo* record, UPatientArchives* archive);
    // The same for a filing that waits for no other filing of the image (a
    // worker with other files to file meanwhile): when one is under way,
    // nothing is done and `*busy` is true, `record` naming the image (its
    // folder name, the SOP Instance UID), for the caller to file it later.
    static bool SaveDcm(UProgressNotity* notify, const char* path, UExamFilesInfo* record, UPatientArchives* archive,
                        bool* busy);
#endif
    // SaveDcm in two steps, so that the files of many images are synced at
    // once: StageDcm does all SaveDcm does up to the exam-file record, with
    // the image's files staged in `staged` (the patient, study and series
    // are stored at once). It is for a file that is the filing's own (a
    // received one): read where it lies, and staged as a second name of
    // the same synced file where the file system allows; once
    // UStagedFiles::PutInPlace has put them in place, CommitStaged stores
    // the record, or takes what the set put in place away again when it
    // cannot (as the caller does with UStagedFiles::Undo for a set that
    // PutInPlace did not place). `archive` receives the archive used (the
    // host's without one). Nothing is reported as filed before CommitStaged
    // is true.
    //
    // `claimant` takes the image's lock, which `staged` keeps until it goes.
    // A claimant that holds the lock of an image staged before, or one that
    // never waits, waits for no other filing: when another filing of this
    // image is under way, StageDcm does nothing and returns false with
    // `*busy` true and `record` naming the image (its folder name), for the
    // caller to stage the file again once the image is free
    // (UImageFilingLock::IsHeld) and it has let go of its own locks.
    static bool StageDcm(UProgressNotity* notify, const char* path, UExamFilesInfo& record, UPatientArchives*& archive,
                         UStagedFiles& staged, UImageFilingLock::Claimant& claimant, bool* busy = nullptr);
    static bool CommitStaged(UProgressNotity* notify, UExamFilesInfo& record, UPatientArchives* archive,
                             UStagedFiles& staged);
    // Stores the image of the open file (read from `temp_path`) and its
    // record, whose series index names the exam. An image of that name in
    // the series already is taken over into the record and nothing is
    // written; one whose folder another object of the series is recorded
    // under (another name of the same UID) fails, nothing written. With `staged` the files go into it and the record is left
    // for CommitStaged. Without it, `temp_moved` non-null says that the file
    // at `temp_path` is the filing's own copy, removed once it is done: it
    // is then moved into the exam folder rather than copied where the file
    // system allows, and `*temp_moved` tells whether it went. An image that
    // fails takes with it what was written or staged for it here (its side
    // files, its copy, its folder once empty), and nothing else. `lock`, the
    // image's lock its caller holds, gets the note of what is made before it
    // is made, and is settled once the image is recorded or what was made is
    // gone again.
    static bool SaveImg(UProgressNotity* notify, UDicomFile& file, const char* temp_path, UExamFilesInfo& record,
                        UPatientArchives* archive, UStagedFiles* staged = nullptr, bool* temp_moved = nullptr,
                        UImageFilingLock* lock = nullptr);
    // The archive record of the reader's image description: the per-image
    // folder is named by the SOP Instance UID, the stored file by the UID and
    // ".DCM" (".SR" for a structured report).
    static void FillExamFileRecord(UExamFilesInfo& record, const UExamFilesInfoDcm& image);

    // The side files of an image in its folder; each true when written (or
    // staged in `staged`), owner-only from the first byte. A side file that
    // could not be made says why in `why`, when given: the reader's words of
    // a refused frame for a thumbnail, say, or the file that could not be
    // written with the system's words ("No space left on device").
    static bool SaveDcmThumbnail(UDicomFile& file, const char* folder, UStagedFiles* staged = nullptr,
                                 std::string* why = nullptr);
    static bool SaveDcmRegionPara(UDicomFile& file, const char* folder, UStagedFiles* staged = nullptr,
                                  std::string* why = nullptr);
    // Also sets the labels of the kinds the detectors found in the file.
    static bool SaveDcmBasicInfo(UDicomFile& file, const char* folder, UPatientAttributeDef::Labels& labels,
                                 UStagedFiles* staged = nullptr, std::string* why = nullptr);

    // Removes the temporary files that filings of received files staged in
    // the exam folders below the patient database folder `patient_root` and
    // never put in place (their process ended first), with one log line
    // each; the number removed. Only what can be nothing else goes: a
    // regular file in an exam folder ("Patient<n>/Exam<m>") or in an image
    // folder of one, named after a file that filing puts there (a stored
    // file or a side file of an image) with UStagedFiles' temporary ending.
    // No link is followed, and a file of an image whose lock a filing holds
    // (in this process or another) is left alone. For the start of the
    // import worker.
    // `why`, when given, takes the first listing of a folder there that
    // failed (its files are looked at by a later clean-up), and is emptied
    // when every folder could be listed.
    static int RemoveStagingLeftovers(const std::string& patient_root, UCallFailure* why = nullptr);
    // Clears what filings that did not finish (their process ended before
    // the image was recorded or what it made was removed) left in the exam
    // folders of the archive: for each image lock that no filing holds, the
    // stored file, the side files, their staged files and the image folder
    // (once empty) that its notes name and no record names go, with one log
    // line each, and the lock with them; of an image that a record names
    // only the staged files go. Locks of filings under way are left alone.
    // The number of locks cleared; `why`, when given, takes the cause of a
    // listing of the locks that failed (a listing that fails is no folder
    // without locks), and is emptied when they could be listed.
    static int RemoveUnfinishedFilings(UPatientArchives* archive, UCallFailure* why = nullptr);

    // A SOP Instance UID may name a folder and a file only when it is one
    // plain name of at most 64 characters (a stored name: the UID and its
    // extension): not empty, not "." or "..", and free of "/", "\" and
    // control characters.
    static constexpr std::size_t kMaxUidLength = 64;

    // The place (UResourceFaults) where a thumbnail's buffers are made: the
    // decoded frame and its colour.
    static constexpr const char* kThumbnailMemoryPlace = "thumbnail buffers";
    // The place (UDescriptorFaults) of a filing's open of the file it files.
    static constexpr const char* kLoadPlace = "filing open";
    static bool IsUsableAsFileName(const std::string& uid, std::size_t longest = kMaxUidLength);

    // The one copy of a file to be filed into the import's temporary folder,
    // in both builds: through the file layer, replacing an older copy at
    // `target` whole. False with `why` naming the copy, its target and the
    // system's errno (ENOSPC for a full disk).
    static bool CopyReplacing(const char* source, const std::string& target, UCallFailure& why);
    // The temporary copies of imports whose removal the machine refused
    // (said, with the call and the system's words) are removed again: at
    // each later filing that makes a copy, and by the service's worker on
    // its back-off. Each is removed while its name's lock is held, as a
    // copy is made, so that a copy of another import under that name is
    // never taken for it. Whether any is still left; CopiesLeft says so
    // without trying, and CopiesDue when the worker's next try is due (a
    // time of URetryClock; its largest when none is left).
    static bool RemoveCopiesLeft();
    static bool CopiesLeft();
    static URetryClock::TimePoint CopiesDue();

private:
    // SaveDcm, or StageDcm with `staged`; `exam_type` is the launcher's
    // (SaveDcm's fifth argument there), unused by the storage service.
    static bool FileDcm(UProgressNotity* notify, const char* path, UExamFilesInfo* record,
                        UPatientArchives*& archive, UStagedFiles* staged, UImageFilingLock::Claimant& claimant,
                        bool* busy, int exam_type, FilingOutcome* outcome = nullptr);
    // The record of the image of that name in its series, when there is one.
    static bool FindFiled(UExamFilesInfo& record, UPatientArchives* archive);
    // The name under which the series of `record` records another object of
    // its folder (its UID with the other stored ending); "" when none.
    static std::string RecordedUnderAnotherName(const UExamFilesInfo& record, UPatientArchives* archive);
    // Removes what the filings that wrote `notes` into an image's lock (see
    // SaveImg) made and no record names; true when all of it is gone.
    static bool RemoveUnrecorded(const std::string& notes, UPatientArchives* archive);
};
