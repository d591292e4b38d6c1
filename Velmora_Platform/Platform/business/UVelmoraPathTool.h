#pragma once

#include "VelmoraPlatformExport.h"

#include <cstdint>
#include <string>

// Path operations on the Windows-style paths that other programs store with
// the exams ("C:\exam\img.dcm"): only the backslash separates folders here.
class VELMORA_PLATFORM_EXPORT UVelmoraPathTool
{
public:
    static const char DIR_SEPERATOR;

    // The text before the last backslash; the whole path when it holds none.
    static std::string getAddtionalPath(const std::string& path);
    // The bytes of every file below the folder (a UTF-8 path), sub-folders
    // included; hidden entries do not count. 0 for a folder that does not
    // exist.
    static std::uint64_t getDirSize(const char* folder);
    // The temporary frame file next to path: "<folder>\end.tmp" for a
    // negative index, otherwise "<folder>\<index>.tmp".
    static std::string getImageTempFile(const std::string& path, int index);
};
