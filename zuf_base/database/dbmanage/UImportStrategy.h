#pragma once

#include "ZufBaseExport.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

class UDBSession;
class UString;
struct UTableDef;

// One column of the receiving table and what fills it from the imported
// table: a column name or an SQL expression written by code. Neither text is
// owned.
struct UFieldMap
{
    const char* szTargetField;
    const char* szSourceField;
};

// Copies the rows of one table of another database file into the same table
// of a session's database. The file is attached under the session's
// temporary alias for the time of the import, and the rows move inside one
// transaction: an import that fails at any step leaves the receiving table
// as it was. The strategies differ in what happens to the rows already
// there.
//
// Field maps rename columns on the way; without maps every column is copied
// by position. The texts of the maps and the table definition must outlive
// the strategy. Strategies are values: copies copy every member.
class ZUF_BASE_EXPORT UImportStrategy
{
public:
    UImportStrategy(const UTableDef* p_table_def, const std::vector<UFieldMap>& vec_maps);
    virtual ~UImportStrategy();
    UImportStrategy(const UImportStrategy&) = default;
    UImportStrategy(UImportStrategy&&) = default;
    UImportStrategy& operator=(const UImportStrategy&) = default;
    UImportStrategy& operator=(UImportStrategy&&) = default;

    virtual bool Import(UDBSession* p_session, const UString& str_file, const UString& str_table,
                        const UString& str_db_name);
    // The database name of the receiving table may be null for the main one.
    virtual bool Import(UDBSession* p_session, const char* sz_file, const char* sz_table, const char* sz_db_name) = 0;

    // Appends the non-empty paths held by the file-path columns of the
    // imported rows (row by row, columns in definition order). With maps, a
    // file-path column counts only when a map fills it, and its source is
    // read. The last text is not used.
    void GetImportLinkFileLst(std::vector<std::string>& vec_files, UDBSession* p_session, const char* sz_file,
                              const char* sz_table, const char* sz_unused);
    void GetImportLinkFileLst(std::vector<std::string>& vec_files, UDBSession* p_session, const UString& str_file,
                              const UString& str_table, const UString& str_unused);

protected:
    // Copies every imported row into the receiving table; the file must be
    // attached.
    bool Insert(UDBSession* p_session, const char* sz_table, const char* sz_db_name);
    bool Insert(UDBSession* p_session, const UString& str_table, const UString& str_db_name);
    // Attaches the file, runs `before` (when given) and the insert inside
    // one transaction, commits or rolls back, and detaches the file.
    bool AttachAndCopy(UDBSession* p_session, const char* sz_file, const char* sz_table, const char* sz_db_name,
                       const std::function<bool()>& before);

    // The receiving table ("db"."table" or "table") and the imported one.
    static std::string ReceivingName(const char* sz_table, const char* sz_db_name);
    static std::string ImportedName(const char* sz_table);

    std::vector<UFieldMap> m_vFieldMaps;
    std::int32_t m_nMapCount;
    const UTableDef* m_pTableDef;
};
