#pragma once

#include "UTableDef.h"
#include "ZufBaseExport.h"

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

class UDBSession;
class UPersistFieldDef;
class UPersistObject;

// The version row of one table in the table "FileDBVersion": the machine
// type and file kind the database was made for, the table it describes and
// that table's version.
struct UDBVersionRow
{
    std::string strMachineType;
    std::int32_t nFileType = 0;
    std::string strFileStrType;
    std::string strFileDescription;
    std::int32_t nFileDBVersion = 0;
};

// Sets up and upgrades a database of a library's own tables: a derived class
// registers its table definitions with their current versions, fills the
// machine type and file kind of the version row, and calls CreateDataBase
// for a new file or CheckDBVersion and UpdateDataBase for an existing one.
// Each table's version is kept in a row of "FileDBVersion". Not copied.
class ZUF_BASE_EXPORT UDBMaintenance
{
public:
    // The version table: MachineType, FileType, FileStrType, FileDescription
    // (the table a row describes) and FileDBVersion (its version).
    static const UTableDef s_szDBVersionTableDef;
    // The version table's own version.
    static constexpr std::int32_t s_nVersionTableVersion = 10020;

    // Works on the caller's session, which stays the caller's.
    explicit UDBMaintenance(UDBSession* p_session);
    // Opens its own session on the file (plain, no notifier) and owns it.
    explicit UDBMaintenance(const char* sz_db_file);
    UDBMaintenance(const UDBMaintenance&) = delete;
    UDBMaintenance& operator=(const UDBMaintenance&) = delete;
    virtual ~UDBMaintenance();

    // Registers a table (not owned) with its current version.
    void AddTableDef(const UTableDef* p_def, std::int32_t n_version);

protected:
    // With a definition: creates a missing table (and its version row) and
    // answers true, else answers whether the stored version is current. Without
    // one: checks the machine type of the first version row. The stored
    // version goes to `n_version`; a row that cannot be read counts as current.
    virtual bool CheckDBVersion(const UTableDef* p_def, std::int32_t& n_version);
    virtual bool CheckMachineType(const std::string& str_machine_type);
    // Creates the version table and every registered table, their version
    // rows and the database version, in one transaction.
    virtual bool CreateDataBase(std::int32_t n_db_version);
    // Brings every table whose stored version is older up to its definition
    // (after UpdateData), stores the versions and the database version in
    // one transaction, then vacuums. A failure before or at the commit rolls
    // everything back.
    virtual bool UpdateDataBase(std::int32_t n_from, std::int32_t n_to);
    // Migrates the data of a table before its rebuild; true here.
    virtual bool UpdateData(std::int32_t n_from, std::int32_t n_stored, const UTableDef* p_def);
    // The registered version of a table (10020 for the version table, 0 for
    // one not registered).
    virtual std::int32_t GetLatestVersion(const UTableDef* p_def);
    // Progress and warning hooks; empty here.
    virtual void ProgressStep();
    virtual void ShowWarningMessage();
    // Rewrites stored data for an upgrade inside its transaction, after the
    // tables are brought up to date and before the database version is set,
    // so that a crash leaves either the old version with the old data or
    // both new. False rolls the upgrade back; true here.
    virtual bool UpdateStoredData(std::int32_t n_from, std::int32_t n_to);

    // Replaces the table's version row in the version table of the database
    // (a plain name such as "main", or null for the main one).
    bool SaveDBVersion(const UTableDef* p_def, const char* sz_db_name);

    std::vector<std::pair<const UTableDef*, std::int32_t>> m_vTableDef;
    UDBSession* m_pSession;
    UDBVersionRow m_VersionRow;
    std::string m_strWarning;
    bool m_bOwnSession;

private:
    // Creates a missing table with its indexes and triggers and stores its
    // version row; true when the table is there.
    bool CreateTableWithVersion(const UTableDef* p_def);
    // One table's share of an upgrade.
    bool UpdateOneTable(std::int32_t n_from, const UTableDef* p_def);
    const char* DBFilePath();

    UPersistObject* m_pVersionObject;
};
