/*
 * Creates and upgrades a set of registered tables, keeping a version number for each in a version
 * table of the same database. Creation and upgrade each run in one immediate transaction, treat
 * the version table before the registered ones, and set the database version as the last write
 * before the commit. The member version row is both the source of saved rows and the buffer of
 * loaded ones, because the persist object is built on its address. Tables must be registered
 * before either run, since the loops visit only registered ones.
 */
#include "UDBMaintenance.h"

#include "NLSTranslate.h"
#include "UDBSession.h"
#include "UException.h"
#include "UPersistFieldDef.h"
#include "UPersistObject.h"
#include "UQueryExpression.h"
#include "UStrLogItem.h"
#include "USysLog.h"

#include <cstddef>
#include <cstring>
#include <type_traits>

namespace
{
constexpr const char* kLogger = "zuvavir.database";
constexpr const char* kVersionTable = "FileDBVersion";

// Names and types match the list in VersionField, and the count 5 is repeated in the table
// definition and both constructors, so a new column has to change all of these together.
const UTableFieldDef kVersionColumns[] = {
    {"MachineType", DB_STRING, false, 0, nullptr, 0.0f, false, false},
    {"FileType", DB_INT, false, 0, nullptr, 0.0f, false, false},
    {"FileStrType", DB_STRING, false, 0, nullptr, 0.0f, false, false},
    {"FileDescription", DB_STRING, false, 0, nullptr, 0.0f, false, false},
    {"FileDBVersion", DB_INT, false, 0, nullptr, 0.0f, false, false},
};

// offsetof is guaranteed only for standard-layout types; a virtual function added to the row, for
// example, stops the build here.
static_assert(std::is_standard_layout_v<UDBVersionRow>, "the version row is addressed by member offsets");
} // namespace

const UTableDef UDBMaintenance::s_szDBVersionTableDef = {
    kVersionTable, kVersionColumns, 5, nullptr, 0, nullptr, nullptr, nullptr, 0, nullptr, nullptr, nullptr, 0};

namespace
{
// A row is only ever inserted after its old one was deleted: no column is
// ever updated.
const UPersistFieldDef& VersionField(int n_index)
{
    // Being static, the array outlives every persist object that is given a pointer to its first
    // element. The index is not checked and must be 0 to 4.
    static const UPersistFieldDef s_fields[] = {
        {&UDBMaintenance::s_szDBVersionTableDef, "MachineType", offsetof(UDBVersionRow, strMachineType), DB_STRING,
         true, false, -1, false, "main"},
        {&UDBMaintenance::s_szDBVersionTableDef, "FileType", offsetof(UDBVersionRow, nFileType), DB_INT, true, false,
         -1, false, "main"},
        {&UDBMaintenance::s_szDBVersionTableDef, "FileStrType", offsetof(UDBVersionRow, strFileStrType), DB_STRING,
         true, false, -1, false, "main"},
        {&UDBMaintenance::s_szDBVersionTableDef, "FileDescription", offsetof(UDBVersionRow, strFileDescription),
         DB_STRING, true, false, -1, false, "main"},
        {&UDBMaintenance::s_szDBVersionTableDef, "FileDBVersion", offsetof(UDBVersionRow, nFileDBVersion), DB_INT,
         true, false, -1, false, "main"},
    };
    return s_fields[n_index];
}

// A null name matches nothing, not even another null, so a nameless definition never picks up a
// registered version.
bool SameName(const char* a, const char* b) { return a != nullptr && b != nullptr && std::strcmp(a, b) == 0; }
} // namespace

// The persist object receives the address of m_VersionRow, which is declared earlier in the class
// and so already exists at this point.
UDBMaintenance::UDBMaintenance(UDBSession* p_session)
    : m_pSession(p_session), m_bOwnSession(false),
      m_pVersionObject(new UPersistObject(&VersionField(0), 5, &m_VersionRow))
{
}

UDBMaintenance::UDBMaintenance(const char* sz_db_file)
    : m_pSession(new UDBSession(sz_db_file)), m_bOwnSession(true),
      m_pVersionObject(new UPersistObject(&VersionField(0), 5, &m_VersionRow))
{
}

UDBMaintenance::~UDBMaintenance()
{
    // A session handed in by the caller is left open for its owner.
    if (m_bOwnSession)
        delete m_pSession;
    delete m_pVersionObject;
}

void UDBMaintenance::AddTableDef(const UTableDef* p_def, std::int32_t n_version)
{
    // Registration order is also the order in which tables are created and upgraded.
    m_vTableDef.emplace_back(p_def, n_version);
}

const char* UDBMaintenance::DBFilePath()
{
    const char* path = m_pSession != nullptr ? m_pSession->GetDBFilePath() : nullptr;
    return path != nullptr ? path : "";
}

std::int32_t UDBMaintenance::GetLatestVersion(const UTableDef* p_def)
{
    if (p_def == nullptr)
        return 0;
    if (SameName(p_def->szTableFullName, kVersionTable))
        return s_nVersionTableVersion;
    // Tables are matched by name and not by pointer, so another definition object with the same
    // full name finds the same version.
    for (const auto& entry : m_vTableDef)
        if (entry.first != nullptr && SameName(entry.first->szTableFullName, p_def->szTableFullName))
            return entry.second;
    return 0;
}

bool UDBMaintenance::CheckMachineType(const std::string& str_machine_type)
{
    // Compares with this object's own machine type, so m_VersionRow must not hold a loaded row
    // when this is called.
    return str_machine_type == m_VersionRow.strMachineType;
}

bool UDBMaintenance::UpdateData(std::int32_t, std::int32_t, const UTableDef*) { return true; }

void UDBMaintenance::ProgressStep() {}

void UDBMaintenance::ShowWarningMessage() {}

bool UDBMaintenance::UpdateStoredData(std::int32_t, std::int32_t) { return true; }

// Replaces by deleting and inserting, which leaves no older row for the same table. It opens no
// transaction itself; the create and upgrade paths call it inside theirs.
bool UDBMaintenance::SaveDBVersion(const UTableDef* p_def, const char* sz_db_name)
{
    if (p_def == nullptr)
    {
        ZUF_ASSERT(p_def != NULL);
        return false;
    }
    if (m_pSession == nullptr)
        return false;
    const bool b_named = sz_db_name != nullptr && sz_db_name[0] != '\0';
    // The name "main" gives "main.FileDBVersion"; null or empty gives the bare table name.
    const std::string table = b_named ? std::string(sz_db_name) + "." + kVersionTable : std::string(kVersionTable);
    m_VersionRow.strFileDescription = p_def->szTableFullName != nullptr ? p_def->szTableFullName : "";
    UQueryExpression exp;
    exp.And(UQueryExpression::EqualExp("FileDescription", m_VersionRow.strFileDescription));
    const bool b_deleted = m_pSession->Delete(table.c_str(), &exp);
    // The number comes from the registration, not from the database, so a table that is not
    // registered is stored with version 0.
    m_VersionRow.nFileDBVersion = GetLatestVersion(p_def);
    if (b_named)
        m_pVersionObject->SetDBName(sz_db_name);
    // Forced: the row is always a new one, never an update of the last.
    if (b_deleted && m_pSession->Save(m_pVersionObject, true))
        return true;
    USysLog::Instance()->Error(kLogger, UStrLogItem("UDBMaintenance::SaveDBVersion(%s) failed!, TableName = %s.",
                                                    DBFilePath(), m_VersionRow.strFileDescription.c_str()));
    return false;
}

bool UDBMaintenance::CreateTableWithVersion(const UTableDef* p_def)
{
    // The row is written only once the table exists. For the version table itself, this puts its
    // own row into the table just created.
    return m_pSession->CreateTable(p_def, false, nullptr, true, true) && SaveDBVersion(p_def, "main");
}

bool UDBMaintenance::CheckDBVersion(const UTableDef* p_def, std::int32_t& n_version)
{
    if (m_pSession == nullptr)
        return false;
    // A table created here already has the current definition, so it needs no migration and its
    // registered version is reported.
    if (p_def != nullptr && !m_pSession->IsTableExists(p_def->szTableFullName))
    {
        CreateTableWithVersion(p_def);
        n_version = GetLatestVersion(p_def);
        return true;
    }
    UQueryExpression exp;
    // Without a definition the expression stays empty, so the lookup is not tied to one table.
    if (p_def != nullptr)
        exp.And(UQueryExpression::EqualExp("FileDescription", p_def->szTableFullName));
    // The row is read into a copy so that the machine type and file kind
    // this object writes stay its own.
    const UDBVersionRow own = m_VersionRow;
    const bool b_found = m_pSession->Get(&exp, *m_pVersionObject);
    const UDBVersionRow stored = m_VersionRow;
    // Restored before any return, because CheckMachineType and later saves read this member.
    m_VersionRow = own;
    // n_version is left untouched here, so the caller's starting value stands.
    if (!b_found)
        return true;
    m_pSession->Finalize();
    n_version = stored.nFileDBVersion;
    // With 10020 registered, a stored 10010 answers false and asks for an upgrade, while 10020 or
    // 10030 answers true.
    if (p_def != nullptr)
        return n_version >= GetLatestVersion(p_def);
    if (CheckMachineType(stored.strMachineType))
        return true;
    USysLog::Instance()->Error(kLogger,
                               UStrLogItem("UDBMaintenance::CheckDBVersion(%s) failed!,  DBMachine(%s), CurMachine(%s).",
                                           DBFilePath(), stored.strMachineType.c_str(),
                                           m_VersionRow.strMachineType.c_str()));
    std::string text("Patient Database isn't Match The Machine Type,It can't be Used!");
    m_strWarning = NLSTranslate(text.data());
    return false;
}

bool UDBMaintenance::CreateDataBase(std::int32_t n_db_version)
{
    // The version table must come first, since every later CreateTableWithVersion writes a row
    // into it.
    bool b_ok = m_pSession != nullptr && m_pSession->StartImmediateTransaction() &&
                CreateTableWithVersion(&s_szDBVersionTableDef);
    for (std::size_t i = 0; b_ok && i < m_vTableDef.size(); ++i)
        b_ok = CreateTableWithVersion(m_vTableDef[i].first);
    if (b_ok && m_pSession->SetDBCustomVersion(n_db_version, "main"))
    {
        if (m_pSession->CommitTransaction())
            return true;
        // A failed commit leaves nothing open behind it.
        m_pSession->RollBack();
    }
    else if (m_pSession != nullptr)
    {
        m_pSession->RollBack();
    }
    USysLog::Instance()->Error(kLogger, UStrLogItem("UDBMaintenance::CreateDataBase(%s) failed!, DBVersion = %d.",
                                                    DBFilePath(), n_db_version));
    return false;
}

bool UDBMaintenance::UpdateOneTable(std::int32_t n_from, const UTableDef* p_def)
{
    std::int32_t n_stored = 0;
    // UpdateData has to run before the table is rebuilt, while the old layout is still there. With
    // 10010 stored and 10020 registered, it receives 10010, the rebuild follows, and the row is
    // then replaced with 10020. A current table skips both steps and only has its row rewritten.
    if (!CheckDBVersion(p_def, n_stored) &&
        !(UpdateData(n_from, n_stored, p_def) && m_pSession->UpdateDBTable(p_def)))
        return false;
    return SaveDBVersion(p_def, "main");
}

// With three registered tables, a successful run reports six progress steps: one for the version
// table, three for the tables, one for the database version and one after the vacuum.
bool UDBMaintenance::UpdateDataBase(std::int32_t n_from, std::int32_t n_to)
{
    if (m_pSession == nullptr)
        return false;
    bool b_ok = m_pSession->StartImmediateTransaction();
    if (b_ok)
    {
        b_ok = UpdateOneTable(n_from, &s_szDBVersionTableDef);
        ProgressStep();
    }
    for (std::size_t i = 0; b_ok && i < m_vTableDef.size(); ++i)
    {
        b_ok = UpdateOneTable(n_from, m_vTableDef[i].first);
        ProgressStep();
    }
    if (b_ok)
        b_ok = UpdateStoredData(n_from, n_to);
    if (b_ok)
    {
        b_ok = m_pSession->SetDBCustomVersion(n_to, "main");
        if (b_ok)
            ProgressStep();
    }
    if (!b_ok)
    {
        ProgressStep();
        m_pSession->RollBack();
        ProgressStep();
        return false;
    }
    // A failed commit must not leave the transaction open: later writes on
    // the session would join it and be lost when the session closes.
    const bool b_committed = m_pSession->CommitTransaction();
    // The engine may already have ended the transaction when a commit fails, so the rollback is
    // sent only if one is still open.
    if (!b_committed && m_pSession->IsDBInTransaction())
        m_pSession->RollBack();
    // A failed vacuum leaves a committed, merely unshrunk file.
    const bool b_vacuumed = b_committed && m_pSession->VacuumDatabase();
    ProgressStep();
    // False does not prove that the old data is back: if only the vacuum failed, the upgrade is
    // already committed.
    return b_committed && b_vacuumed;
}
