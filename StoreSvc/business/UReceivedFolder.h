#pragma once

#include "UCallFailure.h"

#include <string>
#include <vector>

// Where received files live between their answer and their filing: a folder
// of the program that holds it alone, below the patient archive's folder
// (where the archive's database and its image locks are, and where no one
// tidies), one for each landing folder. Its name comes from the landing
// folder's absolute path: the folder's last name, made safe, and a hash of
// the whole path ("DcmStorage-0123456789abcdef" in ".received"), so that it
// stays the same whatever becomes of the landing folder's name (removed,
// renamed, made again, mounted over), and a second program started on the
// same settings finds it held. A note in it (".landing-folder") names the
// landing folder it serves: the folder "Rejected" of its set-aside files is
// beside that one.
//
// It holds what a landing folder held before: ".incoming" (receptions under
// way), the received files that wait, ".filing" and ".filing-again"
// (UReceivedFileKeeper). The landing folder itself is only what its users
// and older builds put files into: those are taken in (TakeIn) at a start,
// and when a program takes a folder it finds under the name that nobody
// holds. Folders are the owner's alone (0700), as are the note and the
// received files.
class UReceivedFolder
{
public:
    static constexpr const char* kParentFolder = ".received";
    static constexpr const char* kNoteName = ".landing-folder";
    static constexpr const char* kIncomingFolder = ".incoming";

    // The received folder of the landing folder `landingFolder` in the
    // archive folder `archiveFolder`; "" when either is "".
    static std::string For(const std::string& landingFolder, const std::string& archiveFolder);
    // The archive folder the configuration names now (envconfig
    // "PatientDBPath"), as the archive uses it.
    static std::string ConfiguredArchiveFolder();
    // The received folder of `landingFolder` in the configured archive
    // folder.
    static std::string OfConfigured(const std::string& landingFolder);

    // The landing folder the note of `receivedFolder` names; "" when it has
    // none (a landing folder, or a folder that is no received folder), and
    // when the note cannot be read, with `why`, when given, naming the read
    // that failed (a note that cannot be read is no folder without one).
    static std::string LandingFolderOf(const std::string& receivedFolder, UCallFailure* why = nullptr);
    // Notes in `receivedFolder` (held by the caller) that it serves
    // `landingFolder`, unless its note says so already; false, errno set,
    // when the note cannot be written.
    static bool Note(const std::string& receivedFolder, const std::string& landingFolder);

    // What TakeIn brought into the received folder: the paths there of the
    // files whose filing had begun (to be filed again, first) and of the
    // received files that wait.
    struct TakenIn
    {
        std::vector<std::string> filedAgain;
        std::vector<std::string> waiting;
        int setAside = 0;
    };
    // The received files that `landingFolder` (held by the caller) holds go
    // into the matching states of `receivedFolder`: those whose filing began
    // (in its ".filing") into ".filing", to be filed again; those whose
    // filing began twice (".filing-again") are set aside beside the landing
    // folder, as filed twice; the ones that wait into the received folder.
    // The partial files of receptions it holds (never answered) are
    // removed, and its empty subfolders go. A file of the same name there
    // already keeps its place, the one brought in gets "-1" before its
    // extension. Logged with the count and both folders. Each step does
    // what it can: `why`, when given, takes the first that could not be done
    // whole (a folder that could not be listed, a file that could not be
    // moved, with the call, its path and the system's words; emptied when
    // none), and what it left stays where it was, for a later take-in.
    static TakenIn TakeIn(const std::string& landingFolder, const std::string& receivedFolder,
                          UCallFailure* why = nullptr);

    // The received files in `folder`: those that wait and those of its
    // ".filing" and ".filing-again". `why`, when given, says why a folder
    // of it could not be listed (the count then is short).
    static int ReceivedFilesIn(const std::string& folder, UCallFailure* why = nullptr);
    // Removes the received folder when it holds nothing but its note and
    // empty subfolders; whether it is gone. A folder that cannot be listed
    // stays.
    static bool RemoveIfEmpty(const std::string& receivedFolder);
};
