#include "UMeasDBTransfer.h"

#include "OSFunctions.h"
#include "RudevUrudev.h"
#include "UDBMeasManage.h"
#include "UException.h"
#include "UMeasDBCalcHandlerBase.h"
#include "UMeasDBService.h"
#include "UMeasDataServiceInit.h"
#include "UMeasDataTransfer.h"
#include "UStrLogItem.h"
#include "USysLog.h"

namespace
{
void LogDebug(const char* sz_text)
{
    USysLog::Instance()->Debug(UMeasDBTransfer::s_szLogger, UStrLogItem("%s", sz_text));
}

bool OnMainTask() { return OS_Current_Task_Id() == RudevUrudev::GetMainTaskThreadID(); }
} // namespace

bool UMeasDBTransfer::LoadMeasData(UDBMeasManage* p_manage, const char* sz_path, bool b_check)
{
    if (p_manage == nullptr || sz_path == nullptr)
    {
        ZUF_ASSERT(p_manage != nullptr && sz_path != nullptr);
        return false;
    }
    LogDebug("start LoadMeasData");
    UDBSession* p_session = p_manage->m_pDBService->m_pSession;
    // Most files are current and of this machine: the copy then reads them
    // at once, without the check's connection of its own, which would
    // change and report nothing.
    bool b_loaded = false;
    if (!UMeasDataTransfer::LoadCurrentData(p_session, sz_path, b_loaded))
    {
        {
            // Whatever the file's version or machine type, the copy is
            // tried: the version check only prepares the file. Its
            // connection is closed before the copy attaches the file.
            UMeasDataServiceInit init(sz_path);
            init.InitMeasDB();
        }
        b_loaded = UMeasDataTransfer::LoadData(p_session, sz_path);
    }
    // The checks ask the definitions and the host, which belong to the
    // main task.
    if (b_check && OnMainTask())
        p_manage->CheckData(false);
    LogDebug("End LoadMeasData");
    return b_loaded;
}

bool UMeasDBTransfer::SaveMeasData(UDBMeasManage* p_manage, const char* sz_path)
{
    if (p_manage == nullptr || sz_path == nullptr)
    {
        ZUF_ASSERT(p_manage != nullptr && sz_path != nullptr);
        return false;
    }
    LogDebug("start SaveMeasData");
    const bool b_saved = UMeasDataTransfer::SaveData(p_manage->m_pDBService->m_pSession, sz_path);
    LogDebug("End SaveMeasData");
    return b_saved;
}
