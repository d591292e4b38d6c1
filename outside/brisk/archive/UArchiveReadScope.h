#pragma once

#include "BriskExport.h"

class UPatientArchives;

// Many reads of one archive that answer from one snapshot of the database:
// while a scope lives, the archive's reads share one read transaction (one
// read lock instead of one per statement), so that they neither see another
// connection's commit half-way through nor pay for taking the snapshot
// again and again. Scopes nest.
//
// The scope holds the archive's lock: other threads that call the archive
// wait until it ends. A write through the archive inside the scope ends the
// shared transaction first and is committed when it returns; the reads
// after it each take their own snapshot, as outside a scope.
class BRISK_EXPORT UArchiveReadScope {
public:
    explicit UArchiveReadScope(UPatientArchives& archive);
    ~UArchiveReadScope();

    UArchiveReadScope(const UArchiveReadScope&) = delete;
    UArchiveReadScope& operator=(const UArchiveReadScope&) = delete;

private:
    UPatientArchives& m_Archive;
};
