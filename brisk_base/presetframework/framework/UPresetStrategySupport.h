#pragma once

#include "UQueryExpression.h"

#include <string>

class UPresetTableDef;
class UPresetTableInstruct;

// Small rules the transfer strategies share.
namespace PresetStrategySupport
{
// Adds one condition with AND. A builder answers "" for a name it refuses;
// that term must fail the operation, never drop out of the condition and
// widen it to every row.
inline bool AddTerm(UQueryExpression& exp, const std::string& str_term)
{
    if (str_term.empty())
        return false;
    exp.And(str_term);
    return true;
}

// The key column of the table's instruction of that kind, or "" without one.
std::string KeyField(const UPresetTableDef* p_table, int n_type);
} // namespace PresetStrategySupport
