// The definition facade over the fixture database: every rule asked of every
// definition of the table, and the lookups that read more than the name.

#include "FacadeTestSupport.h"
#include "ScopedAssertRecorder.h"
#include "UBaseMeasOpDef.h"
#include "UMeasDefFacade.h"
#include "UMeasDefManagerEx.h"
#include "UMeasDAGNode.h"

#include <gmock/gmock.h>

#include <set>
#include <string>

using namespace manager_test;
using ::testing::ElementsAre;
using R = UMeasDefFacade::Rule;

namespace
{
// Pastes the name onto the enumerator prefix: F(IsLVOp) becomes UMeasDefFacade::RULE_IsLVOp. It is
// undefined again right after the table.
#define F(name) UMeasDefFacade::RULE_##name

// One definition with the full set of rules it satisfies. Since each rule is asked of each row,
// leaving one out of setTrue is a claim that it answers no. A new rule that fits a listed
// definition therefore has to be added to that row. An empty szUniqueName marks an id for which
// the manager has no node.
struct FacadeCase
{
    int32_t nId;
    const char* szUniqueName; // as the fixture stores it
    const char* szWhat;
    std::set<R> setTrue; // every other rule answers false
};

// Rows with an empty set count as much as the others: they show that no rule fires by accident.
// Pseudo ops take over some answers of the op they stand for, but not all. 11007 is a perfusion op
// like 11006 yet no IsGenOpItem, and 11012 answers no to everything although 11011 is an
// IsGenOpItem.
const FacadeCase kFacadeCases[] = {
    {11001,
     "B.MOPID.GEN.StrainRatioEllipse.A",
     "strain ratio sub op",
     {F(IsStrainOp), F(IsStrainRatioSubOp), F(IsElasSupportExportOp), F(IsGenOpItem)}},
    {11002,
     "B.MOPID.GEN.ElasRatio.A",
     "elastography ratio sub op",
     {F(IsECompareRatioOp), F(IsStrainRatioSubOp), F(IsElasOp), F(IsElasSupportExportOp), F(IsGenOpItem)}},
    {11003, "B.MOPID.GEN.Elas", "elastography op", {F(IsElasOp), F(IsElasSupportExportOp), F(IsGenOpItem)}},
    {11004,
     "B.MOPID.GEN.Thy.Elas.Ratio.B",
     "elastography application ratio op",
     {F(IsElasAppSTEOp), F(IsElasAppSTERatioOp), F(IsElasAppRatioBOp), F(IsStrainRatioSubOp), F(IsElasSupportExportOp),
      F(IsElasRptStdStudyOrOp), F(IsSTERptStdStudyOrOp), F(IsGenOpItem)}},
    {11005,
     "B.MOPID.GEN.Gen.Strain.Text.OP",
     "strain application text op",
     {F(IsElasAppStrainOp), F(IsElasAppTextOp), F(IsElasSupportExportOp), F(IsElasRptStdStudyOrOp), F(IsGenOpItem)}},
    {11006, "B.MOPID.GEN.CPP.Ellipse", "perfusion ellipse op", {F(IsCppEllipseOp), F(IsCPPOp), F(IsGenOpItem)}},
    {11007, "B.PSEUDO.Cpp", "pseudo op of the perfusion ellipse op", {F(IsCppEllipseOp), F(IsCPPOp)}},
    {11008, "MOPID.CAR.IVSTd", "LV op", {F(IsLVOp), F(HasLVSpecialOrder)}},
    {11010, "MOPID.CAR.LVPWd", "last LV op of its group", {F(IsLVOp), F(IsLVLastOp), F(HasLVSpecialOrder)}},
    {11011, "D.MOPID.GEN.PW", "spectrum op", {F(IsGenOpItem)}},
    {11012, "D.PSEUDO.PW", "pseudo op of the spectrum op", {}},
    {11014, "D.MOPID.GEN.PSED", "PS/ED ruler op", {F(IsPsEdOp), F(IsGenOpItem)}},
    {11015, "MOPID.SML.Keen.Thyroid.Nodule.10.Vol", "Keen thyroid nodule 10 volume", {F(IsKeenThyroidOp), F(IsMassOp)}},
    {11016, "MOPID.SML.Breast.Mass.2.W", "breast mass 2 width", {F(IsMassOp)}},
    {11017, "MOPID.VAS.CCA", "vascular instance op", {F(IsVasInstanceMeasOp)}},
    {11018, "MOPID.ABD.AurelMSCQA.Vessel.Distance.Auto", "QA op standing for item 132923", {F(IsAurelMSCQAMeasOp)}},
    {132923, "ABD.AurelMSCQA.Vessel.Distance.Auto", "QA item", {F(IsAurelMSCQAMeasOp)}},
    {11019, "MOPID.GYN.Keen.PF.Rest", "Keen pelvic floor rest op", {F(IsKeenPFOp), F(IsKeenPFRestOp)}},
    {11020,
     "B.MOPID.GEN.Volume.Flow.Diam",
     "volume-flow diameter op",
     {F(IsVFDiamOp), F(IsVolFlowSubOp), F(IsGenOpItem)}},
    {11022, "M.MOPID.CAR.Checklist", "checklist ruler op", {F(IsChecklistOp)}},
    // The study holds the LV ops above, so it measures in their order.
    {1101, "SOPID.URO.Auto.Bladder", "automatic bladder study", {F(IsAutoBladderStudy), F(HasLVSpecialOrder)}},
    {12001, "OB.MV.Diam", "z-score item", {F(IsZScoreMeasItem)}},
    {12002, "OB.LV.Area.Z", "z-score item", {F(IsZScoreMeasItem)}},
    {12003, "OB.HCc_Hadlock", "HC corrected item", {F(IsHCCCalcItem)}},
    {12016, "GYN.Keen.PF.UTA.Post", "Keen pelvic floor UTA result", {F(IsKeenPFUTAResult)}},
    {12017, "GYN.Keen.PF.BSD", "Keen pelvic floor BSD result", {F(IsKeenPFBSDResult), F(IsPelvicBSDResult)}},
    {12009, "CAR.KeenBLine.Lines.1R", "B-line count item", {F(IsKeenBLines)}},
    {12010, "CAR.KeenBLine.Diagnosis.5L", "B-line zone diagnosis", {F(IsKeenBLineDiag)}},
    {12011, "CAR.KeenBLine.Diagnosis.Sum", "B-line diagnosis sum", {F(IsKeenBLineDiagnosisSum)}},
    {115355, "GEN.Elas.DR.E1", "shear-wave E item", {F(IsSWElasItem)}},
    {115740, "GEN.Elas.DR.G2", "shear-wave G item", {F(IsSWElasItem)}},
    {115911, "GYN.Pelvic.URA.Manual", "manual URA item", {F(IsManualPelvicURAItem), F(IsPelvicURAItem)}},
    {12022, "GEN.Elas.Calc", "elastography calculation item", {F(IsElasAppCalcItem)}},
    {117880,
     "RPT.GEN.ElasRatio",
     "elastography ratio report study",
     {F(IsElasRptStdStudyOrOp), F(IsSTERptStdStudyOrOp)}},
    {116325, "RPT.GEN.StrainRatio", "strain ratio report study", {F(IsElasRptStdStudyOrOp)}},
    {114915,
     "RPT.GEN.Elas.Old",
     "old elastography report study",
     {F(IsElasRptStdStudyOrOp), F(IsSTERptStdStudyOrOp), F(IsOldElasRptStdStudyId)}},
    {13001, "RPT.CAR.KeenBLine.5L", "B-line zone 5L study", {F(IsKeenBLine5L)}},
    {6001, "ABD.Liver.Len", "plain item", {}},
    {3001, "ABD.MOP.Liver", "plain op", {}},
    {999999, "", "unknown id", {}},
    {-1, "", "no id", {}},
};
#undef F
} // namespace

// Checks the whole grid of definitions and rules, each pair once by id and once by node, so the
// two ways of asking cannot drift apart.
TEST_F(FacadeTest, EveryRuleAnswersAsTheTableSays)
{
    for (const FacadeCase& c : kFacadeCases)
    {
        EXPECT_EQ(UMeasDefFacade::GetUniqueName(c.nId), c.szUniqueName) << c.nId;
        // Asked by id and of the node the manager hands out for it (none for
        // an unknown id, which answers no).
        auto* p_node = static_cast<UMeasDAGNode*>(UMeasDefManagerEx::GetInstance()->SearchNode(c.nId));
        // The node must be missing exactly for the rows without a name, which are 999999 and -1.
        // This also catches a row whose id has dropped out of the fixture.
        EXPECT_EQ(p_node == nullptr, c.szUniqueName[0] == '\0') << c.nId;
        // Counts on the rules being numbered from 0 without gaps, with RULE_COUNT last. A rule
        // added before RULE_COUNT is then covered without a change here.
        for (int32_t n = 0; n < UMeasDefFacade::RULE_COUNT; ++n)
        {
            const R e_rule = static_cast<R>(n);
            const bool b_expected = c.setTrue.count(e_rule) != 0;
            EXPECT_EQ(UMeasDefFacade::Matches(e_rule, c.nId), b_expected)
                << c.nId << " (" << c.szWhat << "): " << UMeasDefFacade::GetRuleName(e_rule);
            // For an unknown id the pointer is null but still typed, so the node overload is
            // chosen and has to answer no to each rule.
            EXPECT_EQ(UMeasDefFacade::Matches(e_rule, p_node), b_expected)
                << c.nId << " (" << c.szWhat << ") by node: " << UMeasDefFacade::GetRuleName(e_rule);
        }
    }
}

// Samples the named predicates against the rules they stand for, in both the id and the node form,
// and checks the end of the rule range.
TEST_F(FacadeTest, PredicatesAreTheRulesOfTheirName)
{
    EXPECT_TRUE(UMeasDefFacade::IsStrainRatioSubOp(11001));
    // 11007 is a pseudo op whose own name says nothing of an ellipse; the yes comes from the op in
    // its context. The trace rule must not follow along.
    EXPECT_TRUE(UMeasDefFacade::IsCppEllipseOp(11007));
    EXPECT_FALSE(UMeasDefFacade::IsCppTraceOp(11007));
    EXPECT_STREQ(UMeasDefFacade::GetRuleName(UMeasDefFacade::RULE_IsKeenBLine6L), "IsKeenBLine6L");
    // RULE_COUNT is one past the last rule. It has no name and matches nothing, even for 11001,
    // which satisfies several rules.
    EXPECT_EQ(UMeasDefFacade::GetRuleName(UMeasDefFacade::RULE_COUNT), nullptr);
    EXPECT_FALSE(UMeasDefFacade::Matches(UMeasDefFacade::RULE_COUNT, 11001));
    auto* p_pseudo = static_cast<UMeasDAGNode*>(UMeasDefManagerEx::GetInstance()->SearchNode(11007));
    // Without this stop a null node would let the two negative checks below pass for the wrong
    // reason.
    ASSERT_NE(p_pseudo, nullptr);
    EXPECT_TRUE(UMeasDefFacade::IsCppEllipseOp(p_pseudo));
    EXPECT_FALSE(UMeasDefFacade::IsCppTraceOp(p_pseudo));
    EXPECT_FALSE(UMeasDefFacade::Matches(UMeasDefFacade::RULE_COUNT, p_pseudo));
}

TEST_F(FacadeTest, UniqueNameMatchingNeedsAListWithNames)
{
    // The null in the middle must be passed over without ending the search: 11003 matches at index
    // 2, behind it.
    const char* names[] = {"ABD.MOP.Liver", nullptr, "B.MOPID.GEN.Elas"};
    struct Case
    {
        int32_t nId;
        const char* const* pNames;
        int32_t nCount;
        bool bExpected;
    };
    // The count limits what is read. With 3 names 11003 finds its own at index 2; with 2 it sees
    // the first name and the null and fails. Counts of 0 and -1 read nothing, and a null list
    // answers no whatever its count. 999999 has no name to compare, and the name of 6001 is not in
    // the list.
    const Case cases[] = {
        {11003, names, 3, true},  {3001, names, 1, true},    {11003, names, 2, false},  {11003, nullptr, 3, false},
        {11003, names, 0, false}, {11003, names, -1, false}, {999999, names, 3, false}, {6001, names, 3, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(UMeasDefFacade::IsUniqueNameMatched(c.nId, c.pNames, c.nCount), c.bExpected)
            << c.nId << " count " << c.nCount;
    EXPECT_TRUE(UMeasDefFacade::IsUniqueNameMatched(11003, "B.MOPID.GEN.Elas"));
    // The cast gives the null a type, so the form that takes a single name is the one asked.
    EXPECT_FALSE(UMeasDefFacade::IsUniqueNameMatched(11003, static_cast<const char*>(nullptr)));
    // A definition without a unique name matches no empty name.
    const char* empty[] = {""};
    // Plain string equality would say yes here, as both sides are empty.
    EXPECT_FALSE(UMeasDefFacade::IsUniqueNameMatched(9000001, empty, 1));
}

TEST_F(FacadeTest, UniqueNamesAndPackagesOfOps)
{
    EXPECT_EQ(UMeasDefFacade::GetUniqueName(11003), "B.MOPID.GEN.Elas");
    EXPECT_EQ(UMeasDefFacade::GetUniqueNameById(6001), "ABD.Liver.Len");
    // An unknown id gives an empty string, which a caller cannot tell from a definition without a
    // name.
    EXPECT_EQ(UMeasDefFacade::GetUniqueName(999999), "");
    // 0 is a real package here, so callers have to test for -1 and not for zero when they want to
    // know whether there was an answer.
    EXPECT_EQ(UMeasDefFacade::GetPackageIdFromOp(3001), 0);
    EXPECT_EQ(UMeasDefFacade::GetPackageIdFromOp(10000030), 3);
    // 6001 is an item and not an op, so it has no package to report.
    EXPECT_EQ(UMeasDefFacade::GetPackageIdFromOp(6001), -1);
    // Asked before and after CheckAutoCalcOp on purpose: 101 gives -1 until that call and package
    // 1 from then on. Moving this check below the call would make it fail.
    EXPECT_EQ(UMeasDefFacade::GetPackageIdFromOp(101), -1);
    ASSERT_NE(Manager()->CheckAutoCalcOp(), nullptr);
    EXPECT_EQ(UMeasDefFacade::GetPackageIdFromOp(101), 1);
    EXPECT_EQ(UMeasDefFacade::GetUniqueName(101), "autocalc");
}

// Spectrum ops are the narrower family: each one listed is also a Pw measurement, while 11013 is
// Pw without being spectrum.
TEST_F(FacadeTest, RulerFamiliesFollowThePseudoOpsContext)
{
    struct Case
    {
        int32_t nId;
        bool bSpectrum;
        bool bPw;
    };
    // 11012 is the pseudo op of 11011 and gets the same two answers through its context. The last
    // three rows are an item, a study and an unknown id, which belong to neither family.
    const Case cases[] = {{11011, true, true},  {11012, true, true},  {11013, false, true},  {11014, false, false},
                          {6001, false, false}, {2001, false, false}, {999999, false, false}};
    for (const Case& c : cases)
    {
        EXPECT_EQ(UMeasDefFacade::IsSpectrumOp(c.nId), c.bSpectrum) << c.nId;
        EXPECT_EQ(UMeasDefFacade::IsPwMeas(c.nId), c.bPw) << c.nId;
    }
    // The typed null selects the overload that takes an op definition; it answers no instead of
    // dereferencing.
    EXPECT_FALSE(UMeasDefFacade::IsSpectrumOp(static_cast<const UBaseMeasOpDef*>(nullptr)));
}

// Covers studies and calculation items, each with ids of the wrong kind or null beside the ones
// that answer yes.
TEST_F(FacadeTest, StudiesAndCalculationItems)
{
    // The answer needs parameter 6 to be present and to allow it. A study that lacks the parameter
    // is therefore not reported as "not extended", although it is not marked as extended either.
    EXPECT_TRUE(UMeasDefFacade::IsNotExtendedStudy(1101));
    EXPECT_FALSE(UMeasDefFacade::IsNotExtendedStudy(2001));     // no parameter 6
    EXPECT_FALSE(UMeasDefFacade::IsNotExtendedStudy(10000020)); // parameter 6 is 1
    EXPECT_FALSE(UMeasDefFacade::IsNotExtendedStudy(3001));
    EXPECT_TRUE(UMeasDefFacade::CalcItemHasPatientInfo(12021));
    EXPECT_FALSE(UMeasDefFacade::CalcItemHasPatientInfo(7001));
    EXPECT_FALSE(UMeasDefFacade::CalcItemHasPatientInfo(12020));
    // The cast tells the item overload from the one that takes an id, which the next line asks.
    EXPECT_FALSE(UMeasDefFacade::IsVolFlowItem(static_cast<const UBaseMeasItemDefEx*>(nullptr)));
    EXPECT_FALSE(UMeasDefFacade::IsVolFlowItem(6001));
    EXPECT_FALSE(UMeasDefFacade::IsVolFlowStudy(nullptr));
}

TEST_F(FacadeTest, SuccessiveLVOpsWithTheirMainResults)
{
    // Deliberately out of order and mixed with 11003, which is no LV op. The result has to drop
    // 11003 and come back in measuring order, not in the order of this list.
    const std::vector<int32_t> vec_study = {11010, 11003, 11008, 11009};
    std::vector<int32_t> vec_ops, vec_results;
    ASSERT_TRUE(UMeasDefFacade::GetLVSuccessiveId(11008, vec_study, vec_ops, vec_results));
    EXPECT_THAT(vec_ops, ElementsAre(11008, 11009, 11010));
    // Results run parallel to the ops, one for each. 11009 has no main result and keeps its place
    // with a 0; leaving it out would pair 12014 with the wrong op.
    EXPECT_THAT(vec_results, ElementsAre(12012, 0, 12014)); // the last op's output type 15
    // Emptied before the next call, so the check that follows sees that call's ids alone, whether
    // the function appends or replaces.
    vec_ops.clear();
    vec_results.clear();
    // The chain takes in ops of the given study and no others: with 11009 alone it ends there,
    // although 11010 would follow in the full study.
    ASSERT_TRUE(UMeasDefFacade::GetLVSuccessiveId(11009, {11009}, vec_ops, vec_results));
    EXPECT_THAT(vec_ops, ElementsAre(11009));
    vec_ops.clear();
    vec_results.clear();
    // Being in the study is not enough: 11003 is listed there but is no LV op, so no chain can
    // start from it.
    EXPECT_FALSE(UMeasDefFacade::GetLVSuccessiveId(11003, vec_study, vec_ops, vec_results));
    EXPECT_FALSE(UMeasDefFacade::GetLVSuccessiveId(999999, vec_study, vec_ops, vec_results));
    // Both failed calls must leave the outputs alone; the vectors were cleared just before them.
    EXPECT_TRUE(vec_ops.empty());
    EXPECT_TRUE(vec_results.empty());
}

// Maps item ids to one of three types, 0 to 2, through an integer output and through the enum.
TEST_F(FacadeTest, ShearWaveItemTypes)
{
    const std::pair<int32_t, int32_t> cases[] = {{115355, 0}, {115738, 1}, {115740, 2}, {115760, 2}, {115344, 0}};
    for (const auto& [n_id, n_type] : cases)
    {
        // -1 is none of the expected types, so even the cases that expect 0 prove that the call
        // wrote its output.
        int32_t n_out = -1;
        EXPECT_TRUE(UMeasDefFacade::GetSWEIMeasItemType(n_id, n_out)) << n_id;
        EXPECT_EQ(n_out, n_type) << n_id;
    }
    // Starts from a real type so that a failed call which still wrote a default such as 0 would
    // show.
    UMeasDefFacade::SWEIMeasItemType e_type = UMeasDefFacade::SWEI_G;
    EXPECT_FALSE(UMeasDefFacade::GetSWEIMeasItemType(6001, e_type));
    EXPECT_EQ(e_type, UMeasDefFacade::SWEI_G);
}

// Follows the lookups that lead from one definition to another: velocity result to op and back,
// report study or op to the position item, and mass item to its sub items.
TEST_F(FacadeTest, VascularInstanceOpsAndMassPositions)
{
    int32_t n_out = -1;
    // This lookup and the one below for 11017 are each other's reverse: 12008 leads to 11017, and
    // 11017 leads back to 12008.
    EXPECT_TRUE(UMeasDefFacade::GetVelResult2InstanceOpId(12008, n_out));
    EXPECT_EQ(n_out, 11017);
    EXPECT_FALSE(UMeasDefFacade::GetVelResult2InstanceOpId(6001, n_out));
    // 0 is the expected method, so the start value has to be something else for the check to mean
    // anything.
    int32_t n_method = -1;
    EXPECT_TRUE(UMeasDefFacade::GetVasInstanceOp2RefMethod(11017, n_out, n_method));
    EXPECT_EQ(n_out, 12008);
    EXPECT_EQ(n_method, 0);
    EXPECT_FALSE(UMeasDefFacade::GetVasInstanceOp2RefMethod(3001, n_out, n_method));

    // n_out still holds an id from the calls above. Resetting it makes sure that 12004 comes from
    // the next lookup.
    n_out = -1;
    EXPECT_TRUE(UMeasDefFacade::GetMassPositionId(13002, n_out));
    EXPECT_EQ(n_out, 12004);
    EXPECT_FALSE(UMeasDefFacade::GetMassPositionId(13001, n_out));
    EXPECT_FALSE(UMeasDefFacade::GetMassPositionId(11016, n_out)); // an op, not a report study
    // The reset matters here: the earlier lookup also gave 12004, and that leftover would satisfy
    // the check below even if the call wrote nothing.
    n_out = -1;
    // Starts from the op of breast mass 2 and reaches the same position item that report study
    // 13002 gave.
    EXPECT_TRUE(UMeasDefFacade::GetBreastOrThyroidMassPositionId(11016, n_out));
    EXPECT_EQ(n_out, 12004);
    EXPECT_FALSE(UMeasDefFacade::GetBreastOrThyroidMassPositionId(11015, n_out)); // nodule 10 has no position item
    EXPECT_FALSE(UMeasDefFacade::GetBreastOrThyroidMassPositionId(12004, n_out));

    std::vector<int32_t> vec_sub;
    // 12005 yields its two sub items. A sub item such as 12007 is a mass item in its own right,
    // while the position item 12004 and the op 11016 are not.
    EXPECT_TRUE(UMeasDefFacade::IsMassMeasItem(12005, vec_sub));
    EXPECT_THAT(vec_sub, ElementsAre(12006, 12007));
    EXPECT_TRUE(UMeasDefFacade::IsMassMeasItem(12007, vec_sub));
    EXPECT_FALSE(UMeasDefFacade::IsMassMeasItem(12004, vec_sub));
    // The same item asked of the nodule lookup: masses and nodules are kept apart.
    EXPECT_FALSE(UMeasDefFacade::IsNoduleMeasItem(12005, vec_sub));
    EXPECT_FALSE(UMeasDefFacade::IsMassMeasItem(11016, vec_sub));
}

// Two lookups that read a value stored with the definition, each tried on one definition that has
// it and one that does not.
TEST_F(FacadeTest, KeenPelvicWallAndRoiWidth)
{
    int32_t n_wall = -1;
    // The source wall belongs to UTA results. 12017 is a pelvic floor result of the same family,
    // but of the BSD kind, and so has none.
    EXPECT_TRUE(UMeasDefFacade::GetKeenPFUTASourceWall(12016, n_wall));
    EXPECT_EQ(n_wall, 1);
    EXPECT_FALSE(UMeasDefFacade::GetKeenPFUTASourceWall(12017, n_wall));
    float f_width = 0.0f;
    EXPECT_TRUE(UMeasDefFacade::GetROIWidth(11020, f_width));
    EXPECT_FLOAT_EQ(f_width, 1.5f);
    // 11003 is an op as well but has no such width, so the call reports failure and leaves no
    // width to rely on.
    EXPECT_FALSE(UMeasDefFacade::GetROIWidth(11003, f_width));
}

TEST_F(FacadeTest, WithoutDatabaseEverythingAnswersNo)
{
    // The fixture has already set things up with its database by the time the body runs, so that
    // state is put back first and the configuration then bound anew without one.
    PutBackProcessState();
    BindConfig(false);
    ScopedAssertRecorder asserts;
    // 11004 satisfies eight rules with the database in place, so a name answer surviving from
    // before would show up here. It includes IsElasRptStdStudyOrOp, which 11004 meets by its name;
    // the same rule still says yes below for 117880, an id from a fixed list.
    for (int32_t n = 0; n < UMeasDefFacade::RULE_COUNT; ++n)
        EXPECT_FALSE(UMeasDefFacade::Matches(static_cast<R>(n), 11004)) << n;
    EXPECT_EQ(UMeasDefFacade::GetUniqueName(11003), "");
    const char* names[] = {"B.MOPID.GEN.Elas"};
    EXPECT_FALSE(UMeasDefFacade::IsUniqueNameMatched(11003, names, 1));
    // The fixed id lists need no database.
    EXPECT_TRUE(UMeasDefFacade::IsElasRptStdStudyOrOp(117880));
}

// The name rules with every way of matching, asked of one custom op renamed
// to each name in turn: exact names, names made from patterns (their ends
// and just beyond), prefixes and fragments.
TEST_F(FacadeTest, NameRulesMatchWholeNamesPatternsPrefixesAndFragments)
{
    // The cast gives null if the node is missing or of another type, and the test stops there,
    // since each case renames this node.
    UMeasDAGNode* p_node = dynamic_cast<UMeasDAGNode*>(Manager()->SearchNode(10000030));
    ASSERT_NE(p_node, nullptr);
    struct Case
    {
        const char* szName;
        R eRule;
        bool bExpected;
    };
    // Numbered names run from 1 to 10, so nodules 0 and 11 are tried just outside, as is zone 7R
    // past 6R. The ending counts too: W is no Keen thyroid ending, and Sum is no zone. Several
    // names are asked of more than one rule, to show where rules overlap and where they part: the
    // Elas.Text.OP name is an STE and a text op but no STE ratio op. A ".Z" ending is no general
    // pattern either: OB.Duct.Art.Diam.Z is refused, while OB.LV.Area.Z in the table above is
    // accepted.
    const Case cases[] = {
        {"MOPID.SML.Keen.Thyroid.Nodule.1.L", UMeasDefFacade::RULE_IsKeenThyroidOp, true},
        {"MOPID.SML.Keen.Thyroid.Nodule.7.AP", UMeasDefFacade::RULE_IsKeenThyroidOp, true},
        {"MOPID.SML.Keen.Thyroid.Nodule.10.Vol", UMeasDefFacade::RULE_IsKeenThyroidOp, true},
        {"MOPID.SML.Keen.Thyroid.Nodule.11.Vol", UMeasDefFacade::RULE_IsKeenThyroidOp, false},
        {"MOPID.SML.Keen.Thyroid.Nodule.0.L", UMeasDefFacade::RULE_IsKeenThyroidOp, false},
        {"MOPID.SML.Keen.Thyroid.Nodule.3.W", UMeasDefFacade::RULE_IsKeenThyroidOp, false},
        {"MOPID.SML.Keen.Breast.Mass.4.H", UMeasDefFacade::RULE_IsKeenBreastOp, true},
        {"MOPID.SML.Keen.Breast.Mass.4.H", UMeasDefFacade::RULE_IsMassOp, true},
        {"MOPID.SML.Thyroid.Nodule.9.T", UMeasDefFacade::RULE_IsMassOp, true},
        {"MOPID.SML.Breast.Mass.10.NipDist", UMeasDefFacade::RULE_IsBreastMassNipDistOp, true},
        {"MOPID.SML.Breast.Mass.10.NipDist", UMeasDefFacade::RULE_IsMassOp, false},
        {"CAR.KeenBLine.Diagnosis.6R", UMeasDefFacade::RULE_IsKeenBLineDiag, true},
        {"CAR.KeenBLine.Diagnosis.7R", UMeasDefFacade::RULE_IsKeenBLineDiag, false},
        {"CAR.KeenBLine.Diagnosis.Sum", UMeasDefFacade::RULE_IsKeenBLineDiag, false},
        {"CAR.KeenBLine.Percent.3L", UMeasDefFacade::RULE_IsKeenBLinePercent, true},
        {"CAR.KeenBLine.Img.Sum", UMeasDefFacade::RULE_IsKeenBLineImgSum, true},
        {"RPT.CAR.KeenBLine.2R", UMeasDefFacade::RULE_IsKeenBLine2R, true},
        {"RPT.CAR.KeenBLine.2R", UMeasDefFacade::RULE_IsKeenBLine2L, false},
        {"CAR.KeenVTI.LVOT.VTI", UMeasDefFacade::RULE_IsKeenVTIItem, true},
        {"RPT.CAR.KeenVTI", UMeasDefFacade::RULE_IsKeenVTIItem, false},
        {"RPT.CAR.KeenVTI", UMeasDefFacade::RULE_IsKeenVTIReportStudy, true},
        {"CAR.KeenIVC.DMAX", UMeasDefFacade::RULE_IsKeenIVCItem, true},
        {"OB.HCc", UMeasDefFacade::RULE_IsHCCCalcItem, true},
        {"OB.HC", UMeasDefFacade::RULE_IsHCCCalcItem, false},
        {"OB.ACc_Chitty", UMeasDefFacade::RULE_IsACCCalcItem, true},
        {"VAS.RIMT.Max.Array", UMeasDefFacade::RULE_IsRIMTItem, true},
        {"VAS.RIMT.Max.Array", UMeasDefFacade::RULE_IsRIMTMaxArrayItem, true},
        {"GYN.Keen.FLC.Vol", UMeasDefFacade::RULE_IsKeenFollicleVol, true},
        {"GYN.Keen.FLC.Vol", UMeasDefFacade::RULE_IsIVFKeenFollicleItem, true},
        {"GYN.Keen.PF.CMPRT.1", UMeasDefFacade::RULE_IsKeenPevlicCMPRTItem, true},
        {"B.MOPID.SML.Strain.Ratio.A", UMeasDefFacade::RULE_IsElasAppStrainOp, true},
        {"B.MOPID.SML.Strain.Ratio.A", UMeasDefFacade::RULE_IsElasRptStdStudyOrOp, true},
        {"B.MOPID.SML.Strain.Ratio.A", UMeasDefFacade::RULE_IsSTERptStdStudyOrOp, false},
        {"B.MOPID.SML.Elas.Text.OP", UMeasDefFacade::RULE_IsElasAppSTEOp, true},
        {"B.MOPID.SML.Elas.Text.OP", UMeasDefFacade::RULE_IsElasAppTextOp, true},
        {"B.MOPID.SML.Elas.Text.OP", UMeasDefFacade::RULE_IsElasAppSTERatioOp, false},
        {"MOPID.ABD.LSM.Elas", UMeasDefFacade::RULE_IsElasAppSTERatioOp, true},
        {"MOPID.ABD.LSM.Elas", UMeasDefFacade::RULE_IsElasLSMOp, true},
        {"B.MOPID.GEN.Elas.Shadow", UMeasDefFacade::RULE_IsRulerShadowOp, true},
        {"B.MOPID.GEN.DirectionalRatio.D2", UMeasDefFacade::RULE_IsElasOp, true},
        {"B.MOPID.GEN.Elas.RAC.Xs", UMeasDefFacade::RULE_IsElasSupportExportOp, true},
        {"B.MOPID.GEN.StrainRatioTrace.B", UMeasDefFacade::RULE_IsStrainRatioSubOp, true},
        {"B.MOPID.GEN.StrainRatioTrace.C", UMeasDefFacade::RULE_IsStrainRatioSubOp, false},
        {"B.MOPID.GEN.CPP.Copy", UMeasDefFacade::RULE_IsCPPOp, true},
        {"D.MOPID.GEN.D.Trace.TAMAX", UMeasDefFacade::RULE_IsVolFlowSubOp, true},
        {"B.MOPID.GEN.Vas.Area", UMeasDefFacade::RULE_IsVolFlowSubOp, true},
        {"MOPID.CAR.RVAWs", UMeasDefFacade::RULE_IsLVOp, true},
        {"MOPID.CAR.RVAWs", UMeasDefFacade::RULE_IsLVLastOp, false},
        {"MOPID.CAR.LVPWs", UMeasDefFacade::RULE_IsLVLastOp, true},
        {"OB.FHR.Auto", UMeasDefFacade::RULE_IsFHRItem, true},
        {"OB.AFI", UMeasDefFacade::RULE_IsAFItem, true},
        {"GYN.Keen.PF.BND", UMeasDefFacade::RULE_IsPelvicBNDCalcItem, true},
        {"OB.Duct.Art.Diam", UMeasDefFacade::RULE_IsZScoreMeasItem, true},
        {"OB.Duct.Art.Diam.Z", UMeasDefFacade::RULE_IsZScoreMeasItem, false},
        {"", UMeasDefFacade::RULE_IsGenOpItem, false},
    };
    for (const Case& c : cases)
    {
        // The node is the one the manager holds for 10000030, so the question by id below already
        // sees the new name.
        p_node->SetUniqueName(c.szName);
        EXPECT_EQ(UMeasDefFacade::Matches(c.eRule, 10000030), c.bExpected)
            << c.szName << ": " << UMeasDefFacade::GetRuleName(c.eRule);
    }
}

// A node keeps the answers of its name; renaming it must make them new,
// whichever way the rule decides (its own names, or its other rules).
TEST_F(FacadeTest, NameAnswersFollowTheNodesName)
{
    // The same custom op as in the test above, used here for a series of renames with several
    // rules asked after each.
    UMeasDAGNode* p_node = dynamic_cast<UMeasDAGNode*>(Manager()->SearchNode(10000030));
    ASSERT_NE(p_node, nullptr);
    // Held as a string of its own, because the node's name is overwritten in the loop and is
    // needed again at the end.
    const std::string str_old = p_node->GetUniqueName();
    // Each column stands for a rule that decides in a different way, so kept answers are checked
    // for all these ways at once.
    const struct
    {
        const char* szName;
        bool bFHR;    // a name of its own or of its other rule
        bool bLV;     // names only
        bool bGenOp;  // prefixes
        bool bCpp;    // names, or the context's for a pseudo op
    } cases[] = {
        {"OB.FHR", true, false, false, false},
        {"OB.FHR.Auto", true, false, false, false},
        {"MOPID.CAR.IVSTd", false, true, false, false},
        {"B.MOPID.GEN.Elas", false, false, true, false},
        {"B.MOPID.GEN.CPP.Ellipse", false, false, true, true},
        {"OB.FHR", true, false, false, false},
        {"", false, false, false, false},
    };
    // The order of the rows is part of the test. OB.FHR comes back after names that answer
    // differently, so an answer left over from the previous name would be wrong. From OB.FHR.Auto
    // to MOPID.CAR.IVSTd, for example, the first column turns to no and the second to yes. The
    // empty name at the end must clear everything.
    for (const auto& c : cases)
    {
        p_node->SetUniqueName(c.szName);
        // The first round works the answers out after the rename, the second can take them from
        // the node; both must agree.
        for (int n_ask = 0; n_ask < 2; ++n_ask)
        {
            EXPECT_EQ(UMeasDefFacade::IsFHRItem(10000030), c.bFHR) << c.szName;
            EXPECT_EQ(UMeasDefFacade::IsLVOp(10000030), c.bLV) << c.szName;
            EXPECT_EQ(UMeasDefFacade::IsGenOpItem(10000030), c.bGenOp) << c.szName;
            EXPECT_EQ(UMeasDefFacade::IsCppEllipseOp(10000030), c.bCpp) << c.szName;
        }
    }
    // Gives the node its own name back, so that the test leaves it as it was found.
    p_node->SetUniqueName(str_old.c_str());
}
