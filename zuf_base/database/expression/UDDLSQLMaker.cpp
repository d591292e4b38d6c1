#include "UDDLSQLMaker.h"

#include "DBSqlBuffer.h"
#include "DBSqlText.h"
#include "UException.h"

#include <cstdio>
#include <cstring>

using zuf_sql::SqlArea;

namespace
{
// The column type word of a value type; a single blank declares no type.
const char* TypeWord(DB_DATA_TYPE t_type)
{
    switch (t_type)
    {
    case DB_BOOL:
    case DB_SHORT:
    case DB_INT:
    case DB_INT64:
        return " INTEGER ";
    case DB_FLOAT:
    case DB_DOUBLE:
        return " FLOAT ";
    case DB_STRING:
    case DB_CHAR_ARRAY:
    case DB_FILE_PATH:
        return " TEXT ";
    default:
        return " ";
    }
}

// Writes the optional "db." prefix and the table name.
void AppendTableName(SqlArea& m_strSQL, const char* p_db_name, const UTableDef* m_pTableDef)
{
    if (p_db_name != nullptr)
    {
        ZUF_SQL_CAT(m_strSQL, p_db_name);
        ZUF_SQL_CAT(m_strSQL, ".");
    }
    ZUF_SQL_CAT(m_strSQL, m_pTableDef->szTableFullName);
}

// The index name suffix: "_INDEX", and the number when it is above 0. The
// same rule names the index in DROP INDEX and in the index maintenance.
void AppendIndexSuffix(SqlArea& m_strSQL, std::int32_t n_index)
{
    ZUF_SQL_CAT(m_strSQL, "_INDEX");
    if (n_index > 0)
        ZUF_SQL_CAT_INT(m_strSQL, n_index);
}

// " DEFAULT '<text>' " with the quotes of the text doubled; a missing text is
// the empty text.
void AppendTextDefault(SqlArea& m_strSQL, const char* sz_lead, const char* m_szDefault)
{
    ZUF_SQL_CAT(m_strSQL, sz_lead);
    ZUF_SQL_CAT_ESCAPED(m_strSQL, m_szDefault);
    ZUF_SQL_CAT(m_strSQL, "' ");
}
} // namespace

UDDLSQLMaker::UDDLSQLMaker(const UTableDef* p_table_def) : m_strSQL{}, m_pTableDef(nullptr)
{
    ZUF_ASSERT(p_table_def);
    SetTableDef(p_table_def);
}

UDDLSQLMaker::~UDDLSQLMaker()
{
    m_pTableDef = nullptr;
}

void UDDLSQLMaker::SetTableDef(const UTableDef* p_table_def)
{
    m_pTableDef = p_table_def;
}

const char* UDDLSQLMaker::MakeCreateTableSQL(bool b_temporary, const char* p_db_name)
{
    SqlArea sql(m_strSQL, "m_strSQL");
    if (m_pTableDef == nullptr)
        return m_strSQL;
    ZUF_SQL_CAT(sql, b_temporary ? "CREATE TEMP TABLE IF NOT EXISTS " : "CREATE TABLE IF NOT EXISTS ");
    AppendTableName(sql, p_db_name, m_pTableDef);
    ZUF_SQL_CAT(sql, " (");
    for (std::int32_t n_num = 0; n_num < m_pTableDef->nFieldNum; ++n_num)
    {
        const UTableFieldDef& field = m_pTableDef->pTableFieldDef[n_num];
        ZUF_SQL_CAT(sql, m_pTableDef->pTableFieldDef[n_num].m_FieldName);
        ZUF_SQL_CAT(sql, TypeWord(field.m_tFieldType));
        if (field.m_bHasDefault)
        {
            char sz_default[64] = {};
            switch (field.m_tFieldType)
            {
            case DB_NULL:
                std::snprintf(sz_default, sizeof(sz_default), " DEFAULT NULL ");
                break;
            case DB_BOOL:
                std::snprintf(sz_default, sizeof(sz_default), " DEFAULT %d ", field.m_nDefault != 0 ? 1 : 0);
                break;
            case DB_SHORT:
            case DB_INT:
            case DB_INT64:
                std::snprintf(sz_default, sizeof(sz_default), " DEFAULT  %d ", field.m_nDefault);
                break;
            case DB_FLOAT:
            case DB_DOUBLE: // the definition keeps one float default for both
                std::snprintf(sz_default, sizeof(sz_default), " DEFAULT %s ",
                              SQLFloatText(field.m_fDefault).c_str());
                break;
            case DB_STRING:
            case DB_CHAR_ARRAY:
            case DB_FILE_PATH:
                AppendTextDefault(sql, " DEFAULT '", field.m_szDefault);
                break;
            default:
                ZUF_ASSERT(false);
                break;
            }
            if (sz_default[0] != '\0')
                ZUF_SQL_CAT(sql, sz_default);
        }
        if (field.m_bPrimaryKey)
            ZUF_SQL_CAT(sql, field.m_bAutoIncrement ? " PRIMARY KEY AUTOINCREMENT" : " PRIMARY KEY");
        ZUF_SQL_CAT(sql, n_num + 1 < m_pTableDef->nFieldNum ? "," : ");");
    }
    if (m_pTableDef->nFieldNum <= 0)
        ZUF_SQL_CAT(sql, ");");
    return m_strSQL;
}

const char* UDDLSQLMaker::MakeCreateTableSQL(const char* sz_select_sql, const char* p_db_name, bool b_temporary)
{
    SqlArea sql(m_strSQL, "m_strSQL");
    if (m_pTableDef == nullptr)
        return m_strSQL;
    ZUF_SQL_CAT(sql, b_temporary ? "CREATE TEMP TABLE IF NOT EXISTS " : "CREATE TABLE IF NOT EXISTS ");
    AppendTableName(sql, p_db_name, m_pTableDef);
    ZUF_SQL_CAT(sql, " AS ");
    ZUF_SQL_CAT(sql, sz_select_sql);
    return m_strSQL;
}

const char* UDDLSQLMaker::MakeCreateIndexSQL(std::int32_t n_index, const char* const* sz_index_field,
                                             std::int32_t n_field_num, const char* p_db_name)
{
    SqlArea sql(m_strSQL, "m_strSQL");
    if (m_pTableDef == nullptr || n_field_num <= 0)
        return m_strSQL;
    if (sz_index_field == nullptr)
    {
        ZUF_ASSERT(sz_index_field);
        return m_strSQL;
    }
    ZUF_SQL_CAT(sql, "CREATE INDEX IF NOT EXISTS ");
    AppendTableName(sql, p_db_name, m_pTableDef);
    AppendIndexSuffix(sql, n_index);
    ZUF_SQL_CAT(sql, " ON ");
    ZUF_SQL_CAT(sql, m_pTableDef->szTableFullName);
    ZUF_SQL_CAT(sql, "(");
    for (std::int32_t n_num = 0; n_num < n_field_num; ++n_num)
    {
        ZUF_SQL_CAT(sql, sz_index_field[n_num]);
        ZUF_SQL_CAT(sql, n_num + 1 < n_field_num ? "," : ");");
    }
    return m_strSQL;
}

const char* UDDLSQLMaker::MakeCreateIndexSQL(std::int32_t n_index, const char* p_db_name)
{
    m_strSQL[0] = '\0';
    if (m_pTableDef == nullptr || m_pTableDef->pIndexFieldNum == nullptr)
        return m_strSQL;
    // A negative index is out of the table as much as one past its end.
    if (n_index < 0)
        n_index = m_pTableDef->nIndexNum;
    if (!(n_index < m_pTableDef->nIndexNum))
    {
        ZUF_ASSERT(n_index < m_pTableDef->nIndexNum);
        return m_strSQL;
    }
    if (m_pTableDef->szIndexField == nullptr)
    {
        ZUF_ASSERT(m_pTableDef->szIndexField);
        return m_strSQL;
    }
    return MakeCreateIndexSQL(n_index, m_pTableDef->szIndexField[n_index], m_pTableDef->pIndexFieldNum[n_index],
                              p_db_name);
}

const char* UDDLSQLMaker::MakeAddTableColumnSQL(const UTableFieldDef& field_def, const char* p_db_name)
{
    SqlArea sql(m_strSQL, "m_strSQL");
    if (m_pTableDef == nullptr)
        return m_strSQL;
    ZUF_SQL_CAT(sql, "ALTER TABLE ");
    AppendTableName(sql, p_db_name, m_pTableDef);
    ZUF_SQL_CAT(sql, " ADD COLUMN ");
    ZUF_SQL_CAT(sql, field_def.m_FieldName);
    if (!field_def.m_bHasDefault)
        return m_strSQL;

    char sz_default[64] = {};
    switch (field_def.m_tFieldType)
    {
    case DB_NULL:
        std::snprintf(sz_default, sizeof(sz_default), " DEFAULT NULL ");
        break;
    case DB_INT:
    case DB_INT64:
        std::snprintf(sz_default, sizeof(sz_default), " NOT NULL DEFAULT  %d ", field_def.m_nDefault);
        break;
    case DB_FLOAT:
    case DB_DOUBLE:
        std::snprintf(sz_default, sizeof(sz_default), " NOT NULL DEFAULT %s ",
                      SQLFloatText(field_def.m_fDefault).c_str());
        break;
    case DB_STRING:
    case DB_CHAR_ARRAY:
    case DB_FILE_PATH:
        AppendTextDefault(sql, " NOT NULL DEFAULT '", field_def.m_szDefault);
        break;
    default:
        ZUF_ASSERT(false);
        break;
    }
    if (sz_default[0] != '\0')
        ZUF_SQL_CAT(sql, sz_default);
    return m_strSQL;
}

const char* UDDLSQLMaker::MakeAlterTableNameSQL(const char* sz_new_name, const char* p_db_name)
{
    SqlArea sql(m_strSQL, "m_strSQL");
    if (m_pTableDef == nullptr)
        return m_strSQL;
    ZUF_SQL_CAT(sql, "ALTER TABLE ");
    AppendTableName(sql, p_db_name, m_pTableDef);
    ZUF_SQL_CAT(sql, " RENAME TO ");
    ZUF_SQL_CAT(sql, sz_new_name);
    return m_strSQL;
}

namespace
{
std::string Text(const char* p)
{
    return p != nullptr ? std::string(p) : std::string();
}
} // namespace

std::string UDDLSQLMaker::GenerateCascadeDeleteSQL(const char* sz_trigger_name, const char* sz_table_name,
                                                   const char* sz_child_table_name, const char* sz_key_field,
                                                   const char* sz_child_key_field)
{
    return "CREATE TRIGGER IF NOT EXISTS " + Text(sz_trigger_name) + " BEFORE DELETE ON " + Text(sz_table_name) +
           " BEGIN DELETE FROM " + Text(sz_child_table_name) + " WHERE " + Text(sz_child_key_field) + " = OLD." +
           Text(sz_key_field) + "; END;";
}

std::string UDDLSQLMaker::GenerateCascadeDeleteSQL(const char* sz_trigger_name, const char* sz_table_name,
                                                   const char* sz_child_table_name, const char* sz_key_field)
{
    return GenerateCascadeDeleteSQL(sz_trigger_name, sz_table_name, sz_child_table_name, sz_key_field,
                                    sz_key_field);
}

std::string UDDLSQLMaker::GenerateDropTriggerSQL(const char* sz_trigger_name)
{
    return "DROP TRIGGER IF EXISTS " + Text(sz_trigger_name);
}
