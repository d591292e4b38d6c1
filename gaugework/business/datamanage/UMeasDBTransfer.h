#pragma once

#include "GaugeworkExport.h"

class UDBMeasManage;

// Loads a whole store file into a working database and saves a working
// database into a store file. Paths are the caller's; a file is open only
// for the length of one load or save.
class GAUGEWORK_EXPORT UMeasDBTransfer
{
public:
    static constexpr const char* s_szLogger = "zuvavir.application.meas.DB";

    // Creates the file when it is missing and upgrades an older one, then
    // replaces the working database's tables by the file's; a copy that
    // fails leaves the working rows as they were. A file of another version
    // or machine type is copied all the same. With the check flag, and on
    // the main task only, the calculated items are then brought in line
    // with the calculation methods in force. The result is the copy's.
    static bool LoadMeasData(UDBMeasManage* p_manage, const char* sz_path, bool b_check);
    // Copies the working database into the file; a read-only file, a file of
    // a newer version or of another machine type is refused.
    static bool SaveMeasData(UDBMeasManage* p_manage, const char* sz_path);
};
