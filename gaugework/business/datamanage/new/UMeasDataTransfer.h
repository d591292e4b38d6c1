#pragma once

#include "GaugeworkExport.h"

class UDBSession;

// Copies the ten tables of a measurement store between a working
// connection and a store file, as a whole and in one transaction: a copy
// that fails part-way leaves the destination as it was.
class GAUGEWORK_EXPORT UMeasDataTransfer
{
public:
    // The alias under which the file is attached during a copy.
    static constexpr const char* s_szAlias = "Hist_DB";

    // File -> working connection; the file is not prepared first.
    static bool LoadData(UDBSession* p_session, const char* sz_path);
    // Creates or checks the file (a newer, read-only or foreign store is
    // refused and left untouched), then working connection -> file.
    static bool SaveData(UDBSession* p_session, const char* sz_path);

private:
    static bool TransferData(UDBSession* p_session, const char* sz_path, bool b_to_file);
    static bool CopyOneTable(UDBSession& session, const char* sz_dest, const char* sz_src);
};
