#include "UMeasDataTransfer.h"

#include "UDBManage.h"
#include "UDBRecordSet.h"
#include "UDBSession.h"
#include "UMeasDBTableDefs.h"
#include "UDBMaintenance.h"
#include "UMeasDataServiceInit.h"
#include "UTableDef.h"

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include <sys/stat.h>

namespace
{
// The session's backup step has copied every page.
constexpr std::int32_t kStepDone = 101;
// Pages of the source below which the table-by-table copy is the quicker:
// the page copy's checks, its connection of its own and the schema read
// again by the working connection cost about as much as copying this many
// pages' rows (an empty store has 24).
constexpr std::int64_t kPageCopyFrom = 128;

bool FileExists(const char* sz_path)
{
    struct stat st{};
    return ::stat(sz_path, &st) == 0 && S_ISREG(st.st_mode);
}

// The first column of the first row of a query, or `n_none` when it gives no row.
std::int64_t QueryInt(UDBSession& session, const std::string& str_sql, std::int64_t n_none)
{
    UDBRecordSet* p_set = session.ExecQuery(str_sql.c_str());
    const std::int64_t n_value = p_set != nullptr && !p_set->AtEnd() ? p_set->ReadInt64(0, n_none) : n_none;
    session.Finalize();
    return n_value;
}

// Whether a query gives the same rows on the working store and on the
// attached file: as sets (the rows carry their rowid, so none repeats), with
// the same count on both sides.
bool SameRows(UDBSession& session, const std::string& str_columns, const std::string& str_table)
{
    const std::string str_main = "SELECT " + str_columns + " FROM main." + str_table;
    const std::string str_file = "SELECT " + str_columns + " FROM " + UMeasDataTransfer::s_szAlias + "." + str_table;
    return QueryInt(session,
                    "SELECT (SELECT COUNT(*) FROM (" + str_main + ")) = (SELECT COUNT(*) FROM (" + str_file +
                        ")) AND NOT EXISTS (" + str_main + " EXCEPT " + str_file + ")",
                    0) == 1;
}
} // namespace

bool UMeasDataTransfer::LoadData(UDBSession* p_session, const char* sz_path)
{
    return TransferData(p_session, sz_path, false);
}

bool UMeasDataTransfer::LoadCurrentData(UDBSession* p_session, const char* sz_path, bool& b_loaded)
{
    bool b_current = false;
    b_loaded = TransferData(p_session, sz_path, false, &b_current);
    return b_current;
}

bool UMeasDataTransfer::NeedsNoPreparing(UDBSession& session)
{
    // Texts converted on reading would take the general check.
    if (UDBSession::m_bToUTF8 ||
        session.GetDBCustomVersion(s_szAlias) != UMeasDBTableDefs::s_nDataVersion ||
        !session.IsTableExists(UDBMaintenance::s_szDBVersionTableDef.szTableFullName, s_szAlias))
        return false;
    UDBManage* p_manage = session.GetDBManage();
    if (p_manage == nullptr)
        return false;
    const std::string str_sql = std::string("SELECT MachineType FROM ") + s_szAlias + "." +
                                UDBMaintenance::s_szDBVersionTableDef.szTableFullName;
    UDBRecordSet* p_set = p_manage->ExecQuery(str_sql.c_str(), false);
    bool b_same = p_set != nullptr;
    if (p_set != nullptr && !p_set->AtEnd())
    {
        const char* sz_stored = p_set->ReadString(0, "");
        b_same = UMeasDataServiceInit::MachineType() == (sz_stored != nullptr ? sz_stored : "");
    }
    p_manage->Finalize();
    return b_same;
}

bool UMeasDataTransfer::SameOutsideTheTables(UDBSession& session, bool b_to_file)
{
    // Exactly the ten tables and the version table, with their indexes: no
    // other table, view or trigger whose rows or effects the copy would
    // change.
    std::string str_names = std::string("'") + UDBMaintenance::s_szDBVersionTableDef.szTableFullName + "'";
    for (const UTableDef* p_def : UMeasDBTableDefs::AllTables())
        str_names += std::string(",'") + p_def->szTableFullName + "'";
    const auto n_tables = static_cast<std::int64_t>(UMeasDBTableDefs::AllTables().size() + 1);
    if (QueryInt(session,
                 "SELECT (SELECT COUNT(*) FROM main.sqlite_master WHERE type NOT IN ('table','index')) = 0 AND "
                 "(SELECT COUNT(*) FROM main.sqlite_master WHERE type = 'table') = " +
                     std::to_string(n_tables) +
                     " AND (SELECT COUNT(*) FROM main.sqlite_master WHERE type = 'table' AND name IN (" + str_names +
                     ")) = " + std::to_string(n_tables),
                 0) != 1)
        return false;
    // The same schema, object by object and in the same pages, and the same
    // version rows, value for value (quote() tells 1 from 1.0 and '1').
    if (!SameRows(session, "rowid, type, name, tbl_name, rootpage, sql", "sqlite_master"))
        return false;
    const std::string str_version = UDBMaintenance::s_szDBVersionTableDef.szTableFullName;
    std::string str_columns;
    {
        UDBRecordSet* p_set = session.ExecQuery(
            ("SELECT group_concat('quote(\"' || name || '\")', ', ') FROM pragma_table_info('" + str_version + "')")
                .c_str());
        if (p_set != nullptr && !p_set->AtEnd())
            str_columns = p_set->ReadString(0, "");
        session.Finalize();
    }
    if (str_columns.empty() || !SameRows(session, "rowid, " + str_columns, str_version))
        return false;
    // The same header settings that a page copy would bring over.
    for (const char* sz_pragma : {"user_version", "application_id", "page_size", "auto_vacuum"})
    {
        const std::int64_t n_main = QueryInt(session, std::string("PRAGMA main.") + sz_pragma, -1);
        if (n_main == -1 || n_main != QueryInt(session, std::string("PRAGMA ") + s_szAlias + "." + sz_pragma, -2))
            return false;
    }
    // No trigger of this connection's own would fire on the copied rows.
    if (QueryInt(session, "SELECT COUNT(*) FROM temp.sqlite_master WHERE type = 'trigger'", -1) != 0)
        return false;
    // Deleted rows are wiped from the pages that would be copied: the
    // working connection wipes what it deletes, and a file to be loaded
    // holds no page left over from deleted rows.
    return b_to_file ? QueryInt(session, "PRAGMA main.secure_delete", 0) == 1
                     : QueryInt(session, std::string("PRAGMA ") + s_szAlias + ".freelist_count", -1) == 0;
}

int UMeasDataTransfer::CopyPages(UDBSession& session, const char* sz_path, bool b_to_file)
{
    UDBSession file(sz_path);
    if (!file.IsDBOpenSuccess())
        return kPagesNotCopied;
    UDBSession& from = b_to_file ? session : file;
    UDBSession& to = b_to_file ? file : session;
    // The copy's pages stay in memory until the commit instead of spilling
    // to the file early, each spill syncing the journal once more.
    if (b_to_file)
        file.ExecDML("PRAGMA main.cache_size = -65536");
    void* p_backup = from.StartBackupDB(&to, "main", "main");
    if (p_backup == nullptr)
        return kPagesNotCopied;
    // All pages in one step: the destination's old pages go to its journal
    // and the new ones are committed (a file's synced) together, as any
    // transaction. A file still busy after the connection's wait is
    // refused, as the table-by-table copy's commit would be after the same
    // wait.
    const std::int32_t n_step = from.StepBackupDB(p_backup, -1);
    const bool b_finished = from.FinishBackupDB(p_backup);
    return n_step == kStepDone && b_finished ? kPagesCopied : kPagesFailed;
}

bool UMeasDataTransfer::SaveData(UDBSession* p_session, const char* sz_path)
{
    if (p_session == nullptr || sz_path == nullptr || sz_path[0] == '\0')
        return false;
    {
        // The maintenance connection on the file is closed before the copy
        // attaches the file.
        UMeasDataServiceInit init(sz_path);
        if (!init.InitMeasDB())
            return false;
    }
    return TransferData(p_session, sz_path, true);
}

bool UMeasDataTransfer::TransferData(UDBSession* p_session, const char* sz_path, bool b_to_file, bool* p_current)
{
    if (p_current != nullptr)
        *p_current = false;
    if (p_session == nullptr || sz_path == nullptr || sz_path[0] == '\0' || !FileExists(sz_path))
        return false;
    std::vector<std::pair<std::string, std::string>> vec_pairs; // destination, source
    for (const UTableDef* p_def : UMeasDBTableDefs::AllTables())
    {
        std::string str_working = p_def->szTableFullName;
        std::string str_file = std::string(s_szAlias) + "." + p_def->szTableFullName;
        if (b_to_file)
            vec_pairs.emplace_back(std::move(str_file), std::move(str_working));
        else
            vec_pairs.emplace_back(std::move(str_working), std::move(str_file));
    }
    // Pending working rows belong in the saved file; a commit that fails
    // has rolled them back, so the save would not hold what the caller
    // believes it saved.
    if (b_to_file && p_session->IsDBInTransaction() && !p_session->CommitTransaction())
        return false;
    if (!p_session->AttachDatabase(sz_path, s_szAlias))
        return false;
    if (p_current != nullptr)
    {
        *p_current = !b_to_file && NeedsNoPreparing(*p_session);
        if (!*p_current)
        {
            p_session->DetachDatabase(s_szAlias);
            return false;
        }
    }
    // A working store in a transaction of its own cannot take pages.
    if ((b_to_file || !p_session->IsDBInTransaction()) &&
        QueryInt(*p_session, std::string("PRAGMA ") + (b_to_file ? "main" : s_szAlias) + ".page_count", 0) >=
            kPageCopyFrom &&
        SameOutsideTheTables(*p_session, b_to_file))
    {
        // The file then differs from the working store in the ten tables'
        // rows only, which the copy would replace: copying the source's
        // pages gives the same destination without building every B-tree
        // anew. A copy that could not start leaves it to the table-by-table
        // copy.
        p_session->DetachDatabase(s_szAlias);
        const int n_pages = CopyPages(*p_session, sz_path, b_to_file);
        if (n_pages != kPagesNotCopied)
            return n_pages == kPagesCopied;
        if (!p_session->AttachDatabase(sz_path, s_szAlias))
            return false;
    }
    bool b_ok = p_session->StartImmediateTransaction();
    if (!b_ok)
    {
        p_session->RollBack();
    }
    else
    {
        for (const auto& [str_dest, str_src] : vec_pairs)
            b_ok = CopyOneTable(*p_session, str_dest.c_str(), str_src.c_str()) && b_ok;
        if (b_ok)
            b_ok = p_session->CommitTransaction();
        else
            p_session->RollBack();
    }
    p_session->DetachDatabase(s_szAlias);
    return b_ok;
}

bool UMeasDataTransfer::CopyOneTable(UDBSession& session, const char* sz_dest, const char* sz_src)
{
    const bool b_deleted = session.Delete(sz_dest, nullptr);
    const bool b_copied = session.InsertAll(sz_dest, sz_src, nullptr, nullptr);
    return b_deleted && b_copied;
}
