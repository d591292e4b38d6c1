#pragma once

#include "UTableDef.h"
#include "ZufBaseExport.h"

#include <cstdint>
#include <string>

// Writes the SQL text of the statements that create and change one table:
// CREATE TABLE, CREATE INDEX, ALTER TABLE ... ADD COLUMN and RENAME TO, and
// the texts of a cascade-delete trigger and of dropping a trigger. It only
// writes text; the session runs it.
//
// Every writing operation empties the maker's buffer, writes the statement
// and returns a pointer to the buffer, valid until the next writing operation
// or the maker's end. A statement holds at most 4094 characters; one that
// would not fit is reported and the result is the empty text.
//
// Table and column names, index columns and SELECT texts come from static
// table definitions and code and are written unchanged. Text defaults are
// values: they are written as literals with their quotes doubled.
class ZUF_BASE_EXPORT UDDLSQLMaker
{
public:
    static constexpr int sMAXSQLLENGTH = 4095;

    // A null definition is reported ("p_table_def"); the maker then writes
    // only empty texts.
    explicit UDDLSQLMaker(const UTableDef* p_table_def);
    ~UDDLSQLMaker();

    UDDLSQLMaker(const UDDLSQLMaker&) = default;
    UDDLSQLMaker& operator=(const UDDLSQLMaker&) = default;

    // CREATE [TEMP] TABLE IF NOT EXISTS [db.]T (columns...); from the column
    // definitions.
    const char* MakeCreateTableSQL(bool b_temporary = false, const char* p_db_name = nullptr);
    // CREATE [TEMP] TABLE IF NOT EXISTS [db.]T AS <sz_select_sql>.
    const char* MakeCreateTableSQL(const char* sz_select_sql, const char* p_db_name = nullptr,
                                   bool b_temporary = false);
    // CREATE INDEX IF NOT EXISTS [db.]T_INDEX[n] ON T(columns); empty for a
    // column count of 0 or less.
    const char* MakeCreateIndexSQL(std::int32_t n_index, const char* const* sz_index_field,
                                   std::int32_t n_field_num, const char* p_db_name = nullptr);
    // The same for index n of the table definition; empty when the
    // definition has no indexes, and (after a report) for a number outside
    // them.
    const char* MakeCreateIndexSQL(std::int32_t n_index, const char* p_db_name = nullptr);
    // ALTER TABLE [db.]T ADD COLUMN name [default].
    const char* MakeAddTableColumnSQL(const UTableFieldDef& field_def, const char* p_db_name = nullptr);
    // ALTER TABLE [db.]T RENAME TO <sz_new_name>.
    const char* MakeAlterTableNameSQL(const char* sz_new_name, const char* p_db_name = nullptr);

private:
    friend class UDBSession;
    friend struct USqlMakerTestAccess;

    void SetTableDef(const UTableDef* p_table_def);

    // A trigger that deletes the child rows of a row before the row itself.
    static std::string GenerateCascadeDeleteSQL(const char* sz_trigger_name, const char* sz_table_name,
                                                const char* sz_child_table_name, const char* sz_key_field,
                                                const char* sz_child_key_field);
    // The same with one key column name for both tables.
    static std::string GenerateCascadeDeleteSQL(const char* sz_trigger_name, const char* sz_table_name,
                                                const char* sz_child_table_name, const char* sz_key_field);
    static std::string GenerateDropTriggerSQL(const char* sz_trigger_name);

    char m_strSQL[4096];
    const UTableDef* m_pTableDef;
};
