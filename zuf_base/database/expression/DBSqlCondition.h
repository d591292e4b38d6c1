#pragma once

// The condition and clause parts that every maker writes after its FROM or
// SET part, and the head the select makers share. Used inside this library
// only.

#include "DBSqlBuffer.h"

#include <cstdint>

class UDBPropertyExp;
class UQueryExpression;

namespace zuf_sql
{
// " WHERE " and the condition text, only for a condition that has at least
// one slot: a null condition, one without slots and a bare leaf add nothing.
void AppendCondition(SqlArea& area, UQueryExpression* p_exp);
// The clause text as it stands (it begins with its own blank).
void AppendClause(SqlArea& area, UDBPropertyExp* p_prop);
// The names separated by commas.
void AppendNameList(SqlArea& area, const char* const* sz_names, std::int32_t n_names);
// "SELECT ", "DISTINCT " when asked, the names separated by commas and
// " FROM ".
void AppendSelectFields(SqlArea& area, const char* const* sz_field_list, std::int32_t n_field_num, bool b_distinct);
} // namespace zuf_sql
