#pragma once

// The condition and clause parts that every maker writes after its FROM or
// SET part. Used inside this library only.

#include "DBSqlBuffer.h"

class UDBPropertyExp;
class UQueryExpression;

namespace zuf_sql
{
// " WHERE " and the condition text, only for a condition that has at least
// one slot: a null condition, one without slots and a bare leaf add nothing.
void AppendCondition(SqlArea& area, UQueryExpression* p_exp);
// The clause text as it stands (it begins with its own blank).
void AppendClause(SqlArea& area, UDBPropertyExp* p_prop);
} // namespace zuf_sql
