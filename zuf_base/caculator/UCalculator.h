#pragma once

#include "ZufBaseExport.h"

class UVarTable;
class UFunctionDef;
class UCalculatorPrivate;

// Evaluates a formula over named single-precision values. Every failure
// gives the error value (the float nearest 1e16) and nothing else. One
// calculator serves one evaluation at a time, on the main task: the
// evaluation changes the parameter counts of the shared variadic functions.
class ZUF_BASE_EXPORT UCalculator
{
public:
    // Entries of each of the three stacks; a formula that needs more fails.
    static constexpr int kStackSize = 50;

    UCalculator();
    UCalculator(const UCalculator&) = delete;
    UCalculator& operator=(const UCalculator&) = delete;
    virtual ~UCalculator();

    float Calc(const char* strExpr, UVarTable& table);

    // True for a null text and for one holding only spaces, carriage
    // returns, tabs and line feeds.
    static bool IsEmptyExpress(const char* text);

private:
    static void RegisterConst(const char* str_name, float value);
    static bool RegisterCustomFunction(UFunctionDef* p_function);

    UCalculatorPrivate* m_pPrivate;
};
