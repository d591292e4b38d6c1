#pragma once

#include "ZufBaseExport.h"
#include "UDate.h"

#include <list>
#include <string>

// Gathers the log files of a range of days for the crash report's export and
// packs them into the export folder. The log folders are the locations
// LOG_HOME and LOG_FAST_HOME of the base library's configuration; files
// whose path matches LOG_EXPORT_REGEX go along whatever their date.
class ZUF_BASE_EXPORT UExpLogManager
{
public:
    UExpLogManager();
    virtual ~UExpLogManager();

    // Both days included.
    void SetDateRange(const UDate& first, const UDate& last);

    // Closes the system log, dumps the metrics store into the log folder
    // (UMetricsManager::Dump), collects the files (the whole log folders when
    // the range is not valid) and, with compress, packs them into
    // <folder>.7z and moves that into the folder; then starts the log again
    // from "zuvavir_log.properties". True when the archive is in the folder.
    // The middle flag has no effect.
    bool ExportLogs(const char* folder, bool, bool compress);

    // The dated files below `dir` whose date lies in the range, into `out`
    // (sorted, without duplicates). With datedFolders, a file inside a folder
    // named with its date brings the whole folder instead.
    void CollectDatedFiles(const char* dir, bool datedFolders, std::list<std::string>& out) const;

private:
    UDate m_First;
    UDate m_Last;
};
