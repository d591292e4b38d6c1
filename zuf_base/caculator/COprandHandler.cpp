/*
 * Answers the evaluation's questions about operators: which one a symbol stands for, whether it
 * waits for the one on top, and what it computes. Operators travel as table indexes, so the row
 * order must match the OP_ constants.
 */
#include "COprandHandler.h"

#include "UCalcOperators.h"
#include "UCalcValues.h"

#include <cmath>
#include <cstring>

const COprandDesc COprandHandler::m_arrOprandSet[OP_COUNT] = {
    {0, 0, "@"}, {2, 2, "+"}, {2, 2, "-"},   {3, 2, "*"},  {3, 2, "/"},  {3, 2, "%"},
    {3, 2, "MOD"}, {4, 2, "^"}, {5, 1, "+"}, {5, 1, "-"}, {10, 0, "("}, {1, 0, ")"},
};

const COprandDesc& COprandHandler::GetOprandDesc(int index)
{
    // An index out of range, such as FindInSet's -1, reads as the end marker.
    return m_arrOprandSet[index >= 0 && index < OP_COUNT ? index : OP_END];
}

// The binary signs come first in the table, so "+" gives 1 when num_oprands is -1, but 8 when it
// is 1.
int COprandHandler::FindInSet(const char* symbol, int num_oprands)
{
    if (symbol == nullptr)
        return -1;
    for (int i = 0; i < OP_COUNT; ++i)
        if (std::strcmp(m_arrOprandSet[i].szSymbol, symbol) == 0 &&
            (num_oprands == -1 || m_arrOprandSet[i].nNumOprands == num_oprands))
            return i;
    return -1;
}

PRECE_RELATION COprandHandler::CompPrecedence(int new_index, int top_index)
{
    const int pNew = GetOprandDesc(new_index).nPrecedence;
    const int pTop = GetOprandDesc(top_index).nPrecedence;
    if (pTop < pNew)
        return top_index == OP_CLOSE ? PRECE_ERROR : PRECE_GT;
    if (pTop == pNew)
    {
        if (top_index == OP_END && new_index == OP_END)
            return PRECE_EQ;
        if (top_index == OP_OPEN && new_index == OP_OPEN)
            return PRECE_GT;
        // Equal precedence reduces first, so operators group from the left: 2^3^2 is (2^3)^2, 64.
        return PRECE_LT;
    }
    if (new_index == OP_CLOSE && top_index == OP_OPEN)
        return PRECE_EQ;
    // An open parenthesis ranks highest, yet has to stay until its partner comes, so other
    // operators are pushed onto it.
    return top_index == OP_OPEN ? PRECE_GT : PRECE_LT;
}

float COprandHandler::CalcExp(const COprandDesc& desc, const float* operands)
{
    const char* s = desc.szSymbol;
    if (std::strcmp(s, "+") == 0)
        return desc.nNumOprands == 1 ? UPasitiveOp()(operands) : UAddOp()(operands);
    if (std::strcmp(s, "-") == 0)
        return desc.nNumOprands == 1 ? UNegOp()(operands) : UMinusOp()(operands);
    if (std::strcmp(s, "*") == 0)
        return UMultiOp()(operands);
    if (std::strcmp(s, "/") == 0)
        return UDivOp()(operands);
    if (std::strcmp(s, "MOD") == 0)
        return UModOp()(operands);
    if (std::strcmp(s, "^") == 0)
        return UPowOp()(operands);
    // "%" has no meaning of its own; the parentheses and the end marker are
    // never computed.
    return calc_values::kErrorValue;
}

bool COprandHandler::IsSimpleOprand(char c)
{
    // strchr also finds the terminating zero, so '\0' is ruled out first.
    return c != '\0' && std::strchr("%()*+-/^", c) != nullptr;
}
