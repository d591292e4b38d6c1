#include "UMeasDataServiceInit.h"

#include "UDBSession.h"
#include "UEnvironmentConfig.h"
#include "UMeasDBTableDefs.h"
#include "UTableDef.h"

UMeasDataServiceInit::UMeasDataServiceInit(const char* sz_db_file) : UDBMaintenance(sz_db_file)
{
    Initialize();
}

UMeasDataServiceInit::UMeasDataServiceInit(UDBSession* p_session) : UDBMaintenance(p_session)
{
    Initialize();
}

void UMeasDataServiceInit::Initialize()
{
    for (const UTableDef* p_def : UMeasDBTableDefs::AllTables())
        AddTableDef(p_def, UMeasDBTableDefs::s_nTableVersion);
    const char* sz_machine = UEnvironmentConfig::GetInstance()->GetLocation("MachineType", false);
    m_VersionRow.strMachineType = sz_machine != nullptr ? sz_machine : "";
    m_VersionRow.nFileType = s_nFileType;
    m_VersionRow.strFileStrType = s_szFileStrType;
}

bool UMeasDataServiceInit::InitMeasDB()
{
    if (m_pSession == nullptr || !m_pSession->IsDBOpenSuccess() || m_pSession->IsReadOnly())
        return false;
    const std::int32_t n_version = m_pSession->GetDBCustomVersion();
    if (n_version == 0)
        return CreateDataBase(UMeasDBTableDefs::s_nDataVersion);
    if (n_version != UMeasDBTableDefs::s_nDataVersion)
        return false;
    std::int32_t n_stored = 0;
    return CheckDBVersion(nullptr, n_stored);
}

void UMeasDataServiceInit::ClearMeasDB()
{
    if (m_pSession == nullptr)
        return;
    for (const UTableDef* p_def : UMeasDBTableDefs::AllTables())
        m_pSession->Delete(p_def->szTableFullName, nullptr);
}
