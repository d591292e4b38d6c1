/*
 * Computes the built-in functions of formulas on float parameters, with kErrorValue for input they
 * do not accept. Sine, cosine and tangent in degrees reduce the angle and try a list of exact
 * values before calling the C library. CalcXigma works on text instead: it parses the expression
 * once, writes each term anew with array elements in place of array names, and has a calculator
 * evaluate it. Nested sums on a thread share one budget of terms.
 */
#include "UBuiltinFunctions.h"

#include "UCalcValues.h"
#include "UCalculator.h"
#include "UExpressionParser.h"
#include "UFunctionManager.h"
#include "UPerThread.h"
#include "UVarTable.h"

#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

using calc_values::kErrorValue;

namespace
{
constexpr double kPi = 3.1415926;

bool InDegrees()
{
    return UFunctionManager::GetFuncMng()->GetAngleParamType() == ANGLE_DEGREE;
}

// The angle reduced to [0, period) in float.
float Reduce(float x, float period)
{
    // For -30 and a period of 360 the quotient truncates to 0 and the remainder is -30, so the
    // period is added to give 330.
    const float q = std::trunc(x / period);
    float a = x - period * q;
    if (a < 0)
        a += period;
    return a;
}

// The floats next to 30 and the larger listed angles lie more than 1e-6 away, so there only the
// exact angle matches; the tolerance has an effect near 0.
bool At(float a, double point)
{
    return point >= static_cast<double>(a) - 1e-6 && point <= static_cast<double>(a) + 1e-6;
}

double ToRadians(float degrees)
{
    return static_cast<double>(static_cast<float>(static_cast<double>(degrees / 180.0f) * kPi));
}

struct ExactPoint
{
    double angle;
    float value;
};

template <size_t N>
bool Exact(float a, const ExactPoint (&points)[N], float& value)
{
    for (const ExactPoint& p : points)
        if (At(a, p.angle))
        {
            value = p.value;
            return true;
        }
    return false;
}

// The terms left to the sums of the formula being evaluated on this thread,
// and how deep the sums are nested.
ZUF_STATIC_TLS thread_local int t_nTermsLeft = 0;
ZUF_STATIC_TLS thread_local int t_nDepth = 0;

// Only the outermost sum refills the budget. The destructor restores the depth on every return
// path; a depth left above zero would keep later formulas from getting a new budget.
struct XigmaDepth
{
    XigmaDepth()
    {
        if (t_nDepth++ == 0)
            t_nTermsLeft = Fxigma::kMaxTerms;
    }
    ~XigmaDepth() { --t_nDepth; }
};

struct ArrayRecord
{
    int nItem;
    const float* pValues;
    int nCount;
};

// The items of a marked argument stay in the table after it: the index of
// the last one.
int LastCovered(const UExpressItem* items, int i)
{
    // For an argument over characters 5 to 9, following items that start at 5, 7 or 9 are covered;
    // the end record's negative start stops the walk. The caller's ++i then moves past them.
    const int16_t end = items[i].nEnd;
    while (items[i + 1].nStart >= 0 && items[i + 1].nStart <= end)
        ++i;
    return i;
}

// The element enters the term rounded to two decimals, 1.237 as (1.24); the parentheses keep the
// sign of (-2.00) apart from an operator before it.
void AppendElement(std::string& term, float value)
{
    // "%.2f" of a float needs at most 48 characters; ask snprintf anyway.
    const int n = std::snprintf(nullptr, 0, "%.2f", static_cast<double>(value));
    if (n <= 0)
        return;
    std::string text(static_cast<size_t>(n) + 1, '\0');
    std::snprintf(text.data(), text.size(), "%.2f", static_cast<double>(value));
    text.resize(static_cast<size_t>(n));
    term += '(';
    term += text;
    term += ')';
}
} // namespace

float Fsin::CalcValue(const float* params)
{
    const float x = params[0];
    if (!InDegrees())
        return static_cast<float>(std::sin(static_cast<double>(x)));
    // Through the rounded kPi, 180 would give a small non-zero sine, so these angles return listed
    // values: 390 reduces to 30 and gives 0.5.
    static const ExactPoint points[] = {{0, 0.0f},   {180, 0.0f},  {90, 1.0f},   {270, -1.0f},
                                        {30, 0.5f},  {150, 0.5f},  {210, -0.5f}, {330, -0.5f}};
    const float a = Reduce(x, 360.0f);
    float value = 0;
    if (Exact(a, points, value))
        return value;
    return static_cast<float>(std::sin(ToRadians(a)));
}

float Fcos::CalcValue(const float* params)
{
    const float x = params[0];
    if (!InDegrees())
        return static_cast<float>(std::cos(static_cast<double>(x)));
    static const ExactPoint points[] = {{90, 0.0f},  {270, 0.0f},  {0, 1.0f},    {180, -1.0f},
                                        {60, 0.5f},  {300, 0.5f},  {120, -0.5f}, {240, -0.5f}};
    const float a = Reduce(x, 360.0f);
    float value = 0;
    if (Exact(a, points, value))
        return value;
    return static_cast<float>(std::cos(ToRadians(a)));
}

float Ftan::CalcValue(const float* params)
{
    const float x = params[0];
    if (!InDegrees())
    {
        const double q = std::trunc(static_cast<double>(x) / kPi);
        double r = static_cast<double>(x) - q * kPi;
        if (r < 0)
            r += kPi;
        // 1.5707963 is half of kPi, the one pole left once x is reduced to a half turn.
        if (std::fabs(r - 1.5707963) < 1e-5)
            return kErrorValue;
        return static_cast<float>(std::tan(r));
    }
    const float a = Reduce(x, 180.0f);
    if (At(a, 90))
        return kErrorValue;
    // 180 is listed because adding the period to a tiny negative remainder can round up to 180 in
    // float.
    static const ExactPoint points[] = {{0, 0.0f}, {180, 0.0f}, {45, 1.0f}, {135, -1.0f}};
    float value = 0;
    if (Exact(a, points, value))
        return value;
    return static_cast<float>(std::tan(ToRadians(a)));
}

float Fatan::CalcValue(const float* params)
{
    const float x = params[0];
    if (!InDegrees())
        return static_cast<float>(std::atan(static_cast<double>(x)));
    if (x >= 0.999999f && x <= 1.000001f)
        return 45.0f;
    if (x >= -1.000001f && x <= -0.999999f)
        return -45.0f;
    const float r = static_cast<float>(std::atan(static_cast<double>(x)));
    return static_cast<float>(static_cast<double>(r) / kPi * 180.0);
}

float Flog::CalcValue(const float* params)
{
    return params[0] > 0 ? static_cast<float>(std::log10(static_cast<double>(params[0]))) : kErrorValue;
}

float Fln::CalcValue(const float* params)
{
    return params[0] > 0 ? static_cast<float>(std::log(static_cast<double>(params[0]))) : kErrorValue;
}

float Fexp::CalcValue(const float* params)
{
    return static_cast<float>(std::exp(static_cast<double>(params[0])));
}

float Fsqrt::CalcValue(const float* params)
{
    return params[0] >= 0 ? static_cast<float>(std::sqrt(static_cast<double>(params[0]))) : kErrorValue;
}

float Fabs::CalcValue(const float* params)
{
    return std::fabs(params[0]);
}

float Fmax::CalcValue(const float* params)
{
    float m = params[0];
    for (int i = 1; i < GetNumOfParams(); ++i)
        if (params[i] > m)
            m = params[i];
    return m;
}

float Fmin::CalcValue(const float* params)
{
    float m = params[0];
    for (int i = 1; i < GetNumOfParams(); ++i)
        if (params[i] < m)
            m = params[i];
    return m;
}

float Fpow::CalcValue(const float* params)
{
    // params[1] is the first argument, the base.
    return static_cast<float>(std::pow(static_cast<double>(params[1]), static_cast<double>(params[0])));
}

float FSqr::CalcValue(const float* params)
{
    return params[0] >= 0 ? params[0] * params[0] : kErrorValue;
}

float FAvg::CalcValue(const float* params)
{
    const int n = GetNumOfParams();
    float sum = 0;
    for (int i = 0; i < n; ++i)
        sum += params[i];
    return n > 0 ? sum / static_cast<float>(n) : kErrorValue;
}

// The fraction is dropped, so 4.7 gives 24. The bound is applied before the cast, since converting
// a float too large for int is undefined.
float FFact::CalcValue(const float* params)
{
    if (!(params[0] > 0))
        return kErrorValue;
    // Beyond 34! a float is infinite anyway; the bound keeps the loop short.
    const int n = params[0] < 100.0f ? static_cast<int>(params[0]) : 100;
    float product = 1;
    for (int i = 2; i <= n; ++i)
        product *= static_cast<float>(i);
    return product;
}

// Float parameters cannot carry the expression's text or the variable table, so the plain call
// only reports failure; CalcXigma does the summing.
float Fxigma::CalcValue(const float*)
{
    return kErrorValue;
}

float Fxigma::CalcXigma(float start, float end, const char* expression, UVarTable& table)
{
    XigmaDepth depth;
    const double first = std::trunc(static_cast<double>(start));
    const double last = std::trunc(static_cast<double>(end));
    // The negated comparisons also reject NaN. With fractions dropped, bounds of 1.9 and 3.2 mean
    // indexes 1 to 3.
    if (!(first >= 0) || !(last >= first) || expression == nullptr)
        return kErrorValue;
    // Both ends count. Nothing is taken off the budget here; each term pays for itself in the loop
    // below.
    if (last - first + 1 > t_nTermsLeft)
        return kErrorValue;

    UExpressionParser parser;
    parser.Parse(expression, table);
    const UExpressItem* items = parser.GetItemTable();

    // The records belong to this call, so that a sum nested in the
    // expression keeps its own.
    std::vector<ArrayRecord> arrays;
    char text[33];
    for (int i = 0; items[i].nStart >= 0; ++i)
    {
        if (items[i].eType == ITEM_EXPRESSION)
        {
            // A nested sum's expression is its own business: its arrays
            // are summed by it, not by this call.
            i = LastCovered(items, i);
            continue;
        }
        if (items[i].eType != ITEM_VARIABLE)
            continue;
        ValueItem value;
        if (!table.GetVarValue(UExpressionParser::ItemText(expression, items[i], text), value) ||
            value.type != VALUE_ARRAY)
            continue;
        // Indexes start at 0 and the end is included, so an array of 5 values allows at most 4.
        // This guards the pValues[index] reads below.
        if (last >= value.count)
            return kErrorValue;
        // Records are added in rising item order, which lets the second walk find them with a
        // single cursor.
        arrays.push_back({i, value.pValues, value.count});
    }

    const int nFirst = static_cast<int>(first);
    const int nLast = static_cast<int>(last);
    float sum = 0;
    std::string term;
    // With an array a of 1 and 2.5, a*2 over 0 to 1 becomes "(1.00)* 2 " and "(2.50)* 2 ", which
    // sum to 7.
    for (int index = nFirst; index <= nLast; ++index)
    {
        term.clear();
        size_t next = 0;
        for (int i = 0; items[i].nStart >= 0; ++i)
        {
            if (next < arrays.size() && arrays[next].nItem == i)
            {
                AppendElement(term, arrays[next].pValues[index]);
                ++next;
                continue;
            }
            if (items[i].eType == ITEM_EXPRESSION)
            {
                // A nested sum's expression is copied verbatim, so its array names survive for
                // that sum; its items are then skipped, or they would be written twice.
                term.append(expression + items[i].nStart, static_cast<size_t>(items[i].nEnd - items[i].nStart + 1));
                term += ' ';
                i = LastCovered(items, i);
                continue;
            }
            term += UExpressionParser::ItemText(expression, items[i], text);
            term += ' ';
        }
        // Taken before the evaluation, so a sum nested in this term sees the smaller budget: 10
        // outer terms around 10 inner ones use 110.
        --t_nTermsLeft;
        UCalculator calculator;
        const float value = calculator.Calc(term.c_str(), table);
        // One failed term fails the whole sum.
        if (calc_values::IsFailure(value))
            return kErrorValue;
        sum += value;
    }
    return sum;
}
