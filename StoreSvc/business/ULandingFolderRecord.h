#pragma once

#include "UCallFailure.h"

#include <string>

// The landing folder the storage provider last wrote into, kept in a
// settings file beside the service's envconfig.ini, so that a landing folder
// changed while the service was not running still gives up its files: at the
// next start they are taken over as at a restart that moves the folder (see
// TakeOver).
//
// The file is an INI file of one key ("[LandingFolder]", "LastUsed"), written
// whole and synced (a replaced file is never seen half written).
class ULandingFolderRecord
{
public:
    static constexpr const char* kFileName = "StoreSvcState.ini";

    // The record in the file at `path`.
    explicit ULandingFolderRecord(std::string path);

    // The folder recorded; "" when there is none (no file, no key, a file
    // that cannot be read).
    std::string Read() const;
    // The same; false, with `why` naming the read that failed, when the file
    // is there and cannot be read (a read that fails is no file without a
    // record).
    bool Read(std::string& folder, UCallFailure* why) const;
    // Records `folder`; false (logged) when the file cannot be written, or
    // for a folder that an INI line cannot hold (empty, or holding a line
    // break).
    bool Write(const std::string& folder) const;

    // The service starts with the landing folder `current` (the configured
    // one; "" when none is configured). When the record names another
    // folder, that folder's filing, which the end of the last run
    // interrupted, goes to the filing of `current`, to be filed again from
    // there (a file filed again already is set aside beside the old folder),
    // the partial files of receptions the end cut short (never answered) are
    // removed, and the files waiting in it go to `current`, where the
    // storage provider finds and announces them; the old folder goes once it
    // is empty. All of it under the old folder's hold (ULandingFolderHold):
    // an old folder that another running program holds is that program's,
    // and keeps its files. Then `current` is recorded. Without a configured folder
    // nothing moves and the record stays. The number of files moved.
    int TakeOver(const std::string& current) const;

private:
    std::string m_strPath;
};
