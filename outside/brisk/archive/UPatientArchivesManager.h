#pragma once

#include <cstdint>
#include <map>
#include <mutex>

#include "BriskExport.h"
#include "UCallFailure.h"

class UInfoHandlerStrategy;
class UPatientArchives;
// A maker of archive objects of another class; no such maker exists yet and
// the open refuses one.
class UPatientArchivesCreator;

// Hands out the archive objects of the process. Each opened archive has its
// own database connection and belongs to its caller until given back; the
// host archive is one object that every caller of GetHostArchive shares.
// Every archive handed out is given back through ReleaseArchive.
class BRISK_EXPORT UPatientArchivesManager {
public:
    static UPatientArchivesManager* GetInstance();

    UPatientArchivesManager();
    ~UPatientArchivesManager();
    UPatientArchivesManager(const UPatientArchivesManager&) = delete;
    UPatientArchivesManager& operator=(const UPatientArchivesManager&) = delete;

    // A new archive over the folder (null: the configured patient database
    // folder); with `create` a missing folder and database are made. Null
    // when it cannot be opened.
    // `why`, when given, takes the cause of an open that failed
    // (UPatientArchives::OpenFailure), and is emptied by one that succeeds.
    UPatientArchives* OpenPatientArchive(const char* db_folder, UPatientArchivesCreator* creator, bool create,
                                         UInfoHandlerStrategy* strategy, UCallFailure* why = nullptr);
    // The shared archive over the configured folder, opened by the first
    // call after none was held; null when it cannot be opened.
    UPatientArchives* GetHostArchive(UInfoHandlerStrategy* strategy);
    // Gives an archive back: an opened one is closed, the host archive is
    // closed when its last holder gave it back. An archive the manager did
    // not hand out (or gave back already) is left alone.
    void ReleaseArchive(UPatientArchives* archive);

private:
    std::mutex m_Lock;
    UPatientArchives* m_pHostArchive;
    // Every archive handed out, with the number of holders.
    std::map<UPatientArchives*, std::int32_t> m_mapHolders;
};
