/*
 * Creates custom measure and calculation ops from existing ones and checks the copies against a
 * definition database filled from SQL scripts. A test calls the fixture's Create, which runs the
 * generator on m_data, and then finds the copied op and items through the id maps in m_data and
 * the definition manager. The manager is a single shared instance that holds what was registered,
 * so it is released after each test. Naming rules are tested directly on the generator's static
 * functions.
 */
#include "StepControllerHarness.h"
#include "UBaseMeasItemDefEx.h"
#include "UBaseMeasOpDef.h"
#include "UCustomCreateItemData.h"
#include "UCustomMeasItemGenerator.h"
#include "UMeasDefManagerEx.h"
#include "UMeasIdGenerator.h"
#include "UMeasPackDefEx.h"
#include "UMeasQualifier.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <set>
#include <string>
#include <vector>

using namespace meas_test;

// GenerateUniquedName changes its string in place, so this works on a copy and hands the result
// back for a simple comparison.
struct UCustomMeasItemGeneratorTestAccess
{
    static std::string Unique(const std::string& str_name)
    {
        std::string str_out = str_name;
        UCustomMeasItemGenerator::GenerateUniquedName(str_out);
        return str_out;
    }
};

namespace
{
// These ids have to agree with the definitions loaded for the suite; the expected captions, units
// and orders below belong to them.
constexpr int32_t kGenPack = 1301;
constexpr int32_t kGenStudyB = 2001;
constexpr int32_t kGenLenOp = 170100;
constexpr int32_t kGenLenD = 170101;
constexpr int32_t kGenLenSum = 170102;
constexpr int32_t kGenOuter = 170103;
constexpr int32_t kGenDepthOp = 170200;
constexpr int32_t kGenSpecOp = 170300;
constexpr int32_t kGenRatioOp = 160600;
constexpr int32_t kGenRatioA = 160611;
constexpr int32_t kGenRatioB = 160612;

// A plain snapshot of one op result, so a test can check order, type and both display flags by
// index.
struct GenResult
{
    int32_t nItemId;
    int32_t nType;
    bool bDisplay;
    bool bRptDisplay;
};

// Keeps the op's own result order, which the tests rely on. A result without a target is recorded
// as -1 instead of being skipped, so the count stays true.
std::vector<GenResult> GenResults(UBaseMeasOpDef* p_op)
{
    std::vector<GenResult> vec_results;
    UMeasOpDef::OpResult it(p_op);
    while (it.Next())
    {
        vec_results.push_back({it.CurrTarget() != nullptr ? it.CurrTarget()->GetNodeId() : -1, it.CurrentType(),
                               it.CurrentIsDispaly(), it.CurrentRptIsDispaly()});
    }
    return vec_results;
}

UMeasDefManagerEx* GenDefsOf() { return UMeasDefManagerEx::GetInstance(); }

// The custom name spaces (9 to 12) share one range and one counter: the
// generator names the lowest of them for every custom id.
UMeasIdGenerator::IdNameSpace GenSpaceOf(int32_t n_id)
{
    return GenDefsOf()->GetIdGenerator()->GetNameSpaceFromId(n_id);
}

// GoogleTest builds a new fixture object for each test, so m_data and its id maps start afresh
// every time, whereas the rows are set up once for the whole suite.
class CustomMeasItemGeneratorTest : public StepControllerHarness
{
protected:
    static void SetUpTestSuite()
    {
        SetUpSuiteWithRows(ReadTestScript("definition/step-items.sql") +
                           ReadTestScript("definition/roottree-packages.sql") +
                           ReadTestScript("definition/customitem-ops.sql"));
    }
    void TearDown() override
    {
        // The custom definitions made by a test are forgotten; the next
        // test loads the unchanged definition database again.
        UMeasDefManagerEx::ReleaseInstance();
        // The override replaces the harness's own TearDown, so that one has to be called here
        // explicitly.
        StepControllerHarness::TearDown();
    }

    UBaseMeasOpDef* Create(const char* sz_name, int32_t n_src, UMeasQualifier* p_qualifier = nullptr,
                           int32_t n_pack = kGenPack)
    {
        // The source and package ids go into m_data as well as into the call, so both always name
        // the same op and package.
        m_data.m_nSrcOpId = n_src;
        m_data.m_nPackId = n_pack;
        // The generator ends with this function; what it recorded is read afterwards through
        // m_data.
        UCustomMeasItemGenerator generator(m_data);
        return generator.Create(sz_name, n_pack, n_src, p_qualifier);
    }
    // Useful only after Create has filled the map. The result of GetPair is not passed on, so a
    // missing pair can only be noticed from the id returned.
    int32_t CopyOf(int32_t n_src_item) const
    {
        int32_t n_copy = -1;
        m_data.m_pItemIdMap->GetPair(n_src_item, n_copy);
        return n_copy;
    }

    UCustomCreateItemData m_data;
};
} // namespace

// Follows one op through the whole copy: the op itself, its place in the graph, its results, and
// the calculated item whose variables must point at the copies.
TEST_F(CustomMeasItemGeneratorTest, MeasureOpCopiedWithItemsAndHiddenReferences)
{
    UBaseMeasOpDef* p_op = Create("Span", kGenLenOp);
    ASSERT_NE(p_op, nullptr);
    EXPECT_EQ(p_op->GetNodeType(), MEAS_NODE_MEAS_OP_CUSTOM);
    EXPECT_EQ(GenSpaceOf(p_op->GetNodeId()), UMeasIdGenerator::ID_NS_CUSTOM_MEAS_ITEM);
    int32_t n_mapped_op = -1;
    ASSERT_TRUE(m_data.m_pOpIdMap->GetPair(kGenLenOp, n_mapped_op));
    EXPECT_EQ(n_mapped_op, p_op->GetNodeId());
    // Two results: the name and the source's full name; the custom mark.
    EXPECT_EQ(std::string(p_op->GetCaption()), "Span GEN Len*");
    // Parameter 1 carries the package id, on the op and on its copied item alike.
    EXPECT_EQ(p_op->getParameter(1), kGenPack);
    EXPECT_EQ(p_op->GetRulerType(), 1);
    EXPECT_TRUE(p_op->GetCanSelectMeasMethod());
    EXPECT_EQ(p_op->GetParentId(), kGenStudyB);
    // Registered in the graph, under the custom top package.
    EXPECT_EQ(GenDefsOf()->GetOpItemById(p_op->GetNodeId()), p_op);
    UMeasPackDefEx* p_top = GenDefsOf()->GetCustomOpTopPack();
    ASSERT_NE(p_top, nullptr);
    EXPECT_EQ(p_top->GetNodeId(), UMeasDefManagerEx::s_nCustomTopPackId);
    EXPECT_TRUE(p_top->HasChild(p_op->GetNodeId()));

    const int32_t n_d = CopyOf(kGenLenD);
    const int32_t n_sum = CopyOf(kGenLenSum);
    const int32_t n_outer = CopyOf(kGenOuter);
    EXPECT_EQ(GenSpaceOf(n_d), UMeasIdGenerator::ID_NS_CUSTOM_MEAS_ITEM);
    EXPECT_EQ(GenSpaceOf(n_sum), UMeasIdGenerator::ID_NS_CUSTOM_MEAS_ITEM);
    EXPECT_EQ(GenSpaceOf(n_outer), UMeasIdGenerator::ID_NS_CUSTOM_MEAS_ITEM);
    // A set drops duplicates, so a size of 4 means that the op and its three items all have
    // different ids.
    EXPECT_EQ((std::set<int32_t>{p_op->GetNodeId(), n_d, n_sum, n_outer}).size(), 4u) << "each id once";
    // The general item the sum reads comes first as a hidden result with
    // the meaning its unique name gives.
    const std::vector<GenResult> vec_results = GenResults(p_op);
    // Order matters: the distance, then the hidden item the sum needs, then the sum that reads
    // both.
    ASSERT_EQ(vec_results.size(), 3u);
    EXPECT_EQ(vec_results[0].nItemId, n_d);
    EXPECT_EQ(vec_results[0].nType, 15);
    EXPECT_EQ(vec_results[1].nItemId, n_outer);
    EXPECT_EQ(vec_results[1].nType, 10);
    EXPECT_FALSE(vec_results[1].bDisplay);
    EXPECT_FALSE(vec_results[1].bRptDisplay);
    EXPECT_EQ(vec_results[2].nItemId, n_sum);
    EXPECT_EQ(vec_results[2].nType, 255);
    EXPECT_TRUE(vec_results[2].bDisplay);
    EXPECT_FALSE(vec_results[2].bRptDisplay);

    UBaseMeasItemDefEx* p_d = GenDefsOf()->GetItemById(n_d);
    ASSERT_NE(p_d, nullptr);
    EXPECT_EQ(std::string(p_d->GetCaption()), "Span Len D*");
    EXPECT_EQ(p_d->GetUnit(), 3001);
    EXPECT_EQ(p_d->getParameter(1), kGenPack);
    EXPECT_FLOAT_EQ(p_d->GetHighLimit().fValue, 500.0f);

    // The copied sum reads the copies, under the source's variable names
    // cut to 31 characters; its formula is cut to 87 characters.
    auto* p_sum = dynamic_cast<UCalcItemDefEx*>(GenDefsOf()->GetItemById(n_sum));
    // The cast gives null if the copy is not a calculated item, which would mean that the kind of
    // the source was lost.
    ASSERT_NE(p_sum, nullptr);
    EXPECT_EQ(std::string(p_sum->GetCaption()), "Span Sum*");
    ASSERT_NE(p_sum->GetFormulaDef(), nullptr);
    // "a+b+" is 4 characters, and 83 more make up the 87.
    EXPECT_EQ(std::string(p_sum->GetFormulaDef()->GetFormulaStr()), "a+b+" + std::string(83, 'a'));
    std::vector<UMeasDefStructApp::FormulaRefItem> vec_refs;
    p_sum->GetVariableList(vec_refs);
    ASSERT_EQ(vec_refs.size(), 2u);
    // The variables refer to the new ids. If they kept the source ids, the custom sum would read
    // the original op's items.
    EXPECT_EQ(vec_refs[0].nItemId, n_d);
    EXPECT_EQ(vec_refs[0].strVarName, "a");
    EXPECT_EQ(vec_refs[1].nItemId, n_outer);
    EXPECT_EQ(vec_refs[1].strVarName, std::string("b_variable_with_a_name_longer_than_31").substr(0, 31));

    EXPECT_TRUE(m_pAsserts->Reported().empty());

    // Every new item is noted as made from the result window, once.
    const std::vector<int32_t>& vec_noted = GenDefsOf()->GetCustomItemsByResultWindow();
    // A count of exactly 1 catches an item that was not noted as well as one noted twice.
    for (int32_t n_id : {n_d, n_sum, n_outer})
    {
        EXPECT_EQ(std::count(vec_noted.begin(), vec_noted.end(), n_id), 1) << n_id;
    }
}

// The angle is given as 3, yet the parameters checked for the op read 1: they tell that a category
// is set, not which value it has.
TEST_F(CustomMeasItemGeneratorTest, DepthResultNamingAndQualifierFlags)
{
    UMeasQualifier qualifier;
    ASSERT_TRUE(qualifier.SetValueByCategory(QUAL_LOC, 1));
    ASSERT_TRUE(qualifier.SetValueByCategory(QUAL_ANGLE, 3));
    ASSERT_TRUE(qualifier.SetValueByCategory(QUAL_WALL, 1));
    // The value -1 stands for a category that was named but left without a value.
    ASSERT_TRUE(qualifier.SetValueByCategory(QUAL_FETUS, -1));
    UBaseMeasOpDef* p_op = Create("Gap", kGenDepthOp, &qualifier);
    ASSERT_NE(p_op, nullptr);
    // The op named by the name alone (a depth op), flags of the qualifier.
    EXPECT_EQ(std::string(p_op->GetCaption()), "Gap*");
    EXPECT_EQ(p_op->getParameter(2), 1);
    EXPECT_EQ(p_op->getParameter(15), 1);
    EXPECT_EQ(p_op->getParameter(14), 1);
    EXPECT_FALSE(p_op->HasParameter(4)) << "a category without value sets nothing";
    EXPECT_FALSE(p_op->HasParameter(3));
    // The first result takes the bare name "Gap"; the second adds its own part and becomes "Gap
    // Depth". The star at the end marks both as custom.
    const std::vector<GenResult> vec_results = GenResults(p_op);
    ASSERT_EQ(vec_results.size(), 2u);
    UBaseMeasItemDefEx* p_dist = GenDefsOf()->GetItemById(vec_results[0].nItemId);
    UBaseMeasItemDefEx* p_depth = GenDefsOf()->GetItemById(vec_results[1].nItemId);
    ASSERT_NE(p_dist, nullptr);
    ASSERT_NE(p_depth, nullptr);
    EXPECT_EQ(std::string(p_dist->GetCaption()), "Gap*");
    EXPECT_EQ(std::string(p_depth->GetCaption()), "Gap Depth*");
    // The items do not take the qualifier.
    EXPECT_FALSE(p_dist->HasParameter(2));
    EXPECT_FALSE(p_dist->HasParameter(15));
}

TEST_F(CustomMeasItemGeneratorTest, SpectrumMarkOpAndParameterHolder)
{
    // Must be set before Create: the pair is applied to the copied item while it is made and is
    // read back from it below.
    m_data.m_ParamHolder.set(7, 3);
    UBaseMeasOpDef* p_op = Create("Peak", kGenSpecOp);
    ASSERT_NE(p_op, nullptr);
    EXPECT_EQ(p_op->GetRulerType(), 48);
    EXPECT_EQ(p_op->getParameter(10), 18);
    EXPECT_FALSE(p_op->GetCanSelectMeasMethod());
    // The source's own flags are carried over.
    EXPECT_EQ(p_op->getParameter(2), 1);
    EXPECT_EQ(p_op->getParameter(15), 1);
    const std::vector<GenResult> vec_results = GenResults(p_op);
    ASSERT_EQ(vec_results.size(), 1u);
    UBaseMeasItemDefEx* p_item = GenDefsOf()->GetItemById(vec_results[0].nItemId);
    ASSERT_NE(p_item, nullptr);
    EXPECT_EQ(std::string(p_item->GetCaption()), "Peak*");
    EXPECT_EQ(p_item->getParameter(7), 3);
    EXPECT_TRUE(p_item->IsCustomDataChange());
}

// A calculation op needs more than its own copy: the ops that deliver its inputs are copied too,
// so the custom ratio does not depend on the source's ops.
TEST_F(CustomMeasItemGeneratorTest, CalculationOpCopiesMeasureSubOpsAndRewritesFormula)
{
    UBaseMeasOpDef* p_op = Create("Q", kGenRatioOp);
    ASSERT_NE(p_op, nullptr);
    EXPECT_EQ(p_op->GetNodeType(), MEAS_NODE_CALC_OP_CUSTOM);
    EXPECT_EQ(GenSpaceOf(p_op->GetNodeId()), UMeasIdGenerator::ID_NS_CUSTOM_MEAS_ITEM);
    EXPECT_EQ(std::string(p_op->GetCaption()), "Q GEN A/B*");
    EXPECT_EQ(p_op->GetParentId(), kGenStudyB);
    EXPECT_TRUE(GenDefsOf()->GetCustomOpTopPack()->HasChild(p_op->GetNodeId()));

    auto* p_calc_op = dynamic_cast<UCalcOpDef*>(p_op);
    ASSERT_NE(p_calc_op, nullptr);
    std::vector<int32_t> vec_subs;
    // The iterator stands before the first sub op, so Next comes before each Current.
    UMeasCompositeOpDef::SubOpIterator it(p_calc_op);
    while (it.Next())
        vec_subs.push_back(it.Current()->GetNodeId());
    ASSERT_EQ(vec_subs.size(), 2u);
    for (int32_t n_sub : vec_subs)
    {
        EXPECT_EQ(GenSpaceOf(n_sub), UMeasIdGenerator::ID_NS_CUSTOM_MEAS_ITEM);
    }
    UCalcItemDefEx* p_ratio = p_calc_op->GetCalcItemDef();
    ASSERT_NE(p_ratio, nullptr);
    EXPECT_EQ(GenSpaceOf(p_ratio->GetNodeId()), UMeasIdGenerator::ID_NS_CUSTOM_MEAS_ITEM);
    EXPECT_EQ(std::string(p_ratio->GetCaption()), "Q A/B*");
    std::vector<UMeasDefStructApp::FormulaRefItem> vec_refs;
    p_ratio->GetVariableList(vec_refs);
    ASSERT_EQ(vec_refs.size(), 2u) << "variables are not added twice";
    // The text "a/b" stays as it was; what changes is that a and b now refer to the copies of
    // 160611 and 160612.
    EXPECT_EQ(vec_refs[0].nItemId, CopyOf(kGenRatioA));
    EXPECT_EQ(vec_refs[1].nItemId, CopyOf(kGenRatioB));
    EXPECT_EQ(std::string(p_ratio->GetFormulaDef()->GetFormulaStr()), "a/b");
    EXPECT_TRUE(m_pAsserts->Reported().empty());
}

// The last two ids do exist, but one is an item and the other a study. Create answers all four
// with null, so its callers must check the result.
TEST_F(CustomMeasItemGeneratorTest, NoOpFromAnIdThatNamesNone)
{
    for (int32_t n_src : {-1, 999999, kGenLenD, kGenStudyB})
    {
        EXPECT_EQ(Create("X", n_src), nullptr) << n_src;
    }
}

TEST_F(CustomMeasItemGeneratorTest, UniqueNamesAgainstExistingCaptions)
{
    struct Case
    {
        const char* szIn;
        const char* szOut;
    };
    // "Tip_abc" is split into "Tip" and a part that reads as 0; Tip_1 is taken, so 2 is the next
    // free number. "Fresh" is used by no caption and stays without a number.
    const Case cases[] = {
        {"Tip", "Tip_2"},      // "Tip*" counts as Tip, and Tip_1 is taken
        {"Tip_abc", "Tip_2"},  // not a number: 0 + 1; Tip_1 is taken
        {"A_B_", "A_1"},       // the last "_" that is not the last character
        {"Fresh", "Fresh"},
        {"Len D", "Len D_1"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.szIn);
        EXPECT_EQ(UCustomMeasItemGeneratorTestAccess::Unique(c.szIn), c.szOut);
    }
}

// Needs no fixture because these static functions work on the texts passed in, without loaded
// definitions.
TEST(CustomNamingTest, NamesOfCopies)
{
    std::string str_name = "Vol";
    // The star of the source's name is dropped: "Vol" and "Area*" are joined with a blank into
    // "Vol Area".
    UCustomMeasItemGenerator::CompositName(str_name, "Area*");
    EXPECT_EQ(str_name, "Vol Area");
    str_name = "Vol";
    // With a null name the blank is still added, so the result ends in one.
    UCustomMeasItemGenerator::CompositName(str_name, nullptr);
    EXPECT_EQ(str_name, "Vol ");
    EXPECT_EQ(UCustomMeasItemGenerator::GetNewName(nullptr, 255, "X", "Y"), "");
}

// The op comes from an id the manager itself defines, and its parent is the package's Doppler
// study, not kGenStudyB as for the other ops.
TEST_F(CustomMeasItemGeneratorTest, AutoCalculationOpPlacedInTheDopplerStudy)
{
    // The package's study for D images is "Tree D" (2303).
    UBaseMeasOpDef* p_op = Create("Trace", UMeasDefManagerEx::s_nAutoCalcOpId);
    ASSERT_NE(p_op, nullptr);
    EXPECT_EQ(p_op->GetParentId(), 2303);
    EXPECT_EQ(p_op->GetRulerType(), 48);
    // Without an automatic result the measure method may be chosen.
    EXPECT_EQ(p_op->getParameter(10), 43);
    EXPECT_TRUE(p_op->GetCanSelectMeasMethod());
    int32_t n_mapped = -1;
    EXPECT_TRUE(m_data.m_pOpIdMap->GetPair(UMeasDefManagerEx::s_nAutoCalcOpId, n_mapped));
    EXPECT_EQ(n_mapped, p_op->GetNodeId());
}

TEST_F(CustomMeasItemGeneratorTest, OpOutsideAnyPackageStaysWithTheCaller)
{
    // Package 18 names no package: the op is neither placed nor registered.
    std::unique_ptr<UBaseMeasOpDef> p_op(Create("Loose", kGenDepthOp, nullptr, 18));
    ASSERT_NE(p_op, nullptr);
    EXPECT_EQ(p_op->GetParentId(), -1);
    EXPECT_EQ(GenDefsOf()->GetOpItemById(p_op->GetNodeId()), nullptr);
}
