// The measurement package's formula functions, registered with the
// calculator's function registry and evaluated through the calculator.

#include "../obstetric/ObTestSupport.h"
#include "UCalculator.h"
#include "UCustomObTable.h"
#include "UEFWPercentileFunc.h"
#include "UFGTable.h"
#include "UFunctionManager.h"
#include "UGACalculator.h"
#include "UGACalculatorMng.h"
#include "UGraf.h"
#include "UItemValueQueryParam.h"
#include "UMeasPresetInfoAccessor.h"
#include "UMessage.h"
#include "UOBTableManager.h"
#include "UObject.h"
#include "UVarTable.h"
#include "UVolFlowFunc.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace
{
// The calculator's error value, the float nearest 1e16 (2^53 + 2^28).
const float kError = static_cast<float>(10000000272564224.0);
const float kUnset = 1.0e16f;

// A fresh registry holding the built-in functions and the three of the
// measurement package; the next user of the registry gets a fresh one.
class ScopedMeasFunctions
{
public:
    ScopedMeasFunctions()
    {
        UFunctionManager::Release();
        UFunctionManager* p_mng = UFunctionManager::GetFuncMng();
        EXPECT_TRUE(p_mng->RegisterFunction(new UGraf));
        EXPECT_TRUE(p_mng->RegisterFunction(new UEFWPercentileFunc));
        EXPECT_TRUE(p_mng->RegisterFunction(new UVolFlowFunc));
    }
    ~ScopedMeasFunctions() { UFunctionManager::Release(); }
    ScopedMeasFunctions(const ScopedMeasFunctions&) = delete;
    ScopedMeasFunctions& operator=(const ScopedMeasFunctions&) = delete;
};

float Eval(const std::string& str_formula, UVarTable& table)
{
    UCalculator calculator;
    return calculator.Calc(str_formula.c_str(), table);
}

float Eval(const std::string& str_formula)
{
    UVarTable table;
    return Eval(str_formula, table);
}

// The standard normal distribution function.
double Phi(double d_z)
{
    return 0.5 * std::erfc(-d_z / std::sqrt(2.0));
}

double Round4(double d)
{
    return std::round(d * 10000.0) / 10000.0;
}

// Stands in for the obstetric calculator object: answers the mean of a
// table with what the test set and remembers the question.
class MeanAnswerer : public UObject
{
public:
    explicit MeanAnswerer(float f_mean) : UObject(nullptr, UGACalculator::s_nObjectId), m_fMean(f_mean) {}
    void HandleSyncMessage(UMessage* p_msg) override
    {
        if (p_msg == nullptr || p_msg->Message != UGACalculator::MSG_GET_ITEM_MEAN)
            return;
        auto* p_param = reinterpret_cast<UItemValueQueryParam*>(static_cast<intptr_t>(p_msg->LParam));
        ++nAsked;
        strAuthor = p_param->strAuthorId;
        nGA = p_param->nGA;
        fMeanOnArrival = p_param->fMean;
        p_param->fMean = m_fMean;
        p_msg->Result = 1;
    }
    int nAsked = 0;
    std::string strAuthor;
    int32_t nGA = 0;
    float fMeanOnArrival = 0.0f;

private:
    float m_fMean;
};

class VolFlowMethodAccessor : public UMeasPresetInfoAccessor
{
public:
    explicit VolFlowMethodAccessor(int32_t n_method) : m_nMethod(n_method) {}
    int32_t GetVolFlowMethod() override { return m_nMethod; }

private:
    int32_t m_nMethod;
};

class ScopedVolFlowMethod
{
public:
    explicit ScopedVolFlowMethod(int32_t n_method)
    {
        UMeasPresetInfoAccessorMng::Instance()->RegisterAccessor(new VolFlowMethodAccessor(n_method));
    }
    ~ScopedVolFlowMethod() { UMeasPresetInfoAccessorMng::Instance()->RegisterAccessor(nullptr); }
    ScopedVolFlowMethod(const ScopedVolFlowMethod&) = delete;
    ScopedVolFlowMethod& operator=(const ScopedVolFlowMethod&) = delete;
};
} // namespace

TEST(FormulaFunctionTest, RegisteredOnceByName)
{
    ScopedMeasFunctions functions;
    UFunctionManager* p_mng = UFunctionManager::GetFuncMng();
    for (const char* sz_name : {"GRAF", "EFWP", "VF"})
        EXPECT_TRUE(p_mng->IsRegisteredFunction(sz_name)) << sz_name;
    EXPECT_EQ(p_mng->GetNumOfFuncParams("GRAF"), 3);
    EXPECT_EQ(p_mng->GetNumOfFuncParams("EFWP"), 3);
    EXPECT_EQ(p_mng->GetNumOfFuncParams("VF"), 2);
    // A second registration of a name is refused and leaves the definition
    // with the caller.
    UGraf second;
    EXPECT_FALSE(p_mng->RegisterFunction(&second));
}

TEST(FormulaFunctionTest, GrafOverTheAngleClasses)
{
    ScopedMeasFunctions functions;
    const float kNone = kUnset; // a value that was not measured
    struct Case
    {
        float fAge;
        float fBeta;
        float fAlpha;
        float fType;
    } cases[] = {
        // Mature hips: alpha 60 and above, split by beta.
        {30, 50, 65, 1}, {30, 60, 65, 2}, {30, 55, 60, 1}, {30, 55.01f, 60, 2}, {1000, 40, 90, 1},
        {30, kNone, 65, -1},
        // Alpha 50 to 59 by age.
        {30, 0, 52, 3}, {0, 0, 59, 3}, {42, 0, 50, 3}, {60, 0, 57, 4}, {84, 0, 55, 4}, {60, 0, 52, 5},
        {42.5f, 0, 54, 5}, {100, 0, 52, 6}, {84.5f, 0, 59, 6},
        // Alpha 50 to 59 with an age no rule takes.
        {-1, 0, 52, -1}, {kNone, 0, 52, -1}, {60, 0, 54.5f, -1}, {30, 0, 59.5f, -1},
        // Alpha 43 to 49 by beta.
        {0, 70, 45, 7}, {0, 77, 43, 7}, {0, 80, 45, 8}, {0, 77.5f, 49, 8}, {0, kNone, 45, -1},
        // Low alpha.
        {0, 0, 40, 9}, {0, 0, 0, 9}, {0, 0, 42, 9},
        // Between ranges, negative, or not measured.
        {0, 0, 49.5f, -1}, {0, 0, 42.5f, -1}, {0, 0, -3, -1}, {30, 50, kNone, -1},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << "age " << c.fAge << " beta " << c.fBeta << " alpha " << c.fAlpha);
        UVarTable table;
        table.SetVarValue("AGE", c.fAge);
        table.SetVarValue("BETA", c.fBeta);
        table.SetVarValue("ALPHA", c.fAlpha);
        EXPECT_EQ(Eval("GRAF(AGE,BETA,ALPHA)", table), c.fType);
    }
    // Written with numbers, in the order of the formula: the first argument
    // is the age, the last the alpha angle.
    EXPECT_EQ(Eval("GRAF(30,50,65)"), 1.0f);
    EXPECT_EQ(Eval("GRAF(65,50,30)"), 9.0f);
    EXPECT_EQ(Eval("GRAF(30,60,65)+1"), 3.0f);
    // Nothing measured at all: the call fails.
    UVarTable table;
    table.SetVarValue("AGE", kNone);
    table.SetVarValue("BETA", kNone);
    table.SetVarValue("ALPHA", kNone);
    EXPECT_EQ(Eval("GRAF(AGE,BETA,ALPHA)", table), kError);
}

TEST(FormulaFunctionTest, GrafChecksForAnyMeasuredValue)
{
    UGraf graf;
    struct Case
    {
        float arr[3];
        bool bAccepted;
    } cases[] = {
        {{kUnset, kUnset, kUnset}, false},  {{kUnset, kUnset, 30}, true},     {{kUnset, 5, kUnset}, true},
        {{7, kUnset, kUnset}, true},        {{-2e15f, kUnset, NAN}, false},   {{-9.9e14f, kUnset, NAN}, true},
        {{1e15f * 1.01f, INFINITY, -INFINITY}, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(graf.CheckParam(c.arr), c.bAccepted) << c.arr[0] << " " << c.arr[1] << " " << c.arr[2];
    // Not measured alpha with a measured age still answers: no type.
    const float no_alpha[3] = {kUnset, 50, 30}; // last first: alpha, beta, age
    EXPECT_EQ(graf.Calc(no_alpha), -1.0f);
}

TEST(FormulaFunctionTest, EfwPercentileByTheMeanOfTheObstetricCalculator)
{
    ScopedMeasFunctions functions;
    const float f_mean = 1000.0f;
    struct Case
    {
        float fWeight;
    } cases[] = {{1000}, {1100}, {900}, {1300}, {640}, {1010}, {2000}, {1}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << "weight " << c.fWeight);
        MeanAnswerer answerer(f_mean);
        UVarTable table;
        table.SetVarValue("GA", 200.9f);
        table.SetVarValue("AU", 0.7f);
        table.SetVarValue("W", c.fWeight);
        const float f_result = Eval("EFWP(GA,AU,W)", table);
        EXPECT_EQ(answerer.nAsked, 1);
        EXPECT_EQ(answerer.strAuthor, "OB.EFW_Hadlock");
        EXPECT_EQ(answerer.nGA, 200);
        EXPECT_EQ(answerer.fMeanOnArrival, kUnset);
        // The spread is a quarter of the mean over 20; z is read to two
        // decimals from the four-decimal table of the area from 0 to z.
        const float f_sd = (f_mean - static_cast<float>(f_mean * 0.75)) / 20.0f;
        const float f_z = std::fabs(f_mean - c.fWeight) / f_sd / 10.0f;
        const double d_p = f_z > 3.09f ? 0.499 : Round4(Phi(static_cast<int>(f_z * 100.0f + 0.5f) / 100.0) - 0.5);
        const double d_expected = c.fWeight > f_mean ? 50.0 + 100.0 * d_p : 50.0 - 100.0 * d_p;
        EXPECT_NEAR(f_result, d_expected, 1e-3);
    }
    {
        // A weight equal to the mean sits on the 50th percentile.
        MeanAnswerer answerer(f_mean);
        EXPECT_FLOAT_EQ(Eval("EFWP(200,0,1000)"), 50.0f);
        EXPECT_NEAR(Eval("EFWP(200,0,1100)"), 78.81f, 1e-3);
        EXPECT_NEAR(Eval("EFWP(200,0,900)"), 21.19f, 1e-3);
    }
    // No mean: not positive, or nobody to ask (the mean stays unset).
    for (float f_bad : {0.0f, -1.0f, kUnset})
    {
        MeanAnswerer answerer(f_bad);
        EXPECT_EQ(Eval("EFWP(200,0,1000)"), kError) << f_bad;
    }
    EXPECT_EQ(Eval("EFWP(200,0,1000)"), kError);
}

TEST(FormulaFunctionTest, EfwPercentileRefusesNoGAAndOtherAuthors)
{
    ScopedMeasFunctions functions;
    MeanAnswerer answerer(1000.0f);
    // GA -1 (also by truncation of -1.5) whatever the other values; an
    // author without tables; values an int cannot hold.
    for (const char* sz_formula : {"EFWP(-1,0,1000)", "EFWP(-1.5,0,1000)", "EFWP(-1,1,1000)", "EFWP(-1,2,1000)",
                                   "EFWP(200,3,1000)", "EFWP(200,-1,1000)", "EFWP(200,BIG,1000)", "EFWP(BIG,0,1000)",
                                   "EFWP(200,0,HUGE)"})
    {
        UVarTable vars;
        vars.SetVarValue("BIG", -1.0e12f);
        vars.SetVarValue("HUGE", 2.0e15f);
        EXPECT_EQ(Eval(sz_formula, vars), kError) << sz_formula;
    }
    EXPECT_EQ(answerer.nAsked, 0);
    EXPECT_EQ(UEFWPercentileFunc::CalcEFWPercentile(1000.0f, 0, -1), kUnset);
    EXPECT_EQ(UEFWPercentileFunc::CalcEFWPercentile(1000.0f, 7, 200), kUnset);
}

TEST(FormulaFunctionTest, EfwPercentileOfTheGrowthTables)
{
    ScopedMeasFunctions functions;
    // Two custom growth tables of weights in grams at GA 150 and 250 days:
    // one of +-2 SD, one of +-1 SD.
    struct Table
    {
        const char* szAuthor;
        USDType eSD;
        double dSDsInHalfBand;
        float fMean;
        float fHalfBand;
    } tables[] = {{"OB.EFW_Brenner", SD_TYPE_2SD, 2.0, 1500.0f, 400.0f},
                  {"OB.EFW_William", SD_TYPE_1SD, 1.0, 1400.0f, 150.0f}};
    auto* p_calc = new UGACalculator(nullptr, 0, 0);
    UGACalculatorMng::GetInstance()->SetCalculator(p_calc);
    for (const Table& t : tables)
    {
        UCustomObTable bundle(9106, t.szAuthor, "Mine");
        bundle.SetDefaultSDType(UObTableItem::FG_TABLE, t.eSD);
        UOBTableInfo info = ob_test::Header(0.0f, 6000.0f, 8001, t.eSD, 2);
        info.strAuthorId = t.szAuthor;
        const UFGTableItem rows[] = {{150, 300.0f, 300.0f + 0.0f, 300.0f},
                                     {250, t.fMean - t.fHalfBand, t.fMean, t.fMean + t.fHalfBand}};
        const UFGTable table(info, rows);
        bundle.AddTable(&table);
        p_calc->GetObTableLib()->RegisterFGCustomTable(&bundle);
    }
    for (int n_author = 1; n_author <= 2; ++n_author)
    {
        const Table& t = tables[n_author - 1];
        const double d_sd = t.fHalfBand / t.dSDsInHalfBand;
        for (double d_offset : {0.0, 120.0, -120.0, 333.0, -530.0, 900.0})
        {
            const double d_x = t.fMean + d_offset;
            SCOPED_TRACE(testing::Message() << t.szAuthor << " weight " << d_x);
            const double d_z = std::fabs(d_offset) / d_sd;
            const double d_p = d_z < 3.090001 ? Round4(Phi(static_cast<int>(d_z * 100 + 0.5) / 100.0)) : 0.999;
            const double d_expected = d_offset <= 0 ? 100 * (1 - d_p) : 100 * d_p;
            UVarTable vars;
            vars.SetVarValue("GA", 250.4f);
            vars.SetVarValue("AU", static_cast<float>(n_author));
            vars.SetVarValue("W", static_cast<float>(d_x));
            EXPECT_NEAR(Eval("EFWP(GA,AU,W)", vars), d_expected, 1e-3);
        }
    }
    // Outside the table's rows there is no percentile.
    EXPECT_EQ(Eval("EFWP(400,1,1500)"), kError);
    UGACalculatorMng::GetInstance()->SetCalculator(nullptr);
    delete p_calc;
    // Without the calculator neither table answers.
    EXPECT_EQ(Eval("EFWP(250,1,1500)"), kError);
    EXPECT_EQ(Eval("EFWP(250,2,1500)"), kError);
}

TEST(FormulaFunctionTest, VolumeFlowByThePresetMethod)
{
    ScopedMeasFunctions functions;
    struct Case
    {
        int32_t nMethod; // -1: no accessor
        const char* szFormula;
        float fExpected;
    } cases[] = {
        {1, "VF(3,-4)", 4.0f},     {2, "VF(3,-4)", 3.0f},     {0, "VF(-3,4)", 3.0f},   {-1, "VF(3,-4)", 4.0f},
        {1, "VF(-2.5,7)", 7.0f},   {2, "VF(-2.5,7)", 2.5f},   {1, "VF(3,HUGE)", kError},
        {2, "VF(3,HUGE)", kError}, {2, "VF(3,-4)*2", 6.0f},   {2, "VF(HUGE,3)", kError},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << "method " << c.nMethod << " " << c.szFormula);
        UVarTable vars;
        vars.SetVarValue("HUGE", 2.0e15f);
        if (c.nMethod < 0)
        {
            EXPECT_EQ(Eval(c.szFormula, vars), c.fExpected);
            continue;
        }
        ScopedVolFlowMethod method(c.nMethod);
        EXPECT_EQ(Eval(c.szFormula, vars), c.fExpected);
    }
    ScopedVolFlowMethod method(1);
    // A value beyond the open range on the chosen side gives no flow; the
    // other side's value does not matter.
    UVarTable vars;
    vars.SetVarValue("A", 5.0f);
    vars.SetVarValue("B", -2e15f);
    EXPECT_EQ(Eval("VF(A,B)", vars), kError);
    EXPECT_EQ(UVolFlowFunc::CalcVolFlow(-2e15f, 5.0f), kUnset);
    EXPECT_EQ(UVolFlowFunc::CalcVolFlow(-6.0f, -2e15f), 6.0f);
}
