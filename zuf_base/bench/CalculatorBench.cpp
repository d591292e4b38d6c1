// Evaluating 10,000 typical measurement formulas (variables, functions,
// parentheses), each with a new calculator as the callers use it, against
// muparser parsing and evaluating the same formulas with a fresh parser
// each. "ratio" is muparser's time over ours in the same iterations (the
// goal is at least 1). A second benchmark runs about a million random
// formula texts through the calculator: none may crash, and each result is
// finite or the error value.

#include "CalculatorFuzz.h"
#include "UCalculator.h"
#include "UException.h"
#include "UVarTable.h"

#include <muParser.h>

#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <random>
#include <string>
#include <vector>

namespace
{
struct Var
{
    const char* name;
    double value;
};
const Var kVars[] = {{"BPD", 8.7}, {"HC", 31.2}, {"AC", 29.4}, {"FL", 6.1}, {"EFW", 2450},
                     {"EDV", 120}, {"ESV", 52},  {"HR", 72},   {"LVIDd", 4.8}, {"IVSd", 0.9}};

// Shapes of the formulas of calculation items, with different numbers.
std::vector<std::string> Formulas()
{
    const char* shapes[] = {
        "1.07*BPD^3+0.3*AC^2*FL",
        "(EDV-ESV)/EDV*100",
        "(EDV-ESV)*HR/1000",
        "POW(10,1.326-0.00326*AC*FL+0.0107*HC+0.0438*AC+0.158*FL)",
        "0.8*(1.04*((LVIDd+IVSd+%g)^3-LVIDd^3))+0.6",
        "SQRT(BPD*BPD+FL*FL)*%g",
        "MAX(BPD,HC/3.14159,AC/%g)",
        "ABS(HC-AC)/AVG(HC,AC,%g)*100",
        "LOG(EFW)*%g+LN(HC+1)",
        "(HC/AC)*100+MIN(FL,BPD)-%g",
    };
    std::vector<std::string> out;
    std::mt19937 rng(10000);
    std::uniform_real_distribution<double> number(0.5, 9.5);
    char text[256];
    for (int i = 0; i < 10000; ++i)
    {
        std::snprintf(text, sizeof(text), shapes[i % 10], number(rng));
        out.push_back(text);
    }
    return out;
}

const std::vector<std::string>& TheFormulas()
{
    static const std::vector<std::string> formulas = Formulas();
    return formulas;
}

// muparser knows neither AVG nor POW nor LOG as base 10 under those names.
double MuAvg(const double* args, int n)
{
    double sum = 0;
    for (int i = 0; i < n; ++i)
        sum += args[i];
    return n > 0 ? sum / n : 0;
}
double MuPow(double a, double b)
{
    return std::pow(a, b);
}
double MuLog(double a)
{
    return std::log10(a);
}

double RunOurs(UVarTable& table)
{
    double sum = 0;
    for (const std::string& f : TheFormulas())
    {
        UCalculator calculator;
        sum += calculator.Calc(f.c_str(), table);
    }
    return sum;
}

double RunMuparser(std::vector<double>& values)
{
    double sum = 0;
    for (const std::string& f : TheFormulas())
    {
        mu::Parser parser;
        for (size_t i = 0; i < std::size(kVars); ++i)
            parser.DefineVar(kVars[i].name, &values[i]);
        parser.DefineFun("AVG", MuAvg);
        parser.DefineFun("POW", MuPow);
        parser.DefineFun("LOG", MuLog);
        parser.DefineFun("LN", static_cast<double (*)(double)>(std::log));
        parser.DefineFun("MAX", static_cast<double (*)(const double*, int)>([](const double* a, int n) {
            double m = a[0];
            for (int i = 1; i < n; ++i)
                m = a[i] > m ? a[i] : m;
            return m;
        }));
        parser.DefineFun("MIN", static_cast<double (*)(const double*, int)>([](const double* a, int n) {
            double m = a[0];
            for (int i = 1; i < n; ++i)
                m = a[i] < m ? a[i] : m;
            return m;
        }));
        parser.DefineFun("SQRT", static_cast<double (*)(double)>(std::sqrt));
        parser.DefineFun("ABS", static_cast<double (*)(double)>(std::fabs));
        parser.SetExpr(f);
        sum += parser.Eval();
    }
    return sum;
}

void BM_CalculatorAgainstMuparser(benchmark::State& state)
{
    using Clock = std::chrono::steady_clock;
    UVarTable table;
    std::vector<double> values;
    for (const Var& v : kVars)
    {
        table.SetVarValue(v.name, static_cast<float>(v.value));
        values.push_back(v.value);
    }
    double oursNs = 0, muNs = 0, oursSum = 0, muSum = 0;
    for (auto _ : state)
    {
        const auto t0 = Clock::now();
        oursSum = RunOurs(table);
        const auto t1 = Clock::now();
        muSum = RunMuparser(values);
        const auto t2 = Clock::now();
        oursNs += std::chrono::duration<double, std::nano>(t1 - t0).count();
        muNs += std::chrono::duration<double, std::nano>(t2 - t1).count();
    }
    // Both must compute the same formulas: the sums agree to single precision.
    if (std::fabs(oursSum - muSum) > 1e-4 * std::fabs(muSum))
        state.SkipWithError("the calculator and muparser disagree");
    const double n = static_cast<double>(state.iterations()) * static_cast<double>(TheFormulas().size());
    state.counters["ours_ns_per_formula"] = oursNs / n;
    state.counters["muparser_ns_per_formula"] = muNs / n;
    state.counters["ratio"] = muNs / oursNs;
    state.counters["goal"] = 1.0;
}
BENCHMARK(BM_CalculatorAgainstMuparser)->Unit(benchmark::kMillisecond)->MinTime(2.0);

bool QuietAsserts(const char*, const char*, const char*, int)
{
    return false;
}

// About a million random texts of formula pieces (fixed seed).
void BM_RandomTextsEndCleanly(benchmark::State& state)
{
    UException().SetAssertHook(&QuietAsserts);
    static const char* pieces[] = {"a", "b", "v", "w", "big", "neg", "c", "1", "0", "2.5", "1e15", "1e-7", ".", "e",
                                   "+", "-", "*", "/", "^", "%", " MOD ", "(", ")", ",", " ", "SIN", "TAN(", "ATAN",
                                   "MAX(", "AVG(", "XIGMA(", "POW(", "LOG", "SQR(", "@", "\t", "9"};
    std::mt19937 rng(1000000);
    long texts = 0;
    for (auto _ : state)
    {
        for (int n = 0; n < 100000; ++n, ++texts)
        {
            std::string text;
            const int count = 1 + static_cast<int>(rng() % 24);
            for (int k = 0; k < count; ++k)
                text += pieces[rng() % std::size(pieces)];
            calc_fuzz::CheckOneInput(reinterpret_cast<const uint8_t*>(text.data()), text.size());
        }
    }
    state.counters["texts"] = static_cast<double>(texts);
    UException().SetAssertHook(nullptr);
}
BENCHMARK(BM_RandomTextsEndCleanly)->Unit(benchmark::kMillisecond)->Iterations(10);
} // namespace
