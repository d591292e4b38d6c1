#pragma once

#include "URetryClock.h"

#include <chrono>
#include <deque>
#include <functional>
#include <memory>
#include <string>

class UProgressNotity;

// The files a filing worker could not file now, which it tries again while
// it files every other file: the storage service's worker and the
// launcher's. A file waits for its image, whose lock another filing holds
// (in this process or another program: the launcher's import, a second
// program on the archive, stopped or slow), or for memory, a process or a
// thread it could not have. Neither says anything of the file, and neither
// holds up another one: a held image's lock is looked at between files (or
// batches) and, when nothing else is to be done, kImageLookInterval after
// the last look; a shortage is tried again kFirstBackOff after, twice as
// long after each try that fails so, up to kLongestBackOff. Both on the
// retry clock, which tests hold still and move. Each wait is said once a
// file.
//
// A received file waits in ".filing", never in ".filing-again" (one filed a
// second time goes back while it waits, and is marked again as it is tried):
// should the process end, the next start files it again as a filing that
// did not finish once, never sets it aside for a wait. What still waits when
// the worker stops stays there for that start.
//
// One thread at a time.
class UFilingWaits
{
public:
    static constexpr std::chrono::milliseconds kImageLookInterval{500};
    static constexpr std::chrono::seconds kFirstBackOff{2};
    static constexpr std::chrono::seconds kLongestBackOff{64};

    // A file that waits: what outlives its tries.
    struct Waiting
    {
        // Where it is filed from: a received file's place in the filing
        // folders (UReceivedFileKeeper), or a file that is only read.
        std::string source;
        // Told that it is done with when it goes without a try (a received
        // file filed under another announcement); null where its worker
        // tells nobody.
        std::unique_ptr<UProgressNotity> notify;

        struct Kept
        {
            // Only read, never moved: a file of an import task, or one from
            // outside the landing folder.
            bool task = false;
            // A received file filed a second time (the last process ended
            // while filing it): marked so at each try (".filing-again").
            bool again = false;
            // The image whose lock another filing held at the last try.
            std::string uid;
            // Tries that failed for want of resources.
            int shortTries = 0;
            // Its waits for its image and for resources were said.
            bool saidImage = false;
            bool saidResources = false;
            // Its last try found the disk full: it waits for room.
            bool forRoom = false;
            bool saidRoom = false;
            // When it is looked at again.
            URetryClock::TimePoint due;
        } kept;
    };

    // When the first file that waits is to be looked at again, or a filed
    // file or lock file that could not be removed is removed again
    // (UImageFilingLock::RemoveLeftLocks, on each TakeReady); max() when
    // none waits.
    URetryClock::TimePoint NextDue() const;

    // Another filing of its image (`uid`) is under way: it waits until that
    // lock is free.
    void WaitForImage(Waiting one, const std::string& uid);
    // It lacked memory, a process or a thread (`why`, said with its first
    // wait), or with `forRoom` room on a full disk: it waits for its
    // back-off. What its try made must be gone.
    void WaitForResources(Waiting one, const std::string& why, bool forRoom = false);
    // How many received files wait for room on a full disk now.
    int WaitingForRoom() const;

    // Hands the received files whose wait may be over to `file`, each looked
    // at once, while `room` says there is room for one more: first those
    // whose image no filing holds now in the archive folder `archiveFolder`,
    // then those whose back-off is over. One filed a second time is marked
    // so again (UReceivedFileKeeper::BeginFiling, its folders synced unless
    // `syncFolders` is false, for a caller that syncs a batch's at once).
    // What `file` throws before it takes the file over (moves from it)
    // leaves the file waiting for its back-off, and is thrown on.
    void TakeReady(const std::string& archiveFolder, bool syncFolders, const std::function<bool()>& room,
                   const std::function<void(Waiting&&)>& file);
    // The same for the files that are only read, whose image is free.
    void TakeTasksReady(const std::string& archiveFolder, const std::function<void(Waiting&&)>& file);

    // Whether a received file of this name waits (in ".filing"; the name a
    // file has in its filing folders, or in the landing folder).
    bool Holds(const std::string& path) const;

    // The received file at `path` is filed and could not be removed: it is
    // removed again on the back-off, while it is still the same file (a
    // file that took its name meanwhile is another's). Whether one waits.
    void RemoveLater(const std::string& path);
    bool RemovalsWait() const { return !m_Removals.empty(); }

    // A start's recovery of the landing folder `landing`
    // (UPatientArchiveToolForDcmThread::RecoverInterruptedFiling) could not
    // be done whole (`why`: a listing, the archive's open): it is done again
    // on the back-off of the files that wait for resources, while the worker
    // runs. Said once a folder.
    void RecoverLater(const std::string& landing, const std::string& why);
    // Hands each landing folder whose recovery is due to `recover`, which
    // answers whether it was done whole now (else `why` says what failed,
    // and it waits longer).
    void TakeRecoveriesDue(const std::function<bool(const std::string& landing, std::string& why)>& recover);

    // The worker stops: what waits stays where the next start finds it, and
    // says so.
    void LeaveForNextStart() const;

    // A file that waited is filed: said.
    static void Filed(const Waiting& one);

private:
    // A received file goes back to ".filing"; false when it is gone, and it
    // is done with.
    static bool Stays(Waiting& one);
    // Hands `one` to `file`; should `file` throw before it took it over, it
    // waits for its back-off again (as its try found no memory) and the
    // exception goes on.
    void HandOver(Waiting&& one, const std::function<void(Waiting&&)>& file);

    std::deque<Waiting> m_ForImage;
    std::deque<Waiting> m_TasksForImage;
    std::deque<Waiting> m_ForResources;

    struct Recovery
    {
        std::string landing;
        int tries = 0;
        URetryClock::TimePoint due;
    };
    std::deque<Recovery> m_Recoveries;

    struct Removal
    {
        std::string path;
        unsigned long long device = 0;
        unsigned long long inode = 0;
        int tries = 0;
        URetryClock::TimePoint due;
    };
    std::deque<Removal> m_Removals;
    // Removes the filed files whose back-off is over.
    void RemoveWhatIsDue();
};
