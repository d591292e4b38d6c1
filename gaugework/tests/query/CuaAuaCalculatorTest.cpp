// The GA of one stored value, the composite ultrasound age against the
// published regressions worked out in Python, and the average ultrasound
// age, read through a data strategy that the test fills by hand.

#include "ObQueryTestSupport.h"
#include "UCuaAuaCalculator.h"
#include "UDBData.h"
#include "UDataStrategyBase.h"
#include "UMeasDBData.h"
#include "UMeasPatientInfoDataDef.h"

#include <gtest/gtest.h>

#include <map>
#include <sstream>
#include <string>
#include <vector>

using query_test::ObQueryTest;
using namespace query_test;

namespace
{
// Final rows and GA formulas by item, nothing else.
class HandStrategy : public UDataStrategyBase
{
public:
    std::map<int32_t, UMeasDBData> mapRows;
    std::map<int32_t, std::string> mapFormula;

    void Put(int32_t n_item, float f_value, int32_t n_unit, const char* sz_formula, int32_t n_valid = 2)
    {
        UMeasDBData row;
        row.SetItemId(n_item);
        std::ostringstream text;
        text << f_value;
        row.SetValueStr(text.str());
        row.SetUnit(n_unit);
        row.SetValidFlag(n_valid);
        mapRows[n_item] = row;
        if (sz_formula != nullptr)
            mapFormula[n_item] = sz_formula;
    }

    UDataStrategyBase* Clone() const override { return new HandStrategy(*this); }
    void GetPatientInfo(UMeasPatientInfoDataDef&) override {}
    bool GetMeasDataById(int32_t, std::vector<UMeasDBData>*) override { return false; }
    bool SaveData(UUnivMeasData*, bool, std::vector<int32_t>*) override { return false; }
    bool GetFormula(std::string& str_formula, int32_t n_item, const UMeasQualifier*, int32_t n_type) override
    {
        auto it = mapFormula.find(n_item);
        if (n_type != 1 || it == mapFormula.end())
            return false;
        str_formula = it->second;
        return true;
    }
    bool GetDataList(std::vector<UMeasDBData>&, int32_t, const UMeasQualifier*) override { return false; }
    bool GetFinalData(UMeasDBData& data, int32_t n_item, const UMeasQualifier*) override
    {
        auto it = mapRows.find(n_item);
        if (it == mapRows.end())
            return false;
        data = it->second;
        return true;
    }
    bool GetDataByMethod(UMeasDBData& data, int32_t n_item, const UMeasQualifier* p_qualifier,
                         UMeasMeanMethod) override
    {
        return GetFinalData(data, n_item, p_qualifier);
    }
    bool GetDataByIndex(UMeasDBData& data, int32_t n_item, const UMeasQualifier* p_qualifier, int32_t) override
    {
        return GetFinalData(data, n_item, p_qualifier);
    }
};

// The published regressions in weeks (values in cm), by the parameters that
// take part, and the days as the store rounds them: float weeks x 7
// (float), plus 0.5, truncated. One Python run for all the cases.
struct CUACase
{
    std::string strSet;
    double bpd, hc, ac, fl;
};
std::vector<int32_t> PythonCUA(const std::vector<CUACase>& cases)
{
    std::ostringstream program;
    program << "import struct\n"
               "f=lambda x: struct.unpack('f',struct.pack('f',x))[0]\n"
               "def r(s,BPD,HC,AC,FL):\n"
               "  return {'B':9.54+1.482*BPD+0.1676*BPD**2,'A':8.14+0.753*AC+0.0036*AC**2,\n"
               "    'BAF':10.61+0.175*BPD*FL+0.297*AC+0.71*FL,'BHAF':10.85+0.06*HC*FL+0.67*BPD+0.168*AC}[s]\n";
    for (const CUACase& c : cases)
        program << "print(int(f(f(r('" << c.strSet << "'," << c.bpd << "," << c.hc << "," << c.ac << "," << c.fl
                << "))*7.0)+0.5))\n";
    const std::vector<double> out = ob_test::PythonNumbers(program.str());
    EXPECT_EQ(out.size(), cases.size());
    std::vector<int32_t> days(cases.size(), -2);
    for (size_t i = 0; i < out.size() && i < days.size(); ++i)
        days[i] = static_cast<int32_t>(out[i]);
    return days;
}
} // namespace

TEST_F(ObQueryTest, GAOfOneValueIsRatedByTheValidRange)
{
    InstallCalculator();
    struct Case
    {
        float fValue;
        UnitType eUnit;
        const char* szFormula;
        int32_t nGA;
        int32_t nFlag;
    };
    const Case cases[] = {
        {10.0f, 3002, "OB.FL_Edge", 0, 1},        {20.0f, 3002, "OB.FL_Edge", 1, 2},
        {30.0f, 3002, "OB.FL_Edge", 315, 2},      {40.0f, 3002, "OB.FL_Edge", 316, 1},
        {5.0f, 3001, "OB.FL_Hadlock", HadlockGA(50.0f), 2}, // centimetres are converted
        {60.0f, 3002, "OB.BPD_Hadlock", HadlockGA(60.0f), 2},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.szFormula << " " << c.fValue);
        UDBFloatData value;
        value.SetFlag(3);
        value.SetUnit(c.eUnit);
        value.SetValue(c.fValue);
        UDBIntData ga;
        UCuaAuaCalculator::CalcGAValue(ga, kFL, value, c.szFormula, 280);
        EXPECT_EQ(ga.GetValue(), c.nGA);
        EXPECT_EQ(ga.GetUnit(), 4);
        EXPECT_EQ(ga.GetFlag(), c.nFlag);
    }
    // Without a calculator: no GA, and the parameter is not run.
    RemoveCalculator();
    UDBFloatData value;
    value.SetFlag(3);
    value.SetUnit(3002);
    value.SetValue(20.0f);
    UDBIntData ga;
    ga.SetFlag(2);
    UCuaAuaCalculator::CalcGAValue(ga, kFL, value, "OB.FL_Edge", 280);
    EXPECT_EQ(ga.GetFlag(), 0);
    GA_CALC_PARAM param;
    EXPECT_FALSE(UCuaAuaCalculator::GetGACalcParam(param, kFL, value, "OB.FL_Edge"));
    EXPECT_EQ(param.nItemId, kFL);
    EXPECT_EQ(param.fValue, 20.0f);
}

TEST_F(ObQueryTest, GAOfAStoredItemNeedsFormulaRowAndForCorrectedCircumferencesTheirFlag)
{
    InstallCalculator();
    HandStrategy strategy;
    UCuaAuaCalculator calc(&strategy);
    UDBIntData ga;
    calc.GetGAValueByFinalData(ga, kBPD, nullptr);
    EXPECT_EQ(ga.GetFlag(), 0); // nothing stored
    strategy.Put(kBPD, 40.0f, 3002, nullptr);
    calc.GetGAValueByFinalData(ga, kBPD, nullptr);
    EXPECT_EQ(ga.GetFlag(), 0); // no formula
    strategy.mapFormula[kBPD] = "OB.BPD_Hadlock";
    calc.GetGAValueByFinalData(ga, kBPD, nullptr);
    EXPECT_EQ(ga.GetFlag(), 2);
    EXPECT_EQ(ga.GetValue(), HadlockGA(40.0f));

    // HCc: no formula entry, then its flag off, then the measured HC
    // present: no GA; only the flag on without a measured HC gives one.
    strategy.Put(kHCc, 70.0f, 3002, "OB.HCc_Hadlock");
    calc.GetGAValueByFinalData(ga, kHCc, nullptr);
    EXPECT_EQ(ga.GetFlag(), 0);
    UHCCACCDefManager::GetInstance()->SetHCCACCFormula(kHCc, "OB.HCc_Hadlock", false);
    calc.GetGAValueByFinalData(ga, kHCc, nullptr);
    EXPECT_EQ(ga.GetFlag(), 0);
    UHCCACCDefManager::GetInstance()->SetHCCACCFormula(kHCc, "OB.HCc_Hadlock", true);
    strategy.Put(kHC, 70.0f, 3002, "OB.HC_Hadlock");
    calc.GetGAValueByFinalData(ga, kHCc, nullptr);
    EXPECT_EQ(ga.GetFlag(), 0);
    strategy.mapRows.erase(kHC);
    calc.GetGAValueByFinalData(ga, kHCc, nullptr);
    EXPECT_EQ(ga.GetFlag(), 2);
    EXPECT_EQ(ga.GetValue(), HadlockGA(70.0f));
    // The same rule for ACc and the measured AC.
    UHCCACCDefManager::GetInstance()->SetHCCACCFormula(kACc, "OB.ACc_Hadlock", true);
    strategy.Put(kACc, 80.0f, 3002, "OB.ACc_Hadlock");
    strategy.Put(kAC, 90.0f, 3002, "OB.AC_Hadlock");
    calc.GetGAValueByFinalData(ga, kACc, nullptr);
    EXPECT_EQ(ga.GetFlag(), 0);
    strategy.mapRows.erase(kAC);
    calc.GetGAValueByFinalData(ga, kACc, nullptr);
    EXPECT_EQ(ga.GetFlag(), 2);
    EXPECT_EQ(ga.GetValue(), HadlockGA(80.0f));
}

TEST_F(ObQueryTest, CompositeAgeFollowsTheUsableParameters)
{
    InstallCalculator();
    // BPD 5 cm, HC 18 cm, AC 15 cm, FL 3.5 cm lie beyond the GA rows, so
    // the tables are fed row values and the regressions the same values:
    // each parameter needs a valid GA, its Hadlock formula and valid flag 2.
    struct Case
    {
        const char* szName;
        std::vector<int32_t> vecDrop; // items whose row is not usable
        int32_t nDropHow;            // 0 no row, 1 other formula, 2 flag 1
        std::string strSet;          // the regression expected; "" none
    };
    const Case cases[] = {
        {"all four", {}, 0, "BHAF"},
        {"HC without a row", {kHC}, 0, "BAF"},
        {"only BPD: others without rows", {kHC, kAC, kFL}, 0, "B"},
        {"only BPD: others by other authors", {kHC, kAC, kFL}, 1, "B"},
        {"only BPD: others out of range", {kHC, kAC, kFL}, 2, "B"},
        {"nothing usable", {kBPD, kHC, kAC, kFL}, 0, ""},
    };
    std::vector<CUACase> oracle;
    for (const Case& c : cases)
        oracle.push_back({c.strSet.empty() ? "B" : c.strSet, 5.0, 10.0, 9.0, 3.0});
    const std::vector<int32_t> expected = PythonCUA(oracle);
    for (size_t i = 0; i < std::size(cases); ++i)
    {
        const Case& c = cases[i];
        SCOPED_TRACE(c.szName);
        HandStrategy strategy;
        strategy.Put(kBPD, 50.0f, 3002, "OB.BPD_Hadlock");
        strategy.Put(kHC, 100.0f, 3002, "OB.HC_Hadlock");
        strategy.Put(kAC, 9.0f, 3001, "ob.ac_hadlock"); // letter case is ignored
        strategy.Put(kFL, 30.0f, 3002, "OB.FL_Hadlock");
        for (int32_t n_item : c.vecDrop)
        {
            if (c.nDropHow == 0)
                strategy.mapRows.erase(n_item);
            else if (c.nDropHow == 1)
                strategy.mapFormula[n_item] = "OB.FL_Edge";
            else
                strategy.mapRows[n_item].SetValidFlag(1);
        }
        UCuaAuaCalculator calc(&strategy);
        UDBIntData cua;
        cua.SetUnit(13000);
        calc.GetCUA(cua, nullptr);
        if (c.strSet.empty())
        {
            EXPECT_EQ(cua.GetValue(), -1);
            EXPECT_EQ(cua.GetFlag(), 0);
            continue;
        }
        EXPECT_EQ(cua.GetValue(), expected[i]);
        EXPECT_EQ(cua.GetUnit(), 4);
        EXPECT_EQ(cua.GetFlag(), 2);
    }
}

TEST_F(ObQueryTest, CompositeAgeOfListedItemsAndCorrectedAC)
{
    InstallCalculator();
    HandStrategy strategy;
    strategy.Put(kBPD, 50.0f, 3002, "OB.BPD_Hadlock");
    strategy.Put(kFL, 30.0f, 3002, "OB.FL_Hadlock");
    strategy.Put(kACc, 90.0f, 3002, "OB.ACc_Hadlock");
    UHCCACCDefManager::GetInstance()->SetHCCACCFormula(kACc, "OB.ACc_Hadlock", true);
    UCuaAuaCalculator calc(&strategy);
    const std::vector<int32_t> expected =
        PythonCUA({{"B", 5.0, 0, 0, 0}, {"A", 0, 0, 9.0, 0}, {"BAF", 5.0, 0, 9.0, 3.0}});
    ASSERT_EQ(expected.size(), 3u);
    UDBIntData cua;
    // Only BPD listed.
    calc.GetCUA(cua, nullptr, std::vector<int32_t>{kBPD, kHC});
    EXPECT_EQ(cua.GetValue(), expected[0]);
    // ACc stands for AC (no measured AC is stored).
    calc.GetCUA(cua, nullptr, std::vector<int32_t>{kACc});
    EXPECT_EQ(cua.GetValue(), expected[1]);
    calc.GetCUA(cua, nullptr);
    EXPECT_EQ(cua.GetValue(), expected[2]);
    EXPECT_EQ(cua.GetFlag(), 2);
    // A disabled parameter does not take part.
    UCUACalcMng::SetParamAttr("OB.FL", false);
    calc.GetCUA(cua, nullptr, std::vector<int32_t>{kFL});
    EXPECT_EQ(cua.GetFlag(), 0);
}

TEST_F(ObQueryTest, AverageAgeDropsRemainderAndSkipsFetalWeight)
{
    InstallCalculator();
    HandStrategy strategy;
    // GAs 110, 110 and 130 days: the mean 116.67 loses its remainder.
    strategy.Put(kBPD, 40.0f, 3002, "OB.BPD_Hadlock");  // 110
    strategy.Put(kHC, 40.0f, 3002, "OB.HC_Hadlock");    // 110
    strategy.Put(kAC, 50.0f, 3002, "OB.AC_Hadlock");    // 130
    strategy.Put(kEFW, 50.0f, 3002, "OB.BPD_Hadlock"); // never joins
    UCuaAuaCalculator calc(&strategy);
    UDBIntData aua;
    calc.GetAvgGAValue(aua, nullptr, std::vector<int32_t>{kBPD, kHC, kAC, kEFW});
    EXPECT_EQ(aua.GetValue(), (110 + 110 + 130) / 3);
    EXPECT_EQ(aua.GetUnit(), 4);
    EXPECT_EQ(aua.GetFlag(), 2);
    // The averaging list of the definitions: BPD, HC, AC (FL has no row).
    UDBIntData listed;
    calc.GetAvgGAValue(listed, nullptr);
    EXPECT_EQ(listed.GetValue(), 116);
    EXPECT_EQ(listed.GetFlag(), 2);
    // None usable: state 0, value and unit untouched.
    UDBIntData none;
    none.SetValue(77);
    none.SetUnit(13000);
    none.SetFlag(2);
    calc.GetAvgGAValue(none, nullptr, std::vector<int32_t>{kEFW, kFL});
    EXPECT_EQ(none.GetFlag(), 0);
    EXPECT_EQ(none.GetValue(), 77);
    EXPECT_EQ(none.GetUnit(), 13000);
}

TEST_F(ObQueryTest, UltrasoundAgeFollowsItsType)
{
    InstallCalculator();
    HandStrategy strategy;
    strategy.Put(kBPD, 50.0f, 3002, "OB.BPD_Hadlock");
    UCuaAuaCalculator calc(&strategy);
    struct Case
    {
        int32_t nType;
        int32_t nExpected;
    };
    const Case cases[] = {{0, PythonCUA({{"B", 5.0, 0, 0, 0}}).at(0)}, {1, HadlockGA(50.0f)}, {7, 12345}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.nType);
        UAvgGACalcManager::GetInstance()->SetUAType(c.nType);
        UDBIntData ua;
        ua.SetValue(12345);
        calc.GetUA(ua, nullptr);
        EXPECT_EQ(ua.GetValue(), c.nExpected);
        UDBIntData listed;
        listed.SetValue(12345);
        calc.GetUA(listed, nullptr, std::vector<int32_t>{kBPD});
        EXPECT_EQ(listed.GetValue(), c.nExpected);
    }
}
