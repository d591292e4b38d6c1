#pragma once

#include "UCallFailure.h"
#include "URetryClock.h"

#include <memory>
#include <string>
#include <vector>

// One filing of one image at a time. A filing holds the lock of its image's
// SOP Instance UID from before it looks for the image's patient or makes
// any file of it until its record is stored or what it made is removed,
// whichever thread or program on the same archive it runs in: so a filing
// that fails can remove what it made without taking what another filing of
// the image made, and two filings never both record one image.
//
// The lock is a file named by the UID in the folder kFolder of the archive's
// folder, locked with flock: the lock goes with its holder's process however
// that ends, and a holder that crashed never keeps an image locked. The file
// also holds the notes of what its holder is making (Note); a holder that
// ends before it settles leaves them for the next holder of the image, or
// for the clean-up at a start, who removes what they name unless a record
// names it (LeftBehind). A holder that settles removes the file, so the
// folder holds files only of filings under way or cut short.
// Locks of different images are files of their own: their filings never
// wait for each other.
class UImageFilingLock
{
public:
    static constexpr const char* kFolder = ".filing-locks";
    static constexpr const char* kExtension = ".lock";

    // Who takes locks. A claimant that holds a lock already never waits for
    // another one: it is told kBusy instead, so that no two claimants each
    // wait for a lock the other holds (a filing worker holds the locks of a
    // whole batch of images). A claimant made not to wait (kNeverWaits: a
    // worker with other files to file meanwhile) is told kBusy always. One
    // thread at a time per claimant.
    class Claimant
    {
    public:
        enum Waits
        {
            kMayWait,
            kNeverWaits,
        };
        explicit Claimant(Waits waits = kMayWait) : m_bMayWait(waits == kMayWait) {}
        Claimant(const Claimant&) = delete;
        Claimant& operator=(const Claimant&) = delete;
        // The number of locks it holds.
        int Held() const { return m_nHeld; }

    private:
        friend class UImageFilingLock;
        int m_nHeld = 0;
        const bool m_bMayWait;
    };

    enum class Outcome
    {
        kTaken,
        // Another filing holds it, and the claimant was not to wait.
        kBusy,
        // Its file could not be made, locked or read (`why` says why, and
        // `failure` which call of the system refused it).
        kFailed,
    };

    // Takes the lock of `uid` (a name UArchiveToolForDcm::IsUsableAsFileName
    // takes) in the archive folder `archive_folder`; waits while another
    // filing holds it unless `wait` is false or the claimant holds a lock
    // already. A wait is logged first.
    static Outcome Take(const std::string& archive_folder, const std::string& uid, Claimant& claimant, bool wait,
                        std::unique_ptr<UImageFilingLock>& lock, std::string* why = nullptr,
                        UCallFailure* failure = nullptr);

    // Lets go.
    ~UImageFilingLock();
    UImageFilingLock(const UImageFilingLock&) = delete;
    UImageFilingLock& operator=(const UImageFilingLock&) = delete;

    const std::string& Uid() const { return m_strUid; }
    // The notes that earlier holders left when they ended before they
    // settled, one a line as they noted them; empty when there were none.
    const std::string& LeftBehind() const { return m_strLeftBehind; }
    // What LeftBehind names is dealt with: the notes go. False when the file
    // could not be cut.
    bool ForgetLeftBehind();
    // Notes one line (without a line feed) before the filing makes what it
    // names. False when it could not be written whole (`why`, when given,
    // names the call that failed, the lock's file and its errno).
    bool Note(const std::string& line, UCallFailure* why = nullptr);
    // The lock's file and its folder, for a filing that syncs its notes with
    // its files.
    const std::string& FilePath() const { return m_strPath; }
    std::string FolderPath() const;
    // Nothing this holder made is left that a record does not name: its
    // notes are no longer needed, and the file goes at once (as it does when
    // a holder that noted nothing lets go). The image is free from then on:
    // the holder makes nothing more of it.
    void Settle();

    // The lock files this process's holders settled and could not remove
    // (a failed unlink): each is removed again once its back-off is over on
    // the retry clock (2 s, twice as long after each try that fails, up to
    // 64 s), by the filing workers on their back-off and by each take in this
    // process. Only while it is still the file its holder left, unchanged,
    // and nobody holds it: a holder that took it since (in this process or
    // another) removes it itself as it settles, and one that noted in it and
    // ended left notes for the next holder.
    static void RemoveLeftLocks();
    // When the first of them is due; max() when none is left.
    static URetryClock::TimePoint LeftLocksDue();

    // Whether a filing (of this process or another) holds the lock of `uid`
    // in the archive folder now: a look that takes nothing and makes no
    // file, for a claimant told kBusy that tries again later. A lock that
    // cannot be looked at counts as free: the take then says why.
    static bool IsHeld(const std::string& archive_folder, const std::string& uid);

    // The UIDs of the lock files in the archive folder: filings under way or
    // cut short. Other names are left out. False when the folder of the
    // locks is there and cannot be listed whole (`why` says why): a listing
    // that fails is no folder without locks.
    static bool UidsIn(const std::string& archive_folder, std::vector<std::string>& uids, UCallFailure* why);
    // The same, those it could list: for a look that does what it can.
    static std::vector<std::string> UidsIn(const std::string& archive_folder);

private:
    static void RemoveLeftLocksDue();
    UImageFilingLock(std::string uid, std::string path, int fd, Claimant& claimant, std::string notes);

    std::string m_strUid;
    std::string m_strPath;
    int m_nFd;
    Claimant& m_Claimant;
    std::string m_strLeftBehind;
    bool m_bNoted = false;
    bool m_bSettled = false;
};
