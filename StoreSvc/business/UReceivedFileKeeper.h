#pragma once

#include <string>
#include <vector>

// Where a received file lives between its answer and its filing. Every file
// the storage provider answered stored is kept until it is filed: it waits
// in the landing folder, is filed from the landing folder's ".filing"
// folder, and one that cannot be filed goes, never to be retried or deleted
// by the service, to the folder "Rejected" beside the landing folder, with a
// text file "<name>.txt" beside it that says why.
//
// A file still in ".filing" when the service starts was being filed when
// the process ended (a crash on that very file, or a kill): it is set aside
// as well, so that a file that crashes the filing cannot do so at every
// start. Folders are made owner-only (0700); moves keep the file's own
// mode and never replace a file (a taken name gets a number: "a-1.dcm").
class UReceivedFileKeeper
{
public:
    static constexpr const char* kFilingFolder = ".filing";
    static constexpr const char* kRejectedFolder = "Rejected";

    // The file of the landing folder at `landed` is about to be filed: moved
    // into ".filing". The path to file it from: the new one, `landed` itself
    // when it cannot be moved, or "" when there is no such file any more
    // (filed already from an earlier announcement, or moved with its folder).
    // Both folders are synced after the move, unless `syncFolders` is false:
    // then the caller syncs FilingFoldersOf the path once for a batch.
    static std::string BeginFiling(const std::string& landed, bool syncFolders = true);
    // The folders a move by BeginFiling changed: the ".filing" folder of the
    // path it gave and its landing folder (none for "").
    static std::vector<std::string> FilingFoldersOf(const std::string& path);
    // The file (at the path BeginFiling gave) is filed: it goes.
    static void Filed(const std::string& path);
    // The file (at the path BeginFiling gave) could not be filed: it goes to
    // "Rejected" with `reason`. False when it could not be moved; it then
    // stays where it is.
    static bool Reject(const std::string& path, const std::string& reason);

    // Whether ".filing" of `landingFolder` holds a file: a filing that
    // was interrupted.
    static bool FilingInterrupted(const std::string& landingFolder);
    // Whether `landingFolder` holds a received file that waits to be filed
    // (a regular file whose name does not start with "."). Where the landing
    // folder refused a ".filing" folder, a file is filed from here, and one
    // that was being filed when the process ended is still here.
    static bool FilesWaiting(const std::string& landingFolder);
    // Sets aside every file that ".filing" of `landingFolder` still holds.
    // The number of files set aside.
    static int SetAsideInterrupted(const std::string& landingFolder);

    // The landing folder moves from `from` to `to`: the files that waited in
    // `from` go to `to` (made when missing), where the next storage provider
    // finds them; `from` goes when nothing is left in it. The number of
    // files moved.
    static int MoveLeftFiles(const std::string& from, const std::string& to);

    // The "Rejected" folder of a landing folder.
    static std::string RejectedFolderOf(const std::string& landingFolder);
};
