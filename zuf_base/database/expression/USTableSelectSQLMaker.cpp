/*
 * Builds SELECT statements by appending pieces to the single buffer m_strSQL through an SqlArea.
 * The statement methods put down the column list and FROM, then hand the area to
 * MakeCommSelectSQL, which adds the source, the condition and the clause. A database name has to
 * be the last thing written before that call, because the table name is joined directly to it. The
 * methods that take a list return before appending anything when the list is null or its count is
 * below 1.
 */
#include "USTableSelectSQLMaker.h"

#include "DBSqlBuffer.h"
#include "DBSqlCondition.h"
#include "UException.h"
#include "UPersistFieldDef.h"
#include "UPersistObjectInterface.h"

#include <cstring>

using zuf_sql::AppendClause;
using zuf_sql::AppendCondition;
using zuf_sql::AppendSelectFields;
using zuf_sql::SqlArea;

USTableSelectSQLMaker::USTableSelectSQLMaker(const char* sz_table_name) : m_strSQL{}, m_szTableName{}
{
    SetTableName(sz_table_name);
}

void USTableSelectSQLMaker::SetTableName(const char* sz_table_name)
{
    // Emptied first, so that a null name leaves an empty table name and not the previous one.
    m_szTableName[0] = '\0';
    if (sz_table_name == nullptr)
    {
        ZUF_ASSERT(sz_table_name);
        return;
    }
    const std::size_t n_len = std::strlen(sz_table_name);
    ZUF_ASSERT(strlen(sz_table_name) <= sMAXTABLENAMELEN);
    // A name of 70 bytes is asserted, then cut to 63; the terminator goes to index 63, the last
    // byte of the 64-byte array.
    const std::size_t n_copy = n_len < static_cast<std::size_t>(sMAXTABLENAMELEN) ? n_len : sMAXTABLENAMELEN;
    std::memcpy(m_szTableName, sz_table_name, n_copy);
    m_szTableName[n_copy] = '\0';
}

// Expects the text so far to end where the source belongs, after "FROM " or after a database name.
// A sub-query replaces the table name altogether: "SELECT a FROM T" with the alias " t" gives
// "(SELECT a FROM T) t". Without an alias the assertion is raised and the bracketed source stands
// alone.
void USTableSelectSQLMaker::MakeCommSelectSQL(SqlArea& sz_sql, const char* sz_sub_sql, const char* sz_alais_name,
                                              UQueryExpression* p_exp, UDBPropertyExp* p_prop)
{
    sz_sql.SetName("sz_sql");
    if (sz_sub_sql != nullptr)
    {
        ZUF_SQL_CAT(sz_sql, "(");
        ZUF_SQL_CAT(sz_sql, sz_sub_sql);
        ZUF_SQL_CAT(sz_sql, ")");
        if (sz_alais_name != nullptr)
            ZUF_SQL_CAT(sz_sql, sz_alais_name);
        else
            ZUF_ASSERT(sz_alais_name);
    }
    else
    {
        ZUF_SQL_CAT(sz_sql, m_szTableName);
    }
    // The condition goes before the clause, since SQL wants WHERE ahead of parts such as ORDER BY.
    AppendCondition(sz_sql, p_exp);
    AppendClause(sz_sql, p_prop);
    // Gives the area back the name its callers opened it with, as they still own it.
    sz_sql.SetName("m_strSQL");
}

const char* USTableSelectSQLMaker::MakeSelectFieldSQL(const char* sz_field, UQueryExpression* p_exp,
                                                      UDBPropertyExp* p_prop, const char* sz_sub_sql,
                                                      const char* sz_alais_name, bool b_distinct)
{
    SqlArea sql(m_strSQL, "m_strSQL");
    ZUF_SQL_CAT(sql, "SELECT ");
    if (sz_field != nullptr)
    {
        // DISTINCT is looked at only in this branch, so b_distinct has no effect on a "*" query.
        if (b_distinct)
            ZUF_SQL_CAT(sql, "DISTINCT ");
        ZUF_SQL_CAT(sql, sz_field);
    }
    else
    {
        ZUF_SQL_CAT(sql, "*");
    }
    ZUF_SQL_CAT(sql, " FROM ");
    MakeCommSelectSQL(sql, sz_sub_sql, sz_alais_name, p_exp, p_prop);
    return m_strSQL;
}

// Lists every definition, even one whose m_nAddress is -1, unlike the MakeSelectFieldsSQL overload
// that takes definitions. With the fields a and b, the database name "main." and the table T the
// text starts "SELECT a,b,rowid FROM main.T".
const char* USTableSelectSQLMaker::MakePersistObjSelectFromDefs(const char* sz_db_name,
                                                                const UPersistFieldDef* p_def,
                                                                std::int32_t n_field_num, UQueryExpression* p_exp,
                                                                UDBPropertyExp* p_prop)
{
    SqlArea sql(m_strSQL, "m_strSQL");
    if (p_def == nullptr || n_field_num <= 0)
    {
        ZUF_ASSERT(p_def && n_field_num > 0);
        return m_strSQL;
    }
    ZUF_SQL_CAT(sql, "SELECT ");
    for (std::int32_t n_num = 0; n_num < n_field_num; ++n_num)
    {
        if (n_num > 0)
            ZUF_SQL_CAT(sql, ",");
        ZUF_SQL_CAT(sql, p_def[n_num].m_szFieldName);
    }
    // The comma needs no test: the check above ensures that at least one field precedes it. With
    // rowid last, field i stays at result column i and the row id is found at column n_field_num.
    ZUF_SQL_CAT(sql, ",");
    ZUF_SQL_CAT(sql, "rowid");
    ZUF_SQL_CAT(sql, " FROM ");
    // A null database name is written as nothing, which leaves the bare table name.
    ZUF_SQL_CAT(sql, sz_db_name != nullptr ? sz_db_name : "");
    MakeCommSelectSQL(sql, nullptr, nullptr, p_exp, p_prop);
    return m_strSQL;
}

const char* USTableSelectSQLMaker::MakeSelectFieldsSQL(const char* const* sz_field_list, std::int32_t n_field_num,
                                                       UQueryExpression* p_exp, UDBPropertyExp* p_prop,
                                                       const char* sz_sub_sql, const char* sz_alais_name,
                                                       bool b_distinct)
{
    SqlArea sql(m_strSQL, "m_strSQL");
    if (sz_field_list == nullptr || n_field_num <= 0)
    {
        ZUF_ASSERT(sz_field_list && n_field_num > 0);
        return m_strSQL;
    }
    // MakeCommSelectSQL starts with the source, so the text must already reach past FROM when this
    // call returns.
    AppendSelectFields(sql, sz_field_list, n_field_num, b_distinct);
    MakeCommSelectSQL(sql, sz_sub_sql, sz_alais_name, p_exp, p_prop);
    return m_strSQL;
}

const char* USTableSelectSQLMaker::MakeSelectFieldsSQL(const UPersistFieldDef* p_def, std::int32_t n_field_num,
                                                       UQueryExpression* p_exp, UDBPropertyExp* p_prop,
                                                       const char* sz_sub_sql, const char* sz_alais_name,
                                                       bool b_distinct)
{
    SqlArea sql(m_strSQL, "m_strSQL");
    if (p_def == nullptr || n_field_num <= 0)
    {
        ZUF_ASSERT(p_def && n_field_num > 0);
        return m_strSQL;
    }
    ZUF_SQL_CAT(sql, "SELECT ");
    if (b_distinct)
        ZUF_SQL_CAT(sql, "DISTINCT ");
    // The comma depends on b_first and not on the index, because leading fields may be skipped.
    // With the addresses -1, 8 and 16 for a, b and c the list is "b,c"; a test on n_num > 0 would
    // give ",b,c".
    bool b_first = true;
    for (std::int32_t n_num = 0; n_num < n_field_num; ++n_num)
    {
        if (p_def[n_num].m_nAddress == -1)
            continue;
        if (!b_first)
            ZUF_SQL_CAT(sql, ",");
        ZUF_SQL_CAT(sql, p_def[n_num].m_szFieldName);
        b_first = false;
    }
    ZUF_SQL_CAT(sql, " FROM ");
    // A database name can qualify a table but not a bracketed sub-query, so it is left out there.
    // It is taken from the first definition, even if that field was skipped in the list.
    if (sz_sub_sql == nullptr)
        ZUF_SQL_CAT(sql, p_def[0].m_szDBName);
    MakeCommSelectSQL(sql, sz_sub_sql, sz_alais_name, p_exp, p_prop);
    return m_strSQL;
}

// The choice of field changes the result: in SQL, COUNT(field) leaves out rows where the field is
// NULL, while COUNT(*) counts every row.
const char* USTableSelectSQLMaker::MakeSelectTotalNumSQL(const char* sz_field, UQueryExpression* p_exp,
                                                         UDBPropertyExp* p_prop, const char* sz_sub_sql,
                                                         const char* sz_alais_name)
{
    SqlArea sql(m_strSQL, "m_strSQL");
    ZUF_SQL_CAT(sql, "SELECT COUNT(");
    if (sz_field != nullptr)
    {
        ZUF_SQL_CAT(sql, sz_field);
        ZUF_SQL_CAT(sql, ") FROM ");
    }
    else
    {
        ZUF_SQL_CAT(sql, "*) FROM ");
    }
    MakeCommSelectSQL(sql, sz_sub_sql, sz_alais_name, p_exp, p_prop);
    return m_strSQL;
}

const char* USTableSelectSQLMaker::MakePersistObjSelectSQL(const UPersistObjectInterface& obj, UQueryExpression* p_exp,
                                                           UDBPropertyExp* p_prop)
{
    return MakePersistObjSelectFromDefs(obj.GetDBName(), obj.GetFieldDef(), obj.GetFieldDefNum(), p_exp, p_prop);
}
