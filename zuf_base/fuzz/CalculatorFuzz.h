#pragma once

// One fuzz input for the formula calculator: the bytes up to the first zero
// are a formula, evaluated over a table with scalars and arrays, in both angle
// units. Whatever the text, the evaluation ends, the
// result is a finite number or the error value, and the parser's error list
// and item table stay within their bounds. Shared by the fuzz program, the
// regression test that replays its inputs and the random-text test.

#include "UCalculator.h"
#include "UExpressionParser.h"
#include "UFunctionManager.h"
#include "UVarTable.h"

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace calc_fuzz
{
inline void Require(bool b_ok, const char* sz_what, const std::string& text)
{
    if (b_ok)
        return;
    std::fprintf(stderr, "calculator property broken: %s for \"%s\"\n", sz_what, text.c_str());
    std::abort();
}

inline void FillTable(UVarTable& table)
{
    table.SetVarValue("a", 1.5f);
    table.SetVarValue("b", -2.0f);
    table.SetVarValue("c", 0.0f);
    table.SetVarValue("big", 2e15f);
    table.SetVarValue("neg", -1e30f);
    const float v[] = {1.0f, 2.5f, -3.0f, 1e15f};
    table.SetVarValue("v", 4, v);
    table.SetVarValue("w", 2, v);
}

inline float EvaluateOnce(const std::string& text)
{
    UVarTable table;
    FillTable(table);
    UCalculator calculator;
    return calculator.Calc(text.c_str(), table);
}

inline void CheckOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string text(reinterpret_cast<const char*>(data), size);
    const std::string formula(text.c_str()); // formulas are C text

    const float error = static_cast<float>(10000000272564224.0);
    for (UAngleType unit : {ANGLE_DEGREE, ANGLE_RADIAN})
    {
        UFunctionManager::GetFuncMng()->SetAngleParamType(unit);
        const float result = EvaluateOnce(formula);
        Require(result == error || std::isfinite(result), "result is finite or the error value", formula);
    }
    UFunctionManager::GetFuncMng()->SetAngleParamType(ANGLE_DEGREE);

    UExpressionParser parser;
    const bool ok = parser.CheckSyntax(formula.c_str());
    Require(parser.IsCorrect() == ok, "verdict and flag agree", formula);
    Require(parser.GetErrorCount() >= 0 && parser.GetErrorCount() <= 50, "error list bounded", formula);
    Require(ok || parser.GetErrorCount() > 0, "a refusal has a reason", formula);
    const UExpressItem* items = parser.GetItemTable();
    int n = 0;
    while (items[n].nStart >= 0)
    {
        Require(items[n].nStart <= items[n].nEnd && items[n].nEnd < static_cast<int>(formula.size()),
                "items lie inside the text", formula);
        ++n;
        Require(n < UExpressionParser::kMaxItems, "item table bounded", formula);
    }
    std::vector<std::string> vars;
    parser.GetVarTable(formula.c_str(), vars);
}
} // namespace calc_fuzz
