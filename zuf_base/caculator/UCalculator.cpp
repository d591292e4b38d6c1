/*
 * Evaluates a formula in one left-to-right walk over the parser's item table, with stacks for
 * values, for pending operators and calls, and for argument counts. Values are pushed at once; an
 * operator waits until a later item shows that it can be applied, and Reduce then replaces its
 * operands by the result. The table's terminator item meets the OP_END pushed at the start, and
 * success needs an empty operator stack and a value left over. A step that fails ends the walk
 * with kErrorValue. The stacks are members, so Evaluate must not be re-entered on the same object.
 */
#include "UCalculator.h"

#include "COprandHandler.h"
#include "UBuiltinFunctions.h"
#include "UCalcValues.h"
#include "UException.h"
#include "UExpressionParser.h"
#include "UFunctionManager.h"
#include "UStack.h"
#include "UVarTable.h"

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <string>

using calc_values::IsFailure;
using calc_values::kErrorValue;

class UCalculatorPrivate
{
public:
    explicit UCalculatorPrivate(UCalculator* owner) : m_pOwner(owner) {}

    float Evaluate(const char* expr, UVarTable& table);

private:
    bool PushValue(float v) { return !m_Values.IsFull() && m_Values.Push(v); }
    bool PushOp(int16_t op) { return !m_Ops.IsFull() && m_Ops.Push(op); }
    bool HandleOperator(int index);
    bool Reduce();
    bool HandleExpression(int& i);

    [[maybe_unused]] UCalculator* m_pOwner;
    // Fixed sizes: a formula that needs more is refused, never cut.
    UStack<float> m_Values{UCalculator::kStackSize, 0};
    // An entry of 0 or more is an operator index; a negative one is ~index of a called function,
    // so function 0 is stored as -1 and stays apart from operator 0.
    UStack<int16_t> m_Ops{UCalculator::kStackSize, 0};
    // Holds one entry per function marker in m_Ops and is popped together with it, so the top
    // count belongs to the innermost pending call.
    UStack<int16_t> m_ParamCounts{UCalculator::kStackSize, 0};

    // The text, the item table and the variable table are borrowed for one Evaluate call: the
    // items lie inside its local parser and are gone when it returns.
    const char* m_pExpr = nullptr;
    const UExpressItem* m_pItems = nullptr;
    int m_nItems = 0;
    UVarTable* m_pTable = nullptr;
    UFunctionManager* m_pFuncs = nullptr;
};

namespace
{
bool IsText(const char* expr, const UExpressItem& item, char c)
{
    return item.nStart >= 0 && item.nStart == item.nEnd && expr[item.nStart] == c;
}
} // namespace

float UCalculatorPrivate::Evaluate(const char* expr, UVarTable& table)
{
    m_Values.RemoveAll();
    m_Ops.RemoveAll();
    m_ParamCounts.RemoveAll();

    // Each run needs a new parser, as Parse adds to the items and errors already there instead of
    // clearing them.
    UExpressionParser parser;
    parser.Parse(expr, table);
    if (!parser.IsCorrect())
        return kErrorValue;

    m_pExpr = expr;
    m_pItems = parser.GetItemTable();
    m_nItems = 0;
    while (m_pItems[m_nItems].nStart >= 0)
        ++m_nItems;
    m_pTable = &table;
    m_pFuncs = UFunctionManager::GetFuncMng();

    PushOp(COprandHandler::OP_END);
    char text[33];
    // The terminator (index m_nItems) is the last item walked.
    for (int i = 0; i <= m_nItems; ++i)
    {
        if (m_Ops.IsEmpty())
            break;
        const UExpressItem& item = m_pItems[i];
        UExpressionParser::ItemText(expr, item, text);
        bool ok = true;
        switch (item.eType)
        {
        case ITEM_VARIABLE:
        {
            ValueItem value;
            // An array variable has no single value to push, so it fails the formula here.
            ok = table.GetVarValue(text, value) && value.type == VALUE_SCALAR && PushValue(value.fValue);
            break;
        }
        case ITEM_CONSTANT:
            ok = PushValue(static_cast<float>(std::atof(text)));
            break;
        case ITEM_FUNCTION:
        {
            // The call is only noted here. Its marker waits below the coming "(" until the
            // arguments are on the value stack; the first operator, separator or terminator after
            // the call's ")" then triggers the calculation.
            const int16_t index = m_pFuncs->GetFunctionIndex(text);
            const int16_t count = UExpressionParser::CountCallParams(m_pItems, m_nItems, expr, i);
            ok = index >= 0 && PushOp(static_cast<int16_t>(~index)) && !m_ParamCounts.IsFull() &&
                 m_ParamCounts.Push(count);
            break;
        }
        case ITEM_OPERATOR:
        {
            int op = COprandHandler::FindInSet(text, -1);
            if (op == COprandHandler::OP_ADD || op == COprandHandler::OP_SUB)
            {
                // A sign is unary at the start, after "(" and after ",". In 2*(-3) the "-" becomes
                // OP_NEG, in 5-3 it stays OP_SUB.
                const bool unary = i == 0 || IsText(expr, m_pItems[i - 1], '(') || IsText(expr, m_pItems[i - 1], ',');
                if (unary)
                    op = op == COprandHandler::OP_ADD ? COprandHandler::OP_PLUS : COprandHandler::OP_NEG;
            }
            ok = op >= 0 && HandleOperator(op);
            break;
        }
        case ITEM_SEPARATOR:
        {
            // The argument before the separator is finished: reduce down to
            // its call's "(", which stays.
            int16_t top = 0;
            while (ok && m_Ops.Peek(top) && top != COprandHandler::OP_OPEN)
                ok = Reduce();
            ok = ok && top == COprandHandler::OP_OPEN;
            break;
        }
        case ITEM_EXPRESSION:
            ok = HandleExpression(i);
            break;
        default:
            ok = false;
            break;
        }
        if (!ok)
            return kErrorValue;
    }
    float result = kErrorValue;
    if (!m_Ops.IsEmpty() || !m_Values.Pop(result))
        return kErrorValue;
    // A lone value is returned as it is, unless it is no finite number.
    return std::isfinite(result) ? result : kErrorValue;
}

bool UCalculatorPrivate::HandleOperator(int index)
{
    int16_t top = 0;
    while (m_Ops.Peek(top))
    {
        // Before "(" a marker on top means that the call is just opening. Before anything else its
        // brackets are already closed, so the function is computed now and the new operator is
        // compared with what lies beneath: in SIN(x)+1 the "+" triggers SIN.
        if (top < 0)
        {
            if (index == COprandHandler::OP_OPEN)
                return PushOp(static_cast<int16_t>(index));
            if (!Reduce())
                return false;
            continue;
        }
        switch (COprandHandler::CompPrecedence(index, top))
        {
        case PRECE_GT:
            return PushOp(static_cast<int16_t>(index));
        case PRECE_LT:
            if (!Reduce())
                return false;
            break;
        case PRECE_EQ:
            // The new operator is not pushed: ")" removes its "(" and the terminator removes
            // OP_END, while the value between them stays on the value stack.
            m_Ops.Pop();
            return true;
        default:
            return false;
        }
    }
    return false;
}

bool UCalculatorPrivate::Reduce()
{
    int16_t top = 0;
    if (!m_Ops.Pop(top))
        return false;
    float args[UCalculator::kStackSize];
    float result = kErrorValue;
    if (top < 0)
    {
        const int16_t index = static_cast<int16_t>(~top);
        int16_t count = 0;
        if (!m_ParamCounts.Pop(count) || count <= 0)
            return false;
        // One function object serves the calls of its name, and a nested call may have left
        // another count in it. MAX(1, 2, MAX(3, 4)) computes the inner call with 2, so the outer
        // one must set 3 again.
        m_pFuncs->UpdateNumOfFuncParam(index, count);
        const int n = m_pFuncs->GetNumOfFuncParams(index);
        // With n no larger than the number of stacked values, which is at most kStackSize, args
        // has room. Popping reverses the order, so args[0] is the last argument.
        if (n < 0 || n > m_Values.GetCount())
            return false;
        for (int k = 0; k < n; ++k)
            m_Values.Pop(args[k]);
        result = m_pFuncs->CalcFunc(index, args);
    }
    else
    {
        const COprandDesc& desc = COprandHandler::GetOprandDesc(top);
        const int n = desc.nNumOprands;
        if (n > m_Values.GetCount())
            return false;
        for (int k = 0; k < n; ++k)
        {
            m_Values.Pop(args[k]);
            // Operands are checked as well as the result: 2e15 may stand alone as a formula, but
            // 2e15+0 fails here.
            if (IsFailure(args[k]))
                return false;
        }
        result = COprandHandler::CalcExp(desc, args);
    }
    return !IsFailure(result) && PushValue(result);
}

// The marked third argument of a sum: the call is computed here with the
// whole argument as text, and the walk resumes after the call's ")".
bool UCalculatorPrivate::HandleExpression(int& i)
{
    const UExpressItem& item = m_pItems[i];
    int16_t open = 0, marker = 0, count = 0;
    // The "(" and the marker leave the stack here, and the count follows, since Reduce will not
    // see this call. The marker must be negative, which means a function.
    if (!m_Ops.Pop(open) || open != COprandHandler::OP_OPEN || !m_Ops.Pop(marker) || marker >= 0)
        return false;
    m_ParamCounts.Pop(count);
    const int16_t index = static_cast<int16_t>(~marker);
    auto* xigma = dynamic_cast<Fxigma*>(m_pFuncs->GetFunctionDef(index));
    if (xigma == nullptr || m_Values.GetCount() < 2)
        return false;
    // The end was pushed last and comes off first: XIGMA(1, 3, x) gives second = 3 and first = 1.
    float second = 0, first = 0;
    m_Values.Pop(second);
    m_Values.Pop(first);
    if (IsFailure(second) || IsFailure(first))
        return false;
    // Copied because the argument ends in the middle of the formula, while CalcXigma is handed a
    // string with its own terminator.
    const std::string text(m_pExpr + item.nStart, static_cast<size_t>(item.nEnd - item.nStart + 1));
    const float result = xigma->CalcXigma(first, second, text.c_str(), *m_pTable);
    if (IsFailure(result) || !PushValue(result))
        return false;
    // The argument's own items are still in the table. Those starting within its text are skipped,
    // and the next one must be the call's ")".
    int j = i + 1;
    while (j < m_nItems && m_pItems[j].nStart <= item.nEnd)
        ++j;
    if (j >= m_nItems || !IsText(m_pExpr, m_pItems[j], ')'))
        return false;
    i = j; // the loop steps past the ")"
    return true;
}

UCalculator::UCalculator() : m_pPrivate(new UCalculatorPrivate(this)) {}

UCalculator::~UCalculator()
{
    delete m_pPrivate;
}

float UCalculator::Calc(const char* strExpr, UVarTable& table)
{
    ZUF_ASSERT(!IsEmptyExpress(strExpr));
    if (strExpr == nullptr)
        return kErrorValue;
    return m_pPrivate->Evaluate(strExpr, table);
}

bool UCalculator::IsEmptyExpress(const char* text)
{
    if (text == nullptr)
        return true;
    for (const char* p = text; *p != '\0'; ++p)
        if (std::strchr(" \r\t\n", *p) == nullptr)
            return false;
    return true;
}

void UCalculator::RegisterConst(const char* str_name, float value)
{
    ZUF_ASSERT(!IsEmptyExpress(str_name));
    UVarTable::RegisterConst(str_name, value);
}

bool UCalculator::RegisterCustomFunction(UFunctionDef* p_function)
{
    ZUF_ASSERT(p_function);
    UFunctionManager* p_func_mng = UFunctionManager::GetFuncMng();
    ZUF_ASSERT(p_func_mng);
    if (p_function == nullptr || p_func_mng == nullptr)
        return false;
    return p_func_mng->RegisterFunction(p_function);
}
