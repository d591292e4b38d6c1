// The result items of the automatic calculation: their order, units and
// statuses, the sample-gate items, the cardiac and point-mode filters of
// what is shown, and the indices left out when their divisor is too small.

#include "AutoCalcTestKit.h"
#include "UBaseMeasOpDef.h"
#include "UMeasDefManagerEx.h"
#include "UMeasResultGroup.h"
#include "UMeasValue.h"

using namespace autocalc_test;

namespace
{
using Param = UPWAutoTraceParameterData;

// Takes every item, shown or not, in the order the calculation holds them, so a comparison with it
// checks order as well as membership.
std::vector<int32_t> Ids(const URulerAutoCalc* p_calc)
{
    std::vector<int32_t> ids;
    for (const UAutoCalcDataItemDef& item : p_calc->GetResultItems())
        ids.push_back(item.nItemId);
    return ids;
}

// Keeps only the items flagged bShown. Hidden items stay in the calculation's list, which is why
// the filter tests compare this and not Ids.
std::vector<int32_t> Shown(const URulerAutoCalc* p_calc)
{
    std::vector<int32_t> ids;
    for (const UAutoCalcDataItemDef& item : p_calc->GetResultItems())
    {
        if (item.bShown)
            ids.push_back(item.nItemId);
    }
    return ids;
}

// The order matters: the tests below index the result items by position in this list. Position 11
// is 100183, position 16 is 112508, and the angle 100145 comes last at 19.
const std::vector<int32_t> kTwenty = {100136, 100137, 100138, 100139, 113790, 100180, 100140, 113794, 100141, 100181,
                                      100182, 100183, 100184, 100142, 100143, 100144, 112508, 114010, 114184, 100145};
} // namespace

// GetResult is handed a default data set, so the list of items must be built even when nothing has
// been calculated.
TEST_F(AutoCalcTest, WithoutTheSampleGateTwentyItemsInOrderNotCalculatedUntilASetIs)
{
    URulerAutoCalc* p_calc = Make();
    p_calc->GetResult(UAutoCalcDataSet());
    EXPECT_EQ(Ids(p_calc), kTwenty);
    // Runs parallel to kTwenty: entry i is the unit of the item at position i, so a new item needs
    // an entry at the same place in both lists.
    const std::vector<int32_t> units = {5002, 5002, 5002, 5002, 5002, 4002, 4002, 4002, 19000, 13000,
                                        13000, 13000, 13000, 10002, 10002, 11000, 5002, 7001, 7001, 12000};
    for (size_t i = 0; i < units.size(); ++i)
    {
        const UAutoCalcDataItemDef& item = p_calc->GetResultItems()[i];
        EXPECT_EQ(item.nUnit, units[i]) << item.nItemId;
        // The angle is always valid; the rest wait for a calculation.
        EXPECT_EQ(item.nStatus, item.nItemId == 100145 ? 0 : 3) << item.nItemId;
    }
    EXPECT_EQ(std::string(p_calc->GetResultItems()[11].szCaption), "S/D");
    EXPECT_EQ(std::string(p_calc->GetResultItems()[16].szCaption), "PV#04");
}

TEST_F(AutoCalcTest, TheSampleGateAddsTheVesselDiameterAndArea)
{
    UMeasParamMng::GetInstance()->SetSampleGateValue(0.5F);
    UMeasParamMng::GetInstance()->SetSampleGateIsOn(true);
    URulerAutoCalc* p_calc = Make();
    p_calc->GetResult(UAutoCalcDataSet());
    std::vector<int32_t> ids = kTwenty;
    // The two gate items go in before the angle, which stays last: 114900 lands at position 19,
    // 114179 at 20, and the angle moves from 19 to 21.
    ids.insert(ids.end() - 1, {114900, 114179});
    // Stops the test on a mismatch, because the fixed positions 19 and 20 are read next.
    ASSERT_EQ(Ids(p_calc), ids);
    const UAutoCalcDataItemDef& diam = p_calc->GetResultItems()[19];
    const UAutoCalcDataItemDef& area = p_calc->GetResultItems()[20];
    EXPECT_EQ(diam.fValue, 0.5F);
    EXPECT_EQ(diam.nUnit, 3001);
    EXPECT_NEAR(area.fValue, 0.5F * 3.1415925F, 1e-6F);
    EXPECT_EQ(area.nUnit, 2002);
    // Shown with the sample gate on and a volume flow selected.
    EXPECT_TRUE(diam.bShown);
    EXPECT_TRUE(area.bShown);
}

// Only two values of the set are filled in, yet its status 0 reaches all the items: the status
// comes from the set, and the heart rate alone has a limit of its own on top.
TEST_F(AutoCalcTest, AHeartRateOf999OrMoreIsOutOfRangeAlone)
{
    URulerAutoCalc* p_calc = Make();
    UAutoCalcDataSet set;
    set.nStatus = 0;
    set.fPS = 80.0F;
    set.fHR = 999.0F;
    p_calc->GetResult(set);
    for (const UAutoCalcDataItemDef& item : p_calc->GetResultItems())
        EXPECT_EQ(item.nStatus, item.nItemId == 100144 ? 1 : 0) << item.nItemId;
    set.fHR = 998.0F;
    // The same object is used again, so the out-of-range status of the first pass must not stick
    // to the heart rate item.
    p_calc->GetResult(set);
    for (const UAutoCalcDataItemDef& item : p_calc->GetResultItems())
        EXPECT_EQ(item.nStatus, 0) << item.nItemId;
}

TEST_F(AutoCalcTest, ACardiacExamModeAlwaysShowsTheCardiacParameters)
{
    // The preset selects nothing.
    SelectParameters([](UPWAutoTraceParameterData&) {});
    UMeasPresetInfoAccessorMng::Instance()->RegisterAccessor(new RegionAccessor(URulerAutoCalc::s_nCardiacRegion));
    URulerAutoCalc* p_calc = Make();
    p_calc->GetResult(UAutoCalcDataSet());
    EXPECT_EQ(Shown(p_calc), (std::vector<int32_t>{100136, 100139, 100140, 100141, 100144, 100145}));

    // Outside cardiac modes with nothing selected every parameter shows;
    // with PV only the point and the angle.
    UMeasPresetInfoAccessorMng::Instance()->RegisterAccessor(new RegionAccessor(1));
    // The calculation is not made anew after the accessor changes, yet the filter has to follow
    // the new region.
    p_calc->GetResult(UAutoCalcDataSet());
    std::vector<int32_t> all = kTwenty;
    // With nothing selected the point item 112508 is the one left out, so 19 of the twenty remain.
    all.erase(std::find(all.begin(), all.end(), 112508));
    EXPECT_EQ(Shown(p_calc), all);
    delete p_calc;
    SelectParameters([](UPWAutoTraceParameterData& p) { p.m_aSwitch[Param::PV] = 1; });
    p_calc = Make();
    ThreeCycles();
    // Point mode needs peak pairs of its own besides the selected switch; one cycle is enough
    // here.
    m_img->vecPeakPairsPV = {m_img->vecPeakPairs.front()};
    Tick(p_calc, 10);
    ASSERT_TRUE(p_calc->IsPointMode());
    EXPECT_EQ(Shown(p_calc), (std::vector<int32_t>{112508, 100145}));
}

TEST_F(AutoCalcTest, AnEndVelocityOfZeroLeavesOutTheSystolicDiastolicRatio)
{
    ThreeCycles();
    URulerAutoCalc* p_calc = Make();
    Tick(p_calc, 10);
    // A set whose end velocity is 0, from cycles that end on the base line.
    GeometryParam_Struct g[3];
    // All three cycles get the same values, so averaging them gives these numbers again and the
    // expected indices can be worked out by hand.
    for (GeometryParam_Struct& c : g)
    {
        c.fPeakValue = 100.0F;
        c.fEndValue = 0.0F;
        c.fMeanValue = 40.0F;
    }
    UAutoCalcDataSet set;
    // 301 columns, 100 to 400 with both ends included, cover the three cycles of 100 columns.
    std::vector<int16_t> xs(301);
    for (int i = 0; i < 301; ++i)
        xs[size_t(i)] = int16_t(100 + i);
    // Worked through with peak 100, end 0 and mean 40: fDS is 0 / 100 = 0, fPI is (100 - 0) / 40 =
    // 2.5, fRI is (100 - 0) / 100 = 1, and fPPG is 4 x (100 / 100)^2 = 4. Only fSD divides by the
    // end velocity, so it alone gets the no-value mark.
    p_calc->CalculatePWParamResult(g, g, set, xs.data(), xs.data());
    EXPECT_EQ(set.fSD, UAutoCalcDataSet::s_fNoValue);
    EXPECT_FLOAT_EQ(set.fDS, 0.0F);
    EXPECT_FLOAT_EQ(set.fPI, 2.5F);
    EXPECT_FLOAT_EQ(set.fRI, 1.0F);
    EXPECT_FLOAT_EQ(set.fPPG, 4.0F);
    EXPECT_FLOAT_EQ(set.fCopyPPG, 4.0F);
}

TEST_F(AutoCalcTest, TheAutomaticCalculationOperationTakesTheAutomaticTraceRuler)
{
    UMeasOpDefCustom* p_op = UMeasDefManagerEx::GetInstance()->CheckAutoCalcOp();
    ASSERT_NE(p_op, nullptr);
    URulerAutoCalc* p_calc = Make();
    UPWAutoTraceParameterData param;
    param.m_aSwitch[Param::PS] = 1;
    // Cleared first, so that finding it set afterwards proves the call below did it.
    p_op->m_bRulerChanged = false;
    p_calc->ModifyAutoCalcDef(&param);
    EXPECT_TRUE(p_op->m_bRulerChanged);
    EXPECT_EQ(p_op->GetRulerType(), URulerAutoCalc::s_nAutoTraceRulerType);
    EXPECT_EQ(p_op->GetResultCount(), 0) << "an empty graph defines none of the items";
    p_calc->ModifyAutoCalcDef(nullptr);
    // Each of the 22 items is missing from the empty graph, then the record.
    m_vecExpectedReports.assign(22, "item_def");
    // The 22 are the twenty usual items and the two of the sample gate, looked up although this
    // test does not switch the gate on. The last report comes from the null parameter record, so
    // the order follows the two calls.
    m_vecExpectedReports.push_back("p_pw_param");
    delete p_calc;
    // The manager is a singleton, so releasing it keeps the operation changed here from reaching
    // other tests.
    UMeasDefManagerEx::ReleaseInstance();
}

TEST_F(AutoCalcTest, ResultItemsJoinAResultGroupUnderTheGroupsKey)
{
    URulerAutoCalc* p_calc = Make();
    UAutoCalcDataSet set;
    set.nStatus = 0;
    set.fPS = 80.0F;
    set.fHR = 75.0F;
    // Lies beyond the 1e15 limit while the set's status stays 0, so range alone decides that this
    // item is invalid.
    set.fED = 2e15F;
    p_calc->GetResult(set);
    UMeasResultGroup group;
    group.m_nGroupId = 7;
    p_calc->OrganizeDatas(group);
    const std::vector<UAutoCalcDataItemDef>& items = p_calc->GetResultItems();
    ASSERT_EQ(group.m_vecItem.size(), items.size());
    for (size_t i = 0; i < items.size(); ++i)
    {
        const UMeasResultItem& result = group.m_vecItem[i];
        const UAutoCalcDataItemDef& item = items[i];
        SCOPED_TRACE(item.nItemId);
        EXPECT_STREQ(result.m_szKey, ("7_" + std::to_string(item.nItemId)).c_str());
        EXPECT_EQ(result.m_nUnit, item.nUnit);
        EXPECT_STREQ(result.m_szName, item.szCaption);
        ASSERT_NE(result.m_pValue, nullptr);
        // Valid only within +-1e15: an end velocity of 2e15 is not.
        const bool b_in_range = item.fValue >= -1e15F && item.fValue <= 1e15F;
        EXPECT_EQ(result.m_bValid, item.nStatus == 0 && b_in_range);
        // The heart rate is stored as a whole number together with the cycle count and needs its
        // own getter. The others are plain floats, and an invalid one still keeps its value.
        if (item.nItemId == 100144)
        {
            int rate = 0;
            int16_t cycles = 0;
            ASSERT_TRUE(result.m_pValue->GetHRValue(rate, cycles));
            EXPECT_EQ(rate, 75);
            EXPECT_EQ(cycles, p_calc->GetCycleCount());
        }
        else
        {
            float f_value = 0.0F;
            ASSERT_TRUE(result.m_pValue->GetFloatValue(f_value));
            EXPECT_EQ(f_value, item.fValue);
        }
    }
    EXPECT_FALSE(group.GetItemByDataId(100137)->m_bValid);
    EXPECT_TRUE(group.GetItemByDataId(100136)->m_bValid);

    // A group whose id is never set gives the key prefix 0, here "0_100136" for the first item.
    UMeasResultGroup one;
    p_calc->OrganizeOneData(one, items.front());
    ASSERT_EQ(one.m_vecItem.size(), 1U);
    EXPECT_STREQ(one.m_vecItem[0].m_szKey, ("0_" + std::to_string(items.front().nItemId)).c_str());
}
