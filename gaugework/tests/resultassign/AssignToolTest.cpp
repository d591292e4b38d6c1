// The static predicates of result assignment over a definition graph with
// ops of several rulers, output types and units: the tool-type table,
// unit categories, tool types, image types, output types and the lookups
// of packages.

#include "FakeMeasImgInterface.h"
#include "MeasDefFixture.h"
#include "MeasRecorder.h"
#include "UBaseMeasOpDef.h"
#include "UMeasDefManagerEx.h"
#include "UMeasPackDefEx.h"
#include "UMeasResultAssignTool.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

using namespace meas_test;

// Checks, mostly through tables of cases, the questions a match asks about two ops: whether their
// tool names, image types, output meanings and unit categories fit. The table tests work on plain
// numbers, while the fixture tests load a definition graph and resolve ids to ops through its
// manager. Several predicates take the source op first and the candidate second and give another
// answer when swapped, so the order in the case tables matters. IsExist is tested both on its own
// and while a source scope is held, during which it keeps the names of the list between calls; the
// access struct provides that scope.
struct UMeasResultAssignToolTestAccess
{
    // What a match holds while it runs.
    using SourceScope = UMeasResultAssignTool::ScopedSourceResults;
};

namespace
{
// The ids run without a gap from kToolDist to kToolTemp, and the listing test loops over that
// range. A new op placed inside or after it has to keep the run unbroken and move the end of that
// loop.
constexpr int32_t kToolDist = 165001;
constexpr int32_t kToolCarLen = 165002;
constexpr int32_t kToolArea = 165003;
constexpr int32_t kToolJoined = 165004;
constexpr int32_t kToolMLen = 165005;
constexpr int32_t kToolOdd = 165006;
constexpr int32_t kToolSpectrum = 165007;
constexpr int32_t kToolLV = 165008;
constexpr int32_t kToolHidden = 165009;
constexpr int32_t kToolCalcA = 165010;
constexpr int32_t kToolCalcB = 165011;
constexpr int32_t kToolCalcC = 165012;
constexpr int32_t kToolSpectrum2 = 165013;
constexpr int32_t kToolTemp = 165014;

class AssignToolTest : public MeasDefFixture
{
protected:
    void SetUp() override
    {
        // The base fixture has to be set up before rows can be added, and the rows are added
        // before the manager is fetched, so that lookups find the ops they define.
        MeasDefFixture::SetUp();
        AddRows("definition/resultassign-items.sql");
        m_pManager = Manager();
    }

    UBaseMeasOpDef* Op(int32_t n_id)
    {
        // An unknown id is reported here, but null is still returned and the test goes on, so the
        // message with the id comes before any later failure it causes.
        UBaseMeasOpDef* p_op = m_pManager->GetOpItemById(n_id);
        EXPECT_NE(p_op, nullptr) << n_id;
        return p_op;
    }
    // Null for an op of another kind, without a report of its own. Pass ids of measure ops here
    // and ids of calculation ops to CalcOp.
    UMeasOpDef* MeasOp(int32_t n_id) { return dynamic_cast<UMeasOpDef*>(Op(n_id)); }
    UMeasCompositeOpDef* CalcOp(int32_t n_id) { return dynamic_cast<UMeasCompositeOpDef*>(Op(n_id)); }

    UMeasDefManagerEx* m_pManager = nullptr;
};

TEST(AssignToolTableTest, HoldsEveryRulerOnceUnderItsName)
{
    const auto& rows = UMeasResultAssignTool::GetToolTypeMap();
    // Fixes the size of the table, so adding or removing a ruler means changing this number too.
    ASSERT_EQ(rows.size(), 126u);
    std::set<int> set_rulers;
    for (const UMeasTooTypeMapData& row : rows)
    {
        // insert reports false in second when the ruler is already in the set, which catches a
        // ruler listed twice.
        EXPECT_TRUE(set_rulers.insert(row.m_nRulerType).second) << row.m_nRulerType;
        EXPECT_FALSE(row.m_strToolType.empty()) << row.m_nRulerType;
    }
    struct Case
    {
        int nRuler;
        const char* szName;
    };
    // Some names are two names run together, such as "b_lengthm_length". The containment test for
    // tool types depends on that spelling, so it must not be tidied up.
    const Case cases[] = {{0, "dummy"},          {112, "b_length"},   {145, "angle"},     {16, "areacross_a"},
                          {135, "velopwtrace"},  {97, "trace"},       {38, "b_lengthm_length"},
                          {42, "b_parallelm_parallel"}, {117, "m_lengthtime"}, {165, "hri"}, {166, "hr"},
                          {57, "area_ratio"},    {49, "cubage"},      {144, "strain"}};
    for (const Case& c : cases)
    {
        // Without this flag a ruler missing from the table would pass unnoticed, because the name
        // comparison inside the loop would not run.
        bool b_found = false;
        for (const UMeasTooTypeMapData& row : rows)
        {
            if (row.m_nRulerType == c.nRuler)
            {
                b_found = true;
                EXPECT_EQ(row.m_strToolType, c.szName) << c.nRuler;
            }
        }
        EXPECT_TRUE(b_found) << c.nRuler;
    }
}

TEST(AssignToolTableTest, UnitCategoriesCompareByThousands)
{
    struct Case
    {
        int32_t nA;
        int32_t nB;
        bool bSame;
    };
    // The thousands decide: 6001 and 6002 both give 6, while 17999 gives 17 and 18000 gives 18.
    // Categories 6 and 18 count as one, so 6001 fits 18002 but not 7001. Below a thousand, 999 and
    // 5 share category 0, and -1 and -1002 lie in different thousands.
    const Case cases[] = {{6001, 18002, true}, {18000, 6999, true}, {6001, 7001, false}, {999, 5, true},
                          {6001, 6002, true},  {5000, 6001, false}, {18000, 18999, true}, {-1, -1002, false},
                          {3001, 3999, true},  {17999, 18000, false}};
    for (const Case& c : cases)
    {
        EXPECT_EQ(UMeasResultAssignTool::IsSameUnitType(c.nA, c.nB), c.bSame) << c.nA << " " << c.nB;
        // Asked in both orders, since the rule that joins 6 and 18 has to hold from either side.
        EXPECT_EQ(UMeasResultAssignTool::IsSameUnitType(c.nB, c.nA), c.bSame) << c.nB << " " << c.nA;
    }
}

TEST(AssignToolTableTest, ImageTypesMeetOnTheFirstEightViews)
{
    struct Case
    {
        int nA;
        int nB;
        bool bMatch;
    };
    // 1 works on two-dimensional views, 8 on M views, 9 on M and spectrum.
    const Case cases[] = {{1, 1, true}, {1, 8, false}, {8, 9, true}, {9, 8, true}, {1, 9, false}, {1, 9999, false}};
    // One shared view is enough: 8 and 9 meet on M in both orders, while 1 and 9 have none in
    // common. The value 9999 against 1 gives false.
    for (const Case& c : cases)
        EXPECT_EQ(UMeasResultAssignTool::IsImgTypeMatch(c.nA, c.nB), c.bMatch) << c.nA << " " << c.nB;
}

TEST_F(AssignToolTest, ToolTypesMatchByNameContainment)
{
    struct Case
    {
        int32_t nA;
        int32_t nB;
        bool bMatch;
    };
    // The first op is the source and the second the candidate. The candidate's ruler must be in
    // the table, and this is decided before the names are compared: kToolOdd against itself fails
    // although an empty name would stand inside an empty name.
    const Case cases[] = {
        {kToolDist, kToolCarLen, true},   // both "b_length"
        {kToolJoined, kToolMLen, true},   // "m_length" inside the joined name
        {kToolMLen, kToolJoined, true},
        {kToolDist, kToolArea, false},    // "b_length" against "area"
        {kToolDist, kToolOdd, false},     // a ruler outside the table never receives
        {kToolOdd, kToolDist, true},      // but the empty name stands inside every name
        {kToolOdd, kToolOdd, false},
        {kToolSpectrum, kToolSpectrum2, true},
    };
    for (const Case& c : cases)
        EXPECT_EQ(UMeasResultAssignTool::IsMeasToolTypeMatch(MeasOp(c.nA), MeasOp(c.nB)), c.bMatch)
            << c.nA << " " << c.nB;
    // A missing source gives false and is not dereferenced.
    EXPECT_FALSE(UMeasResultAssignTool::IsMeasToolTypeMatch(nullptr, MeasOp(kToolDist)));
}

TEST_F(AssignToolTest, TemporaryOutputsDependOnTheSpectrum)
{
    EXPECT_FALSE(UMeasResultAssignTool::IsTempOutputType(nullptr, 32));
    // Meaning 32 is the one value here that depends on the op: temporary for a spectrum, but not
    // for a distance or for no op.
    EXPECT_TRUE(UMeasResultAssignTool::IsTempOutputType(Op(kToolSpectrum), 32));
    EXPECT_FALSE(UMeasResultAssignTool::IsTempOutputType(Op(kToolDist), 32));
    // These meanings are temporary even without an op, so null must be accepted.
    for (int32_t n_meaning : {141, 164, 165, 166})
        EXPECT_TRUE(UMeasResultAssignTool::IsTempOutputType(nullptr, n_meaning)) << n_meaning;
    // 140 lies just below 141 and 167 just above 166, which guards the edges of the listed values.
    // The spectrum op is used to show that it makes no other meaning temporary.
    for (int32_t n_meaning : {0, 4, 15, 140, 167})
        EXPECT_FALSE(UMeasResultAssignTool::IsTempOutputType(Op(kToolSpectrum), n_meaning)) << n_meaning;
}

TEST_F(AssignToolTest, OutputTypesCorrespond)
{
    struct Case
    {
        int32_t nSrc;
        int32_t nDst;
        bool bMatch;
        const char* szWhy;
    };
    // Read each row as source onto candidate. The two spectrum ops both carry 32, yet they do not
    // match, so the temporary check outweighs equal meanings. The rule for 15 onto 0 looks at the
    // candidate's kind, which is why the swapped pair fails. Meanings 4 and 143 stand for each
    // other in both directions.
    const Case cases[] = {
        {kToolDist, kToolCarLen, true, "equal meanings"},
        {kToolArea, kToolJoined, true, "4 against 143"},
        {kToolJoined, kToolArea, true, "143 against 4"},
        {kToolDist, kToolLV, true, "15 onto 0 of a left-ventricle op"},
        {kToolLV, kToolDist, false, "0 onto 15 of an op that is no left-ventricle op"},
        {kToolDist, kToolHidden, false, "candidate result not shown"},
        {kToolHidden, kToolDist, false, "source result not shown"},
        {kToolSpectrum, kToolSpectrum2, false, "a spectrum's 32 is temporary"},
        {kToolTemp, kToolSpectrum, false, "the spectrum candidate's 32 is temporary"},
        {kToolTemp, kToolTemp, true, "32 of an op that is no spectrum counts"},
        {kToolCalcA, kToolCalcB, true, "calculation items of categories 6 and 18"},
        {kToolCalcA, kToolCalcC, false, "calculation items of categories 6 and 7"},
        {kToolDist, kToolArea, false, "15 against 4"},
    };
    // The reason text is printed on failure, since the two ids alone do not tell which rule broke.
    for (const Case& c : cases)
        EXPECT_EQ(UMeasResultAssignTool::IsOutPutTypeMatch(Op(c.nSrc), Op(c.nDst)), c.bMatch) << c.szWhy;
    EXPECT_FALSE(UMeasResultAssignTool::IsOutPutTypeMatch(nullptr, Op(kToolDist)));
}

TEST_F(AssignToolTest, CalculationOpsCompareTheirItemUnitsPairwise)
{
    // The relation does not carry over: 165020 and 165021 each fit 165022 but do not fit each
    // other. It therefore cannot be replaced by sorting ops into groups and comparing the groups.
    EXPECT_FALSE(UMeasResultAssignTool::IsWithSameUnitType(CalcOp(165020), CalcOp(165021)));
    EXPECT_TRUE(UMeasResultAssignTool::IsWithSameUnitType(CalcOp(165020), CalcOp(165022)));
    EXPECT_TRUE(UMeasResultAssignTool::IsWithSameUnitType(CalcOp(165020), CalcOp(165023)));
    EXPECT_TRUE(UMeasResultAssignTool::IsWithSameUnitType(CalcOp(165021), CalcOp(165022)));
    // Null means there is nothing to compare and gives true here, unlike the tool and output type
    // tests, where a null source gives false.
    EXPECT_TRUE(UMeasResultAssignTool::IsWithSameUnitType(CalcOp(165021), nullptr));
    // Studies are no calculation ops: nothing to compare.
    EXPECT_TRUE(UMeasResultAssignTool::IsWithSameUnitType(CalcOp(165020), m_pManager->GetStudyDef(2001)));
}

TEST_F(AssignToolTest, ListsAndUnitsOfItems)
{
    // No source scope is held in this test, so IsExist has to answer from the list alone.
    const std::vector<UBaseMeasOpDef*> vec_list = {Op(kToolArea), Op(kToolDist)};
    EXPECT_TRUE(UMeasResultAssignTool::IsExist(vec_list, Op(kToolDist)));
    EXPECT_FALSE(UMeasResultAssignTool::IsExist(vec_list, Op(kToolCarLen)));
    EXPECT_FALSE(UMeasResultAssignTool::IsExist({}, Op(kToolDist)));

    EXPECT_EQ(UMeasResultAssignTool::GetUnitType(165101), 3001);
    EXPECT_EQ(UMeasResultAssignTool::GetUnitType(165111), 18002);
    // Units belong to items. The id of an op and a negative id both give 0, so 0 stands for no
    // unit found and is not an error.
    EXPECT_EQ(UMeasResultAssignTool::GetUnitType(kToolDist), 0);
    EXPECT_EQ(UMeasResultAssignTool::GetUnitType(-5), 0);
}

// While a match runs, the listing test keeps the names of the list it is
// asked about: each op is found once it or an op of the same unique name is
// listed, however long the list grows, and a list of its own starts empty.
TEST_F(AssignToolTest, ListingTestDuringAMatchFindsListedNames)
{
    std::vector<UBaseMeasOpDef*> vec_ops;
    // Collects 18 ops, 14 from the first range and 4 from the second, enough to make the list grow
    // many times below.
    for (int32_t n_id = kToolDist; n_id <= kToolTemp; ++n_id)
        vec_ops.push_back(Op(n_id));
    for (int32_t n_id = 165020; n_id <= 165023; ++n_id)
        vec_ops.push_back(Op(n_id));
    // Ops not in the graph: one named as a listed op, one named apart.
    UMeasOpDefCustom twin(165901, "Twin", 2, -1);
    // The id stays different from that of kToolArea, so finding the twin later proves that names
    // are compared and not ids or pointers.
    twin.SetUniqueName(Op(kToolArea)->GetUniqueName());
    UMeasOpDefCustom apart(165902, "Apart", 2, -1);
    apart.SetUniqueName("MOPID.TEST.RA.Apart");
    const std::set<std::string> set_names = [&] {
        std::set<std::string> names;
        for (UBaseMeasOpDef* p_op : vec_ops)
            names.insert(p_op->GetUniqueName());
        return names;
    }();
    // The premise of the loop below: if two ops shared a name, the second would be found before it
    // was listed and the first expectation would fail for the wrong reason.
    ASSERT_EQ(set_names.size(), vec_ops.size()) << "the ops need names of their own";

    // Held until the end of the test, so every IsExist call below runs as it would during a match.
    const UMeasResultAssignToolTestAccess::SourceScope source(Op(kToolDist));
    std::vector<UBaseMeasOpDef*> vec_list;
    for (UBaseMeasOpDef* p_op : vec_ops)
    {
        // Asking before and after each push_back checks that the kept names catch up with the
        // list. The vector may move its storage while growing, so they must not depend on an old
        // element address.
        EXPECT_FALSE(UMeasResultAssignTool::IsExist(vec_list, p_op)) << p_op->GetUniqueName();
        vec_list.push_back(p_op);
        EXPECT_TRUE(UMeasResultAssignTool::IsExist(vec_list, p_op)) << p_op->GetUniqueName();
        // An op listed before stays found as the list grows.
        EXPECT_TRUE(UMeasResultAssignTool::IsExist(vec_list, vec_list.front()));
    }
    EXPECT_TRUE(UMeasResultAssignTool::IsExist(vec_list, &twin));
    EXPECT_FALSE(UMeasResultAssignTool::IsExist(vec_list, &apart));
    for (UBaseMeasOpDef* p_op : vec_ops)
        EXPECT_TRUE(UMeasResultAssignTool::IsExist(vec_list, p_op)) << p_op->GetUniqueName();

    // A second list while the first still exists. kToolDist is listed in the first and must not be
    // found here, whereas kToolArea is found through the twin's name.
    std::vector<UBaseMeasOpDef*> vec_other = {&twin};
    EXPECT_FALSE(UMeasResultAssignTool::IsExist(vec_other, Op(kToolDist)));
    EXPECT_TRUE(UMeasResultAssignTool::IsExist(vec_other, Op(kToolArea)));
    EXPECT_FALSE(UMeasResultAssignTool::IsExist(vec_other, &apart));
    // The op was just reported as not listed; that answer must not stick once the op is added.
    vec_other.push_back(&apart);
    EXPECT_TRUE(UMeasResultAssignTool::IsExist(vec_other, &apart));
}

TEST_F(AssignToolTest, CurrentPackageIsWhatTheManagerNames)
{
    {
        // The second argument is the package id the recorder names. Each recorder lives in a block
        // of its own, so it is gone before the next one is built.
        MeasRecorder manager(2471, 1001);
        UMeasPackDefEx* p_pack = UMeasResultAssignTool::GetCurrentMeasPackDef();
        ASSERT_NE(p_pack, nullptr);
        EXPECT_EQ(p_pack->GetNodeId(), 1001);
        ASSERT_EQ(manager.Of(26307).size(), 1u);
    }
    {
        // The id of an op or a study names no package.
        MeasRecorder manager(2471, kToolDist);
        // The graph does hold a node with this id, but of another kind, so the lookup has to check
        // the kind and give null.
        EXPECT_EQ(UMeasResultAssignTool::GetCurrentMeasPackDef(), nullptr);
    }
    {
        MeasRecorder manager(2471, 2001);
        EXPECT_EQ(UMeasResultAssignTool::GetCurrentMeasPackDef(), nullptr);
    }
    // Lookup by id works without a recorder, as the last one is already gone. The result is used
    // without a null check, so the fixture's rows must contain package 10000010.
    EXPECT_EQ(UMeasResultAssignTool::GetMeasPackDef(10000010)->GetNodeId(), 10000010);
    EXPECT_EQ(UMeasResultAssignTool::GetMeasPackDef(2001), nullptr);
}

TEST_F(AssignToolTest, DefaultPackageFollowsTheExamMode)
{
    // Asked before the image interface exists: without it there is no exam mode to start from, and
    // the answer is null.
    EXPECT_EQ(UMeasResultAssignTool::GetDefaultMeasPackDef(), nullptr);
    ScopedImgInterface img;
    img->examMode = UGUID(kExamA);
    // Ties package 1001 to the exam mode the interface reports. Both sides use the same id; with a
    // different mode the lookup would not lead to this package.
    m_pManager->ApplyPackToExam(img->examMode, 1001, true, true);
    UMeasPackDefEx* p_pack = UMeasResultAssignTool::GetDefaultMeasPackDef();
    ASSERT_NE(p_pack, nullptr);
    EXPECT_EQ(p_pack->GetNodeId(), 1001);
}
} // namespace
