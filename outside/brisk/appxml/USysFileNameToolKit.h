#pragma once

// The files that belong to a program's data path. The XML information file
// of a path is the path itself; its folder is the path's parent folder.
// Both copy into a caller's buffer of `n_capacity` characters plus the
// terminating zero, and answer false (buffer emptied when it has room)
// for a null or empty path, a path without a folder, or a text that does
// not fit.

#include "BriskExport.h"

class BRISK_EXPORT USysFileNameToolKit
{
public:
    static bool GetAppInfoFilePath(char* sz_out, int n_capacity, const char* sz_path);
    static bool GetSysFileFolderPath(char* sz_out, int n_capacity, const char* sz_path);

    USysFileNameToolKit() = delete;
};
