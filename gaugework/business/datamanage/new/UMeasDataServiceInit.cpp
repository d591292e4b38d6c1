/*
 * Brings a measurement store to the current data version, or refuses it. The constructors register
 * the table definitions and fill the version row, and InitMeasDB then creates, upgrades or rejects
 * the store by its version number. During an upgrade UpdateStoredData runs the data steps one
 * after another through UpdateMeasData.
 */
#include "UMeasDataServiceInit.h"

#include "UDBSession.h"
#include "UEnvironmentConfig.h"
#include "UMeasDBTableDefs.h"
#include "UMeasUpdateDataInit.h"
#include "UTableDef.h"

#include <iterator>

UMeasDataServiceInit::UMeasDataServiceInit(const char* sz_db_file) : UDBMaintenance(sz_db_file)
{
    Initialize();
}

UMeasDataServiceInit::UMeasDataServiceInit(UDBSession* p_session) : UDBMaintenance(p_session)
{
    Initialize();
}

std::string UMeasDataServiceInit::MachineType()
{
    // A null location becomes an empty text, since a std::string must not be built from a null
    // pointer.
    const char* sz_machine = UEnvironmentConfig::GetInstance()->GetLocation("MachineType", false);
    return sz_machine != nullptr ? sz_machine : "";
}

void UMeasDataServiceInit::Initialize()
{
    for (const UTableDef* p_def : UMeasDBTableDefs::AllTables())
        AddTableDef(p_def, UMeasDBTableDefs::s_nTableVersion);
    m_VersionRow.strMachineType = MachineType();
    m_VersionRow.nFileType = s_nFileType;
    m_VersionRow.strFileStrType = s_szFileStrType;
}

bool UMeasDataServiceInit::InitMeasDB()
{
    if (m_pSession == nullptr || !m_pSession->IsDBOpenSuccess() || m_pSession->IsReadOnly())
        return false;
    const std::int32_t n_version = m_pSession->GetDBCustomVersion();
    // Version 0 is what SQLite reports for a file whose user version was never set, so it is taken
    // as a new store.
    if (n_version == 0)
        return CreateDataBase(UMeasDBTableDefs::s_nDataVersion);
    if (n_version > UMeasDBTableDefs::s_nDataVersion)
        return false;
    if (n_version < UMeasDBTableDefs::s_nDataVersion)
    {
        // The returned value is always true and tells nothing, so the version is read again below.
        UpdateDataBase(n_version, UMeasDBTableDefs::s_nDataVersion);
        // An upgrade that did not commit leaves the old store; saving into it
        // would have the current rows rewritten by the next upgrade.
        if (m_pSession->GetDBCustomVersion() != UMeasDBTableDefs::s_nDataVersion)
            return false;
    }
    std::int32_t n_stored = 0;
    return CheckDBVersion(nullptr, n_stored);
}

// Removes rows only; the tables and the version row stay.
void UMeasDataServiceInit::ClearMeasDB()
{
    if (m_pSession == nullptr)
        return;
    for (const UTableDef* p_def : UMeasDBTableDefs::AllTables())
        m_pSession->Delete(p_def->szTableFullName, nullptr);
}

bool UMeasDataServiceInit::UpdateDataBase(std::int32_t n_from, std::int32_t n_to)
{
    UDBMaintenance::UpdateDataBase(n_from, n_to);
    return true;
}

bool UMeasDataServiceInit::UpdateStoredData(std::int32_t n_from, std::int32_t)
{
    // Data versions in upgrade order; each step leads to the next one.
    static constexpr std::int32_t s_nSteps[] = {10000, 10010, UMeasDBTableDefs::s_nDataVersion};
    // Starting from 10000 both steps run, to 10010 and then to 10020; starting from 10010 only the
    // second does. The last entry is only ever a target, hence the bound i + 1.
    for (std::size_t i = 0; i + 1 < std::size(s_nSteps); ++i)
        if (s_nSteps[i] >= n_from)
            UpdateMeasData(s_nSteps[i], s_nSteps[i + 1]);
    return true;
}

bool UMeasDataServiceInit::UpdateMeasData(std::int32_t, std::int32_t n_step_to)
{
    // The target version alone selects the records. The session is dereferenced unchecked;
    // InitMeasDB has turned a null one away before upgrading.
    UMeasUpdateDataInit::Instance().Apply(*m_pSession, n_step_to);
    return true;
}
