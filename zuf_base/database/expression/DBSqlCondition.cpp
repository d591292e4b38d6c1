/*
 * Writes the parts that statements have in common through the SqlArea macros. Results of single
 * appends are not tested here, because a failed one spoils the area and turns the later ones into
 * no-ops.
 */
#include "DBSqlCondition.h"

#include "UDBPropertyExp.h"
#include "UQueryExpression.h"

namespace zuf_sql
{
void AppendCondition(SqlArea& m_strSQL, UQueryExpression* p_exp)
{
    if (p_exp == nullptr || !p_exp->HasQueryExpression())
        return;
    ZUF_SQL_CAT(m_strSQL, " WHERE ");
    // A null text spoils the area, so the WHERE just written cannot stay behind alone.
    ZUF_SQL_CAT(m_strSQL, p_exp->ToString());
}

void AppendClause(SqlArea& m_strSQL, UDBPropertyExp* p_prop)
{
    if (p_prop == nullptr)
        return;
    ZUF_SQL_CAT(m_strSQL, p_prop->ToString());
}

void AppendNameList(SqlArea& sql, const char* const* sz_names, std::int32_t n_names)
{
    for (std::int32_t n_num = 0; n_num < n_names; ++n_num)
    {
        if (n_num > 0)
            ZUF_SQL_CAT(sql, ",");
        // A null name spoils the whole text instead of being skipped.
        ZUF_SQL_CAT(sql, sz_names[n_num]);
    }
}

void AppendSelectFields(SqlArea& sql, const char* const* sz_field_list, std::int32_t n_field_num, bool b_distinct)
{
    ZUF_SQL_CAT(sql, "SELECT ");
    if (b_distinct)
        ZUF_SQL_CAT(sql, "DISTINCT ");
    AppendNameList(sql, sz_field_list, n_field_num);
    ZUF_SQL_CAT(sql, " FROM ");
}
} // namespace zuf_sql
