#include "UMeasDataTransfer.h"

#include "UDBSession.h"
#include "UMeasDBTableDefs.h"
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

bool UMeasDataTransfer::TransferData(UDBSession* p_session, const char* sz_path, bool b_to_file)
{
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
