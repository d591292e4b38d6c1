#include "UDMLSQLMaker.h"

#include "DBSqlBuffer.h"
#include "DBSqlCondition.h"
#include "UDBValuePair.h"
#include "UQueryExpression.h"
#include "UException.h"
#include "UObjectReader.h"
#include "UPersistFieldDef.h"
#include "UPersistObject.h"
#include "USplitPersistObject.h"
#include "UTableDef.h"

#include <cstring>
#include <vector>

using zuf_sql::AppendClause;
using zuf_sql::AppendCondition;
using zuf_sql::SqlArea;

UDMLSQLMaker::UDMLSQLMaker(const char* sz_table_name) : m_strSQL{}, m_szTableName{}
{
    SetTableName(sz_table_name);
}

void UDMLSQLMaker::SetTableName(const char* sz_table_name)
{
    m_szTableName[0] = '\0';
    if (sz_table_name == nullptr)
    {
        ZUF_ASSERT(sz_table_name);
        return;
    }
    const std::size_t n_len = std::strlen(sz_table_name);
    ZUF_ASSERT(sMAXTABLENAMELEN > strlen(sz_table_name));
    const std::size_t n_copy = n_len < static_cast<std::size_t>(sMAXTABLENAMELEN) ? n_len : sMAXTABLENAMELEN;
    std::memcpy(m_szTableName, sz_table_name, n_copy);
    m_szTableName[n_copy] = '\0';
}

namespace
{
// Copies a finished work list into the statement; a spoiled list spoils the
// statement.
void AppendList(SqlArea& m_strSQL, const SqlArea& list, const char* piece_text)
{
    if (list.Spoiled())
    {
        m_strSQL.Spoil();
        return;
    }
    m_strSQL.Append(list.Text(), piece_text, __FILE__, __LINE__);
}

// "<table> (<list>) SELECT <list> FROM <source>" with the source's condition
// and the clause: the end of an INSERT that copies the listed fields from
// another table. The names are those the pieces are reported by.
void AppendInsertSelect(SqlArea& sql, const char* m_szTableName, const SqlArea& insert_list, const char* sz_src_table,
                        UQueryExpression* p_exp, UDBPropertyExp* p_prop)
{
    ZUF_SQL_CAT(sql, m_szTableName);
    ZUF_SQL_CAT(sql, " (");
    AppendList(sql, insert_list, "insert_list");
    ZUF_SQL_CAT(sql, ") ");
    ZUF_SQL_CAT(sql, "SELECT ");
    AppendList(sql, insert_list, "insert_list");
    ZUF_SQL_CAT(sql, " FROM ");
    ZUF_SQL_CAT(sql, sz_src_table);
    AppendCondition(sql, p_exp);
    AppendClause(sql, p_prop);
}

// "name=?n" for every field marked for update, n being the field's 1-based
// position among all definitions; the SET list and the DELETE key condition
// differ only in the separator.
void AppendUpdateFieldSlots(SqlArea& value_list, const UPersistFieldDef* p_def, std::int32_t n_field_num,
                            const char* sz_separator)
{
    for (std::int32_t n_num = 0; n_num < n_field_num; ++n_num)
    {
        const UPersistFieldDef& persist_def = p_def[n_num];
        if (!persist_def.m_bUpdate)
            continue;
        if (value_list.Length() > 0)
            ZUF_SQL_CAT(value_list, sz_separator);
        ZUF_SQL_CAT(value_list, persist_def.m_szFieldName);
        ZUF_SQL_CAT(value_list, "=");
        ZUF_SQL_CAT(value_list, "?");
        ZUF_SQL_CAT_INT(value_list, n_num + 1);
    }
}
} // namespace

const char* UDMLSQLMaker::MakeInsertFromDefs(const char* sz_db_name, const UPersistFieldDef* p_def,
                                             std::int32_t n_field_num, const char* const* sz_extra_fields,
                                             std::int32_t n_extra_num)
{
    SqlArea sql(m_strSQL, "m_strSQL");
    if (p_def == nullptr && n_field_num > 0)
    {
        ZUF_ASSERT(p_def);
        return m_strSQL;
    }
    char sz_insert_list[4096];
    char sz_insert_value_list[4096];
    SqlArea insert_list(sz_insert_list, "insert_list");
    SqlArea insert_value_list(sz_insert_value_list, "insert_value_list");
    for (std::int32_t n_num = 0; n_num < n_field_num; ++n_num)
    {
        const UPersistFieldDef& persist_def = p_def[n_num];
        if (!persist_def.m_bInsert)
            continue;
        if (insert_list.Length() > 0)
        {
            ZUF_SQL_CAT(insert_list, ",");
            ZUF_SQL_CAT(insert_value_list, ",");
        }
        ZUF_SQL_CAT(insert_list, persist_def.m_szFieldName);
        ZUF_SQL_CAT(insert_value_list, "?");
        ZUF_SQL_CAT_INT(insert_value_list, n_num + 1);
    }
    for (std::int32_t n_extra = 0; n_extra < n_extra_num && sz_extra_fields != nullptr; ++n_extra)
    {
        ZUF_SQL_CAT(insert_list, ",");
        ZUF_SQL_CAT(insert_list, sz_extra_fields[n_extra]);
        ZUF_SQL_CAT(insert_value_list, ",");
        ZUF_SQL_CAT(insert_value_list, "?");
        ZUF_SQL_CAT_INT(insert_value_list, n_field_num + 1 + n_extra);
    }
    ZUF_SQL_CAT(sql, "INSERT INTO ");
    ZUF_SQL_CAT(sql, sz_db_name != nullptr ? sz_db_name : "");
    ZUF_SQL_CAT(sql, m_szTableName);
    ZUF_SQL_CAT(sql, " (");
    AppendList(sql, insert_list, "insert_list");
    ZUF_SQL_CAT(sql, " )");
    ZUF_SQL_CAT(sql, " VALUES(");
    AppendList(sql, insert_value_list, "insert_value_list");
    ZUF_SQL_CAT(sql, ");");
    return m_strSQL;
}

const char* UDMLSQLMaker::MakeSplitInsertSQL(const char* sz_db_name, const char* sz_tag_field,
                                             const char* sz_data_field, const char* const* sz_plain_fields,
                                             std::int32_t n_plain_num)
{
    SqlArea sql(m_strSQL, "m_strSQL");
    ZUF_SQL_CAT(sql, "INSERT INTO ");
    ZUF_SQL_CAT(sql, sz_db_name != nullptr ? sz_db_name : "");
    ZUF_SQL_CAT(sql, m_szTableName);
    ZUF_SQL_CAT(sql, " (");
    ZUF_SQL_CAT(sql, sz_tag_field);
    ZUF_SQL_CAT(sql, ", ");
    ZUF_SQL_CAT(sql, sz_data_field);
    for (std::int32_t n_plain = 0; n_plain < n_plain_num; ++n_plain)
    {
        ZUF_SQL_CAT(sql, ", ");
        ZUF_SQL_CAT(sql, sz_plain_fields != nullptr ? sz_plain_fields[n_plain] : nullptr);
    }
    ZUF_SQL_CAT(sql, ") VALUES(");
    ZUF_SQL_CAT(sql, "?1, ?2 ");
    for (std::int32_t n_plain = 0; n_plain < n_plain_num; ++n_plain)
    {
        ZUF_SQL_CAT(sql, ", ?");
        ZUF_SQL_CAT_INT(sql, n_plain + 3);
    }
    ZUF_SQL_CAT(sql, ")");
    return m_strSQL;
}

const char* UDMLSQLMaker::MakeInsertSQL(const UTableFieldDef* p_field_def, std::int32_t n_field_num)
{
    SqlArea sql(m_strSQL, "m_strSQL");
    if (p_field_def == nullptr || n_field_num <= 0)
    {
        ZUF_ASSERT(p_field_def && n_field_num > 0);
        return m_strSQL;
    }
    ZUF_SQL_CAT(sql, "INSERT INTO ");
    ZUF_SQL_CAT(sql, m_szTableName);
    ZUF_SQL_CAT(sql, " (");
    for (std::int32_t n_num = 0; n_num < n_field_num; ++n_num)
    {
        if (n_num > 0)
            ZUF_SQL_CAT(sql, ",");
        ZUF_SQL_CAT(sql, p_field_def[n_num].m_FieldName);
    }
    ZUF_SQL_CAT(sql, " )");
    ZUF_SQL_CAT(sql, " VALUES(");
    for (std::int32_t n_num = 0; n_num < n_field_num; ++n_num)
    {
        ZUF_SQL_CAT(sql, n_num > 0 ? ",?" : "?");
        ZUF_SQL_CAT_INT(sql, n_num + 1);
    }
    ZUF_SQL_CAT(sql, ");");
    return m_strSQL;
}

const char* UDMLSQLMaker::MakeInsertSQL(const UTableFieldDef* p_field_def, std::int32_t n_field_num,
                                        const char* sz_src_table, UQueryExpression* p_exp, UDBPropertyExp* p_prop)
{
    SqlArea sql(m_strSQL, "m_strSQL");
    if (p_field_def == nullptr || n_field_num <= 0)
    {
        ZUF_ASSERT(p_field_def && n_field_num > 0);
        return m_strSQL;
    }
    char sz_insert_list[4096];
    SqlArea insert_list(sz_insert_list, "insert_list");
    for (std::int32_t n_num = 0; n_num < n_field_num; ++n_num)
    {
        const UTableFieldDef& field_def = p_field_def[n_num];
        if (field_def.m_bPrimaryKey)
            continue;
        if (insert_list.Length() > 0)
            ZUF_SQL_CAT(insert_list, ",");
        ZUF_SQL_CAT(insert_list, field_def.m_FieldName);
    }
    ZUF_SQL_CAT(sql, "INSERT INTO ");
    AppendInsertSelect(sql, m_szTableName, insert_list, sz_src_table, p_exp, p_prop);
    return m_strSQL;
}

const char* UDMLSQLMaker::MakeInsertSQL(const UPersistFieldDef* p_def, std::int32_t n_field_num,
                                        const char* sz_src_table, UQueryExpression* p_exp, UDBPropertyExp* p_prop)
{
    SqlArea sql(m_strSQL, "m_strSQL");
    if (p_def == nullptr || n_field_num <= 0)
    {
        ZUF_ASSERT(p_def && n_field_num > 0);
        return m_strSQL;
    }
    char sz_insert_list[4096];
    SqlArea insert_list(sz_insert_list, "insert_list");
    for (std::int32_t n_num = 0; n_num < n_field_num; ++n_num)
    {
        const UPersistFieldDef& persist_def = p_def[n_num];
        if (n_num > 0)
            ZUF_SQL_CAT(insert_list, ",");
        ZUF_SQL_CAT(insert_list, persist_def.m_szFieldName);
    }
    ZUF_SQL_CAT(sql, "INSERT INTO ");
    ZUF_SQL_CAT(sql, p_def[0].m_szDBName);
    AppendInsertSelect(sql, m_szTableName, insert_list, sz_src_table, p_exp, p_prop);
    return m_strSQL;
}

const char* UDMLSQLMaker::MakeInsertSQL(const char* sz_src_table1, UQueryExpression* p_exp1,
                                        const char* sz_src_table2, UQueryExpression* p_exp2, UDBPropertyExp* p_prop)
{
    SqlArea sql(m_strSQL, "m_strSQL");
    ZUF_SQL_CAT(sql, "INSERT INTO ");
    ZUF_SQL_CAT(sql, m_szTableName);
    ZUF_SQL_CAT(sql, " SELECT * FROM (SELECT * FROM ");
    ZUF_SQL_CAT(sql, sz_src_table1);
    AppendCondition(sql, p_exp1);
    ZUF_SQL_CAT(sql, " UNION SELECT * FROM ");
    ZUF_SQL_CAT(sql, sz_src_table2);
    AppendCondition(sql, p_exp2);
    ZUF_SQL_CAT(sql, ") ");
    AppendClause(sql, p_prop);
    return m_strSQL;
}

const char* UDMLSQLMaker::MakeInsertAllSQL(const char* sz_src_table, UQueryExpression* p_exp,
                                           UDBPropertyExp* p_prop)
{
    SqlArea sql(m_strSQL, "m_strSQL");
    ZUF_SQL_CAT(sql, "INSERT INTO ");
    ZUF_SQL_CAT(sql, m_szTableName);
    ZUF_SQL_CAT(sql, " SELECT * FROM ");
    ZUF_SQL_CAT(sql, sz_src_table);
    AppendCondition(sql, p_exp);
    AppendClause(sql, p_prop);
    return m_strSQL;
}

const char* UDMLSQLMaker::MakeInsertAttachAllSQL(const char* sz_src_table, UQueryExpression* p_exp,
                                                 UDBPropertyExp* p_prop)
{
    SqlArea sql(m_strSQL, "m_strSQL");
    ZUF_SQL_CAT(sql, "INSERT INTO ");
    ZUF_SQL_CAT(sql, m_szTableName);
    ZUF_SQL_CAT(sql, " SELECT * FROM ");
    ZUF_SQL_CAT(sql, " ( SELECT * FROM ");
    ZUF_SQL_CAT(sql, sz_src_table);
    ZUF_SQL_CAT(sql, " EXCEPT SELECT * FROM ");
    ZUF_SQL_CAT(sql, m_szTableName);
    ZUF_SQL_CAT(sql, ")");
    AppendCondition(sql, p_exp);
    AppendClause(sql, p_prop);
    return m_strSQL;
}

const char* UDMLSQLMaker::MakeUpdateFromDefs(const char* sz_db_name, const UPersistFieldDef* p_def,
                                             std::int32_t n_field_num, UQueryExpression* p_exp)
{
    SqlArea sql(m_strSQL, "m_strSQL");
    if (p_def == nullptr && n_field_num > 0)
    {
        ZUF_ASSERT(p_def);
        return m_strSQL;
    }
    char sz_value_list[4096];
    SqlArea value_list(sz_value_list, "value_list");
    AppendUpdateFieldSlots(value_list, p_def, n_field_num, ",");
    ZUF_SQL_CAT(sql, "UPDATE ");
    ZUF_SQL_CAT(sql, sz_db_name != nullptr ? sz_db_name : "");
    ZUF_SQL_CAT(sql, m_szTableName);
    ZUF_SQL_CAT(sql, " SET ");
    AppendList(sql, value_list, "value_list");
    AppendCondition(sql, p_exp);
    return m_strSQL;
}

const char* UDMLSQLMaker::MakeUpdateSQL(const UDBValuePair* p_pairs, std::int32_t n_pair_num,
                                        UQueryExpression* p_exp)
{
    m_strSQL[0] = '\0';
    if (n_pair_num <= 0)
        return nullptr;
    if (p_pairs == nullptr)
    {
        ZUF_ASSERT(p_pairs);
        return nullptr;
    }
    SqlArea sql(m_strSQL, "m_strSQL");
    char sz_value_list[4096];
    SqlArea value_list(sz_value_list, "value_list");
    for (std::int32_t n_num = 0; n_num < n_pair_num; ++n_num)
    {
        const UDBValuePair& value_pair = p_pairs[n_num];
        if (n_num > 0)
            ZUF_SQL_CAT(value_list, ",");
        ZUF_SQL_CAT(value_list, value_pair.szFieldName);
        ZUF_SQL_CAT(value_list, "=");
        if (value_pair.tType == DB_SQL_TEXT)
        {
            // Raw SQL that only the schema-upgrade code makes.
            ZUF_SQL_CAT(value_list, value_pair.szValue.c_str());
        }
        else
        {
            ZUF_SQL_CAT(value_list, "?");
            ZUF_SQL_CAT_INT(value_list, n_num + 1);
        }
    }
    ZUF_SQL_CAT(sql, "UPDATE ");
    ZUF_SQL_CAT(sql, m_szTableName);
    ZUF_SQL_CAT(sql, " SET ");
    AppendList(sql, value_list, "value_list");
    AppendCondition(sql, p_exp);
    return m_strSQL;
}

const char* UDMLSQLMaker::MakeDeleteDataSQL(UQueryExpression* p_exp, const char* p_db_name)
{
    SqlArea sql(m_strSQL, "m_strSQL");
    ZUF_SQL_CAT(sql, "DELETE FROM ");
    if (p_db_name != nullptr)
    {
        ZUF_SQL_CAT(sql, p_db_name);
        ZUF_SQL_CAT(sql, ".");
    }
    ZUF_SQL_CAT(sql, m_szTableName);
    AppendCondition(sql, p_exp);
    return m_strSQL;
}

const char* UDMLSQLMaker::MakeDeleteFromDefs(const UPersistFieldDef* p_def, std::int32_t n_field_num,
                                             const char* p_db_name)
{
    SqlArea sql(m_strSQL, "m_strSQL");
    if (p_def == nullptr && n_field_num > 0)
    {
        ZUF_ASSERT(p_def);
        return m_strSQL;
    }
    char sz_value_list[4096];
    SqlArea value_list(sz_value_list, "value_list");
    AppendUpdateFieldSlots(value_list, p_def, n_field_num, " AND ");
    if (value_list.Length() == 0 && !value_list.Spoiled())
    {
        // Without a row condition the statement would delete every row.
        ZUF_ASSERT(value_list.Length() != 0);
        return m_strSQL;
    }
    ZUF_SQL_CAT(sql, "DELETE FROM ");
    if (p_db_name != nullptr)
    {
        ZUF_SQL_CAT(sql, p_db_name);
        ZUF_SQL_CAT(sql, ".");
    }
    ZUF_SQL_CAT(sql, m_szTableName);
    ZUF_SQL_CAT(sql, " WHERE ");
    AppendList(sql, value_list, "value_list");
    return m_strSQL;
}

const char* UDMLSQLMaker::MakeDeleteByKeysSQL(const char* sz_src_table, std::vector<std::string> vec_keys,
                                              UQueryExpression* p_exp, UDBPropertyExp* p_prop)
{
    SqlArea sql(m_strSQL, "m_strSQL");
    if (vec_keys.empty())
    {
        // Without keys EXISTS would hold for every row of the table.
        ZUF_ASSERT(!vec_keys.empty());
        return m_strSQL;
    }
    const std::string str_src = sz_src_table != nullptr ? sz_src_table : "";
    std::string str_keys;
    for (const std::string& key : vec_keys)
    {
        if (!str_keys.empty())
            str_keys += " and ";
        str_keys += str_src + "." + key + "=" + m_szTableName + "." + key;
    }
    ZUF_SQL_CAT(sql, "DELETE FROM  ");
    ZUF_SQL_CAT(sql, m_szTableName);
    ZUF_SQL_CAT(sql, " WHERE  EXISTS ( SELECT * FROM ");
    ZUF_SQL_CAT(sql, sz_src_table);
    ZUF_SQL_CAT(sql, " WHERE ");
    ZUF_SQL_CAT(sql, str_keys.c_str());
    ZUF_SQL_CAT(sql, ")");
    if (p_exp != nullptr && p_exp->HasQueryExpression())
    {
        // The condition narrows the rows that are deleted; a second WHERE
        // would not be SQL.
        ZUF_SQL_CAT(sql, " AND ");
        ZUF_SQL_CAT(sql, p_exp->ToString());
    }
    AppendClause(sql, p_prop);
    return m_strSQL;
}

const char* UDMLSQLMaker::MakeDeleteTableSQL(const char* p_db_name)
{
    SqlArea sql(m_strSQL, "m_strSQL");
    ZUF_SQL_CAT(sql, "DROP TABLE IF EXISTS ");
    if (p_db_name != nullptr)
    {
        ZUF_SQL_CAT(sql, p_db_name);
        ZUF_SQL_CAT(sql, ".");
    }
    ZUF_SQL_CAT(sql, m_szTableName);
    return m_strSQL;
}

const char* UDMLSQLMaker::MakeDeleteIndexSQL(std::int32_t n_index, const char* p_db_name)
{
    SqlArea sql(m_strSQL, "m_strSQL");
    ZUF_SQL_CAT(sql, "DROP INDEX IF EXISTS ");
    if (p_db_name != nullptr)
    {
        ZUF_SQL_CAT(sql, p_db_name);
        ZUF_SQL_CAT(sql, ".");
    }
    ZUF_SQL_CAT(sql, m_szTableName);
    ZUF_SQL_CAT(sql, "_INDEX");
    if (n_index > 0)
        ZUF_SQL_CAT_INT(sql, n_index);
    return m_strSQL;
}

const char* UDMLSQLMaker::MakeDeleteTriggerSQL(const char* sz_trigger_name)
{
    SqlArea sql(m_strSQL, "m_strSQL");
    ZUF_SQL_CAT(sql, "DROP TRIGGER ");
    ZUF_SQL_CAT(sql, sz_trigger_name);
    return m_strSQL;
}

// ---- Object forms: each hands what it reads of the object to the form
// that works on definitions. ------------------------------------------------

const char* UDMLSQLMaker::MakeInsertSQL(const UObjectReader& reader)
{
    return MakeInsertFromDefs(reader.GetDBName(), reader.GetFieldDef(), reader.GetFieldDefNum(), nullptr, 0);
}

const char* UDMLSQLMaker::MakeInsertSQL(const UPersistObject& obj, const char* const* sz_extra_fields,
                                        std::int32_t n_extra_num)
{
    return MakeInsertFromDefs(obj.GetDBName(), obj.GetFieldDef(), obj.GetFieldDefNum(), sz_extra_fields,
                              n_extra_num);
}

const char* UDMLSQLMaker::MakeInsertSQL(const USplitPersistObject& obj)
{
    std::vector<const char*> vec_plain;
    vec_plain.reserve(static_cast<std::size_t>(obj.GetPlainNum() > 0 ? obj.GetPlainNum() : 0));
    for (std::int32_t k = 0; k < obj.GetPlainNum(); ++k)
        vec_plain.push_back(obj.GetPlainDBField(k));
    return MakeSplitInsertSQL(obj.GetDBName(), obj.TagField(), obj.DataField(), vec_plain.data(),
                              static_cast<std::int32_t>(vec_plain.size()));
}

const char* UDMLSQLMaker::MakeUpdateSQL(const UPersistObject& obj, UQueryExpression* p_exp)
{
    return MakeUpdateFromDefs(obj.GetDBName(), obj.GetFieldDef(), obj.GetFieldDefNum(), p_exp);
}

const char* UDMLSQLMaker::MakeDeleteDataSQL(const UPersistObject& obj, const char* p_db_name)
{
    return MakeDeleteFromDefs(obj.GetFieldDef(), obj.GetFieldDefNum(), p_db_name);
}
