// The automatic VTI overlay: the kept cycles, the results against the
// NumPy reference, the switches, the mouse editing and what it tells the
// measurement command host and the layer.

#include "AutoCalcTestKit.h"
#include "MeasOuterHost.h"
#include "UAutoCalcPWMarkDrawer.h"
#include "UAutoCalcPWMarkHandler.h"
#include "UBaseMeasOpDef.h"
#include "UCommonAlgm.h"
#include "UMeasDefManagerEx.h"
#include "ULeftLineModifiedStrategy.h"
#include "UMaxTraceModifiedStrategy.h"
#include "UMeanTraceModifiedStrategy.h"
#include "UMeasOuterObjects.h"
#include "UMiddleLineModifiedStrategy.h"
#include "URightLineModifiedStrategy.h"
#include "URulerKeenVTI.h"

#include <cmath>
#include <fstream>
#include <sstream>

using autocalc_test::AutoCalcTest;

// Param and Index return references into the ruler, so an assignment through them changes the
// ruler itself. Tests use this to select a line or set a switch without sending mouse events.
class URulerAutoCalcTestAccess
{
public:
    static UPWAutoTraceParameterData& Param(URulerAutoCalc* p) { return *p->m_pParam; }
    static int32_t& Index(URulerAutoCalc* p) { return p->m_nIndex; }
    static void ToRows(URulerAutoCalc* p, int16_t* p_levels, int count, bool b_vrev)
    {
        // The conversion works in place: the levels passed in are overwritten with rows, so a
        // caller that still needs them passes a copy.
        p->ConvertToScreenPoint(p_levels, count, b_vrev);
    }
};
using meas_test::MeasOuterHost;
using meas_test::RecordedMessage;

namespace
{
using Param = UPWAutoTraceParameterData;
constexpr float kNoValue = UAutoCalcDataSet::s_fNoValue;

// Supplies the switch mask to the rulers under test. In the tests below bit 0 is the Vmax switch,
// bit 10 the one the diameter record follows and bit 11 the one the SVV record follows.
class MaskAccessor : public UMeasPresetInfoAccessor
{
public:
    int32_t nMask = 0;
    int32_t GetKeenVTIParam() override { return nMask; }
};

std::vector<std::string> Split(const std::string& str, char c)
{
    std::vector<std::string> out;
    std::stringstream ss(str);
    std::string cell;
    // An empty string gives no cells, and a separator at the end adds no empty one: "1,2," gives
    // two cells. The column count in ReadReference depends on this.
    while (std::getline(ss, cell, c))
        out.push_back(cell);
    return out;
}

struct ReferenceCase
{
    std::string strName;
    float fVScale = 0;
    float fTScale = 0;
    int nECG = 0;
    // How many cycles the image asks to be averaged. It is separate from the number of cycles
    // drawn, which is the size of vecLengths.
    int nCycles = 0;
    std::vector<int> vecLengths;
    std::vector<int16_t> vecLevels;
    // Vmax, Vmean, PGmean, PGmax, VTI, HR, SVV
    std::array<double, 7> aExpected{};
};

std::vector<ReferenceCase> ReadReference()
{
    std::ifstream in(std::string(TEST_DATA_DIR) + "/autocalc/vti-reference.tsv");
    std::vector<ReferenceCase> cases;
    std::string line;
    // The first line holds no case and is dropped. If the file can't be opened the result is an
    // empty list, which the caller's check of the case count turns into a failure.
    std::getline(in, line);
    while (std::getline(in, line))
    {
        const std::vector<std::string> cells = Split(line, '\t');
        // Seven input cells and seven expected values make 14. A blank or damaged row is passed
        // over here and then noticed by the caller, because the count falls short of 4.
        if (cells.size() != 14)
            continue;
        ReferenceCase c;
        c.strName = cells[0];
        c.fVScale = std::stof(cells[1]);
        c.fTScale = std::stof(cells[2]);
        c.nECG = std::stoi(cells[3]);
        c.nCycles = std::stoi(cells[4]);
        for (const std::string& s : Split(cells[5], ','))
            c.vecLengths.push_back(std::stoi(s));
        for (const std::string& s : Split(cells[6], ','))
            c.vecLevels.push_back(static_cast<int16_t>(std::stoi(s)));
        for (size_t i = 0; i < 7; ++i)
            c.aExpected[i] = std::stod(cells[7 + i]);
        cases.push_back(std::move(c));
    }
    return cases;
}

// Image, scales and switches are set to values that are easy to follow by hand. Tests draw cycles
// with Cycles or Triangles, make a ruler with MakeKeen, run it with Tick or by direct calls, and
// then look at its items and at what was published or sent to host and layer.
class KeenVTITest : public AutoCalcTest
{
protected:
    void SetUp() override
    {
        AutoCalcTest::SetUp();
        m_img->bKeenVTI = true;
        // 256 rows: one level a row.
        ImageEntry().bound = URect(0, 20, 1600, 277);
        // The base line is the row of level 0, 277 - 0 - 1 = 276; level 255 falls on row 21.
        m_img->nDBaseLine = 276;
        // With 0.5 per level and 2 ms per position, an area is worth 0.5 x 2 / 1000 = 0.001 of
        // VTI, so an area of 10000 is a VTI of 10.
        m_img->fDVelocityScale = 0.5F;
        m_img->fDTimeScale = 2.0F;
        // Created before a test makes its ruler, so that no message from the ruler's construction
        // on is missed.
        m_host = std::make_unique<MeasOuterHost>(meas_outer::s_nMeasCommandId);
        // The holder owns the accessor.
        m_pAccessor = new MaskAccessor();
        // Bits 0 to 11, which turns all twelve switches on. A test that wants fewer changes the
        // mask before it makes the ruler or updates its switches.
        m_pAccessor->nMask = 0xFFF;
        UMeasPresetInfoAccessorMng::Instance()->RegisterAccessor(m_pAccessor);
        // A fatal failure here keeps the test body from running with another mask in the parameter
        // manager.
        ASSERT_EQ(UPWAutoCalcParamMng::Instance()->GetVTIMask(), -1);
    }
    void TearDown() override
    {
        // Rulers send messages to the command host and the layer while they are destroyed, so they
        // are cleared before the host and before the base class takes down the rest.
        UMeasAutoCalcMng::GetInstance()->ClearAllRuler();
        m_host.reset();
        AutoCalcTest::TearDown();
    }
    URulerKeenVTI* MakeKeen()
    {
        // The caller may delete the ruler itself; one that is left is cleared in TearDown. The
        // expectation below doesn't stop the test, so a null pointer can still be returned.
        auto* p = dynamic_cast<URulerKeenVTI*>(Make());
        EXPECT_NE(p, nullptr);
        return p;
    }
    // Consecutive cycles of the lengths from column 100, oldest first,
    // with the trace levels given per column.
    void Cycles(const std::vector<int>& lengths, const std::vector<int16_t>& levels)
    {
        // Neighbouring cycles share a column: lengths of 100 and 100 give the bounds 100, 200 and
        // 300. The levels therefore need one entry more than the sum of the lengths.
        std::vector<int> bounds = {100};
        for (int n : lengths)
            bounds.push_back(bounds.back() + n);
        std::vector<int16_t> mean(levels.size());
        // The mean trace is half the maximum trace, which keeps the two apart in the results.
        // Integer division turns a level of -1 into 0.
        for (size_t i = 0; i < levels.size(); ++i)
            mean[i] = static_cast<int16_t>(levels[i] / 2);
        Spectrum(bounds, levels, mean, 100);
    }
    // Cycles of the lengths with a triangle of the height each.
    void Triangles(const std::vector<int>& lengths, int16_t n_height = 100)
    {
        // For a length and height of 100 the levels run 0, 2, 4 up to 100 at the middle position
        // 50, then back down to 2 at position 99. The next cycle opens with the 0 that closes this
        // one.
        std::vector<int16_t> levels;
        for (int n : lengths)
        {
            for (int j = 0; j < n; ++j)
                levels.push_back(static_cast<int16_t>(n_height * std::min(j, n - j) * 2 / n));
        }
        // The closing sample of the newest cycle, which has no successor to supply it.
        levels.push_back(0);
        Cycles(lengths, levels);
    }
    static float Value(const URulerKeenVTI* p, int32_t n_id) { return ItemValue(p, n_id); }
    // A ruler over the cycles Cycles drew, with peak pairs over the last
    // n_pairs of them, and its trace points: the columns and screen rows
    // of all n_total samples.
    URulerKeenVTI* TraceOfCycles(int n_pairs, int n_total, std::vector<int16_t>& xs, std::vector<int16_t>& trace)
    {
        // Limits the averages, not the number of cycles kept, and is set before the ruler exists.
        m_img->nPeakPairCycles = n_pairs;
        URulerKeenVTI* p = MakeKeen();
        if (p == nullptr || !p->GetDPeakPairValue())
            return nullptr;
        const int n = p->GetTotalCycleLength();
        EXPECT_EQ(n, n_total);
        xs.assign(static_cast<size_t>(n), 0);
        trace.assign(static_cast<size_t>(n), 0);
        // What arrives in trace is still levels; the callers convert a copy of it to rows
        // themselves. A length other than n_total gives null, so a caller that indexes by its own
        // total never runs past the arrays.
        return n == n_total && p->GetTracePoints(xs.data(), trace.data()) ? p : nullptr;
    }

    std::unique_ptr<MeasOuterHost> m_host;
    // Borrowed, and kept so that a test can change the mask under a living ruler.
    MaskAccessor* m_pAccessor = nullptr;
};
} // namespace

// ------------------------------------------------------------------ results
TEST_F(KeenVTITest, PublishedResultsMatchTheNumPyReference)
{
    const std::vector<ReferenceCase> cases = ReadReference();
    // Guards against passing with no cases at all, or with rows that the reader skipped.
    ASSERT_EQ(cases.size(), 4U);
    for (const ReferenceCase& c : cases)
    {
        SCOPED_TRACE(c.strName);
        m_img->fDVelocityScale = c.fVScale;
        m_img->fDTimeScale = c.fTScale;
        m_img->nECGHR = c.nECG;
        Cycles(c.vecLengths, c.vecLevels);
        m_img->nPeakPairCycles = c.nCycles;
        URulerKeenVTI* p = MakeKeen();
        ASSERT_NE(p, nullptr);
        Tick(p, URulerAutoCalc::s_nTicksPerUpdate);
        // All drawn cycles are kept, even where the case averages fewer of them.
        EXPECT_EQ(p->GetKeptCycleCount(), int(c.vecLengths.size()));
        // The order has to match the seven expected columns of the reference, since both are
        // indexed by the same i.
        const int32_t ids[7] = {URulerKeenVTI::s_nItemVmax, URulerKeenVTI::s_nItemVmean, URulerKeenVTI::s_nItemPGmean,
                                URulerKeenVTI::s_nItemPGmax, URulerKeenVTI::s_nItemVTI,  URulerKeenVTI::s_nItemHR,
                                URulerKeenVTI::s_nItemSVV};
        for (size_t i = 0; i < 7; ++i)
        {
            SCOPED_TRACE(ids[i]);
            // A relative tolerance with a small absolute part: 120 may be off by 0.012 + 0.00001,
            // and an expected 0 still leaves 0.00001 of room.
            EXPECT_NEAR(Value(p, ids[i]), c.aExpected[i], std::fabs(c.aExpected[i]) * 1e-4 + 1e-5);
        }
        // The published list carries the same 13 records in order.
        const std::vector<UUnivMeasData> published = Published().LastResults();
        // Fatal on purpose, as the loop below indexes the list up to 12.
        ASSERT_EQ(published.size(), size_t(URulerKeenVTI::s_nRecordCount));
        // Written as plain numbers, so that a changed id constant fails here instead of changing
        // both sides of the comparison.
        const int32_t order[13] = {129966, 129973, 129974, 129975, 129967, 129968, 110263,
                                   129970, 129971, 129976, 129977, 131164, 100145};
        for (size_t i = 0; i < 13; ++i)
            EXPECT_EQ(published[i].m_nItemId, order[i]);
        EXPECT_FLOAT_EQ(published[0].m_vecData.front().m_value.fValue, Value(p, URulerKeenVTI::s_nItemVmax));
        for (int32_t n_id : {URulerKeenVTI::s_nItemSV, URulerKeenVTI::s_nItemCO, URulerKeenVTI::s_nItemSI,
                             URulerKeenVTI::s_nItemCI})
            EXPECT_EQ(Value(p, n_id), kNoValue);
        // The manager returns the ruler an image already has, so without the delete the next case
        // would go on with this one and its state.
        delete p;
        Published().vecMessages.clear();
    }
}

TEST_F(KeenVTITest, AFreshDataSetGivesStatus3AndNoValuesButTheDiameterAndTheAngle)
{
    m_img->nDCalibrateAngle = 37;
    URulerKeenVTI* p = MakeKeen();
    // The default set has never been calculated, so whatever has a value afterwards was taken from
    // somewhere other than the set. For the angle that is the image's 37.
    p->GetResult(UAutoCalcDataSet());
    ASSERT_EQ(p->GetResultItems().size(), 13U);
    for (const UAutoCalcDataItemDef& item : p->GetResultItems())
    {
        SCOPED_TRACE(item.nItemId);
        if (item.nItemId == URulerKeenVTI::s_nItemAngle)
        {
            EXPECT_EQ(item.nStatus, 0);
            EXPECT_FLOAT_EQ(item.fValue, 37.0F);
            EXPECT_TRUE(item.bShown);
            continue;
        }
        // Reached by the diameter record too: here it has no source for a value and is reported
        // like the calculated ones. The angle alone is exempt.
        EXPECT_EQ(item.nStatus, 3);
        EXPECT_EQ(item.fValue, kNoValue);
    }
}

TEST_F(KeenVTITest, AnImageCycleCountOf0AveragesNothingAndPublishesNoGradient)
{
    Triangles({100, 100, 100});
    // A negative count has to behave exactly like 0, and not reach the averages as a divisor or a
    // loop limit.
    for (int n_cycles : {0, -2})
    {
        SCOPED_TRACE(n_cycles);
        m_img->nPeakPairCycles = n_cycles;
        URulerKeenVTI* p = MakeKeen();
        Tick(p, URulerAutoCalc::s_nTicksPerUpdate);
        // Keeping cycles doesn't depend on how many are averaged: all three are kept, while the
        // length of the averaged ones is 0. The mean gradient is divided by that length, so it
        // gets status 3 and no value.
        EXPECT_EQ(p->GetKeptCycleCount(), 3);
        EXPECT_EQ(p->GetRealTotalCycleLength(), 0);
        const UAutoCalcDataItemDef* p_pg = Item(p, URulerKeenVTI::s_nItemPGmean);
        ASSERT_NE(p_pg, nullptr);
        EXPECT_EQ(p_pg->fValue, kNoValue);
        EXPECT_EQ(p_pg->nStatus, 3);
        // The means come back from the fresh set; the VTI is 0.
        EXPECT_EQ(Value(p, URulerKeenVTI::s_nItemVmax), kNoValue);
        EXPECT_FLOAT_EQ(Value(p, URulerKeenVTI::s_nItemVTI), 0.0F);
        EXPECT_EQ(Item(p, URulerKeenVTI::s_nItemVTI)->nStatus, 0);
        // SVV still takes every kept cycle: three equal ones.
        EXPECT_FLOAT_EQ(Value(p, URulerKeenVTI::s_nItemSVV), 0.0F);
        delete p;
    }
}

TEST_F(KeenVTITest, SVVIsTheSpreadOverTheMeanOfEveryKeptCycle)
{
    Triangles({100, 100, 100});
    URulerKeenVTI* p = MakeKeen();
    ASSERT_TRUE(p->GetDPeakPairValue());
    // CalculateSVVResult is given no count. It goes by the cycles the ruler keeps, which must be
    // exactly the three entries of the array below.
    ASSERT_EQ(p->GetKeptCycleCount(), 3);
    // VTI = 0.5 x area x 2 / 1000: areas of 10000, 12000 and 14000 give 10,
    // 12 and 14.
    struct Case
    {
        std::array<float, 3> aAreas;
        float fSVV;
    };
    // The extremes are placed in different positions, so taking the first and last cycle would not
    // do. Three zero areas must give 0 although their mean is 0 too, and an area of -10000 counts
    // as a VTI of 10.
    for (const Case& c : {Case{{12000, 10000, 14000}, (14.0F - 10.0F) / 12.0F}, Case{{0, 0, 0}, 0.0F},
                          Case{{14000, 14000, 14000}, 0.0F}, Case{{-10000, 14000, 12000}, (14.0F - 10.0F) / 12.0F}})
    {
        GeometryParam_Struct cycles[3];
        for (size_t i = 0; i < 3; ++i)
            cycles[i].fArea = c.aAreas[i];
        UAutoCalcDataSet set;
        p->CalculateSVVResult(cycles, set, nullptr, nullptr);
        EXPECT_NEAR(URulerKeenVTI::SVV(set), c.fSVV, 1e-6);
    }
}

TEST_F(KeenVTITest, HeartRateComesFromTheECGOrFromThePeriods)
{
    // An ECG rate above 0 wins over the periods: 72 stays 72 whatever the lengths are. Without
    // one, two or more cycles give the rate. A single cycle of 300 positions is not turned into
    // 60000 / 600 = 100; the ECG number is used, so 0 stays 0 and -1 shows as 1 with status 1.
    struct Case
    {
        int nECG;
        std::vector<int> vecLengths;
        int nCycles;
        float fHR;
        int32_t nStatus;
    };
    // 400 positions at 2 ms: 60000 / 800 + 0.5.
    for (const Case& c : {Case{0, {400, 400, 400}, 3, 75.5F, 0}, Case{-1, {400, 400}, 2, 75.5F, 0},
                          Case{-1, {300}, 1, 1.0F, 1}, Case{72, {100, 300, 200}, 3, 72.0F, 0},
                          Case{0, {300}, 1, 0.0F, 0}})
    {
        SCOPED_TRACE(c.nECG);
        m_img->nECGHR = c.nECG;
        Triangles(c.vecLengths);
        m_img->nPeakPairCycles = c.nCycles;
        URulerKeenVTI* p = MakeKeen();
        Tick(p, URulerAutoCalc::s_nTicksPerUpdate);
        EXPECT_FLOAT_EQ(Value(p, URulerKeenVTI::s_nItemHR), c.fHR);
        EXPECT_EQ(Item(p, URulerKeenVTI::s_nItemHR)->nStatus, c.nStatus);
        delete p;
    }
}

TEST_F(KeenVTITest, TheHeartRateStatusFollowsTheSignedMean)
{
    URulerKeenVTI* p = MakeKeen();
    // The range from 0 to 999 is valid with both ends included; anything outside gets status 1.
    for (auto [f_hr, n_status] : std::vector<std::pair<float, int32_t>>{
             {999.0F, 0}, {999.5F, 1}, {-0.5F, 1}, {0.0F, 0}, {60.0F, 0}})
    {
        UAutoCalcDataSet set;
        // Without the calculated status the records would be reported with status 3, as for a
        // fresh set.
        set.nStatus = UAutoCalcDataSet::s_nCalculated;
        set.fHR = f_hr;
        // The shown rate is the absolute value, the status follows the signed one in fHR: -0.5 is
        // shown as 0.5, which lies in the range, and must still get status 1.
        URulerKeenVTI::HR(set) = std::fabs(f_hr);
        p->GetResult(set);
        EXPECT_EQ(Item(p, URulerKeenVTI::s_nItemHR)->nStatus, n_status) << f_hr;
        // A rate out of range marks its own record and leaves the others valid.
        EXPECT_EQ(Item(p, URulerKeenVTI::s_nItemVmax)->nStatus, 0);
    }
}

// ----------------------------------------------------------------- switches
TEST_F(KeenVTITest, TheFirstSwitchUpdateRebuildsAndAnEqualMaskLaterChangesNothing)
{
    m_pAccessor->nMask = (1 << 0) | (1 << 11);
    URulerKeenVTI* p = MakeKeen();
    // Raised by construction, so the first update runs in any case; the update lowers it.
    ASSERT_TRUE(p->GetSwitchesChanged());
    // The constructor left the switches 0 and the mask differs anyway.
    p->UpdateAutoCalcItem(true);
    EXPECT_FALSE(p->GetSwitchesChanged());
    EXPECT_EQ(Published().Count(URulerAutoCalc::s_nMsgResults, 0, 0), 1);
    EXPECT_EQ(p->GetParameters().m_aSwitch[Param::KeenVmax], 1);
    EXPECT_EQ(p->GetParameters().m_aSwitch[Param::KeenFurther], 1);
    EXPECT_EQ(p->GetParameters().m_aSwitch[Param::KeenVmean], 0);
    // The mask now equals the switches and the flag is down, so the count of published results
    // stays at 1.
    p->UpdateAutoCalcItem(true);
    EXPECT_EQ(Published().Count(URulerAutoCalc::s_nMsgResults, 0, 0), 1);
    // A mask equal to fresh switches still rebuilds once after construction.
    m_pAccessor->nMask = 0;
    // Asking the manager again returns the ruler that is already there. To see a construction
    // under a mask of 0, the old ruler has to be deleted first.
    URulerKeenVTI* p_second = dynamic_cast<URulerKeenVTI*>(
        UMeasAutoCalcMng::GetInstance()->AddAutoCalcRuler(m_img->vecImgs.size() > 1 ? m_img->vecImgs[1].id : Image(),
                                                          m_pView.get()));
    ASSERT_EQ(p_second, p);
    delete p;
    Published().vecMessages.clear();
    p = MakeKeen();
    // With false the switches are taken over but no results are published, which is why the count
    // below is 0 although the flag has been lowered.
    p->UpdateAutoCalcItem(false);
    EXPECT_FALSE(p->GetSwitchesChanged());
    EXPECT_EQ(Published().Count(URulerAutoCalc::s_nMsgResults, 0, 0), 0);
}

TEST_F(KeenVTITest, TheSVVSwitchSurvivesClearingAndAnSVVOnlyMaskThenChangesNothing)
{
    m_pAccessor->nMask = 0xFFF;
    URulerKeenVTI* p = MakeKeen();
    p->UpdateAutoCalcItem(true);
    // A reference to the ruler's own parameters, so the clearing below acts on the live switches
    // and not on a copy.
    UPWAutoTraceParameterData& param = URulerAutoCalcTestAccess::Param(p);
    m_host->vecMessages.clear();
    p->InitCardicData(&param);
    // Relies on the switch constants from KeenVmax to KeenLVOTDiam being consecutive. KeenFurther,
    // the SVV switch, must be outside that range, as it keeps its 1.
    for (int n = Param::KeenVmax; n <= Param::KeenLVOTDiam; ++n)
        EXPECT_EQ(param.m_aSwitch[n], 0) << n;
    EXPECT_EQ(param.m_aSwitch[Param::KeenFurther], 1);
    const std::vector<RecordedMessage> told = {{meas_outer::s_nMsgKeenVTIGraphState, 4, 0},
                                               {meas_outer::s_nMsgKeenVTIEditState, 4, 0}};
    EXPECT_EQ(m_host->vecMessages, told);
    // This mask is just what the clearing left behind: SVV on, the rest off. The update finds no
    // difference and publishes nothing, although results may be published.
    m_pAccessor->nMask = 1 << 11;
    Published().vecMessages.clear();
    p->UpdateAutoCalcItem(true);
    EXPECT_EQ(Published().Count(URulerAutoCalc::s_nMsgResults, 0, 0), 0);
}

TEST_F(KeenVTITest, OnlyTheDiameterAndSVVRecordsFollowTheirSwitches)
{
    // Both switches off, each one alone, and everything on. A record that followed the wrong bit
    // would show up in one of the two middle masks.
    for (int32_t n_mask : {0, (1 << 10), (1 << 11), 0xFFF})
    {
        SCOPED_TRACE(n_mask);
        m_pAccessor->nMask = n_mask;
        URulerKeenVTI* p = MakeKeen();
        p->UpdateAutoCalcItem(false);
        p->GetResult(UAutoCalcDataSet());
        for (const UAutoCalcDataItemDef& item : p->GetResultItems())
        {
            // The other eleven records are shown under each mask, even when their own switch is
            // off.
            bool b_shown = true;
            if (item.nItemId == URulerKeenVTI::s_nItemLVOTDiam)
                b_shown = (n_mask & (1 << 10)) != 0;
            if (item.nItemId == URulerKeenVTI::s_nItemSVV)
                b_shown = (n_mask & (1 << 11)) != 0;
            EXPECT_EQ(item.bShown, b_shown) << item.nItemId;
        }
        delete p;
    }
}

// ------------------------------------------------------------------- cycles
TEST_F(KeenVTITest, TheLast20Of25ValidCyclesAreKeptNewestFirst)
{
    std::vector<int> lengths(25, 40);
    Triangles(lengths);
    // As many as are drawn, so that the cut to 20 is the limit this test meets.
    m_img->nMaxCycleNum = 25;
    URulerKeenVTI* p = MakeKeen();
    ASSERT_TRUE(p->GetDPeakPairValue());
    ASSERT_EQ(p->GetKeptCycleCount(), 20);
    const std::vector<UPoint>& ranges = p->GetCycleRanges();
    ASSERT_EQ(ranges.size(), 20U);
    // The newest cycle ends at 100 + 25 x 40; the oldest kept is the sixth.
    EXPECT_EQ(ranges.front().GetX(), 100 + 24 * 40);
    // In numbers: the newest cycle runs from 1060 to 1100, and the oldest kept one starts at 300,
    // after five skipped cycles of 40.
    EXPECT_EQ(ranges.front().GetY(), 100 + 25 * 40);
    EXPECT_EQ(ranges.back().GetX(), 100 + 5 * 40);
    for (size_t i = 0; i + 1 < ranges.size(); ++i)
        EXPECT_EQ(ranges[i].GetX(), ranges[i + 1].GetY());
    // 20 x 40 columns plus the closing one make 801; a column shared by two cycles counts once.
    EXPECT_EQ(p->GetTotalCycleLength(), 20 * 40 + 1);
    EXPECT_TRUE(p->IsValidDPeakPairValue());
}

TEST_F(KeenVTITest, AnInvalidSecondPairKeepsOneCycleAndABadFirstPairClears)
{
    Triangles({100, 100, 100});
    // The records run from oldest to newest. The scan stops at the invalid second one, so the
    // third is not kept although it is valid.
    m_img->vecPeakPairs[1].bValid = false;
    URulerKeenVTI* p = MakeKeen();
    ASSERT_TRUE(p->GetDPeakPairValue());
    EXPECT_EQ(p->GetKeptCycleCount(), 1);
    EXPECT_EQ(p->GetCycleRanges().front().GetX(), 100);

    // A trace is drawn first, so that the failed fetch below has something to clear.
    Tick(p, URulerAutoCalc::s_nTicksPerUpdate);
    ASSERT_TRUE(p->IsTraceDrawn());
    Published().vecMessages.clear();
    m_img->vecPeakPairs[1].bValid = true;
    // The record is still marked valid, but a start index of -1 makes it unusable. As it is the
    // first, no cycle is left: the trace goes, and one result list and one calculation state of 0
    // are published.
    m_img->vecPeakPairs[0].points[UMeasImgDef::s_nPointStart].index = -1;
    EXPECT_FALSE(p->GetDPeakPairValue());
    EXPECT_FALSE(p->IsTraceDrawn());
    EXPECT_EQ(Published().Count(URulerAutoCalc::s_nMsgResults, 0, 0), 1);
    EXPECT_EQ(Published().Count(URulerAutoCalc::s_nMsgCalcState, 1, 0), 1);
}

TEST_F(KeenVTITest, ASecondFetchOfTheSameDrawnTraceRepublishesWithoutRecalculating)
{
    Triangles({100, 100});
    URulerKeenVTI* p = MakeKeen();
    Tick(p, URulerAutoCalc::s_nTicksPerUpdate);
    ASSERT_TRUE(p->IsTraceDrawn());
    const int n = p->GetTotalCycleLength();
    std::vector<int16_t> xs(static_cast<size_t>(n));
    std::vector<int16_t> max(static_cast<size_t>(n));
    std::vector<int16_t> mean(static_cast<size_t>(n));
    // The pass fetched this trace: the second fetch republishes.
    Published().vecMessages.clear();
    // False means there is nothing new to calculate. The present 13 records are published once
    // more, without the message that a calculation took place.
    EXPECT_FALSE(p->GetTracePoints(xs.data(), max.data(), mean.data()));
    EXPECT_EQ(Published().ResultLists(), 1);
    EXPECT_EQ(Published().LastResults().size(), 13U);
    EXPECT_EQ(Published().Count(URulerAutoCalc::s_nMsgCalcState, 1, 1), 0);
    // A changed trace is fetched anew, and then it is the cached one.
    m_img->mapMaxEdge[150] = 7;
    EXPECT_TRUE(p->GetTracePoints(xs.data(), max.data(), mean.data()));
    // The trace starts at column 100, so column 150 is entry 50.
    EXPECT_EQ(max[50], 7);
    EXPECT_FALSE(p->GetTracePoints(xs.data(), max.data(), mean.data()));
    // Not drawn, nothing is republished.
    p->OnDImgAutoCalcOnOffChanged();
    Published().vecMessages.clear();
    ImageEntry().bAutoCalc = false;
    m_img->bKeenVTI = false;
    p->OnDImgAutoCalcOnOffChanged();
    ASSERT_FALSE(p->IsTraceDrawn());
    // Switching off publishes messages of its own; they are dropped so that the last check counts
    // those of the fetch alone.
    Published().vecMessages.clear();
    // With no trace drawn the same samples count as new, so the fetch returns true and leaves
    // publishing to the calculation.
    EXPECT_TRUE(p->GetTracePoints(xs.data(), max.data(), mean.data()));
    EXPECT_EQ(Published().ResultLists(), 0);
}

TEST_F(KeenVTITest, ATraceWithoutSamplesIsRefusedAndLeavesTheResults)
{
    // 201 samples for two cycles of 100, all below the scale, so there is nothing to measure.
    Cycles({100, 100}, std::vector<int16_t>(201, -3));
    URulerKeenVTI* p = MakeKeen();
    ASSERT_TRUE(p->GetDPeakPairValue());
    std::vector<int16_t> xs(201), trace(201);
    EXPECT_FALSE(p->GetTracePoints(xs.data(), trace.data()));
    // Any level below 0 arrives as -1: the -3 of the image is not passed on.
    EXPECT_EQ(trace.front(), -1);
    Published().vecMessages.clear();
    // A pass over this trace must neither publish results nor report a calculation, so earlier
    // results stay as they are.
    p->StartAutoPWMark(true, true);
    EXPECT_EQ(Published().ResultLists(), 0);
    EXPECT_EQ(Published().Count(URulerAutoCalc::s_nMsgCalcState, 1, 1), 0);
}

// ------------------------------------------------------------------ editing
TEST_F(KeenVTITest, TheMovingCriterionIsInsideACycleAndBelowTheBaseLine)
{
    Triangles({100, 100});
    // A gap between the cycles: the newer one starts at 220.
    m_img->vecPeakPairs[1].points[UMeasImgDef::s_nPointStart].x = 220;
    URulerKeenVTI* p = MakeKeen();
    ASSERT_TRUE(p->GetDPeakPairValue());
    // The outcome is the same upright and reversed: the rows are compared with the base line
    // without regard to the reversal.
    for (bool b_vrev : {false, true})
    {
        SCOPED_TRACE(b_vrev);
        m_img->bVRev = b_vrev;
        EXPECT_FALSE(p->IsMeetedMovingCriterion(209, 300)); // 210 lies in the gap
        // The base line row itself counts as inside. The column tested is one right of the passed
        // one, so 99 is accepted for a cycle that starts at 100, and 219 for the one that starts
        // at 220.
        EXPECT_TRUE(p->IsMeetedMovingCriterion(150, 276));
        EXPECT_TRUE(p->IsMeetedMovingCriterion(219, 280));
        EXPECT_FALSE(p->IsMeetedMovingCriterion(150, 275)); // above the base line
        EXPECT_FALSE(p->IsMeetedMovingCriterion(98, 300));
        EXPECT_TRUE(p->IsMeetedMovingCriterion(99, 300));
    }
}

TEST_F(KeenVTITest, ATraceEditWritesTheLevelOverThePassedColumns)
{
    Triangles({100, 100});
    URulerKeenVTI* p = MakeKeen();
    ASSERT_TRUE(p->GetDPeakPairValue());
    struct Case
    {
        int16_t nLastX;
        int16_t nX;
        // The first and last column expected to be written. Moving left leaves out the column the
        // mouse came from, 120; moving right writes both ends.
        int nFirst;
        int nLast;
    };
    // Row 200 is level 277 - 200 - 1 = 76 on this scale.
    for (const Case& c : {Case{120, 100, 100, 119}, Case{100, 120, 100, 120}})
    {
        m_img->vecKeenEdgeWrites.clear();
        // Puts the columns back to a level other than 76, because a column that already holds the
        // new level is not written.
        for (int x = 90; x <= 130; ++x)
            m_img->mapMaxEdge[x] = 5;
        const UPoint last(c.nLastX, 250);
        EXPECT_TRUE(p->CalibrateTrace(c.nX, 200, &last));
        std::set<int> written;
        for (const auto& w : m_img->vecKeenEdgeWrites)
        {
            // Columns are written one at a time, each with the level of the current row. The row
            // 250 of the previous point has no influence, so there is no slope between the two
            // points.
            ASSERT_EQ(w.vecLevels.size(), 1U);
            EXPECT_EQ(w.vecLevels.front(), 76);
            written.insert(w.nX);
        }
        std::set<int> expected;
        for (int x = c.nFirst; x <= c.nLast; ++x)
            expected.insert(x);
        EXPECT_EQ(written, expected) << c.nLastX << " to " << c.nX;
        // The first column to the right of the range keeps its 5: column 121 after moving right,
        // column 120 after moving left.
        EXPECT_EQ(m_img->mapMaxEdge[c.nX > c.nLastX ? 121 : 120], 5);
    }
    // Writing the stored level again changes nothing.
    m_img->vecKeenEdgeWrites.clear();
    // Column 100 still holds 76 from the last case. Without a previous point that column is the
    // only one concerned, so nothing is written and the edit reports no change.
    EXPECT_FALSE(p->CalibrateTrace(100, 200, nullptr));
    EXPECT_TRUE(m_img->vecKeenEdgeWrites.empty());
}

TEST_F(KeenVTITest, EditedLevelsAreClampedToMinus1And255)
{
    // A taller rectangle than the level scale: rows above it convert past
    // 255, rows below the bottom below 0.
    Triangles({100, 100});
    URulerKeenVTI* p = MakeKeen();
    ASSERT_TRUE(p->GetDPeakPairValue());
    // By the formula 277 - y - 1, row 2 gives 274 and row -40 gives 316, both cut to 255; row 300
    // gives -24, which becomes -1.
    for (auto [n_y, n_level] : std::vector<std::pair<int16_t, int16_t>>{{2, 255}, {-40, 255}, {300, -1}})
    {
        m_img->vecKeenEdgeWrites.clear();
        // Set back each time, otherwise the second case would find the 255 of the first one and
        // write nothing.
        m_img->mapMaxEdge[150] = 50;
        EXPECT_TRUE(p->CalibrateTrace(150, n_y, nullptr));
        ASSERT_EQ(m_img->vecKeenEdgeWrites.size(), 1U);
        EXPECT_EQ(m_img->vecKeenEdgeWrites.front().vecLevels.front(), n_level) << n_y;
    }
}

TEST_F(KeenVTITest, AVerticalReversalLeavesTheOverlayAlone)
{
    Triangles({100, 100});
    URulerKeenVTI* p = MakeKeen();
    Tick(p, URulerAutoCalc::s_nTicksPerUpdate);
    ASSERT_TRUE(p->IsTraceDrawn());
    // A copy and not a reference, so that the comparison at the end has the state from before the
    // reversal.
    const std::vector<std::vector<UPoint>> before = p->GetMaxTraceDrawer()->GetTrace();
    Published().vecMessages.clear();
    m_img->bVRev = true;
    p->OnDImgVRevChanged();
    EXPECT_TRUE(Published().vecMessages.empty());
    EXPECT_TRUE(p->IsTraceDrawn());
    EXPECT_EQ(p->GetMaxTraceDrawer()->GetTrace(), before);
}

TEST_F(KeenVTITest, DrawingTracesOnlyTheKeptCyclesWithTwoLinesEach)
{
    Triangles({100, 100, 100});
    m_img->vecPeakPairs[0].bValid = false; // the oldest is not kept
    URulerKeenVTI* p = MakeKeen();
    // The list starts with an invalid record: nothing is kept.
    EXPECT_FALSE(p->GetDPeakPairValue());
    m_img->vecPeakPairs[0].bValid = true;
    // Now the newest record is the invalid one. The scan gets through the first two and stops
    // there, so two cycles remain.
    m_img->vecPeakPairs[2].bValid = false;
    Tick(p, URulerAutoCalc::s_nTicksPerUpdate);
    ASSERT_EQ(p->GetKeptCycleCount(), 2);
    ASSERT_TRUE(p->IsTraceDrawn());
    // The maximum trace is made of separate pieces; none of them may enter the third cycle, which
    // starts at 300.
    for (const std::vector<UPoint>& piece : p->GetMaxTraceDrawer()->GetTrace())
    {
        for (const UPoint& pt : piece)
        {
            EXPECT_GE(pt.GetX(), 100);
            EXPECT_LE(pt.GetX(), 300);
        }
    }
    // Newest first: cycle 0 is 200 to 300, cycle 1 is 100 to 200.
    EXPECT_EQ(p->GetAxisColumns()[0], 200);
    // Each kept cycle takes two entries, its start and then its end; entries beyond the kept
    // cycles are -1.
    EXPECT_EQ(p->GetAxisColumns()[1], 300);
    EXPECT_EQ(p->GetAxisColumns()[2], 100);
    EXPECT_EQ(p->GetAxisColumns()[3], 200);
    EXPECT_EQ(p->GetAxisColumns()[4], -1);
    // Each line keeps both its ends, the image's top and bottom.
    const URect r = ImageEntry().bound;
    // Column 200 appears twice: it is the start of the newer cycle and the end of the older one,
    // and each has a line of its own that can be moved alone.
    const int columns[] = {200, 300, 100, 200};
    for (int k = 0; k < 4; ++k)
    {
        SCOPED_TRACE(k);
        ASSERT_NE(p->GetAxisDrawer(k), nullptr);
        EXPECT_EQ(p->GetAxisDrawer(k)->GetCoord0(), UPoint(int16_t(columns[k]), int16_t(r.Top())));
        EXPECT_EQ(p->GetAxisDrawer(k)->GetCoord1(), UPoint(int16_t(columns[k]), int16_t(r.Bottom())));
    }
}

// ------------------------------------------------------------- strategies
TEST_F(KeenVTITest, StrategiesAreChosenInTheOrderOfTheTestsOneObjectPerKind)
{
    // The answers below fit one reading of the arguments: index 0 is the maximum trace, 1 the mean
    // trace, 3 the left line, and the second argument plus 3 the right line. What is left is an
    // inner line. For index 3 with 0 both line rules hold, and the left one wins.
    URulerKeenVTI* p = MakeKeen();
    auto* p_right = p->GetModifiedStrategy(6, 3);
    EXPECT_NE(dynamic_cast<URightLineModifiedStrategy*>(p_right), nullptr);
    for (unsigned n : {4U, 5U, 2U})
        EXPECT_NE(dynamic_cast<UMiddleLineModifiedStrategy*>(p->GetModifiedStrategy(n, 3)), nullptr) << n;
    EXPECT_NE(dynamic_cast<ULeftLineModifiedStrategy*>(p->GetModifiedStrategy(3, 0)), nullptr);
    EXPECT_NE(dynamic_cast<UMaxTraceModifiedStrategy*>(p->GetModifiedStrategy(0, 3)), nullptr);
    EXPECT_NE(dynamic_cast<UMeanTraceModifiedStrategy*>(p->GetModifiedStrategy(1, 3)), nullptr);
    // Equal kinds give the same object whatever the arguments were, so a strategy can't hold
    // anything that belongs to one line.
    EXPECT_EQ(p->GetModifiedStrategy(6, 3), p_right);
    EXPECT_EQ(p->GetModifiedStrategy(4, 3), p->GetModifiedStrategy(7, 5));
    EXPECT_EQ(p->GetModifiedStrategy(3, 7), p->GetModifiedStrategy(3, 0));
    EXPECT_TRUE(m_asserts.Reported().empty() ||
                std::find(m_asserts.Reported().begin(), m_asserts.Reported().end(),
                          "index >= 0 && index < URulerAutoCalc::MAX_AXIS_NUM + 2") == m_asserts.Reported().end());
    // An index beyond the lines is reported and still gets an inner line.
    EXPECT_NE(dynamic_cast<UMiddleLineModifiedStrategy*>(p->GetModifiedStrategy(12, 3)), nullptr);
    // Index -1 equals -4 + 3, so it is still taken for the right line, but it is reported like the
    // index 12 before it. That makes the two reports counted below.
    EXPECT_NE(dynamic_cast<URightLineModifiedStrategy*>(p->GetModifiedStrategy(unsigned(-1), -4)), nullptr);
    const auto n_reports = std::count(m_asserts.Reported().begin(), m_asserts.Reported().end(),
                                      std::string("index >= 0 && index < URulerAutoCalc::MAX_AXIS_NUM + 2"));
    EXPECT_EQ(n_reports, 2);
    // The two reports were provoked on purpose and are removed, so that they don't count as
    // unexpected ones.
    m_asserts.Clear();
}

TEST_F(KeenVTITest, TheRightLineStaysMoreThan30PixelsRightOfItsNeighbourAndMovesToTheTop)
{
    Triangles({100, 100, 100});
    URulerKeenVTI* p = MakeKeen();
    Tick(p, URulerAutoCalc::s_nTicksPerUpdate);
    ASSERT_NE(p->GetAxisDrawer(2), nullptr);
    // The line of axis index 6 is drawer 3; its neighbour drawer 2.
    p->GetAxisDrawer(2)->SetCoord0(UPoint(100, 20));
    // Axis indexes 0 and 1 stand for the traces, so a line's drawer is found at index - 3.
    URulerAutoCalcTestAccess::Index(p) = 6;
    URightLineModifiedStrategy right;
    // The neighbour is at column 100: 130 is exactly 30 away and refused, 131 is the first column
    // allowed.
    EXPECT_FALSE(right.IsMovable(p, 130, 0));
    EXPECT_TRUE(right.IsMovable(p, 131, 0));
    p->GetAxisDrawer(3)->SetCoord0(UPoint(260, 99));
    right.MoveTo(p, 240, 150);
    // The column is taken from the call, the row is not: 150 is ignored and the start point goes
    // to row 20, the top of the image.
    EXPECT_EQ(p->GetAxisDrawer(3)->GetCoord0(), UPoint(240, 20));
    EXPECT_FALSE(p->GetAxisDrawer(3)->HasLine());
}

TEST_F(KeenVTITest, TheRightLineEndWritesThePairsOnlyOutsideTheSinglePeakMode)
{
    Triangles({100, 100, 100});
    URulerKeenVTI* p = MakeKeen();
    Tick(p, URulerAutoCalc::s_nTicksPerUpdate);
    URulerAutoCalcTestAccess::Index(p) = 6;
    URightLineModifiedStrategy right;
    m_img->nPeakPairWrites = 0;
    right.FinishMove(p);
    EXPECT_EQ(m_img->nPeakPairWrites, 1);
    URulerAutoCalcTestAccess::Param(p).m_aSwitch[Param::PV] = 1;
    // Selected again, so that both calls start from the same line and differ only in the PV
    // switch.
    URulerAutoCalcTestAccess::Index(p) = 6;
    right.FinishMove(p);
    EXPECT_EQ(m_img->nPeakPairWrites, 1);
}

// ---------------------------------------------------------- host and layer
TEST_F(KeenVTITest, TheCommandHostHearsOfFreezeChangesAndOfTheEnd)
{
    Triangles({100, 100});
    // Set in the manager, which outlives the ruler, so the ruler is destroyed with the graph still
    // on.
    UMeasAutoCalcMng::GetInstance()->SetIsKeenVTIGraphOn(true);
    URulerKeenVTI* p = MakeKeen();
    EXPECT_EQ(m_pLayer->Of(URulerKeenVTI::s_nMsgAssignEnable),
              (std::vector<RecordedMessage>{{URulerKeenVTI::s_nMsgAssignEnable, 0, 0}}));
    p->SetRulerEditAbleMain(true);
    EXPECT_TRUE(p->GetEditAble());
    // Changing the edit state alone sends nothing to the host; the freeze handler passes on the
    // state it finds. Two changes and two freeze calls thus make two messages.
    p->OnDImgFreezeStatusChanged();
    p->SetRulerEditAbleMain(false);
    p->OnDImgFreezeStatusChanged();
    EXPECT_EQ(m_host->vecMessages, (std::vector<RecordedMessage>{{5464, 4, 1}, {5464, 4, 0}}));
    m_host->vecMessages.clear();
    // Destroying the ruler tells the host that graph and editing have ended, and the layer that
    // assignment is possible again, which construction had switched off.
    delete p;
    // Put back at once, as the manager keeps the flag for whatever test runs next.
    UMeasAutoCalcMng::GetInstance()->SetIsKeenVTIGraphOn(false);
    EXPECT_EQ(m_host->vecMessages, (std::vector<RecordedMessage>{{5468, 4, 0}, {5464, 4, 0}}));
    EXPECT_EQ(m_pLayer->Of(URulerKeenVTI::s_nMsgAssignEnable).back(),
              (RecordedMessage{URulerKeenVTI::s_nMsgAssignEnable, 1, 1}));
    // The manager has dropped the deleted ruler, so clearing all rulers in TearDown doesn't meet
    // it again.
    EXPECT_EQ(UMeasAutoCalcMng::GetInstance()->GetKeenVTIRuler(Image()), nullptr);
}

TEST_F(KeenVTITest, PowerOffWhileTheImageIsActiveKeepsAssignmentOffWhileInactiveItIsIgnored)
{
    for (bool b_active : {false, true})
    {
        SCOPED_TRACE(b_active);
        URulerKeenVTI* p = MakeKeen();
        // Set before the message, because the ruler looks at the active state when the power off
        // arrives.
        m_pView->SetImgActive(b_active);
        UMessage msg = MakeMessage(nullptr, 0, URulerKeenVTI::s_nMsgPowerOff, 0, 0);
        p->HandleSyncMessage(&msg);
        EXPECT_EQ(p->GetPowerOffSeen(), b_active);
        // Construction has already sent the layer a message; it is dropped so that what remains
        // comes from the destruction.
        m_pLayer->vecMessages.clear();
        delete p;
        m_pView->SetImgActive(true);
        const auto sent = m_pLayer->Of(URulerKeenVTI::s_nMsgAssignEnable);
        // After a power off that was taken in, destruction doesn't enable assignment again. An
        // ignored one leaves the usual single message.
        EXPECT_EQ(sent.size(), b_active ? 0U : 1U);
    }
}

TEST_F(KeenVTITest, StoppingClearsTheSwitchesAndTellsHostAndLayer)
{
    Triangles({100, 100});
    URulerKeenVTI* p = MakeKeen();
    Tick(p, URulerAutoCalc::s_nTicksPerUpdate);
    ASSERT_TRUE(p->IsTraceDrawn());
    m_host->vecMessages.clear();
    m_pLayer->vecMessages.clear();
    // Both the entry's flag and the image's Keen VTI flag are lowered; the ruler reads them when
    // it is told of the change.
    ImageEntry().bAutoCalc = false;
    m_img->bKeenVTI = false;
    p->OnDImgAutoCalcOnOffChanged();
    EXPECT_FALSE(p->IsTraceDrawn());
    EXPECT_EQ(p->GetMaxTraceDrawer(), nullptr);
    for (int n = Param::KeenVmax; n <= Param::KeenLVOTDiam; ++n)
        EXPECT_EQ(p->GetParameters().m_aSwitch[n], 0);
    // The order is part of the check, and so is the repetition: the message 5468 comes both before
    // and after 5464.
    EXPECT_EQ(m_host->vecMessages,
              (std::vector<RecordedMessage>{{5468, 4, 0}, {5464, 4, 0}, {5468, 4, 0}}));
    EXPECT_EQ(m_pLayer->Of(URulerKeenVTI::s_nMsgAssignEnable),
              (std::vector<RecordedMessage>{{URulerKeenVTI::s_nMsgAssignEnable, 1, 1}}));
    EXPECT_EQ(Published().Count(URulerAutoCalc::s_nMsgOnOff, 1, 0), 1);
}

TEST_F(KeenVTITest, SavingAsksTheControllerAndUpdatingRepublishesThePresentRecords)
{
    Triangles({100, 100});
    URulerKeenVTI* p = MakeKeen();
    Tick(p, URulerAutoCalc::s_nTicksPerUpdate);
    // Subscribed before the call, since a message sent earlier would not be recorded. The save
    // itself is not done by the ruler, which just sends the request.
    meas_test::MeasSubscriber saves({URulerKeenVTI::s_nMsgSaveResults});
    p->SaveKeenVTIResult();
    EXPECT_EQ(saves.vecMessages, (std::vector<RecordedMessage>{{URulerKeenVTI::s_nMsgSaveResults, 0, 0}}));
    Published().vecMessages.clear();
    p->UpdateRstWin();
    ASSERT_EQ(Published().ResultLists(), 1);
    EXPECT_EQ(Published().LastResults().size(), 13U);
    // Without cycles there are no present records, so the same call publishes no list, not even an
    // empty one.
    m_img->vecPeakPairs.clear();
    Published().vecMessages.clear();
    p->UpdateRstWin();
    EXPECT_EQ(Published().ResultLists(), 0);
}

TEST_F(KeenVTITest, TheDefinitionUpdateRewritesTheTwelveLinksWithTheTraceRuler)
{
    UMeasOpDefCustom* p_op = UMeasDefManagerEx::GetInstance()->CheckAutoCalcOp();
    ASSERT_NE(p_op, nullptr);
    URulerKeenVTI* p = MakeKeen();
    // Drops what making the ruler and the definition may have reported, because the reports are
    // compared with the expected list as a whole.
    m_asserts.Clear();
    UPWAutoTraceParameterData param;
    param.m_aSwitch[Param::KeenVmax] = 1;
    // Lowered by hand, so that a raised flag afterwards can only come from the update.
    p_op->m_bRulerChanged = false;
    p->ModifyAutoCalcDef(&param);
    EXPECT_TRUE(p_op->m_bRulerChanged);
    EXPECT_EQ(p_op->GetRulerType(), URulerAutoCalc::s_nAutoTraceRulerType);
    // The empty graph defines none of the twelve items: each row is
    // reported and skipped, the others still tried.
    EXPECT_EQ(p_op->GetResultCount(), 0);
    p->ModifyAutoCalcDef(nullptr);
    // One report for each of the twelve items from the first call, then a single one from the call
    // with null, which stops before it gets to the items.
    m_vecExpectedReports.assign(12, "item_def");
    m_vecExpectedReports.push_back("p_pw_param");
    delete p;
    // Released after the ruler is gone, so that the rewritten definition doesn't reach the next
    // test.
    UMeasDefManagerEx::ReleaseInstance();
}

TEST_F(KeenVTITest, TheCycleMeasurementGivesWhatTheCommonGeometryGivesEachCycle)
{
    // A fixed seed and arithmetic in 32 unsigned bits, where overflow wraps by definition, give
    // the same cycles on each run, so a failing round can be repeated. The upper bits are used
    // because the low bits of such a generator have short periods.
    uint32_t n_seed = 12345;
    auto next = [&n_seed](int n_range) {
        n_seed = n_seed * 1103515245U + 12345U;
        return int((n_seed >> 16) % uint32_t(n_range));
    };
    for (int n_round = 0; n_round < 4; ++n_round)
    {
        SCOPED_TRACE(n_round);
        // The last round's long, high cycles sum past what a float holds
        // exactly.
        const bool b_long = n_round == 3;
        std::vector<int> lengths;
        for (int k = 0; k < 4; ++k)
            lengths.push_back(b_long ? 300 + next(20) : 50 + next(70));
        int n_total = 1;
        for (int n : lengths)
            n_total += n;
        std::vector<int16_t> levels;
        // About one sample in ten is -1, so the cycles have holes in them. In the long round the
        // squares grow large: 240 x 240 over 300 positions is 17280000, past the 16777216 up to
        // which a float holds each whole number.
        for (int i = 0; i < n_total; ++i)
            levels.push_back(next(10) == 0 ? int16_t(-1) : int16_t(b_long ? 230 + next(26) : next(256)));
        // Levels the scale does not hold are measured too.
        levels[5] = 300;
        Cycles(lengths, levels);
        std::vector<int16_t> xs, trace;
        // Three of the four cycles are averaged, while the SVV takes all four. Mixing up the two
        // counts would show in the results.
        URulerKeenVTI* p = TraceOfCycles(3, n_total, xs, trace);
        ASSERT_NE(p, nullptr);
        const int n = n_total;
        UAutoCalcDataSet set;
        // Both calls add to the same set: this one the averages, the next one the SVV. They must
        // leave the trace as levels, because it is converted to rows separately below.
        p->CalculateResult(xs.data(), trace.data(), set);
        p->CalcSVVResult(xs.data(), trace.data(), set);

        // The same cycles, each measured by the common geometry on its own
        // copy of the screen rows.
        std::vector<int16_t> rows = trace;
        UCommonAlgm::ConvertToScreenPoint(rows.data(), n, m_img->nDBaseLine, false, ImageEntry().bound);
        std::vector<GeometryParam_Struct> g(4);
        for (size_t i = 0; i < 4; ++i)
        {
            const UPoint& r = p->GetCycleRanges()[i];
            // The cycle's place in the arrays. Both end columns belong to it, so a cycle of 60 has
            // 61 samples, and the shared column is measured in both neighbours.
            const int o = r.GetX() - xs[0];
            std::vector<int16_t> own(rows.begin() + o, rows.begin() + r.GetY() - xs[0] + 1);
            UCommonAlgm::CalcGeometryParam(xs.data() + o, own.data(), int(own.size()), g[i], m_img->nDBaseLine,
                                           m_img->fDVelocityScale, m_img->fDTimeScale, false);
        }
        const double v = m_img->fDVelocityScale;
        const double t = m_img->fDTimeScale;
        EXPECT_FLOAT_EQ(set.fPS, float((double(g[0].fPeakValue) + g[1].fPeakValue + g[2].fPeakValue) / 3));
        EXPECT_FLOAT_EQ(set.fTAMAX, float((double(g[0].fMeanValue) + g[1].fMeanValue + g[2].fMeanValue) / 3));
        // The areas are averaged with their signs, and the absolute value is taken at the end,
        // unlike in the SVV below, where it is taken for each cycle.
        EXPECT_FLOAT_EQ(URulerKeenVTI::VTI(set),
                        float(std::fabs((double(g[0].fArea) + g[1].fArea + g[2].fArea) / 3 * v * t / 1000.0)));
        // The lengths are listed oldest first and the ruler's cycles newest first, so the three
        // averaged cycles are the last three lengths.
        const int n_length = (lengths[3] + lengths[2] + lengths[1]);
        // The squares are summed over the cycles and divided by their common length, so a longer
        // cycle weighs more than in a mean of the cycles' own gradients.
        EXPECT_FLOAT_EQ(URulerKeenVTI::PGmean(set),
                        float(std::fabs((double(g[0].fSquareSum) + g[1].fSquareSum + g[2].fSquareSum) * 4.0 * v * v /
                                        n_length / 10000.0)));
        std::vector<double> vtis;
        for (const GeometryParam_Struct& c : g)
            vtis.push_back(std::fabs(v * double(c.fArea) * t / 1000.0));
        const double f_mean = (vtis[0] + vtis[1] + vtis[2] + vtis[3]) / 4;
        const double f_spread = *std::max_element(vtis.begin(), vtis.end()) - *std::min_element(vtis.begin(), vtis.end());
        EXPECT_NEAR(URulerKeenVTI::SVV(set), f_spread / f_mean, 1e-6);
        delete p;
    }
}

TEST_F(KeenVTITest, EveryCycleMeasuresExactlyAsTheCommonGeometryOverAnyPositions)
{
    // Positions one apart take the whole-number shortcut; any other steps
    // (longer, standing, backwards, past the end of the 16-bit range) are
    // summed trapezoid by trapezoid. Either way every cycle's four values
    // are the common geometry's to the last bit, as the averages and the
    // SVV built from them in the same order show.
    struct Case
    {
        const char* szName;
        bool bLong;
        // Distances between neighbouring positions, repeated over the whole trace.
        std::vector<int> vecSteps;
    };
    const std::vector<Case> cases = {
        {"steps of one", false, {1}},
        {"steps of one past exact float sums", true, {1}},
        {"steps of one and two", false, {1, 2}},
        {"standing and backward steps", false, {1, 1, 0, -1, 3}},
        {"steps past the 16-bit end", true, {200}},
    };
    uint32_t n_seed = 777;
    auto next = [&n_seed](int n_range) {
        n_seed = n_seed * 1103515245U + 12345U;
        return int((n_seed >> 16) % uint32_t(n_range));
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.szName);
        std::vector<int> lengths;
        for (int k = 0; k < 4; ++k)
            lengths.push_back(c.bLong ? 300 + next(20) : 40 + next(90));
        int n_total = 1;
        for (int n : lengths)
            n_total += n;
        // The loop further down blanks five samples from the first column of the newest cycle on.
        // With 301 samples and a newest length of 100 these are entries 200 to 204, and entry 200
        // is also the last sample of the cycle before it.
        std::vector<int16_t> levels;
        for (int i = 0; i < n_total; ++i)
            levels.push_back(next(9) == 0 ? int16_t(-1) : int16_t(c.bLong ? 225 + next(31) : next(256)));
        // The newest cycle opens with samples off the screen; one level
        // lies past the scale.
        for (int i = n_total - lengths.back() - 1; i < n_total - lengths.back() + 4; ++i)
            levels[size_t(i)] = -1;
        levels[7] = 300;
        Cycles(lengths, levels);
        std::vector<int16_t> xs, trace;
        URulerKeenVTI* p = TraceOfCycles(4, n_total, xs, trace);
        ASSERT_NE(p, nullptr);
        const int n = n_total;
        // The first position stays, the others are rebuilt from the steps; with {1, 2} the first
        // step is 2, then 1. Steps of 200 from column 100 reach 32700 at entry 163, and entry 164
        // wraps to -32636 instead of 32900.
        for (int j = 1; j < n; ++j)
            xs[size_t(j)] = static_cast<int16_t>(xs[size_t(j - 1)] + c.vecSteps[size_t(j) % c.vecSteps.size()]);
        UAutoCalcDataSet set;
        p->CalculateResult(xs.data(), trace.data(), set);
        p->CalcSVVResult(xs.data(), trace.data(), set);

        std::vector<int16_t> rows = trace;
        UCommonAlgm::ConvertToScreenPoint(rows.data(), n, m_img->nDBaseLine, false, ImageEntry().bound);
        const double v = m_img->fDVelocityScale;
        const double t = m_img->fDTimeScale;
        double peak = 0.0;
        double mean = 0.0;
        double area = 0.0;
        double squares = 0.0;
        int n_length = 0;
        std::vector<double> vtis;
        for (size_t i = 0; i < 4; ++i)
        {
            // The ranges still hold the columns of the image, not the rebuilt positions. As the
            // first position is unchanged, the difference is the index of the cycle's first sample
            // in both arrays.
            const UPoint& r = p->GetCycleRanges()[i];
            const int o = r.GetX() - xs[0];
            std::vector<int16_t> own(rows.begin() + o, rows.begin() + r.GetY() - xs[0] + 1);
            GeometryParam_Struct g;
            UCommonAlgm::CalcGeometryParam(xs.data() + o, own.data(), int(own.size()), g, m_img->nDBaseLine,
                                           m_img->fDVelocityScale, m_img->fDTimeScale, false);
            peak += g.fPeakValue;
            mean += g.fMeanValue;
            area += g.fArea;
            squares += g.fSquareSum;
            // Counted in columns of the ranges, whatever the positions are, because the ruler
            // divides the gradient by that length too.
            n_length += r.GetY() - r.GetX();
            vtis.push_back(std::fabs(v * double(g.fArea) * t / 1000.0));
        }
        // Exact comparison, so the expected value has to be summed in double, newest cycle first,
        // and rounded to float once at the end. Another order could differ in the last bit.
        EXPECT_EQ(set.fPS, float(peak / 4));
        EXPECT_EQ(set.fTAMAX, float(mean / 4));
        EXPECT_EQ(URulerKeenVTI::VTI(set), float(std::fabs(area / 4 * v * t / 1000.0)));
        EXPECT_EQ(URulerKeenVTI::PGmean(set), float(std::fabs(squares * 4.0 * v * v / double(n_length) / 10000.0)));
        double f_max = vtis[0];
        double f_min = vtis[0];
        double f_sum = 0.0;
        for (size_t i = 0; i < vtis.size(); ++i)
        {
            // The two tests are not mirror images: a new maximum must be more than 0.00001 larger,
            // while a value up to just under 0.00001 above the minimum still replaces it. With a
            // minimum of 10, a following 10.000005 becomes the minimum. The exact comparison of
            // the SVV needs this same rule.
            if (i > 0 && vtis[i] - f_max > 0.00001)
                f_max = vtis[i];
            if (i > 0 && vtis[i] < f_min + 0.00001)
                f_min = vtis[i];
            f_sum += vtis[i];
        }
        EXPECT_EQ(URulerKeenVTI::SVV(set), float((f_max - f_min) / (f_sum / 4)));
        delete p;
    }
}

TEST_F(KeenVTITest, TraceLevelsTurnIntoTheRowsOfTheCommonConversion)
{
    // A trace longer than the level scale is converted through a table of
    // it: every 16-bit level, short arrays and long, upright and reversed,
    // over several images and base lines, gives the common conversion's row.
    URulerKeenVTI* p = MakeKeen();
    std::vector<int16_t> all;
    // The counter is an int, because an int16_t can't get past 32767 and the loop would have no
    // proper end.
    for (int l = -32768; l <= 32767; ++l)
        all.push_back(static_cast<int16_t>(l));
    struct Case
    {
        URect bound;
        int nBase;
    };
    // One row per level with the base line at the bottom, a taller image with the base line inside
    // it, an image only 3 rows high, and a base line on the top row.
    for (const Case& c : {Case{URect(0, 20, 1600, 277), 276}, Case{URect(0, 20, 1600, 420), 200},
                          Case{URect(10, 50, 900, 53), 51}, Case{URect(0, 0, 1600, 700), 0}})
    {
        // The same ruler goes through all images, so a table kept from an earlier image, base line
        // or direction would give wrong rows here.
        ImageEntry().bound = c.bound;
        m_img->nDBaseLine = c.nBase;
        for (const bool b_vrev : {false, true})
        {
            SCOPED_TRACE(testing::Message() << c.nBase << (b_vrev ? " reversed" : ""));
            for (const size_t n : {size_t(200), all.size()})
            {
                // The short array stays below the length of the scale and holds the levels -32768
                // to -32569; the long one holds all 65536. The copy for the common conversion is
                // taken before the ruler overwrites this one.
                std::vector<int16_t> ours(all.begin(), all.begin() + long(n));
                std::vector<int16_t> common = ours;
                URulerAutoCalcTestAccess::ToRows(p, ours.data(), int(n), b_vrev);
                UCommonAlgm::ConvertToScreenPoint(common.data(), int(n), c.nBase, b_vrev, c.bound);
                EXPECT_EQ(ours, common);
            }
        }
    }
    delete p;
}

TEST_F(KeenVTITest, AMovedLineIsWrittenToItsOwnCycleOfTheImageSidesList)
{
    // 22 valid cycles of 40: the newest 20 are kept, the first two skipped.
    Triangles(std::vector<int>(22, 40));
    URulerKeenVTI* p = MakeKeen();
    Tick(p, URulerAutoCalc::s_nTicksPerUpdate);
    ASSERT_EQ(p->GetKeptCycleCount(), 20);
    // A copy of the list, used both to restore it before each case and to compare the records
    // afterwards.
    const std::vector<UMeasImgDef::DPeakPair> before = m_img->vecPeakPairs;
    struct Case
    {
        int nIndex;
        int nX;
        size_t nRecord;
        bool bStart;
    };
    // Line 3 is the newest cycle's start (list record 21), line 6 the end of
    // the second newest (record 20).
    for (const Case& c : {Case{3, 950, 21, true}, Case{6, 925, 20, false}})
    {
        SCOPED_TRACE(c.nIndex);
        m_img->vecPeakPairs = before;
        URulerAutoCalcTestAccess::Index(p) = c.nIndex;
        p->GetAxisDrawer(c.nIndex - 3)->SetCoord0(UPoint(int16_t(c.nX), 20));
        m_img->nPeakPairWrites = 0;
        URightLineModifiedStrategy().FinishMove(p);
        EXPECT_EQ(m_img->nPeakPairWrites, 1);
        for (size_t i = 0; i < before.size(); ++i)
        {
            const UMeasImgDef::DPeakPair& now = m_img->vecPeakPairs[i];
            // Neighbours stay untouched even where they share the column: record 20 keeps its end
            // at 940 when the start of record 21 moves from 940 to 950.
            if (i != c.nRecord)
            {
                EXPECT_EQ(now.Start().x, before[i].Start().x) << i;
                EXPECT_EQ(now.End().x, before[i].End().x) << i;
                continue;
            }
            if (c.bStart)
            {
                EXPECT_EQ(now.Start().x, c.nX);
                // Both ends count. The newest cycle ends at 980, so a start at 950 leaves 980 -
                // 950 + 1 = 31 samples; in the other case 925 - 900 + 1 gives 26.
                EXPECT_EQ(now.nSampleNum, before[i].End().x - c.nX + 1);
            }
            else
            {
                EXPECT_EQ(now.End().x, c.nX);
                EXPECT_EQ(now.nSampleNum, c.nX - before[i].Start().x + 1);
            }
        }
    }
}
