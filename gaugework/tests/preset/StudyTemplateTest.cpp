// Custom studies made from the built-in study templates over a real preset
// database: the items, calculation items with their formulas, ops and the
// study in the graph, the stored formulas computed on known values, and
// everything saved and loaded again.

#include "MeasPresetServiceHost.h"
#include "UBaseMeasItemDefEx.h"
#include "UBaseMeasOpDef.h"
#include "UCalculator.h"
#include "UMeasDAG.h"
#include "UMeasPackDefEx.h"
#include "UMeasStudyTemplate.h"
#include "UPresetDefGraphTools.h"
#include "UVarTable.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

using namespace preset_test;

namespace
{
// The cardiac package 2 with studies for B, M and D.
const char* kCardRows = R"SQL(
INSERT INTO DAGNodeType VALUES(2,1,'');
INSERT INTO DAGNodeType VALUES(2401,10,'');
INSERT INTO DAGNodeType VALUES(2402,10,'');
INSERT INTO DAGNodeType VALUES(2403,10,'');
INSERT INTO MeasDAG VALUES(-1,2);
INSERT INTO MeasDAG VALUES(2,2401);
INSERT INTO MeasDAG VALUES(2,2402);
INSERT INTO MeasDAG VALUES(2,2403);
INSERT INTO MeasPackageStd VALUES(2,'CARD',0,2,'CARD','');
INSERT INTO MeasStudyStd VALUES(2401,-1,'CARD B',-1,0,2,-1,-1,0,'CARD.B','');
INSERT INTO MeasStudyStd VALUES(2402,-1,'CARD M',-1,0,2,-1,-1,0,'CARD.M','');
INSERT INTO MeasStudyStd VALUES(2403,-1,'CARD D',-1,0,2,-1,-1,0,'CARD.D','');
INSERT INTO Pack2StudyEdge VALUES(2,2401,0);
INSERT INTO Pack2StudyEdge VALUES(2,2402,1);
INSERT INTO Pack2StudyEdge VALUES(2,2403,3);
)SQL";

// Fetches the manager anew on each use, so no pointer to it is kept across the ReInitialize() in
// the reload test.
UMeasDefManagerEx* Defs() { return UMeasDefManagerEx::GetInstance(); }

// Returns a copy, which the tests are free to rename and to create from. A fatal ASSERT cannot be
// used in a function that returns a value, so an unknown id records a failure and yields a default
// template.
UMeasStudyTemplate BuiltIn(int32_t n_id)
{
    for (const UMeasStudyTemplate& t : UMeasStudyTemplate::BuiltInTemplates())
        if (t.m_nId == n_id)
            return t;
    ADD_FAILURE() << "no template " << n_id;
    return {};
}

// What the graph holds for a created study, read from the graph alone.
struct ResultView
{
    std::string strCaption;
    int32_t nNodeType;
    int32_t nOutput;
    bool bShown;
    int32_t nRegion;
    int32_t nPosition;
    // Compares member by member, so a field added here takes part in the comparison after reload
    // without further code.
    bool operator==(const ResultView&) const = default;
};
// vecItems and vecResults run in parallel: entry i of both comes from the same result of the op.
struct OpView
{
    int32_t nId;
    std::string strCaption;
    int32_t nRuler;
    int32_t nMethod;
    bool bCanSelect;
    int32_t nRegion;
    int32_t nPosition;
    int32_t nParent;
    std::vector<int32_t> vecItems;
    std::vector<ResultView> vecResults;
    bool operator==(const OpView&) const = default;
};
struct StudyView
{
    std::string strCaption;
    int32_t nNodeType;
    int32_t nSequence;
    std::vector<OpView> vecOps;
    bool operator==(const StudyView&) const = default;
};

// Copies everything into plain values, so a view stays usable after the graph is reloaded. An
// unknown study gives an empty view, hence the tests assert the number of ops before they index
// into it.
StudyView ReadStudy(int32_t n_study)
{
    StudyView view{};
    UMeasStudyDefEx* p_study = Defs()->GetStudyDef(n_study);
    if (p_study == nullptr)
        return view;
    view.strCaption = p_study->GetCaption();
    view.nNodeType = p_study->GetNodeType();
    view.nSequence = p_study->getParameter(5);
    for (UBaseMeasOpDef* p_op : UPresetDefGraphTools::SubOps(p_study, 15, true))
    {
        // The initialisers follow the declaration order of OpView; a new field must be put at the
        // same place in both. The two empty braces are the lists filled below.
        OpView op{p_op->GetNodeId(),
                  p_op->GetCaption(),
                  p_op->GetRulerType(),
                  p_op->getParameter(10),
                  p_op->GetCanSelectMeasMethod(),
                  p_op->getParameter(1),
                  p_op->getParameter(22),
                  p_op->GetParentId(),
                  {},
                  {}};
        UMeasOpDef::OpResult it(p_op);
        // Next() has to succeed before the current result may be read, also for the first one; an
        // op without results leaves both lists empty.
        while (it.Next())
        {
            UBaseMeasItemDefEx* p_item = it.CurrTarget();
            op.vecItems.push_back(p_item->GetNodeId());
            op.vecResults.push_back({p_item->GetCaption(), p_item->GetNodeType(), it.CurrentType(),
                                     it.CurrentIsDispaly(), p_item->getParameter(1), p_item->getParameter(22)});
        }
        view.vecOps.push_back(op);
    }
    return view;
}

// The stored formula of a calculation item computed with its variables
// set by alias.
float Compute(int32_t n_calc, const std::map<std::string, float>& map_values)
{
    // The cast fails both for an unknown id and for an item that is not a calculation. The -1
    // returned then matches none of the values the tests expect, so it shows up as a failed
    // comparison.
    auto* p_calc = dynamic_cast<UCalcItemDefEx*>(Defs()->GetItemById(n_calc));
    if (p_calc == nullptr || p_calc->GetFormulaDef() == nullptr)
        return -1;
    UVarTable table;
    for (const auto& [str_name, f_value] : map_values)
        table.SetVarValue(str_name.c_str(), f_value);
    UCalculator calculator;
    return calculator.Calc(p_calc->GetFormulaDef()->GetFormulaStr(), table);
}

class StudyTemplateTest : public MeasPresetServiceTest
{
};
} // namespace

// Plain TEST without the database fixture: the templates are only read here and nothing is
// created.
TEST(StudyTemplateTable, SevenTemplatesWithTheirResultsOpsAndFormulas)
{
    const std::vector<UMeasStudyTemplate> vec = UMeasStudyTemplate::BuiltInTemplates();
    ASSERT_EQ(vec.size(), 7u);
    struct Row
    {
        std::string strName;
        size_t nResults;
        size_t nCalcs;
        size_t nOps;
        std::string strFormula;
    };
    // A row's position is also its template id, which the loop checks against m_nId. The formula
    // is compared only where nCalcs is not 0, because "3Dist" and "2Dist" have no m_vecCalcs[0].
    const Row rows[] = {{"Volume(Three Dist)", 4, 1, 3, "0.5235988*M1*M2*M3/1000"},
                        {"3Dist", 4, 0, 3, ""},
                        {"2Dist", 3, 0, 2, ""},
                        {"Ratio(D)", 2, 1, 2, "D1/D2"},
                        {"Ratio(Vel)", 6, 1, 2, "ABS(V1/V2)"},
                        {"Stenosis D", 2, 1, 2, "ABS((M1-M2)/MAX(M1,M2))"},
                        {"Stenosis A", 2, 1, 2, "ABS((M1-M2)/MAX(M1,M2))"}};
    for (int32_t i = 0; i < 7; ++i)
    {
        SCOPED_TRACE(i);
        const UMeasStudyTemplate& t = vec[i];
        EXPECT_EQ(t.m_nId, i);
        EXPECT_EQ(t.m_strName, rows[i].strName);
        EXPECT_EQ(t.m_vecResults.size(), rows[i].nResults);
        EXPECT_EQ(t.m_vecCalcs.size(), rows[i].nCalcs);
        EXPECT_EQ(t.m_vecOps.size(), rows[i].nOps);
        EXPECT_EQ(t.m_nCreatedStudyId, 0);
        EXPECT_EQ(t.m_nAppRegion, 0);
        EXPECT_FALSE(t.m_bLeftRight || t.m_bMultiFetus || t.m_bProxMidDist);
        if (rows[i].nCalcs != 0)
        {
            EXPECT_EQ(t.m_vecCalcs[0].strFormula, rows[i].strFormula);
            EXPECT_EQ(t.m_vecCalcs[0].nOutputType, 255);
            EXPECT_TRUE(t.m_vecCalcs[0].bShown && t.m_vecCalcs[0].bReportShown);
        }
        // -1 marks a result that has no definition yet; the real id is there only after
        // CreateStudy().
        for (const UMeasTemplateResult& r : t.m_vecResults)
            EXPECT_EQ(r.nDefId, -1);
    }
    // The hidden depth and angle results, the velocity template's rulers.
    EXPECT_FALSE(vec[0].m_vecResults[0].bShown);
    // The literal is split on purpose: a hex escape takes all hex digits that follow, so "\x041"
    // would be the single character 0x41, not 0x04 and then "1".
    EXPECT_EQ(vec[4].m_vecResults[2].strName, std::string("\x04") + "1");
    EXPECT_EQ(vec[4].m_vecResults[2].nOutputType, 69);
    // The numbers count from 1 through the results and then on through the calculations. With six
    // results and one calculation, 4 to 6 are the last three results and 7 is the calculation.
    EXPECT_EQ(vec[4].m_vecOps[1].vecResults, (std::vector<int32_t>{4, 5, 6, 7}));
    EXPECT_EQ(vec[4].m_vecOps[0].nRulerType, 18);
}

TEST(StudyTemplateTable, StudyNamePrefixesEveryName)
{
    UMeasStudyTemplate t = UMeasStudyTemplate::BuiltInTemplates()[3];
    t.ApplyStudyName("Neck");
    // The study name replaces the template's own name, while results, calculations and ops keep
    // theirs behind it: "Dist1" becomes "Neck Dist1".
    EXPECT_EQ(t.m_strName, "Neck");
    EXPECT_EQ(t.m_vecResults[0].strName, "Neck Dist1");
    EXPECT_EQ(t.m_vecResults[1].strName, "Neck Dist2");
    EXPECT_EQ(t.m_vecCalcs[0].strName, "Neck Ratio(D)");
    EXPECT_EQ(t.m_vecOps[1].strName, "Neck Dist2");
}

TEST_F(StudyTemplateTest, RatioStudyGetsItsItemsSharedCalculationOpsAndStudy)
{
    Start(kCardRows);
    UMeasStudyTemplate t = BuiltIn(3);
    t.ApplyStudyName("Neck");
    t.m_nAppRegion = 2;
    t.m_bProxMidDist = true;
    // Name, region and flags have to be set before this call, since the definitions are made from
    // them. It also writes the new ids back into t, where the checks below pick them up.
    t.CreateStudy();
    ASSERT_GT(t.m_nCreatedStudyId, 0);

    const StudyView study = ReadStudy(t.m_nCreatedStudyId);
    EXPECT_EQ(study.strCaption, "Neck"); // studies carry their names plain
    EXPECT_EQ(study.nNodeType, MEAS_NODE_STUDY_CUSTOM);
    EXPECT_EQ(study.nSequence, 3);
    ASSERT_EQ(study.vecOps.size(), 2u);
    const int32_t n_dist1 = t.m_vecResults[0].nDefId;
    const int32_t n_dist2 = t.m_vecResults[1].nDefId;
    const int32_t n_ratio = t.m_vecCalcs[0].nDefId;
    ASSERT_GT(n_ratio, 0);
    // Unlike the study, the ops and items carry a trailing asterisk in their captions.
    const char* op_names[] = {"Neck Dist1*", "Neck Dist2*"};
    const int32_t op_items[] = {n_dist1, n_dist2};
    for (size_t i = 0; i < 2; ++i)
    {
        SCOPED_TRACE(i);
        const OpView& op = study.vecOps[i];
        EXPECT_EQ(op.nId, t.m_vecOps[i].nDefId);
        EXPECT_EQ(op.strCaption, op_names[i]);
        EXPECT_EQ(op.nRuler, 1);
        EXPECT_FALSE(op.bCanSelect);
        EXPECT_EQ(op.nRegion, 2);
        EXPECT_EQ(op.nPosition, 22);
        EXPECT_EQ(op.nParent, 2401); // ruler 1 runs on B
        EXPECT_EQ(op.vecItems, (std::vector<int32_t>{op_items[i], n_ratio})); // one calculation for both
        ASSERT_EQ(op.vecResults.size(), 2u);
        // The first ten characters of "Neck Dist1*" are "Neck Dist1", so with the asterisk put
        // back the measured item must have the same caption as its op.
        EXPECT_EQ(op.vecResults[0], (ResultView{std::string(op_names[i]).substr(0, 10) + "*", MEAS_NODE_MEAS_ITEM_CUSTOM,
                                                15, true, 2, 22}));
        EXPECT_EQ(op.vecResults[1], (ResultView{"Neck Ratio(D)*", MEAS_NODE_CALC_ITEM_CUSTOM, 255, true, 2, 22}));
        // Each new op must hang below the custom top package as well as below its study.
        EXPECT_TRUE(Defs()->GetPackDef(UMeasDefManagerEx::s_nCustomTopPackId)->HasChild(op.nId));
    }
    auto* p_ratio = dynamic_cast<UCalcItemDefEx*>(Defs()->GetItemById(n_ratio));
    ASSERT_NE(p_ratio, nullptr);
    ASSERT_NE(p_ratio->GetFormulaDef(), nullptr);
    EXPECT_STREQ(p_ratio->GetFormulaDef()->GetFormulaStr(), "D1/D2");
    EXPECT_EQ(p_ratio->GetUnit(), 13000);
    ASSERT_EQ(p_ratio->GetVariableCount(), 2);
    // The references come in the order of the variables, and their item ids prove that D1 and D2
    // are bound to the first and the second distance and not swapped.
    const UMeasDefStructApp::FormulaRefItem d1 = p_ratio->GetRefItemByIndex(0);
    const UMeasDefStructApp::FormulaRefItem d2 = p_ratio->GetRefItemByIndex(1);
    EXPECT_EQ(d1.strVarName, "D1");
    EXPECT_EQ(d1.nItemId, n_dist1);
    EXPECT_EQ(d1.eUnit, 3002);
    EXPECT_EQ(d2.strVarName, "D2");
    EXPECT_EQ(d2.nItemId, n_dist2);
    EXPECT_EQ(d2.eUnit, 3002);
    EXPECT_FLOAT_EQ(Compute(n_ratio, {{"D1", 3}, {"D2", 4}}), 0.75f);
    // The item's own unit, 3001, differs from the 3002 its variable asks for in the formula; the
    // two are stored separately.
    EXPECT_EQ(Defs()->GetItemById(n_dist1)->GetUnit(), 3001);
}

TEST_F(StudyTemplateTest, AreaStenosisOpsAllowChoosingTheirMethods)
{
    Start(kCardRows);
    UMeasStudyTemplate t = BuiltIn(6);
    t.ApplyStudyName("Carotid");
    t.m_nAppRegion = 2;
    t.CreateStudy();
    const StudyView study = ReadStudy(t.m_nCreatedStudyId);
    ASSERT_EQ(study.vecOps.size(), 2u);
    EXPECT_EQ(study.vecOps[0].nRuler, 44);
    EXPECT_EQ(study.vecOps[0].nMethod, 5);
    EXPECT_TRUE(study.vecOps[0].bCanSelect);
    EXPECT_EQ(study.vecOps[1].nMethod, 6);
    EXPECT_TRUE(study.vecOps[1].bCanSelect);
    // Without the position flag no definition carries a position.
    EXPECT_EQ(study.vecOps[0].nPosition, -1);
    EXPECT_EQ(study.vecOps[0].vecResults[0].nPosition, -1);
    // ABS((4-3)/MAX(4,3)) is 1/4, so 0.25.
    EXPECT_FLOAT_EQ(Compute(t.m_vecCalcs[0].nDefId, {{"M1", 4}, {"M2", 3}}), 0.25f);
}

TEST_F(StudyTemplateTest, VelocityRatioOpsRunOnTheDopplerStudy)
{
    Start(kCardRows);
    UMeasStudyTemplate t = BuiltIn(4);
    t.ApplyStudyName("Valve");
    t.m_nAppRegion = 2;
    t.m_bLeftRight = true;
    t.CreateStudy();
    const StudyView study = ReadStudy(t.m_nCreatedStudyId);
    ASSERT_EQ(study.vecOps.size(), 2u);
    for (const OpView& op : study.vecOps)
    {
        // The ops of this template belong below 2403, the study "CARD D", whereas those of the
        // distance ratio went below 2401.
        EXPECT_EQ(op.nParent, 2403);
        EXPECT_EQ(op.nMethod, -1);
        EXPECT_FALSE(op.bCanSelect);
        // Three measured results and, as the last one, the calculation that both ops share; this
        // is why index 3 is compared with m_vecCalcs[0].
        ASSERT_EQ(op.vecResults.size(), 4u);
        EXPECT_FALSE(op.vecResults[2].bShown); // the angle
        EXPECT_EQ(op.vecResults[2].nOutput, 69);
        EXPECT_EQ(op.vecItems[3], t.m_vecCalcs[0].nDefId);
    }
    // The left/right flag arrives as parameter 2 on the calculation as well as on the measured
    // items.
    EXPECT_EQ(Defs()->GetItemById(t.m_vecCalcs[0].nDefId)->getParameter(2), 1);
    EXPECT_EQ(Defs()->GetItemById(t.m_vecResults[0].nDefId)->getParameter(2), 1);
    // -3/6 is -0.5, so only a formula that keeps its ABS gives 0.5.
    EXPECT_FLOAT_EQ(Compute(t.m_vecCalcs[0].nDefId, {{"V1", -3}, {"V2", 6}}), 0.5f);
}

TEST_F(StudyTemplateTest, CreatedStudySurvivesSaveAndReload)
{
    Start(kCardRows);
    UMeasStudyTemplate t = BuiltIn(0);
    t.ApplyStudyName("Thyroid");
    t.m_nAppRegion = 2;
    t.m_bProxMidDist = true;
    t.CreateStudy();
    // Has to be taken before the reload, as it is the reference for the comparison afterwards.
    const StudyView before = ReadStudy(t.m_nCreatedStudyId);
    ASSERT_EQ(before.vecOps.size(), 3u);
    const int32_t n_volume = t.m_vecCalcs[0].nDefId;
    // 0.5235988*1*2*3/1000 is about 0.00314, hence a tolerance as small as 1e-7.
    EXPECT_NEAR(Compute(n_volume, {{"M1", 1}, {"M2", 2}, {"M3", 3}}), 0.5235988 * 6 / 1000, 1e-7);

    ASSERT_EQ(Send(UMeasStudyDBService::MSG_SAVE_PRESETS, nullptr), 1);
    // Drops the graph in memory and must come after the save; what ReadStudy() finds next is what
    // was stored. The ids held in t must still be valid then.
    UMeasDefManagerEx::ReInitialize();
    const StudyView after = ReadStudy(t.m_nCreatedStudyId);
    EXPECT_EQ(after, before);
    auto* p_volume = dynamic_cast<UCalcItemDefEx*>(Defs()->GetItemById(n_volume));
    ASSERT_NE(p_volume, nullptr);
    EXPECT_EQ(p_volume->GetUnit(), 6000);
    ASSERT_EQ(p_volume->GetVariableCount(), 3);
    // The first result of this template is the hidden one, so the distances start at index 1 and
    // the third variable, M3, refers to m_vecResults[3].
    EXPECT_EQ(p_volume->GetRefItemByIndex(2).nItemId, t.m_vecResults[3].nDefId);
    EXPECT_EQ(p_volume->GetRefItemByIndex(2).eUnit, 3002);
    // The view holds no formulas, so the comparison above says nothing about them; computing the
    // same values again covers the reloaded formula.
    EXPECT_NEAR(Compute(n_volume, {{"M1", 1}, {"M2", 2}, {"M3", 3}}), 0.5235988 * 6 / 1000, 1e-7);
}
