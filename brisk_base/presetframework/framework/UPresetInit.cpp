/*
 * Reads the schema version stored in a database and chooses creation, upgrade or a plain check by
 * comparing it with the expected one. SetCurDBVersion must come before InitDB, because the
 * expected version travels in the version record, which InitDB also fills with the host's machine
 * and file type.
 */
#include "UPresetInit.h"

#include "DBDataType.h"
#include "UDBSession.h"
#include "UPresetConfig.h"
#include "UPresetInterface.h"

UPresetInit::UPresetInit(UDBSession* p_session) : UDBMaintenance(p_session) {}

UPresetInit::UPresetInit(const char* sz_db_file) : UDBMaintenance(sz_db_file) {}

UPresetInit::~UPresetInit() = default;

void UPresetInit::SetCurDBVersion(std::int32_t n_version)
{
    m_VersionRow.nFileDBVersion = n_version;
}

bool UPresetInit::InitDB(bool b_unused)
{
    // Taken before the base's work overwrites the record's version field
    // with each table's version.
    const std::int32_t n_expected = m_VersionRow.nFileDBVersion;
    UPresetInterface* p_interface = UPresetConfig::Instance()->GetInterface();
    if (p_interface == nullptr)
        return false;
    p_interface->GetMachineType(m_VersionRow.strMachineType);
    m_VersionRow.nFileType = p_interface->GetFileType();
    p_interface->GetFileSuffix(m_VersionRow.strFileStrType);

    if (m_pSession == nullptr || !m_pSession->IsDBOpenSuccess() || m_pSession->IsReadOnly())
        return false;
    std::int32_t n_stored = 0;
    if (!m_pSession->Get(&n_stored, DB_INT, "PRAGMA user_version;"))
        return false;
    m_pSession->Finalize();
    return CheckNormalDB(b_unused, n_stored, n_expected);
}

// With 3 expected, a stored 0 creates, 1 or 2 must pass the check before the upgrade runs, 3 is
// checked alone, and 4 or -1 answers false.
bool UPresetInit::CheckNormalDB(bool, std::int32_t n_stored, std::int32_t n_expected)
{
    std::int32_t n_found = 0;
    if (n_stored == 0)
        return CreateDataBase(n_expected);
    if (n_stored > 0 && n_stored < n_expected)
        return CheckDBVersion(nullptr, n_found) && UpdateDataBase(n_stored, n_expected);
    if (n_stored == n_expected)
        return CheckDBVersion(nullptr, n_found);
    return false;
}
