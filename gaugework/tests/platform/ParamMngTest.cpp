// The process-wide measurement parameters: setter rules, percentages,
// messages on change, shell entries per exam mode and qualifier filling.

#include "FakeMeasImgInterface.h"
#include "MeasDefFixture.h"
#include "MeasRecorder.h"
#include "ScopedAssertRecorder.h"
#include "UBaseMeasOpDef.h"
#include "UMeasConfig.h"
#include "UMeasParamMng.h"
#include "UMeasQualifier.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>

using meas_test::FakeMeasImgInterface;
using meas_test::MeasRecorder;
using meas_test::RecordedMessage;
using meas_test::ScopedImgInterface;

namespace
{
// Hands out preset values that a test can choose. The tests create it with new, register it and
// don't delete it themselves.
class TestPresetAccessor : public UMeasPresetInfoAccessor
{
public:
    int32_t nHRCycle = 2;
    bool bSdDisplay = false;
    int32_t GetHRCycle() override { return nHRCycle; }
    bool IsSdDisplay() override { return bSdDisplay; }
};

// Gives each test a parameter instance of its own, although the class under test is a process-wide
// singleton.
class ParamMngTest : public meas_test::MeasDefFixture
{
protected:
    void SetUp() override
    {
        MeasDefFixture::SetUp();
        // Dropping the instance makes the first Params() call of the test build a new one with
        // default values, whatever ran before.
        UMeasParamMng::DelInstance();
    }
    void TearDown() override
    {
        // The parameters go before the base fixture is torn down, in reverse order of SetUp, and
        // nothing leaks into later tests.
        UMeasParamMng::DelInstance();
        MeasDefFixture::TearDown();
    }
    // Looks the instance up on each call, so it stays right after DelInstance. A pointer stored
    // before that call would dangle.
    static UMeasParamMng* Params() { return UMeasParamMng::GetInstance(); }
};

using Setter = std::function<void(UMeasParamMng*, int)>;
using Getter = std::function<int(const UMeasParamMng*)>;
} // namespace

TEST_F(ParamMngTest, NewInstanceHoldsTheDefaults)
{
    const UMeasParamMng* p = Params();
    EXPECT_EQ(2, p->GetPWScope());
    EXPECT_EQ(2, p->GetMeasSideQualifier());
    EXPECT_EQ(3, p->GetMeasDistQualifier());
    EXPECT_EQ(2, p->GetMeasWallQualifier());
    EXPECT_EQ(-1, p->GetMeasAngleQualifier());
    EXPECT_EQ(1, p->GetPoleQualifier());
    EXPECT_EQ(1, p->GetFetusQualifier());
    EXPECT_EQ(1, p->GetFetusNum());
    EXPECT_EQ(20, p->GetFLCResultShowNum());
    EXPECT_FLOAT_EQ(0.2F, p->GetRulerLineWidth());
    EXPECT_FLOAT_EQ(-1.0F, p->GetVTICinDiam());
    EXPECT_FLOAT_EQ(-1.0F, p->GetVTICinBSA());
    EXPECT_EQ(-1, p->GetLastCPPOpId());
    EXPECT_TRUE(p->GetResultWinState());
    EXPECT_EQ(1, p->GetAutoRimMethod());
    EXPECT_EQ(1, p->GetMassDirectionQualifier());
    EXPECT_EQ(-1, p->GetMeasPositionPropertyQualifier());
    // No diameter was stored for id 77, so the lookup falls back to 15 instead of failing.
    EXPECT_EQ(15, p->GetStrainCircleDiam(77));
    EXPECT_EQ(-1, p->GetLatestResultWndFontParam().nConfig);
}

// Runs many setters through one table: each row sets one value on a new instance and reads back
// what was stored. Bad input is never refused with an error here; it is turned into some valid or
// default value.
TEST_F(ParamMngTest, SetterRules)
{
    const Setter side = [](UMeasParamMng* p, int v) { p->SetMeasSide(v); };
    const Getter get_side = [](const UMeasParamMng* p) { return p->GetMeasSideQualifier(); };
    const Setter wall = [](UMeasParamMng* p, int v) { p->SetMeasWall(v); };
    const Getter get_wall = [](const UMeasParamMng* p) { return p->GetMeasWallQualifier(); };
    const Setter rim = [](UMeasParamMng* p, int v) { p->SetAutoRimMethod(v); };
    const Getter get_rim = [](const UMeasParamMng* p) { return p->GetAutoRimMethod(); };
    const Setter dist = [](UMeasParamMng* p, int v) { p->SetMeasDist(v); };
    const Getter get_dist = [](const UMeasParamMng* p) { return p->GetMeasDistQualifier(); };
    const Setter pole = [](UMeasParamMng* p, int v) { p->SetPoleQualifier(v); };
    const Getter get_pole = [](const UMeasParamMng* p) { return p->GetPoleQualifier(); };
    const Setter angle = [](UMeasParamMng* p, int v) { p->SetMeasAngle(v); };
    const Getter get_angle = [](const UMeasParamMng* p) { return p->GetMeasAngleQualifier(); };
    const Setter mass = [](UMeasParamMng* p, int v) { p->SetMassDirection(v); };
    const Getter get_mass = [](const UMeasParamMng* p) { return p->GetMassDirectionQualifier(); };
    const Setter scope = [](UMeasParamMng* p, int v) { p->SetPWScope(v); };
    const Getter get_scope = [](const UMeasParamMng* p) { return p->GetPWScope(); };
    const Setter flc = [](UMeasParamMng* p, int v) { p->SetFLCResultShowNum(v); };
    const Getter get_flc = [](const UMeasParamMng* p) { return p->GetFLCResultShowNum(); };
    const Setter prop = [](UMeasParamMng* p, int v) { p->SetMeasPositionPropertyQualifier(v); };
    const Getter get_prop = [](const UMeasParamMng* p) { return p->GetMeasPositionPropertyQualifier(); };
    struct Case
    {
        const char* szName;
        // Points at the function objects above, which live until the test ends, so the rows don't
        // copy them.
        const Setter* pSet;
        const Getter* pGet;
        int nInput;
        int nStored;
    };
    // Most setters wrap round: below the range gives the top, above it gives the bottom, so side 0
    // becomes 2 and side 3 becomes 1. Angle is held at its limits instead, 13 to 12 and 0 to 1.
    // For flc, both 0 and 21 fall back to 20. For prop, 1 and 2 are stored as 14 and 30, while 0
    // and 65 give -1.
    const Case cases[] = {
        {"side", &side, &get_side, 0, 2},      {"side", &side, &get_side, 3, 1},
        {"side", &side, &get_side, 1, 1},      {"wall", &wall, &get_wall, -4, 2},
        {"wall", &wall, &get_wall, 7, 1},      {"rim", &rim, &get_rim, 0, 2},
        {"rim", &rim, &get_rim, 2, 2},         {"dist", &dist, &get_dist, 5, 1},
        {"dist", &dist, &get_dist, 0, 4},      {"dist", &dist, &get_dist, 2, 2},
        {"pole", &pole, &get_pole, 0, 3},      {"pole", &pole, &get_pole, 4, 1},
        {"angle", &angle, &get_angle, 13, 12}, {"angle", &angle, &get_angle, 0, 1},
        {"angle", &angle, &get_angle, 7, 7},   {"mass", &mass, &get_mass, 13, 0},
        {"mass", &mass, &get_mass, -1, 12},    {"mass", &mass, &get_mass, 5, 5},
        {"scope", &scope, &get_scope, 3, 0},   {"scope", &scope, &get_scope, -1, 2},
        {"scope", &scope, &get_scope, 1, 1},   {"flc", &flc, &get_flc, 5, 5},
        {"flc", &flc, &get_flc, 0, 20},        {"flc", &flc, &get_flc, 21, 20},
        {"prop", &prop, &get_prop, 1, 14},     {"prop", &prop, &get_prop, 2, 30},
        {"prop", &prop, &get_prop, 65, -1},    {"prop", &prop, &get_prop, 0, -1},
        {"prop", &prop, &get_prop, 64, 64},
    };
    for (const Case& c : cases)
    {
        // Without a new instance a row could pass on the value left by the one before: side 3
        // stores 1, and the next row expects 1 as well.
        UMeasParamMng::DelInstance();
        (*c.pSet)(Params(), c.nInput);
        EXPECT_EQ(c.nStored, (*c.pGet)(Params())) << c.szName << " " << c.nInput;
    }
}

TEST_F(ParamMngTest, FetusIndexWrapsRoundTheCountAndTellsTheManagerOnChange)
{
    // Collects the messages sent to the manager's id, so it must exist before the first setter
    // runs.
    MeasRecorder manager(UMeasConfig::s_nMeasManagerId);
    UMeasParamMng* p = Params();
    // The result tells the direction of the change: 1 for going from 1 to 2, and -1 at the end for
    // going from 2 back to 1.
    EXPECT_EQ(1, p->SetFetusNum(2));
    EXPECT_TRUE(p->HasMultiFetus());
    p->SetOBFetusIndex(3); // wraps to 1, the value it already had
    EXPECT_EQ(1, p->GetOBFetusIndex());
    EXPECT_TRUE(manager.vecMessages.empty());
    // With a count of 2, index 0 wraps to 2. That differs from the current 1, so this call sends
    // the message.
    p->SetOBFetusIndex(0);
    EXPECT_EQ(2, p->GetOBFetusIndex());
    p->SetOBFetusIndex(2);
    // Exactly one message: setting 2 again in the line above changed nothing. It carries the
    // wrapped index 2, not the 0 that was passed in.
    ASSERT_EQ(1U, manager.vecMessages.size());
    EXPECT_EQ((RecordedMessage{UMeasParamMng::s_nMsgFetusIndexChanged, 0, 2}), manager.vecMessages[0]);
    EXPECT_EQ(-1, p->SetFetusNum(1));
}

TEST_F(ParamMngTest, ResultWindowSwitchTellsTheManagerOnChange)
{
    MeasRecorder manager(UMeasConfig::s_nMeasManagerId);
    UMeasParamMng* p = Params();
    // The switch is already on in a new instance, so this is no change and must stay silent.
    p->SetResultWinState(true);
    EXPECT_TRUE(manager.vecMessages.empty());
    p->SetResultWinState(false);
    p->SetResultWinState(false);
    p->SetResultWinState(true);
    // Of the four calls only two change the state, first to off and then to on. The last field of
    // each message is the new state.
    const std::vector<RecordedMessage> expected{{UMeasParamMng::s_nMsgResultWinState, 0, 0},
                                                {UMeasParamMng::s_nMsgResultWinState, 0, 1}};
    EXPECT_EQ(expected, manager.vecMessages);
}

TEST_F(ParamMngTest, Percentages)
{
    // Stays in place for the whole test, as the last line demands that no valid value caused a
    // report.
    ScopedAssertRecorder asserts;
    struct Case
    {
        int nScope;
        int nPercent;
    };
    // Scopes count from 0, so the percentage is (scope + 1) * 100 / 3: scope 1 gives 66.
    for (const Case& c : {Case{0, 33}, Case{1, 66}, Case{2, 100}})
    {
        Params()->SetPWScope(c.nScope);
        EXPECT_EQ(c.nPercent, Params()->GetPWScopePercent()) << c.nScope;
    }
    // These three count from 1 to 2, so the value itself is the numerator: 1 * 100 / 2 = 50.
    for (const Case& c : {Case{1, 50}, Case{2, 100}})
    {
        Params()->SetMeasSide(c.nScope);
        Params()->SetMeasWall(c.nScope);
        Params()->SetAutoRimMethod(c.nScope);
        EXPECT_EQ(c.nPercent, Params()->GetSidePercent());
        EXPECT_EQ(c.nPercent, Params()->GetWallPercent());
        EXPECT_EQ(c.nPercent, Params()->GetAutoRimPercent());
    }
    // Mass direction has 13 values from 0 to 12, and the result is cut, not rounded: 0 gives 100 /
    // 13 = 7, and 6 gives 700 / 13 = 53.
    for (const Case& c : {Case{0, 7}, Case{12, 100}, Case{6, 53}})
    {
        Params()->SetMassDirection(c.nScope);
        EXPECT_EQ(c.nPercent, Params()->GetMassDirectionPercent()) << c.nScope;
    }
    // The count comes first because the index wraps round it. Index 3 of 4 then gives 75 percent.
    Params()->SetFetusNum(4);
    Params()->SetOBFetusIndex(3);
    EXPECT_EQ(75, Params()->GetFetusPercent());
    // A count of 0 must give 0 percent and not a division by zero.
    Params()->SetFetusNum(0);
    EXPECT_EQ(0, Params()->GetFetusPercent());
    EXPECT_EQ(0U, asserts.Count());
}

TEST_F(ParamMngTest, ShellEntriesPerExamMode)
{
    // Supplies the current exam mode, which selects the shell entry that the getters read and the
    // setters write.
    ScopedImgInterface img;
    struct Case
    {
        const char* szExam;
        float fThick;
        bool bOn;
    };
    // Only THY_EXAM and BREAST_EXAM start with a thickness and the shell switched on. Other names,
    // including one without an entry of its own such as OTHER_EXAM, give 0 and off.
    const Case cases[] = {{"ADULT_ABD_EXAM", 0.0F, false}, {"PROSTATE_EXAM", 0.0F, false},
                          {"THY_EXAM", 1.0F, true},        {"BREAST_EXAM", 2.0F, true},
                          {"MSK_EXAM", 0.0F, false},       {"OTHER_EXAM", 0.0F, false}};
    for (const Case& c : cases)
    {
        // The exam mode changes on the image side alone and the parameters are not told, so the
        // getters have to ask for it on each call.
        img->examMode = UMeasImgInterface::ExamModeFromName(c.szExam);
        EXPECT_FLOAT_EQ(c.fThick, Params()->GetStrainShellValue()) << c.szExam;
        EXPECT_FLOAT_EQ(c.fThick, Params()->GetStrainShellThick()) << c.szExam;
        EXPECT_EQ(c.bOn, Params()->GetStrainShellState()) << c.szExam;
    }
    // Each exam mode keeps its own entry.
    img->examMode = UMeasImgInterface::ExamModeFromName("THY_EXAM");
    // Writes to the THY_EXAM entry only; the next lines switch away and back to prove it.
    Params()->SetStrainShellThick(-3.5F);
    Params()->SetStrainShellState(false);
    img->examMode = UMeasImgInterface::ExamModeFromName("BREAST_EXAM");
    EXPECT_FLOAT_EQ(2.0F, Params()->GetStrainShellThick());
    img->examMode = UMeasImgInterface::ExamModeFromName("THY_EXAM");
    EXPECT_FLOAT_EQ(-3.5F, Params()->GetStrainShellThick());
    EXPECT_FALSE(Params()->GetStrainShellState());

    // Changed entries live in the instance, so deleting it brings back the defaults of THY_EXAM,
    // 1.0 and on.
    UMeasParamMng::DelInstance();
    EXPECT_FLOAT_EQ(1.0F, Params()->GetStrainShellThick());
    EXPECT_TRUE(Params()->GetStrainShellState());
}

TEST_F(ParamMngTest, ShellQualifierAndPercentOfTheThickness)
{
    ScopedImgInterface img;
    ScopedAssertRecorder asserts;
    struct Case
    {
        float fThick;
        int nQualifier;
        int nPercent;
    };
    // One qualifier step is 0.5 of thickness with 21 at zero, so 9.5 gives 21 + 19 = 40 and -9.5
    // gives 2. The percentage runs over the whole span of 19: 0.5 gives 10 / 19, cut to 52, and
    // -0.5 gives 9 / 19, cut to 47.
    const Case cases[] = {{0.0F, 21, 50}, {-9.5F, 2, 0}, {9.5F, 40, 100}, {0.5F, 22, 52}, {-0.5F, 20, 47}};
    for (const Case& c : cases)
    {
        Params()->SetStrainShellThick(c.fThick);
        EXPECT_EQ(c.nQualifier, Params()->GetShellQualifier()) << c.fThick;
        EXPECT_EQ(c.nPercent, Params()->GetShellThickPercent()) << c.fThick;
    }
    // Must come before the next step, which causes a report on purpose.
    EXPECT_EQ(0U, asserts.Count());
    // 12.0 lies beyond the upper end of 9.5. Setting it and asking for the qualifier together give
    // exactly one report, whose text names the upper limit.
    Params()->SetStrainShellThick(12.0F);
    Params()->GetShellQualifier();
    ASSERT_EQ(1U, asserts.Count());
    EXPECT_NE(std::string::npos, asserts.Reported()[0].find("QUAL_ELAS_SHELL_POS_95"));
}

TEST_F(ParamMngTest, ShellWithoutImageSideIsReported)
{
    // No image interface is set up in this test, so there is no exam mode to look up. The value
    // falls back to 0 and at least one report is made.
    ScopedAssertRecorder asserts;
    EXPECT_FLOAT_EQ(0.0F, Params()->GetStrainShellValue());
    EXPECT_GE(asserts.Count(), 1U);
}

TEST_F(ParamMngTest, HeartCycleMapSkipsThePresetDefault)
{
    auto* p_preset = new TestPresetAccessor();
    UMeasPresetInfoAccessorMng::Instance()->RegisterAccessor(p_preset);
    UMeasParamMng* p = Params();
    p->SetHRCycle(100, 2); // the preset's default: not kept
    // 0 means that the map has no entry for this id; the caller then has to take the preset's
    // value.
    EXPECT_EQ(0, p->GetHRCycle(100));
    p->SetHRCycle(100, 12);
    // Stored cycles are held between 1 and 8: 12 becomes 8 here and -3 becomes 1 below. That keeps
    // 0 free to mean "no entry".
    EXPECT_EQ(8, p->GetHRCycle(100));
    p->SetHRCycle(100, 2); // present: replaced even with the default
    EXPECT_EQ(2, p->GetHRCycle(100));
    p->SetHRCycle(101, -3);
    EXPECT_EQ(1, p->GetHRCycle(101));
    p->ClearHRCycleMap();
    EXPECT_EQ(0, p->GetHRCycle(101));
}

TEST_F(ParamMngTest, PositionPropertiesByMeasurementFollowTheContextOfAPseudoOp)
{
    Manager();
    UMeasParamMng* p = Params();
    int n_property = 0;
    // 3002 is a pseudo op standing for 3001, at position 3.
    std::vector<QUAL_POSITION_PROPERTY_ENUM> vec_props;
    // With nothing stored, the answer is the first property valid for the op's position, or a
    // failure if there is none. The test asks for the same list, so it holds in both cases.
    UMeasQualifier::GetValiablePositionProperties(3, vec_props);
    if (vec_props.empty())
        EXPECT_FALSE(p->GetPositionPropertyByMeasId(3002, n_property));
    else
    {
        EXPECT_TRUE(p->GetPositionPropertyByMeasId(3002, n_property));
        EXPECT_EQ(vec_props.front(), n_property);
    }
    EXPECT_TRUE(p->SetPositionPropertyByMeasId(3002, 21));
    EXPECT_TRUE(p->GetPositionPropertyByMeasId(3001, n_property));
    EXPECT_EQ(21, n_property) << "the pseudo op writes under its context";
    // An id without a definition is refused by the setter. The getter fails too and sets the
    // output to -1, overwriting the 21 left from before.
    EXPECT_FALSE(p->SetPositionPropertyByMeasId(424242, 5));
    EXPECT_FALSE(p->GetPositionPropertyByMeasId(424242, n_property));
    EXPECT_EQ(-1, n_property);
    p->ResetPositionByMeasId(3002); // its own id, not the context's
    EXPECT_TRUE(p->GetPositionPropertyByMeasId(3001, n_property));
    EXPECT_EQ(21, n_property);
    // Id 0 acts on more than one entry's own id: the value stored under 3001 is gone afterwards,
    // and the getter has no position from which to derive another.
    p->ResetPositionByMeasId(0);
    EXPECT_FALSE(p->GetPositionPropertyByMeasId(3001, n_property)) << "3001 has no position";
}

TEST_F(ParamMngTest, QueryQualifierFillsTheDefinitionsCategories)
{
    UMeasDefManagerEx* p_defs = Manager();
    UMeasParamMng* p = Params();
    // 1 is not the default, which is 2, so finding it in the qualifier proves that it came from
    // the parameters.
    p->SetMeasSide(1);
    UMeasQualifier qualifier;
    p->QueryQualifierValue(p_defs->GetOpItemById(3001), qualifier); // asks for the side
    EXPECT_EQ(1, qualifier.GetValueByCategory(QUAL_LOC));
    // The distance parameter has a value as well, but this definition doesn't ask for it. Only
    // requested categories may appear.
    EXPECT_FALSE(qualifier.HasCategory(QUAL_DIST));

    UMeasQualifier by_id;
    // Stored before the query, because the lookup by measurement id prefers a stored property to
    // the first valid one.
    p->SetPositionPropertyByMeasId(3002, 21);
    p->QueryQualifierValueByMeasId(p_defs->GetOpItemById(3002), by_id);
    // The position comes from the definition of 3002, while the property comes from the value just
    // stored for it.
    EXPECT_EQ(3, by_id.GetValueByCategory(QUAL_POSITION));
    EXPECT_EQ(21, by_id.GetPositionPropertyQualifier());
}

TEST_F(ParamMngTest, QueryQualifierWithoutDefinitionIsReportedAndChangesNothing)
{
    Manager();
    ScopedAssertRecorder asserts;
    UMeasQualifier qualifier;
    // Two categories are filled in beforehand so that a call which cleared or overwrote the
    // qualifier would show.
    qualifier.SetValueByCategory(QUAL_LOC, 1);
    qualifier.SetValueByCategory(QUAL_POSITION, 3);
    const UMeasQualifier before = qualifier;
    // The casts choose between overloads; a bare nullptr would fit both pointer types and be
    // ambiguous.
    Params()->QueryQualifierValue(static_cast<const UBaseMeasOpDef*>(nullptr), qualifier);
    Params()->QueryQualifierValue(static_cast<const UBaseMeasItemDefEx*>(nullptr), qualifier);
    Params()->QueryQualifierValueByMeasId(nullptr, qualifier);
    Params()->QueryQualifierValueByMeasId(nullptr, nullptr, qualifier);
    EXPECT_TRUE(before == qualifier);
    // One report for each of the four calls, so none of them returns silently on a null
    // definition.
    EXPECT_EQ(4U, asserts.Count());
}

TEST_F(ParamMngTest, CategoriesWithoutParameterAreReported)
{
    ScopedAssertRecorder asserts;
    UMeasQualifier qualifier;
    // All three categories lead to one report in total, and none of them may leave an entry in the
    // qualifier.
    Params()->SetQualifierBasedCategories({QUAL_MASS_NO, QUAL_CPP, QUAL_POSITION}, qualifier, true);
    EXPECT_EQ(1U, asserts.Count());
    EXPECT_TRUE(qualifier.GetCategoryMap().empty());
}

TEST_F(ParamMngTest, PWScopeFollowsTheActiveZuvavirImageOnEnter)
{
    ScopedImgInterface img;
    auto b_img = FakeMeasImgInterface::MakeImg(1, 0);
    auto d_inactive = FakeMeasImgInterface::MakeImg(2, 2);
    // The inactive image stands ahead of the active one with a different trace area. Taking simply
    // the first match would give 0 instead of the expected 1.
    d_inactive.bActive = false;
    d_inactive.bAutoCalc = true;
    d_inactive.nTraceArea = 0;
    auto d_active = FakeMeasImgInterface::MakeImg(3, 2);
    d_active.bAutoCalc = true;
    d_active.nTraceArea = 1;
    img->vecImgs = {b_img, d_inactive, d_active};
    Params()->AdjustPWScopeOnEnterMeas();
    EXPECT_EQ(1, Params()->GetPWScope());
    // Without an active one the first Zuvavir image decides.
    img->vecImgs = {b_img, d_inactive};
    Params()->AdjustPWScopeOnEnterMeas();
    // The scope follows the trace area of the only candidate left, 0, although that image is
    // inactive.
    EXPECT_EQ(0, Params()->GetPWScope());
    // No Zuvavir image: nothing changes and nothing is updated.
    img->vecImgs = {b_img};
    Params()->AdjustPWScopeOnEnterMeas();
    // Two entries for three calls: the scopes 1 and 0 were passed on to the image side, and the
    // last call added nothing.
    EXPECT_EQ((std::vector<int>{1, 0}), img->vecAutoTraceScopes);
}

TEST_F(ParamMngTest, SWEIMetricIsSettledFromTheImageSide)
{
    ScopedImgInterface img;
    EXPECT_EQ(UMeasDefFacade::SWEI_E, Params()->GetElasSWEIMetricType());
    // The metric is fixed by the first query, so the instance must be dropped before the image
    // side's new settings can count.
    UMeasParamMng::DelInstance();
    img->bElastoOn = true;
    img->nElastoType = 1;
    img->nSWEIElasType = 2;
    EXPECT_EQ(UMeasDefFacade::SWEI_G, Params()->GetElasSWEIMetricType());
    img->nSWEIElasType = 1; // settled once
    EXPECT_EQ(UMeasDefFacade::SWEI_G, Params()->GetElasSWEIMetricType());
    ScopedAssertRecorder asserts;
    // An explicit value does replace the settled metric, but 5 is not a valid one: the metric
    // becomes -1 with a single report.
    Params()->SetElasMetricParam(5);
    EXPECT_EQ(-1, static_cast<int>(Params()->GetElasSWEIMetricType()));
    EXPECT_EQ(1U, asserts.Count());
}

TEST_F(ParamMngTest, LastCppOperation)
{
    UMeasParamMng* p = Params();
    EXPECT_FALSE(p->HasValidLastCPPOpPoints());
    // Two points at the same place don't count as a valid operation. Moving one of them by 3 in
    // the next step is enough.
    p->SetLastCPPOpPoints({UPoint(0, 0), UPoint(0, 0)});
    EXPECT_FALSE(p->HasValidLastCPPOpPoints());
    p->SetLastCPPOpPoints({UPoint(0, 0), UPoint(0, 3)});
    EXPECT_TRUE(p->HasValidLastCPPOpPoints());
    // Setting the id also clears the stored points, so a caller that needs both must set the id
    // first and the points after it.
    p->SetLastCPPOpId(7);
    EXPECT_EQ(7, p->GetLastCPPOpId());
    EXPECT_TRUE(p->GetLastCPPOpPoints().empty());
}

TEST_F(ParamMngTest, ScopeSetAndCaptions)
{
    int* p_set = nullptr;
    Params()->GetPWScopeSet(p_set);
    ASSERT_NE(nullptr, p_set);
    // The array comes from the callee and belongs to the caller. The array form of unique_ptr
    // frees it with delete[], even if a later check ends the test.
    const std::unique_ptr<int[]> owned(p_set);
    // Element 0 holds the number of scopes and the scopes follow it, so the array has four
    // elements and the last scope, 2, is at index 3.
    EXPECT_EQ(3, p_set[0]);
    EXPECT_EQ(0, p_set[1]);
    EXPECT_EQ(2, p_set[3]);
    EXPECT_STREQ("Above", UMeasParamMng::GetPwScopeCaption(0));
    EXPECT_STREQ("All", UMeasParamMng::GetPwScopeCaption(2));
    // An index past the last scope gives null, which callers must check before using the caption.
    EXPECT_EQ(nullptr, UMeasParamMng::GetPwScopeCaption(3));
}

TEST_F(ParamMngTest, ResetLightsTheSDKeyAndKeepsWhatTheExamKeeps)
{
    auto* p_preset = new TestPresetAccessor();
    UMeasPresetInfoAccessorMng::Instance()->RegisterAccessor(p_preset);
    // Listens on the UI centre's id, not the manager's, because the key light is reported there.
    MeasRecorder ui_centre(UMeasParamMng::s_nUICenterId);
    UMeasParamMng* p = Params();
    p->SetFetusNum(3);
    p->SetMeasSide(1);
    p->SetPWScope(0);
    p->Reset();
    // Reset keeps the number of fetuses but puts side and scope back to their default of 2.
    EXPECT_EQ(3, p->GetFetusNum());
    EXPECT_EQ(2, p->GetMeasSideQualifier());
    EXPECT_EQ(2, p->GetPWScope());
    EXPECT_FALSE(p->GetSDDisplay());
    ASSERT_EQ(1U, ui_centre.vecMessages.size());
    EXPECT_EQ(UMeasParamMng::s_nMsgLightFuncKey, ui_centre.vecMessages[0].nMessage);
    // The parameter is 257 while the SD display is off and 1 after it has been switched on below.
    EXPECT_EQ(257, ui_centre.vecMessages[0].nWParam);
    // Flips the flag and sends one more message, so the key light follows the state.
    p->ChangeSDDispFlag();
    ASSERT_EQ(2U, ui_centre.vecMessages.size());
    EXPECT_EQ(1, ui_centre.vecMessages[1].nWParam);
    // Switched on, but no exam gives an EDD from the BBT date.
    EXPECT_TRUE(p->GetSDDisplay());
    EXPECT_FALSE(p->GetSDDispFlag());
    p->ResetForNewPatient();
    // A new patient goes further than Reset: the fetus count, kept at 3 until now, returns to 1.
    EXPECT_EQ(1, p->GetFetusNum());
}

TEST_F(ParamMngTest, ExamModeChangeResetsTheQualifiersOnly)
{
    UMeasParamMng* p = Params();
    p->SetMeasSide(1);
    p->SetMeasAngle(5);
    p->SetPWScope(0);
    p->SetFetusNum(2);
    // The count of 2 has to be set first; with a count of 1, index 2 would wrap back to 1 and the
    // reset below would prove nothing.
    p->SetOBFetusIndex(2);
    p->SetMeasPositionPropertyQualifier(7);
    p->OnExamModeChanged(UGUID(meas_test::kExamA));
    EXPECT_EQ(2, p->GetMeasSideQualifier());
    EXPECT_EQ(-1, p->GetMeasAngleQualifier());
    EXPECT_EQ(1, p->GetOBFetusIndex());
    EXPECT_EQ(-1, p->GetMeasPositionPropertyQualifier());
    // The scope and the fetus count are not part of this reset and keep the values set above, 0
    // and 2.
    EXPECT_EQ(0, p->GetPWScope());
    EXPECT_EQ(2, p->GetFetusNum());
}

TEST_F(ParamMngTest, StoredValuesComeBackUnchanged)
{
    UMeasParamMng* p = Params();
    // The diameter comes first and the id second. Only id 4 gets 22; id 5 still answers with the
    // default 15.
    p->SetStrainCircleDiam(22, 4);
    EXPECT_EQ(22, p->GetStrainCircleDiam(4));
    EXPECT_EQ(15, p->GetStrainCircleDiam(5));
    p->SetMassXYDirection(-4, 9);
    int n_x = 0;
    int n_y = 0;
    p->GetMassXYDirection(n_x, n_y);
    EXPECT_EQ(-4, n_x);
    EXPECT_EQ(9, n_y);
    // Despite the name, duplicates are kept: two inserts need two removals before 8 is gone.
    p->InsertToAssignedSet(8);
    p->InsertToAssignedSet(8);
    p->RemoveFromAssignedSet(8);
    EXPECT_TRUE(p->IsExistAssignedSet(8)) << "only the first occurrence goes";
    p->RemoveFromAssignedSet(8);
    EXPECT_FALSE(p->IsExistAssignedSet(8));
    p->SetVTIGraphData({UVTIGraphData{}, UVTIGraphData{}});
    EXPECT_EQ(2U, p->GetVTIGraphData().size());
    p->SetHRICircleInfo({3.0F, 4.0F});
    EXPECT_TRUE((UHRICircleInfo{3.0F, 4.0F}) == p->GetHRICirleInfo());
    // The two circle records are stored apart, so setting one leaves the other at its default.
    EXPECT_TRUE(UHRICircleInfo{} == p->GetBRatioCirleInfo());
    // 70 is above the highest accepted property, 64, so -1 is stored for position 11. The valid 9
    // then replaces it.
    p->SetMeasPositionPropertyQualifier(11, 70);
    EXPECT_EQ(-1, p->GetMeasPositionPropertyQualifier(11));
    p->SetMeasPositionPropertyQualifier(11, 9);
    EXPECT_EQ(9, p->GetMeasPositionPropertyQualifier(11));
    p->ResetMeasQualifier();
    std::vector<QUAL_POSITION_PROPERTY_ENUM> vec_props;
    UMeasQualifier::GetValiablePositionProperties(11, vec_props);
    // The reset drops the 9 stored for position 11. The answer is then the first property valid
    // there, or -1 if the position has none.
    EXPECT_EQ(vec_props.empty() ? -1 : static_cast<int>(vec_props.front()), p->GetMeasPositionPropertyQualifier(11));
}
