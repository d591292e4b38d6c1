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
    ZUF_SQL_CAT(m_strSQL, p_exp->ToString());
}

void AppendClause(SqlArea& m_strSQL, UDBPropertyExp* p_prop)
{
    if (p_prop == nullptr)
        return;
    ZUF_SQL_CAT(m_strSQL, p_prop->ToString());
}
} // namespace zuf_sql
