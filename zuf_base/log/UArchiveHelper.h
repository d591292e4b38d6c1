#pragma once

#include "ZufBaseExport.h"

#include <list>
#include <string>

class UFileUtilProgressNotify;

// Packs log files and folders into one 7z archive through the 7-Zip program
// named by the location "7Z_DLL" of the base library's configuration, read
// when the helper is made. Keeps no state between calls, so a compression
// may run on a worker thread.
class ZUF_BASE_EXPORT UArchiveHelper
{
public:
    static UArchiveHelper* Instance();
    // For tests: drops the helper, so the next Instance() reads the location
    // again.
    static void ResetForTesting();

    // Adds the existing files and folder trees of `paths` (in order; missing
    // ones are skipped) to the archive `archivePath` (given in the current
    // code page; ".7z" is appended when missing). True only when 7-Zip
    // reports success; false when nothing was added or `progress` answered 1
    // (the archive is then not left behind).
    bool CompressFils(const std::list<std::string>& paths, const char* archivePath, UFileUtilProgressNotify* progress);

    const std::string& EnginePath() const { return m_strEnginePath; }

private:
    UArchiveHelper();

    std::string m_strEnginePath;
    static UArchiveHelper* ms_pInstance;
};
