#pragma once

#include "BriskBaseExport.h"
#include "UDBMaintenance.h"

#include <cstdint>

class UDBSession;

// Brings one preset database to the schema version its service expects,
// keeping that version in SQLite's user version: a new database (version 0)
// is created, an older one upgraded, an equal one checked; a newer one (or a
// negative version) is refused and left untouched. Made for one InitDB by
// the host's init factory; the service registers its tables on it first.
class BRISK_BASE_EXPORT UPresetInit : public UDBMaintenance
{
public:
    // Works on the caller's session, which stays the caller's.
    explicit UPresetInit(UDBSession* p_session);
    // Opens and owns a session on the file.
    explicit UPresetInit(const char* sz_db_file);
    ~UPresetInit() override;

    // The schema version the service expects.
    void SetCurDBVersion(std::int32_t n_version);
    // False for a closed or read-only database, a stored version the service
    // does not know yet, a failed create, check or upgrade, and when no host
    // interface is registered to stamp the version record.
    bool InitDB(bool b_unused = false);

protected:
    // The decision of InitDB on given stored and expected versions.
    bool CheckNormalDB(bool b_unused, std::int32_t n_stored, std::int32_t n_expected);
};
