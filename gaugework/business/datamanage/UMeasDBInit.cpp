/*
 * Defines the two tables of the older store as constant data and keeps a store file of that format
 * at its data version. The constructor registers both tables and fills the version row, which has
 * to happen before InitMeasDB creates, checks or upgrades the file through the base class. The
 * static accessors hand the same definitions to the converter, so a renamed table changes what
 * both of them look for.
 */
#include "UMeasDBInit.h"

#include "UDBSession.h"
#include "UEnvironmentConfig.h"
#include "UMeasDataServiceInit.h"
#include "UTableDef.h"

namespace
{
constexpr UTableFieldDef Col(const char* sz_name, DB_DATA_TYPE t_type)
{
    return UTableFieldDef{sz_name, t_type, false, 0, nullptr, 0.0f, false, false};
}

// Unlike Col, this sets the flag in front of the default, so that a default of 0, as for ResultNo,
// differs from having none.
constexpr UTableFieldDef IntCol(const char* sz_name, std::int32_t n_default)
{
    return UTableFieldDef{sz_name, DB_INT, true, n_default, nullptr, 0.0f, false, false};
}

// The column order is the file format of every older store: the converter
// relies on it as much as on the names.
const UTableFieldDef kHistMeasCols[] = {
    Col("TAG_PatientIndex", DB_INT), Col("TAG_StudyIndex", DB_INT), Col("TAG_SeriesIndex", DB_INT),
    Col("Category", DB_INT),         Col("StudyId", DB_INT),        Col("StudyGUId", DB_STRING),
    Col("MeasId", DB_INT),           Col("MeasGUId", DB_STRING),    Col("Qualifier", DB_STRING),
    Col("DataId", DB_INT),           Col("DataGUId", DB_STRING),    Col("DataItemId", DB_INT),
    IntCol("ResultNo", 0),           Col("Value", DB_STRING),       IntCol("Edit", 0),
    Col("Unit", DB_INT),             Col("DataType", DB_INT),       IntCol("Valid", 1),
    Col("ScanMode", DB_INT),         Col("RptDisplay", DB_BOOL),    Col("ControllerUID", DB_GUID)};

// DataId is a GUID column here, whereas the column of that name in the value table is an integer.
const UTableFieldDef kMeasFindCols[] = {Col("TAG_PatientIndex", DB_INT), Col("TAG_StudyIndex", DB_INT),
                                        Col("TAG_SeriesIndex", DB_INT),  Col("DataId", DB_GUID),
                                        Col("Qualifier", DB_STRING),     Col("Value", DB_STRING)};

// N is deduced from the array, so the column count follows the list. The definition keeps a
// pointer to the array, which therefore has to live as long as the program.
template <std::size_t N>
constexpr UTableDef Table(const char* sz_name, const UTableFieldDef (&fields)[N])
{
    return UTableDef{sz_name, fields,  static_cast<std::int32_t>(N), nullptr, 0, nullptr, nullptr, nullptr, 0,
                     nullptr, nullptr, nullptr,                        0};
}

// Built by constexpr functions from constants, so both are filled before any dynamic
// initialization. The converter's globals depend on this, as they read the table names while they
// are themselves being initialized.
const UTableDef kHistMeasTable = Table("HistMeasTable", kHistMeasCols);
const UTableDef kMeasFindTable = Table("MeasFindTable", kMeasFindCols);
} // namespace

const UTableDef* UMeasDBInit::HistMeasTable() { return &kHistMeasTable; }

const UTableDef* UMeasDBInit::MeasFindTable() { return &kMeasFindTable; }

UMeasDBInit::UMeasDBInit(const char* sz_db_file) : UDBMaintenance(sz_db_file)
{
    AddTableDef(HistMeasTable(), s_nTableVersion);
    AddTableDef(MeasFindTable(), s_nTableVersion);
    const char* sz_machine = UEnvironmentConfig::GetInstance()->GetLocation("MachineType", false);
    // A std::string must not be built from a null pointer, so a machine type that is not
    // configured becomes an empty one.
    m_VersionRow.strMachineType = sz_machine != nullptr ? sz_machine : "";
    // The older store is the same kind of file as the current one.
    m_VersionRow.nFileType = UMeasDataServiceInit::s_nFileType;
    m_VersionRow.strFileStrType = UMeasDataServiceInit::s_szFileStrType;
}

UMeasDBInit::~UMeasDBInit() = default;

bool UMeasDBInit::InitMeasDB()
{
    // The null test has to come first, as the other two use the session. A read-only file is
    // refused even when its version is current.
    if (m_pSession == nullptr || !m_pSession->IsDBOpenSuccess() || m_pSession->IsReadOnly())
        return false;
    // Version 0 is treated as a new store and created. A store at 9000 is checked and then updated
    // to 10000, one at 10000 is only checked, and one at 10001 is refused before anything is
    // changed.
    const std::int32_t n_version = m_pSession->GetDBCustomVersion();
    if (n_version == 0)
        return CreateDataBase(s_nDataVersion);
    if (n_version > s_nDataVersion)
        return false;
    // The check reads the stored version (of the first version row, when
    // there is one); the upgrade starts from it.
    std::int32_t n_stored = n_version;
    const bool b_checked = CheckDBVersion(nullptr, n_stored);
    if (n_version == s_nDataVersion)
        return b_checked;
    // Both run, whatever the check said.
    const bool b_updated = UpdateDataBase(n_stored, s_nDataVersion);
    return b_checked && b_updated;
}
