#pragma once

#include "UCallFailure.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

class UImageFilingLock;

// The files of one filed image, written beside the places they are to take
// and put there later, together with the files of other images: each is
// written to a temporary file next to its target (owner-only from its first
// byte) and its write-back starts at once; PutInPlace then syncs every
// staged file, renames each over its target and syncs each folder they went
// into (and that folder's parent, which holds a folder made for them) once.
// So a whole batch of images costs one wait for the device instead of one
// per file and folder, and a target is only ever replaced by a whole,
// synced file. A process ended before PutInPlace leaves temporary files
// ("<target>~XXXXXX") and no target changed; the filing of the next
// process removes those of exam folders
// (UArchiveToolForDcm::RemoveStagingLeftovers).
//
// A filing stages the files of its image while it holds the image's lock
// (UImageFilingLock), and the set keeps the lock (Hold) until it goes: from
// the first file staged until the image is recorded (Keep) or what the set
// made is removed (Undo), no other filing of the image can take or replace
// them.
//
// One thread at a time per object.
class UStagedFiles
{
public:
    // The place the threads that sync a batch start at (UThreadStarts):
    // without them the batch is synced on fewer threads.
    static constexpr const char* kSyncThreadPlace = "filing sync";

    UStagedFiles();
    // Removes what was staged and not put in place, then lets go of the lock
    // it holds (see Keep and Undo).
    ~UStagedFiles();
    UStagedFiles(const UStagedFiles&) = delete;
    UStagedFiles& operator=(const UStagedFiles&) = delete;

    // Stages `content` for `target`; false (nothing left) when the
    // temporary file cannot be made or written, with errno as the failing
    // call set it (ENOSPC for a full disk), whatever the clean-up did, and
    // `why`, when given, naming that call and its file.
    bool Add(const std::string& target, std::string_view content, UCallFailure* why = nullptr);
    // Stages the file at `source` for `target`: a second name of the same
    // file (a hard link: no data written twice; PutInPlace syncs it like the
    // others) where both lie on one file system, else a copy.
    // The source must not change afterwards. False (nothing left) when the
    // source cannot be read or the copy written, errno and `why` as for Add.
    bool AddLinkOrCopy(const std::string& target, const std::string& source, UCallFailure* why = nullptr);
    // Removes every staged file.
    void Discard();
    bool Empty() const { return m_Entries.empty(); }

    // The lock of the image whose files these are: held until the set goes.
    void Hold(std::unique_ptr<UImageFilingLock> lock);
    // A file or folder synced with the staged files, before any of them is
    // renamed into place: the notes of the image's lock, which must be on
    // the disk before the files they name.
    void AlsoSync(const std::string& path);
    // A folder made for these files, which Undo removes once empty.
    void MadeFolder(const std::string& folder);
    // The image is recorded: what was put in place stays, and the lock's
    // notes are no longer needed.
    void Keep();
    // The image is not recorded: every staged file, every target put in
    // place and each folder made for them (once empty) go; they are the
    // set's own while it holds its image's lock. True when all went (the
    // lock's notes are then no longer needed either).
    bool Undo();

    // Puts every set in place as described above; per set, true when all
    // its files are synced, named and their folders synced. A set that fails
    // has its temporary files removed; a target it renamed already stays
    // (whole).
    // `moreFolders` are synced with the folders of the files.
    static std::vector<bool> PutInPlace(const std::vector<UStagedFiles*>& sets,
                                        const std::vector<std::string>& moreFolders = {});
    // Why the last PutInPlace did not place this set: the first of its
    // steps that failed, with the system's words ("... could not be synced:
    // No space left on device"); empty when it did.
    const std::string& WhyNotPlaced() const { return m_strWhyNotPlaced; }
    // That step's call, its file and its errno; empty when it was placed.
    const UCallFailure& FailureNotPlaced() const { return m_FailureNotPlaced; }

    // The name of the target whose temporary file bears the file name
    // `name`: `name` without its last 7 characters when it ends in "~" and
    // six letters or digits (what mkostemp puts in place of "XXXXXX"), with
    // a name left before them; "" for any other name.
    static std::string TargetNameOf(const std::string& name);

private:
    struct Entry
    {
        std::string target;
        std::string temp;
    };

    // Makes the temporary file of `target` and returns its descriptor, -1
    // when it cannot be made (`why` says so).
    int MakeTemporary(const std::string& target, UCallFailure* why);
    // Closes a written temporary file after starting its write-back; false
    // (and the file removed) when writing or closing failed (`why`: the
    // write's failure, or the close's).
    bool Finish(int fd, bool written, UCallFailure* why);

    std::vector<Entry> m_Entries;
    // Targets renamed into place by PutInPlace.
    std::vector<std::string> m_Placed;
    std::vector<std::string> m_MadeFolders;
    std::vector<std::string> m_AlsoSynced;
    std::string m_strWhyNotPlaced;
    UCallFailure m_FailureNotPlaced;
    std::unique_ptr<UImageFilingLock> m_pLock;
};
