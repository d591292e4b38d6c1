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
    // File -> working connection when the file needs no preparing: it is of
    // the current data version and its first version row names this
    // machine type (or there is none), so that the check on a connection of
    // its own would change and report nothing. True when the file was such
    // and the copy was tried (its result in `b_loaded`); false, with the
    // working connection untouched, when the caller must prepare the file.
    static bool LoadCurrentData(UDBSession* p_session, const char* sz_path, bool& b_loaded);
    // Creates or checks the file (a newer, read-only or foreign store is
    // refused and left untouched), then working connection -> file.
    static bool SaveData(UDBSession* p_session, const char* sz_path);

private:
    // With `p_current`, a load goes ahead only when the attached file needs
    // no preparing, which `*p_current` tells.
    static bool TransferData(UDBSession* p_session, const char* sz_path, bool b_to_file,
                             bool* p_current = nullptr);
    static bool NeedsNoPreparing(UDBSession& session);
    // With the file attached: whether the working store and the file hold
    // the same schema (in the same pages), the same version rows and header
    // settings, so that they differ in the ten tables' rows only, and the
    // source's pages hold no deleted rows.
    static bool SameOutsideTheTables(UDBSession& session, bool b_to_file);
    // The source's pages (the working store's or the file's) copied over
    // the destination in one transaction.
    enum
    {
        kPagesCopied,
        kPagesFailed,
        // The copy could not start (the file did not open); the file is as
        // it was.
        kPagesNotCopied
    };
    static int CopyPages(UDBSession& session, const char* sz_path, bool b_to_file);
    static bool CopyOneTable(UDBSession& session, const char* sz_dest, const char* sz_src);
};
