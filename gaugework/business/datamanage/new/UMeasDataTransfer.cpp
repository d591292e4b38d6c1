#include "UMeasDataTransfer.h"

#include "UDBManage.h"
#include "UDBRecordSet.h"
#include "UDBSession.h"
#include "UMeasDBTableDefs.h"
#include "UDBMaintenance.h"
#include "UMeasDataServiceInit.h"
#include "UTableDef.h"

#include <string>
#include <utility>
#include <vector>

#include <sys/stat.h>

namespace
{
bool FileExists(const char* sz_path)
{
    struct stat st{};
    return ::stat(sz_path, &st) == 0 && S_ISREG(st.st_mode);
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
