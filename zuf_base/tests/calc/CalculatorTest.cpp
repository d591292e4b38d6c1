/*
 * Runs formula text through the calculator and compares the float that comes back, with kError
 * standing for a refusal. Eval is the short path: it fills a fresh variable table, makes a fresh
 * calculator and returns its result. Fixed tables of formulas cover the language and its limits,
 * generated formulas are compared with a Python evaluator run as a child process, and random texts
 * and stored inputs go to the fuzz check. The function registry and the constant list are shared
 * by the whole process, so each test holds a ScopedCalcState while it evaluates.
 */
#include "UCalculator.h"

#include "CalcTestSupport.h"
#include "CalculatorFuzz.h"
#include "CaptureLogOutput.h"
#include "FuzzReplay.h"
#include "UException.h"
#include "UVarTable.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <fstream>
#include <random>
#include <spawn.h>
#include <string>
#include <sys/wait.h>
#include <vector>

extern char** environ;

using calc_test::IsError;
using calc_test::kError;

namespace
{
struct Binding
{
    const char* name;
    float value;
};

// Table and calculator live for one call, so no variable reaches the next one. Constants added
// with RegisterConst are not part of the table and do carry over, until the test's ScopedCalcState
// clears them.
float Eval(const std::string& text, std::initializer_list<Binding> vars = {})
{
    UVarTable table;
    for (const Binding& b : vars)
        table.SetVarValue(b.name, b.value);
    UCalculator calculator;
    return calculator.Calc(text.c_str(), table);
}

std::string Repeat(const std::string& s, int n)
{
    std::string out;
    for (int i = 0; i < n; ++i)
        out += s;
    return out;
}

// Runs a program with an argument vector; its exit status, or -1.
int RunProgram(const std::vector<std::string>& args)
{
    std::vector<char*> argv;
    for (const auto& a : args)
        argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    pid_t pid = 0;
    // No shell is involved, so formulas with spaces, "*" or parentheses arrive as single,
    // unaltered arguments. The program is looked up in PATH, and failure comes back as a nonzero
    // error number.
    if (posix_spawnp(&pid, argv[0], nullptr, nullptr, argv.data(), environ) != 0)
        return -1;
    int status = 0;
    // A child ended by a signal has no exit status and counts as -1 too, a value that cannot be
    // mistaken for a real status of 0 to 255.
    if (waitpid(pid, &status, 0) != pid || !WIFEXITED(status))
        return -1;
    return WEXITSTATUS(status);
}

// A well-parenthesised formula over + - * /, numbers and the variables.
class FormulaMaker
{
public:
    explicit FormulaMaker(unsigned seed) : m_Rng(seed) {}

    // depth bounds the nesting: 0 forces a leaf, and above that one call in four stops early. At
    // depth 5 a full tree has 32 operands, 31 operators and up to 31 pairs of parentheses, 125
    // items, so a formula can outgrow the item table.
    std::string Make(int depth)
    {
        if (depth == 0 || Pick(4) == 0)
            return Leaf();
        static const char* ops[] = {"+", "-", "*", "/"};
        // Separate declarators fix the order of the draws, left before right. As two operands of
        // one expression the calls could run in either order and change the formulas for a seed.
        std::string left = Make(depth - 1), right = Make(depth - 1);
        const std::string op = ops[Pick(4)];
        // Parentheses only sometimes, so that precedence decides the rest.
        if (Pick(2) == 0)
            return "(" + left + op + right + ")";
        return left + " " + op + " " + right;
    }

private:
    // Literals are positive: a sign straight after an operator, as in "2*-3", is a syntax error.
    // Negative values come in through the variables and subtraction.
    std::string Leaf()
    {
        static const char* names[] = {"a", "b", "c", "len", "Area2"};
        if (Pick(2) == 0)
            return names[Pick(5)];
        char text[32];
        switch (Pick(3))
        {
        case 0:
            std::snprintf(text, sizeof(text), "%d", static_cast<int>(Pick(100)) + 1);
            break;
        case 1:
            std::snprintf(text, sizeof(text), "%.3f", 0.5 + Pick(100000) / 1000.0);
            break;
        default:
            std::snprintf(text, sizeof(text), "%de-%d", static_cast<int>(Pick(9)) + 1, static_cast<int>(Pick(3)));
            break;
        }
        return text;
    }

    // Uniform over 0 to n - 1, so n must be at least 1: with 0 the upper bound would wrap round to
    // the largest unsigned value.
    unsigned Pick(unsigned n) { return std::uniform_int_distribution<unsigned>(0, n - 1)(m_Rng); }

    std::mt19937 m_Rng;
};
} // namespace

TEST(UCalculatorTest, FormulasOfTheLanguage)
{
    calc_test::ScopedCalcState state;
    struct Case
    {
        const char* text;
        float expected; // kError for a refusal
    };
    // Several rows sit on either side of a limit: 1e15*1 passes and 2e15*1 does not, and a divisor
    // of 0.00001 passes while 0.0000001 is refused like zero, though the quotient would be only
    // 1e7. 2^3^2 is (2^3)^2 = 64, not 2^9 = 512.
    const Case cases[] = {
        {"2+3*4", 14},
        {"(2+3)*4", 20},
        {"10-4-3", 3},
        {"64/4/2", 8},
        {"2^3^2", 64}, // "^" associates to the left
        {"-2^2", 4},   // the sign binds tighter than "^"
        {"2*3^2", 18},
        {"-3+5", 2},
        {"+3*2", 6},
        {"-(2+3)*2", -10},
        {"2*(-3)", -6},
        {"MAX(-1,-2)", -1},
        {"7 MOD 3", 1},
        {"-7 MOD 3", -1},
        {"7 MOD (-3)", 1},
        {"7 MOD -3", kError}, // a sign only after "(" or ","
        {"7.5 MOD 2", kError},
        {"7 MOD 0", kError},
        {"7 % 2", kError},
        {"1/0", kError},
        {"1/0.0000001", kError},
        {"1/0.00001", 100000},
        {"1/(-0.00001)", -100000},
        {"1e15", 1e15f},
        {"1e15*1", 1e15f},
        {"2e15", 2e15f}, // a lone value is returned as it is
        {"2e15*1", kError},
        {"1e15+1e9", kError},
        {"-1e20*2", kError}, // the sign's operand is above the limit
        {"1e300", kError}, // beyond single precision: not a finite value
        {"POW(2,10)", 1024},
        {"POW(-8,0.5)", kError}, // undefined
        {"SQRT(16)+SQR(3)", 13},
        {"ABS(-3)", 3},
        {"AVG(1,2,6)", 3},
        {"AVG(5)", 5},
        {"MAX(1,7,3)", 7},
        {"MIN(4,2,9,8)", 2},
        {"MAX(1,2)+MAX(3,4,5)+MAX(6,7)", 14},
        {"MAX(MIN(1,2,3),AVG(2,4,6,8,10))", 6},
        {"LOG(1000)", 3},
        {"LN(0)", kError},
        {"LOG(-5)", kError},
        {"SQR(-2)", kError},
        {"SQRT(-1)", kError},
        {"EXP(0)", 1},
        {"EXP(100)", kError},
        {"", kError},
        {"a+", kError},
        {"nosuch+1", kError},
    };
    for (const Case& c : cases)
    {
        ScopedCaptureLog quiet; // the empty formula is reported
        const float v = Eval(c.text);
        if (c.expected == kError)
            EXPECT_TRUE(IsError(v)) << c.text << " gave " << v;
        else
            EXPECT_FLOAT_EQ(v, c.expected) << c.text;
    }
}

TEST(UCalculatorTest, VariablesAndWholeArguments)
{
    calc_test::ScopedCalcState state;
    EXPECT_EQ(Eval("MAX(2*a+3*b, c)", {{"a", 1}, {"b", 2}, {"c", 5}}), 8);
    EXPECT_EQ(Eval("MAX(2*(a+b), c)", {{"a", 1}, {"b", 2}, {"c", 5}}), 6);
    // The limit is one-sided: -1e20 may be an operand, while 2e15 may not, although its magnitude
    // is far smaller.
    EXPECT_EQ(Eval("a*2", {{"a", -1e20f}}), -2e20f);
    EXPECT_TRUE(IsError(Eval("a*2", {{"a", 2e15f}})));
    EXPECT_EQ(Eval("a", {{"a", 2e15f}}), 2e15f);
    EXPECT_EQ(Eval("a*3-PI", {{"a", 2}}), kError);
    UVarTable::RegisterConst("PI", 3.0f);
    EXPECT_EQ(Eval("a*3-PI", {{"a", 2}}), 3);

    UVarTable table;
    const float v[] = {1, 2};
    table.SetVarValue("v", 2, v);
    UCalculator calculator;
    // An array is refused outside XIGMA. The same calculator then gives 1 + 2 + 1 = 4, so the
    // refusal leaves nothing behind either.
    EXPECT_TRUE(IsError(calculator.Calc("v+1", table)));
    // One calculator, a second formula: nothing of the first remains.
    EXPECT_EQ(calculator.Calc("XIGMA(0,1,v)+1", table), 4);
    EXPECT_EQ(calculator.Calc("2*3", table), 6);
}

TEST(UCalculatorTest, NestingBeyondTheStacksIsRefusedNotCut)
{
    calc_test::ScopedCalcState state;
    // Each "-(" takes two operator entries, the end marker one: 24 levels
    // need 49 of the 50, 25 need 51.
    EXPECT_EQ(Eval(Repeat("-(", 24) + "a" + Repeat(")", 24), {{"a", 3}}), 3);
    EXPECT_EQ(Eval(Repeat("-(", 23) + "a" + Repeat(")", 23), {{"a", 3}}), -3);
    EXPECT_TRUE(IsError(Eval(Repeat("-(", 25) + "a" + Repeat(")", 25), {{"a", 3}})));
    EXPECT_TRUE(IsError(Eval(Repeat("SIN(", 25) + "0" + Repeat(")", 25))));
    EXPECT_EQ(Eval(Repeat("ABS(", 24) + "-2" + Repeat(")", 24)), 2);
    // The item table: 99 items evaluate, more are refused.
    EXPECT_EQ(Eval("1" + Repeat("+1", 49)), 50);
    EXPECT_TRUE(IsError(Eval("1" + Repeat("+1", 50))));
}

TEST(UCalculatorTest, RandomFormulasAgreeWithPython)
{
    calc_test::ScopedCalcState state;
    const std::vector<Binding> vars = {{"a", 3.25f}, {"b", -1.5f}, {"c", 0.125f}, {"len", 42.0f}, {"Area2", 7.0f}};
    FormulaMaker maker(20240518);
    std::vector<std::string> formulas;
    for (int i = 0; i < 300; ++i)
    {
        std::string f = maker.Make(1 + i % 5);
        // The item table holds 99 items: keep the formulas inside it.
        UExpressionParser p;
        // Only accepted formulas are kept, so the same list goes to Python and to the calculator,
        // and line i of the output belongs to formulas[i].
        if (p.CheckSyntax(f.c_str()))
            formulas.push_back(f);
    }
    ASSERT_GT(formulas.size(), 250u);

    const std::string out = std::string(TEST_BINARY_DIR) + "/python_oracle.txt";
    std::vector<std::string> args = {"python3", std::string(TEST_DATA_DIR) + "/calc/f32_eval.py", out};
    for (const Binding& b : vars)
    {
        char text[64];
        // Nine significant digits are enough to give back any single-precision value exactly, so
        // both sides start from the same inputs.
        std::snprintf(text, sizeof(text), "%s=%.9g", b.name, static_cast<double>(b.value));
        args.push_back(text);
    }
    args.push_back("--");
    args.insert(args.end(), formulas.begin(), formulas.end());
    ASSERT_EQ(RunProgram(args), 0);

    std::ifstream in(out);
    std::string line;
    size_t i = 0, refused = 0;
    UVarTable table;
    for (const Binding& b : vars)
        table.SetVarValue(b.name, b.value);
    for (; i < formulas.size() && std::getline(in, line); ++i)
    {
        UCalculator calculator;
        const float v = calculator.Calc(formulas[i].c_str(), table);
        if (line == "ERROR")
        {
            ++refused;
            EXPECT_TRUE(IsError(v)) << formulas[i] << " gave " << v;
            continue;
        }
        const double expected = std::stod(line);
        // The tolerance is relative, 0.002 for an expected 200; the tiny constant keeps it above
        // zero when the expected value is 0.
        EXPECT_NEAR(v, expected, 1e-5 * std::fabs(expected) + 1e-30) << formulas[i];
    }
    EXPECT_EQ(i, formulas.size());
    EXPECT_LT(refused, formulas.size() / 4);
}

TEST(UCalculatorTest, RandomTextsEndWithAValueOrTheErrorValue)
{
    calc_test::ScopedCalcState state;
    ScopedCaptureLog quiet;
    static const char* pieces[] = {"a", "b", "v", "w", "big", "neg", "c", "1", "0", "2.5", "1e15", "1e-7", ".", "e",
                                   "+", "-", "*", "/", "^", "%", " MOD ", "(", ")", ",", " ", "SIN", "TAN(", "ATAN",
                                   "MAX(", "AVG(", "XIGMA(", "POW(", "LOG", "SQR(", "FACT(", "@", "\t", "9999999"};
    // The raw generator output is specified by the C++ standard, so seed 7 gives the same 3000
    // texts with each standard library.
    std::mt19937 rng(7);
    for (int n = 0; n < 3000; ++n)
    {
        std::string text;
        const int count = 1 + static_cast<int>(rng() % 24);
        for (int k = 0; k < count; ++k)
            text += pieces[rng() % (sizeof(pieces) / sizeof(pieces[0]))];
        calc_fuzz::CheckOneInput(reinterpret_cast<const uint8_t*>(text.data()), text.size());
    }
}

TEST(UCalculatorTest, FuzzCorpusReplays)
{
    calc_test::ScopedCalcState state;
    ScopedCaptureLog quiet;
    const auto inputs = fuzz_replay::InputsIn({fuzz_replay::CorpusFolder("CalculatorFuzz")});
    // With no inputs the loop would check nothing and the test would still pass.
    ASSERT_FALSE(inputs.empty());
    for (const std::string& path : inputs)
    {
        const std::string bytes = fuzz_replay::Bytes(path);
        calc_fuzz::CheckOneInput(fuzz_replay::Data(bytes), bytes.size());
    }
}
