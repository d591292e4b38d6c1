#pragma once

#include "UCallFailure.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

// Where a received file lives between its answer and its filing. Every file
// the storage provider answered stored is kept until it is filed: it waits
// in its received folder (UReceivedFolder; here "the landing folder" is the
// folder a received file lies in, a received folder or a landing folder
// that files were put into), is filed from that folder's ".filing" folder,
// and one that cannot be filed goes, never to be retried or deleted by the
// service, to the folder "Rejected" beside the landing folder, with a text
// file "<name>.txt" beside it that says why.
//
// A file still in ".filing" when the service starts was being filed when
// the process ended (a kill, a crash): it was answered stored, so it is
// filed again, once. Its second filing moves it into ".filing-again" first;
// one still there at a start did not finish that filing either and is set
// aside, so that a file that crashes the filing cannot do so at every
// start. Folders are made owner-only (0700); moves keep the file's own mode
// and never replace a file (a taken name gets a number: "a-1.dcm").
class UReceivedFileKeeper
{
public:
    static constexpr const char* kFilingFolder = ".filing";
    static constexpr const char* kFilingAgainFolder = ".filing-again";
    static constexpr const char* kRejectedFolder = "Rejected";
    // The place (UDescriptorFaults) of setting a file aside: its note and
    // its move.
    static constexpr const char* kSetAsidePlace = "set aside";

    // The file at `landed` is about to be filed: a file of the landing
    // folder is moved into ".filing", one of ".filing" (its filing did not
    // finish) into ".filing-again". The path to file it from: the new one,
    // `landed` itself when it cannot be moved, or "" when there is no such
    // file any more (filed already from an earlier announcement, or moved
    // with its folder). Both folders are synced after the move, unless
    // `syncFolders` is false: then the caller syncs FilingFoldersOf the path
    // once for a batch.
    static std::string BeginFiling(const std::string& landed, bool syncFolders = true);
    // The filing of the file at `path` (a path BeginFiling gave) waits, for
    // its image or for a resource, and is not under way: a file of
    // ".filing-again" goes back to ".filing" (synced), so that a start that
    // finds it there files it again as a filing that did not finish once,
    // never as a second filing cut short. The path to file it from: the new
    // one, `path` itself for a file elsewhere or one that cannot be moved, or
    // "" when there is no such file any more.
    static std::string PutBack(const std::string& path);
    // Whether the path BeginFiling gave is one of ".filing-again": the file
    // is filed a second time.
    static bool IsFiledAgain(const std::string& path);
    // The folders a move by BeginFiling changed: the filing folder of the
    // path it gave, the folder the file came from and the landing folder
    // (none for "").
    static std::vector<std::string> FilingFoldersOf(const std::string& path);
    // The file (at the path BeginFiling gave) is filed: it goes. False when
    // it could not be removed (said with the system's words): its worker
    // removes it again later (UFilingWaits::RemoveLater), and a start that
    // finds it files it again, found filed.
    static bool Filed(const std::string& path);
    // The file (at the path BeginFiling gave) could not be filed: it goes to
    // "Rejected" with `reason`, also while the disk is full (a room kept for
    // notes beside "Rejected" then gives up some of itself). False when it
    // could not be moved (said with the system's words); it then stays
    // where it is, and its filing worker keeps it among the files that wait
    // for resources.
    static bool Reject(const std::string& path, const std::string& reason);
    // Makes the room for notes beside the "Rejected" folder of the landing
    // folder (".Rejected-reserve", half a megabyte) whole again while
    // the disk has a few times as much free; BeginFiling does too.
    static void KeepRoomForNotes(const std::string& landingFolder);

    // A listing of these below that fails never answers as an empty folder:
    // each takes `why`, which names the listing's call, its folder and the
    // system's words when one failed (and is emptied otherwise), and answers
    // what it could (a folder that could not be listed may hold files).

    // Whether ".filing" or ".filing-again" of `landingFolder` holds a file:
    // a filing that was interrupted. True as well when one of them could
    // not be listed (`why`).
    static bool FilingInterrupted(const std::string& landingFolder, UCallFailure* why = nullptr);
    // Whether `landingFolder` holds a received file that waits to be filed
    // (a regular file whose name does not start with "."). Where the landing
    // folder refused a ".filing" folder, a file is filed from here, and one
    // that was being filed when the process ended is still here. True as
    // well when it could not be listed (`why`).
    static bool FilesWaiting(const std::string& landingFolder, UCallFailure* why = nullptr);
    // The received files that wait to be filed, wherever they wait: those
    // `landingFolder` holds (as FilesWaiting counts them) and those of its
    // ".filing" and ".filing-again", with the size of the largest. False,
    // with the call, the folder and the system's words in `why`, when a
    // folder that is there cannot be read whole: a count read short is no
    // answer. For whoever tells the user what waits (the launcher's line of
    // a full disk).
    struct Waiting
    {
        std::size_t count = 0;
        std::uintmax_t largest = 0;
    };
    static bool CountWaiting(const std::string& landingFolder, Waiting& waiting, std::string& why);
    // Sets aside every file that ".filing-again" of `landingFolder` still
    // holds but those `held` names (files this program's worker holds): its
    // filing was interrupted twice. The number of files set aside; `why`
    // says why the folder could not be listed, or a file could not be set
    // aside (it stays, for a later try).
    static int SetAsideInterrupted(const std::string& landingFolder, UCallFailure* why = nullptr,
                                   const std::function<bool(const std::string&)>& held = {});
    // The files that ".filing" of `landingFolder` holds, sorted: each was
    // being filed when a process ended, and is to be filed again. None when
    // the folder could not be listed (`why`).
    static std::vector<std::string> InterruptedOnce(const std::string& landingFolder, UCallFailure* why = nullptr);
    // The files of ".filing" of `from` go to ".filing" of `to` (made when
    // missing), to be filed again from there; ".filing" of `from` goes when
    // empty. The number of files moved.
    // `why` as above; a file that could not be moved stays, and says why.
    static int MoveInterruptedOnce(const std::string& from, const std::string& to, UCallFailure* why = nullptr);

    // The landing folder moves from `from` to `to`: the files that waited in
    // `from` go to `to` (made when missing), where the next storage provider
    // finds them; `from` goes when nothing is left in it. Names beginning
    // with "." stay (a received folder's note). The number of files moved;
    // `why` as above.
    static int MoveLeftFiles(const std::string& from, const std::string& to, UCallFailure* why = nullptr);

    // Moves the file at `from` into `folder` under its own name, or with
    // "-<n>" before its extension when that is taken, and syncs both
    // folders; its new path, or "" (errno tells why).
    static std::string MoveIntoFolder(const std::string& from, const std::string& folder);

    // The "Rejected" folder of a landing folder: beside it, or, for a
    // received folder (UReceivedFolder), beside the landing folder it serves.
    // "" when the received folder's note cannot be read (`why`, when given,
    // names the read that failed).
    static std::string RejectedFolderOf(const std::string& landingFolder, UCallFailure* why = nullptr);
};
