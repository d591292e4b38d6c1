#pragma once

#include "UCallFailure.h"

#include <string>
#include <vector>

// The landing folder the service last received through, and the received
// folders that hold its files (UReceivedFolder), kept in a settings file
// beside the service's envconfig.ini, so that a landing folder changed while
// the service was not running, or at a restart before the process ended,
// still gives up its files: at the next start they are taken over into the
// received folder of the landing folder configured then (see TakeOver).
//
// The file is an INI file of one section ("[LandingFolder]"): "LastUsed"
// the landing folder, "Received" its received folder, and one "Former" for
// each received folder of an earlier landing folder that may still hold
// files (one a restart moved from while its worker filed). Written whole and
// synced (a replaced file is never seen half written).
class ULandingFolderRecord
{
public:
    static constexpr const char* kFileName = "StoreSvcState.ini";

    // What the file records.
    struct Recorded
    {
        std::string landing;
        std::string received;
        std::vector<std::string> former;
    };

    // The record in the file at `path`.
    explicit ULandingFolderRecord(std::string path);

    // The landing folder recorded; "" when there is none (no file, no key, a
    // file that cannot be read).
    std::string Read() const;
    // Everything recorded (each "" or none when absent, or when the file
    // cannot be read).
    Recorded ReadAll() const;
    // The same; false, with `why` naming the read that failed, when the file
    // is there and cannot be read (a read that fails is no file without a
    // record).
    bool ReadAll(Recorded& recorded, UCallFailure* why) const;
    // Records `folder` with its received folder `received` (left out when
    // "") and the former received folders `former`; false (logged) when the
    // file cannot be written, or for a folder that an INI line cannot hold
    // (empty, or holding a line break).
    bool Write(const std::string& folder, const std::string& received = std::string(),
               const std::vector<std::string>& former = {}) const;

    // The service starts with the landing folder `current` (the configured
    // one; "" when none is configured) and its received folder `received`.
    // Each received folder recorded that is not `received` gives its files
    // to `received`: its filing, which the end of the last run interrupted,
    // to be filed again from there (a file filed again already is set aside
    // beside the landing folder it served), and the files waiting in it;
    // the partial files of receptions the end cut short (never answered)
    // are removed, and the folder goes once it is empty. A landing folder
    // recorded that is not `current` gives what it holds to `received` as
    // well (UReceivedFolder::TakeIn: files a person or an older build put
    // there), and goes once it is empty. All of it under each folder's
    // hold (ULandingFolderHold): a folder that another running program holds
    // is that program's, and keeps its files. Then `current` is recorded,
    // with `received`. Without a configured folder nothing moves and the
    // record stays. The number of files moved.
    //
    // A folder whose files could not all be taken over (a listing or a move
    // that the machine refused) is said with the cause and keeps the record
    // as it was, so that the next start takes it over again; so does a
    // record that cannot be read, which is never written over. `left`, when
    // given, tells whoever records the folders later (the service's
    // restarts and its end) what the record must go on naming.
    struct Left
    {
        // The record could not be read: it is not to be written over.
        bool unread = false;
        // The landing folder used before, when it could not be taken over
        // whole ("" otherwise).
        std::string landing;
        // Received folders used before that keep files: another running
        // program holds them, or they could not be taken over whole.
        std::vector<std::string> former;
    };
    int TakeOver(const std::string& current, const std::string& received, Left* left = nullptr) const;

private:
    std::string m_strPath;
};
