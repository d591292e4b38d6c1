/*
 * Builds controllers for ops of the fixture and checks what comes out: class, numbering, ruler,
 * output meanings, help text and data handler. A measure op gets a controller with a ruler below
 * it, or an input controller without one; a calculation op gets a composite holding the
 * controllers of its sub ops, and a composite that ends empty is removed and gives null. Besides
 * the result the tests watch three shared places: the next number in UMeasSequenceIdGenerator, the
 * children left under m_pParent and the reports in m_pAsserts. A controller built under m_pParent
 * is deleted before the next one is made there.
 */
#include "GeneratorHarness.h"

#include "UAlsVelInputController.h"
#include "UAutoStartRulerController.h"
#include "UBaseMeasOpDef.h"
#include "UCalcStepController.h"
#include "UECGHRController.h"
#include "UElasTextMeasController.h"
#include "UHRInputController.h"
#include "UHistProfileController.h"
#include "UMeasControllerDataHandler.h"
#include "UPwChecklistAneurysmInputController.h"
#include "UPwChecklistFluidInputController.h"
#include "UPwChecklistVeinInputController.h"
#include "URAPInputController.h"
#include "USPInputController.h"
#include "UStrainController.h"
#include "UVolFlowSubController.h"

#include <typeindex>
#include <typeinfo>

using namespace meas_test;
namespace ids = meas_test::step_ids;
namespace gids = meas_test::gen_ids;

namespace
{
// The unique names of a table row's op decide the class; the row names the
// class, the ruler and the meanings the ruler must output.
struct GenClassCase
{
    const char* szName;
    int32_t nOp;
    // The type handed to Build. 255 and -1 leave the choice to the op, while 5 and 1 ask for that
    // ruler by number.
    int16_t nRequested;
    std::type_index eClass;
    // The type the ruler must have in the end, which may differ from nRequested: 255 for the
    // distance op gives 1.
    int32_t nRuler;
    std::vector<int32_t> vecOutputs;
};

// Gives the exact run-time class: an auto-start ruler seen through a URulerController pointer
// still counts as its own class. A null pointer would throw std::bad_typeid.
std::type_index GenClassOf(const UObjectData* p) { return std::type_index(typeid(*p)); }

template <class T> std::type_index GenType() { return std::type_index(typeid(T)); }
} // namespace

// Adds nothing to the harness; the name makes a suite of its own, for which GoogleTest runs the
// inherited SetUpTestSuite once.
class GeneratorTest : public GeneratorHarness
{
};

TEST_F(GeneratorTest, OpsOfTheFixtureGetTheirClassRulerAndOutputs)
{
    // The strain ops are measured only on strain images.
    m_pImg->bElastoOn = true;
    // The outputs are compared in order. For the cross op -1 leads to ruler 15 with 0, 1, 10, 9;
    // the same four in another order would fail.
    const GenClassCase cases[] = {
        {"distance", ids::kDistOp, 255, GenType<UMeasStepController>(), 1, {15}},
        {"cross", ids::kCrossOp, -1, GenType<UMeasStepController>(), 15, {0, 1, 10, 9}},
        {"histogram", ids::kHistOp, 5, GenType<UHistProfileController>(), 5, {12}},
        {"pseudo histogram", ids::kHistPseudoOp, 5, GenType<UHistProfileController>(), 5, {12}},
        {"vessel diameter", ids::kVFDiamOp, 255, GenType<UVolFlowSubController>(), 1, {15}},
        {"LSM", ids::kLSMOp, 5, GenType<UStrainController>(), 5, {10}},
        {"elastography", ids::kElasOp, 5, GenType<UElasTextMeasController>(), 5, {10}},
        {"elastography text", ids::kElasTextOp, 5, GenType<UElasTextMeasController>(), 5, {10}},
        {"strain", ids::kStrainOp, 5, GenType<UElasTextMeasController>(), 5, {10}},
        // The histogram rule comes first and takes the strain histogram.
        {"strain histogram", ids::kStrainHistOp, 5, GenType<UHistProfileController>(), 5, {12}},
        // The LV class is made elsewhere; unregistered, the step controller.
        {"LV", ids::kLVIDdOp, 1, GenType<UMeasStepController>(), 1, {15, 1, 200}},
        {"angle parameter", gids::kAngleOp, 255, GenType<UMeasStepController>(), 1, {15, 69}},
    };
    for (const GenClassCase& c : cases)
    {
        SCOPED_TRACE(c.szName);
        // Read ahead so the numbers can be foretold: if the next number is 40, the controller gets
        // 40, its ruler 41, and 42 is next.
        const int32_t n_group = UMeasSequenceIdGenerator::mNextId;
        UStepController* p = Build(c.nOp, c.nRequested);
        ASSERT_NE(p, nullptr);
        EXPECT_EQ(GenClassOf(p), c.eClass);
        EXPECT_EQ(p->GetMeasId(), c.nOp);
        EXPECT_EQ(p->GetGroupId(), n_group);
        EXPECT_EQ(p->GetChannel(), 3);
        EXPECT_TRUE(p->IsRoot());
        // A standard op shows its caption as help text; the test of user-defined traces further
        // down has the exception.
        EXPECT_STREQ(p->GetHelpText(), UMeasDefManagerEx::GetInstance()->GetOpItemById(c.nOp)->GetCaption());
        EXPECT_NE(p->GetDataHandler(), nullptr);
        EXPECT_EQ(p->Parent(), m_pParent.get());
        URulerController* p_ruler = RulerOf(p);
        ASSERT_NE(p_ruler, nullptr);
        EXPECT_EQ(p_ruler->Parent(), p);
        EXPECT_EQ(p_ruler->GetRulerId(), n_group + 1);
        EXPECT_EQ(p_ruler->GetChannel(), 3);
        EXPECT_EQ(static_cast<int32_t>(p_ruler->GetRulerType()), c.nRuler);
        EXPECT_EQ(OutputsOf(p), c.vecOutputs);
        // Exactly two numbers are used up. One more taken on the way would shift the ids that
        // later checks derive from n_group.
        EXPECT_EQ(UMeasSequenceIdGenerator::mNextId, n_group + 2);
        delete p;
    }
    EXPECT_EQ(m_pAsserts->Count(), 0u);
}

TEST_F(GeneratorTest, RequestedRulerTypes)
{
    struct Case
    {
        const char* szName;
        int16_t nRequested;
        bool bVolume;
        int32_t nRuler;
    };
    // The distance op's own ruler is 1, so a 1 in the last column means that the request was
    // replaced. 15 is kept in both image states, and 151 is kept or becomes 14 depending on the
    // volume flag.
    const Case cases[] = {
        {"none stands for the op's ruler", 255, false, 1},
        {"unset stands for the op's ruler", -1, false, 1},
        {"a family stands for the op's ruler", 44, false, 1},
        {"another family", 195, false, 1},
        {"a concrete ruler stays", 15, false, 15},
        {"151 on a volume image measures as 14", 151, true, 14},
        {"151 without a volume image stays", 151, false, 151},
        {"a volume image changes nothing else", 15, true, 15},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.szName);
        // Set for each case, because the fake keeps the flag: a true left over from the 14 case
        // would change the 151 case after it.
        m_pImg->bVolumeOn = c.bVolume;
        UStepController* p = Build(ids::kDistOp, c.nRequested);
        ASSERT_NE(p, nullptr);
        ASSERT_NE(RulerOf(p), nullptr);
        EXPECT_EQ(static_cast<int32_t>(RulerOf(p)->GetRulerType()), c.nRuler);
        delete p;
    }
}

TEST_F(GeneratorTest, SpectrumAndPseudoOutputs)
{
    struct Case
    {
        const char* szName;
        int32_t nOp;
        int16_t nRuler;
        std::vector<int32_t> vecOutputs;
    };
    // Order counts in these lists. For kNoMutexOp 45 stands behind 69, so it goes in at the end,
    // after the angle. For kPseudoOp the op's own meanings come first, 9 for D1 and then 1, and
    // the context adds just the missing 10; the context op by itself lists 9, 10, 1.
    const Case cases[] = {
        // 42 is taken, 43 is a second mutex meaning, 45 waits for 41.
        {"mutex 42, 43 and 45", gids::kMutexOp, 18, {42, 69}},
        {"no mutex meaning: 41, the angle, then 45", gids::kNoMutexOp, 18, {15, 41, 69, 45}},
        {"a hidden mutex meaning is passed over", gids::kHiddenOp, 18, {42, 69}},
        // Another ruler keeps the 45 and gets no angle.
        {"the mutex rule is the spectrum ruler's", gids::kMutexOp, 24, {42, 43, 45}},
        // The context renames D1 to 9, adds 10 and finds 1 listed.
        {"pseudo op merged with its context", gids::kPseudoOp, 15, {9, 1, 10}},
        {"the context op alone", gids::kContextOp, 15, {9, 10, 1}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.szName);
        UStepController* p = Build(c.nOp, c.nRuler);
        ASSERT_NE(p, nullptr);
        EXPECT_EQ(OutputsOf(p), c.vecOutputs);
        delete p;
    }
}

// If the next number is 40, the composite and both sub controllers get group 40 and the two rulers
// 41 and 42.
TEST_F(GeneratorTest, CalculationOpWithSubOps)
{
    const int32_t n_group = UMeasSequenceIdGenerator::mNextId;
    UStepController* p = Build(ids::kRatioOp);
    ASSERT_NE(p, nullptr);
    auto* p_calc = dynamic_cast<UCalcStepController*>(p);
    ASSERT_NE(p_calc, nullptr);
    // The cast above would also accept a derived class; this asks for exactly UCalcStepController.
    EXPECT_EQ(GenClassOf(p), GenType<UCalcStepController>());
    EXPECT_EQ(p->GetGroupId(), n_group);
    EXPECT_TRUE(p->IsRoot());
    ASSERT_EQ(p_calc->GetSubControllerCount(), 2);
    // Children come newest first; the sub controllers were made in the
    // order of the sub ops.
    std::vector<UObjectData*> vec_children;
    // Stops at null and also at the last child, so the walk ends whether or not the last one links
    // on to another.
    for (UObjectData* p_child = p->FirstChild(); p_child != nullptr; p_child = p_child->Next())
    {
        // Inserting at the front turns newest-first into the order of creation, which is what
        // a_sub_ops lists.
        vec_children.insert(vec_children.begin(), p_child);
        if (p_child == p->LastChild())
            break;
    }
    const int32_t a_sub_ops[] = {ids::kRatioAOp, ids::kRatioBOp};
    int32_t n_index = 0;
    for (UObjectData* p_child : vec_children)
    {
        auto* p_sub = dynamic_cast<UMeasStepController*>(p_child);
        ASSERT_NE(p_sub, nullptr);
        // Keeps a surplus child from indexing past the two expected ids.
        ASSERT_LT(n_index, 2);
        EXPECT_EQ(p_sub->GetMeasId(), a_sub_ops[n_index]);
        // Sub controllers share the composite's sequence number; their
        // rulers take new ones.
        EXPECT_EQ(p_sub->GetGroupId(), n_group);
        EXPECT_EQ(RulerOf(p_sub)->GetRulerId(), n_group + 1 + n_index);
        // Build was called with b_root true, but that holds for the top controller alone.
        EXPECT_FALSE(p_sub->IsRoot());
        EXPECT_EQ(OutputsOf(p_sub), std::vector<int32_t>{15});
        ++n_index;
    }
    // The checks sit inside the loop, so a walk that met no child would have run none of them.
    EXPECT_EQ(n_index, 2);
    delete p;
}

TEST_F(GeneratorTest, CompositesThatBuildNothingLeaveNothing)
{
    // On B images alone the spectrum sub ops cannot be measured.
    m_pLayer->nViewMask = kGenViewB;
    EXPECT_EQ(Build(gids::kAllSpectrumOp), nullptr);
    // Calculation items are no sub ops: the composite ends empty.
    EXPECT_EQ(Build(ids::kCalcsOp), nullptr);
    // An emptied composite must be gone from the parent. Having nothing to measure is no error
    // here, so the next line expects no report either.
    EXPECT_FALSE(m_pParent->HasChildren());
    EXPECT_EQ(m_pAsserts->Count(), 0u);
    // With D images the same composite builds.
    m_pLayer->nViewMask = kGenViewsBD;
    UStepController* p = Build(gids::kAllSpectrumOp);
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(dynamic_cast<UCalcStepController*>(p)->GetSubControllerCount(), 2);
    delete p;
}

// In the graph kSharedA and kSharedB both lead to kSharedMeas. A is met first and gets the measure
// op, so a single path remains: kSharedOp, kSharedA, kSharedMeas.
TEST_F(GeneratorTest, AnOpMetTwiceIsBuiltOnce)
{
    UStepController* p = Build(gids::kSharedOp);
    ASSERT_NE(p, nullptr);
    auto* p_calc = dynamic_cast<UCalcStepController*>(p);
    ASSERT_NE(p_calc, nullptr);
    // The second calculation op finds its measure op taken and is dropped.
    ASSERT_EQ(p_calc->GetSubControllerCount(), 1);
    auto* p_first = dynamic_cast<UCalcStepController*>(p->FirstChild());
    ASSERT_NE(p_first, nullptr);
    EXPECT_EQ(p_first->GetMeasId(), gids::kSharedA);
    ASSERT_EQ(p_first->GetSubControllerCount(), 1);
    EXPECT_EQ(dynamic_cast<UStepController*>(p_first->FirstChild())->GetMeasId(), gids::kSharedMeas);
    // The same child seen from both ends, which confirms the count through the links themselves.
    EXPECT_EQ(p->FirstChild(), p->LastChild());
    delete p;
}

// In the longer chain the ops 164000 to 164511 use up all 512 places. The distance op 164900 then
// gets no controller, so 164511 stays empty and is dropped, then 164510, and so on up to 164000,
// until the result is null.
TEST_F(GeneratorTest, OpLimitOfOneRequest)
{
    // 511 calculation ops and the distance: 512 ops are built.
    UStepController* p = Build(gids::kChain512First);
    ASSERT_NE(p, nullptr);
    int32_t n_depth = 0;
    UObjectData* p_node = p;
    // Goes down one level per composite and ends at the measure controller, where the cast gives
    // null.
    while (auto* p_calc = dynamic_cast<UCalcStepController*>(p_node))
    {
        ASSERT_EQ(p_calc->GetSubControllerCount(), 1);
        p_node = p_calc->FirstChild();
        ++n_depth;
    }
    EXPECT_EQ(n_depth, gids::kChain512Length);
    ASSERT_NE(dynamic_cast<UMeasStepController*>(p_node), nullptr);
    // 163000 + 900 = 163900: the distance op did get the last of the 512 places.
    EXPECT_EQ(dynamic_cast<UMeasStepController*>(p_node)->GetMeasId(),
              gids::kChain512First + gids::kChainMeasOffset);
    delete p;
    // One more: the distance is the 513th op and gets nothing, and every
    // composite above it ends empty.
    EXPECT_EQ(Build(gids::kChain513First), nullptr);
    EXPECT_FALSE(m_pParent->HasChildren());
    // A new request starts counting again.
    p = Build(gids::kChain512First);
    EXPECT_NE(p, nullptr);
    delete p;
}

TEST_F(GeneratorTest, UnknownIdsAndNonOps)
{
    // The first three ids name nothing; kDist and kCrossTwice name items, for which no controller
    // can be built directly.
    const int32_t a_ids[] = {987654, -3, 0, ids::kDist, ids::kCrossTwice};
    for (int32_t n_id : a_ids)
    {
        const int32_t n_before = UMeasSequenceIdGenerator::mNextId;
        EXPECT_EQ(Build(n_id), nullptr) << n_id;
        // Nothing was looked up far enough to take a number.
        EXPECT_EQ(UMeasSequenceIdGenerator::mNextId, n_before) << n_id;
    }
    EXPECT_FALSE(m_pParent->HasChildren());
}

TEST_F(GeneratorTest, NotExtendedStudyIsReported)
{
    EXPECT_EQ(Build(gids::kClosedStudy), nullptr);
    // Stops here when nothing was reported, since the next line reads the first entry.
    ASSERT_EQ(m_pAsserts->Count(), 1u);
    // The report holds the text of the failed condition, and this one is an assertion on a plain
    // false.
    EXPECT_EQ(m_pAsserts->Reported()[0], "false");
    EXPECT_FALSE(m_pParent->HasChildren());
}

TEST_F(GeneratorTest, OutputListHolds255Meanings)
{
    UStepController* p = Build(gids::kFullOp);
    ASSERT_NE(p, nullptr);
    // A list filled to the limit is complete: 255 results give 255 entries, none cut off at the
    // boundary.
    EXPECT_EQ(OutputsOf(p).size(), static_cast<size_t>(UMeasControllerGenerator::s_nMaxOutputs));
    delete p;
    EXPECT_EQ(m_pAsserts->Count(), 0u);
    // One meaning more is reported and builds nothing.
    EXPECT_EQ(Build(gids::kOverfullOp), nullptr);
    // 256 meanings are not shortened to 255. The op is refused as a whole, with one report, and
    // the parent is left without a child.
    EXPECT_EQ(m_pAsserts->Count(), 1u);
    EXPECT_FALSE(m_pParent->HasChildren());
}

TEST_F(GeneratorTest, LeftVentricleItemsInAStudy)
{
    struct Case
    {
        const char* szName;
        int32_t nStudy;
        int16_t nRuler;
        bool bRoot;
        std::vector<int32_t> vecOutputs;
    };
    // For a root controller below a study, the LV rulers 125 and 126 output one number per
    // successive item, counted from 0: one item gives {0}, two give {0, 1}. With another ruler or
    // without the root flag the op's results 15, 1, 200 stay.
    const Case cases[] = {
        {"one successive item", 2001, 125, true, {0}},
        {"two successive items", gids::kLVStudy, 125, true, {0, 1}},
        {"the second LV ruler", gids::kLVStudy, 126, true, {0, 1}},
        {"another ruler outputs the results", gids::kLVStudy, 1, true, {15, 1, 200}},
        {"a sub controller does not see the study", gids::kLVStudy, 125, false, {15, 1, 200}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.szName);
        // Made inside the loop, so no case finds the controller of the one before as a sibling.
        GenStudyParent study(c.nStudy);
        UStepController* p = Build(ids::kLVIDdOp, c.nRuler, c.bRoot, 3, &study);
        ASSERT_NE(p, nullptr);
        EXPECT_EQ(OutputsOf(p), c.vecOutputs);
        // Below a study no ruler starts by itself.
        EXPECT_EQ(GenClassOf(RulerOf(p)), GenType<URulerController>());
    }
    // The parent fake is no study.
    UStepController* p = Build(ids::kLVIDdOp, 125);
    ASSERT_NE(p, nullptr);
    // Op, ruler and root flag are those of the first case; the parent alone makes the difference.
    EXPECT_EQ(OutputsOf(p), (std::vector<int32_t>{15, 1, 200}));
    delete p;
}

TEST_F(GeneratorTest, AutoStartingRulers)
{
    // A command-driven start (flag 0) starts every ruler by itself.
    m_nStartFlag = 0;
    UStepController* p = Build(ids::kDistOp);
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(GenClassOf(RulerOf(p)), GenType<UAutoStartRulerController>());
    delete p;
    // From the menu, a controller that is the last of its kind up to the
    // root does not.
    m_nStartFlag = 1;
    p = Build(ids::kDistOp);
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(GenClassOf(RulerOf(p)), GenType<URulerController>());
    delete p;
    // A sibling made before the parent lies behind it: more steps follow,
    // and the ruler starts by itself.
    ControllerParentFake root(2000);
    // New children go in at the front, so 2002, made first, ends up behind 2001, which is then not
    // the last one. No variable keeps it, because passing the parent links it in.
    new ControllerParentFake(2002, &root);
    auto* p_parent = new ControllerParentFake(2001, &root);
    // Checks the premise: if 2001 were the last sibling, the build below would only repeat the
    // menu case above.
    ASSERT_FALSE(p_parent->IsLastSibling());
    p = Build(ids::kDistOp, 255, true, 3, p_parent);
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(GenClassOf(RulerOf(p)), GenType<UAutoStartRulerController>());
    // Below a study the walk stops there.
    GenStudyParent study(2001);
    new ControllerParentFake(2004, &study);
    auto* p_group = new ControllerParentFake(2003, &study);
    // The layout is the same as under root, with a sibling behind the group, and the flag is still
    // 1. The study above is what leads to a plain ruler this time.
    ASSERT_FALSE(p_group->IsLastSibling());
    UStepController* p_under_study = Build(ids::kDistOp, 255, true, 3, p_group);
    ASSERT_NE(p_under_study, nullptr);
    EXPECT_EQ(GenClassOf(RulerOf(p_under_study)), GenType<URulerController>());
}

TEST_F(GeneratorTest, MenuInputControllersByRulerType)
{
    struct Case
    {
        int32_t nRuler;
        std::type_index eClass;
        int16_t nChannel;
    };
    // The ruler type alone decides the class, as the same SP op goes into every case. 28 stands
    // out: its controller gets channel 0 although 3 is passed.
    const Case cases[] = {
        {25, GenType<UHRInputController>(), 3},
        {88, GenType<UECGHRController>(), 3},
        {28, GenType<URAPInputController>(), 0},
        {89, GenType<USPInputController>(), 3},
        {99, GenType<UAlsVelInputController>(), 3},
        {160, GenType<UPwChecklistVeinInputController>(), 3},
        {161, GenType<UPwChecklistAneurysmInputController>(), 3},
        {162, GenType<UPwChecklistFluidInputController>(), 3},
    };
    auto* p_op = dynamic_cast<UMeasOpDef*>(UMeasDefManagerEx::GetInstance()->GetOpItemById(gids::kSpOp));
    ASSERT_NE(p_op, nullptr);
    UMeasControllerGenerator generator;
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.nRuler);
        // The group number 4321 is the caller's and must come back unchanged. A real candidate
        // strategy is passed in, so the null found below shows that it was dropped on the way.
        UStepController* p = generator.CreateMeasMenuInputController(
            m_pParent.get(), 4321, p_op, c.nRuler, 3, &m_saveStrategy, &m_saveStrategy, true,
            static_cast<CALCITEMMEASMETHOD>(1));
        ASSERT_NE(p, nullptr);
        EXPECT_EQ(GenClassOf(p), c.eClass);
        EXPECT_EQ(p->GetChannel(), c.nChannel);
        EXPECT_EQ(p->GetMeasId(), gids::kSpOp);
        EXPECT_EQ(p->GetGroupId(), 4321);
        EXPECT_STREQ(p->GetHelpText(), "SP");
        EXPECT_NE(p->GetDataHandler(), nullptr);
        // The values are typed in: no candidate strategy is handed on.
        EXPECT_EQ(p->GetCandidateStrategy(), nullptr);
        delete p;
    }
    // 22, 23, 26 and 27 lie right beside types that do build, and 1 is the distance op's ruler.
    // None of them has an input controller, and the answer is null.
    for (int32_t n_ruler : {22, 23, 26, 27, 1, 0, -1})
    {
        EXPECT_EQ(generator.CreateMeasMenuInputController(m_pParent.get(), 1, p_op, n_ruler, 3, nullptr,
                                                          &m_saveStrategy, true, static_cast<CALCITEMMEASMETHOD>(1)),
                  nullptr)
            << n_ruler;
    }
    // Ruler type 28 builds when there is an op, so the null here comes from the missing op.
    EXPECT_EQ(generator.CreateMeasMenuInputController(m_pParent.get(), 1, nullptr, 28, 3, nullptr, &m_saveStrategy,
                                                      true, static_cast<CALCITEMMEASMETHOD>(1)),
              nullptr);
    EXPECT_FALSE(m_pParent->HasChildren());
}

// Reaches the input controllers by op id instead of by ruler number: Build passes 255, so the op's
// own ruler type leads to the class.
TEST_F(GeneratorTest, MenuInputOpsThroughTheTree)
{
    UStepController* p = Build(gids::kRapOp);
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(GenClassOf(p), GenType<URAPInputController>());
    // Build passed its default channel 3. This controller stays on 0, while the SP controller
    // below keeps the 5 it is given.
    EXPECT_EQ(p->GetChannel(), 0);
    // Typed-in values have no ruler.
    EXPECT_FALSE(p->HasChildren());
    delete p;
    p = Build(gids::kSpOp, 255, true, 5);
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(GenClassOf(p), GenType<USPInputController>());
    EXPECT_EQ(p->GetChannel(), 5);
    delete p;
}

// Calls a single step of the build. Group number, help text and channel come from the caller here,
// and the result has no ruler and no sub controllers yet; a full build adds those afterwards.
TEST_F(GeneratorTest, StepControllerRowsDirectly)
{
    UMeasControllerGenerator generator;
    // A measure op, a calculation op, an item and nothing.
    UStepController* p = generator.CreateStepController(m_pParent.get(), 77, ids::kDistOp, "help", 2, nullptr,
                                                        &m_saveStrategy, false, static_cast<CALCITEMMEASMETHOD>(1));
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(GenClassOf(p), GenType<UMeasStepController>());
    // The text as given, not the caption Dist that a full build of this op shows.
    EXPECT_STREQ(p->GetHelpText(), "help");
    EXPECT_FALSE(p->HasChildren());
    delete p;
    p = generator.CreateStepController(m_pParent.get(), 77, ids::kRatioOp, "help", 2, nullptr, &m_saveStrategy,
                                       false, static_cast<CALCITEMMEASMETHOD>(1));
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(GenClassOf(p), GenType<UCalcStepController>());
    delete p;
    // Counted before the failing calls, so the two reports expected below cannot stem from the ops
    // that built.
    EXPECT_EQ(m_pAsserts->Count(), 0u);
    // One id that belongs to an item and one that belongs to nothing; both give null and one
    // report each.
    for (int32_t n_id : {ids::kDist, 987654})
    {
        EXPECT_EQ(generator.CreateStepController(m_pParent.get(), 77, n_id, "help", 2, nullptr, &m_saveStrategy,
                                                 false, static_cast<CALCITEMMEASMETHOD>(1)),
                  nullptr);
    }
    EXPECT_EQ(m_pAsserts->Reported(), (std::vector<std::string>{"false", "false"}));
}

namespace
{
// Answers the volume flow method from a field, so one registered accessor can serve every case
// with a different method.
class GenVolFlowPreset : public StepPresetAccessor
{
public:
    int32_t nMethod = 0;
    int32_t GetVolFlowMethod() override { return nMethod; }
};
} // namespace

TEST_F(GeneratorTest, HelpTextOfUserDefinedTraces)
{
    auto* p_preset = new GenVolFlowPreset();
    // The new accessor takes the place of the harness's own, and m_pPreset is cleared so that
    // nothing goes on using the earlier one through it.
    UMeasPresetInfoAccessorMng::Instance()->RegisterAccessor(p_preset);
    m_pPreset = nullptr;
    struct Case
    {
        const char* szName;
        int32_t nOp;
        int32_t nMethod;
        const char* szHelp;
    };
    // The other text needs both a user-defined op and its trace ruler. There method 2 gives
    // TAMEAN, and 1 as well as 0 give TAMAX. With method 2 the standard trace and the distance op
    // still show their captions.
    const Case cases[] = {
        {"user-defined, mean method", gids::kMyTraceOp, 2, "TAMEAN"},
        {"user-defined, other method", gids::kMyTraceOp, 1, "TAMAX"},
        {"user-defined, no method", gids::kMyTraceOp, 0, "TAMAX"},
        {"standard op keeps its caption", gids::kStdTraceOp, 2, "Std Trace"},
        {"another ruler keeps the caption", ids::kDistOp, 2, "Dist"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.szName);
        // Must come before Build, which settles the help text while it makes the controller.
        p_preset->nMethod = c.nMethod;
        UStepController* p = Build(c.nOp);
        ASSERT_NE(p, nullptr);
        EXPECT_STREQ(p->GetHelpText(), c.szHelp);
        delete p;
    }
}

TEST_F(GeneratorTest, EveryControllerGetsTheHandlerOfItsItem)
{
    struct Case
    {
        int32_t nOp;
        UMeasControllerDataHandlerType eType;
    };
    // The kind follows from the op, as Build passes nothing about handlers. The composite kRatioOp
    // has no ruler of its own but still gets a handler, the plain one.
    const Case cases[] = {
        {ids::kDistOp, MEAS_DATA_HANDLER_PLAIN},
        {gids::kObDistOp, MEAS_DATA_HANDLER_OB},
        {gids::kHipOp, MEAS_DATA_HANDLER_HIP},
        {ids::kRatioOp, MEAS_DATA_HANDLER_PLAIN},
    };
    for (const Case& c : cases)
    {
        UStepController* p = Build(c.nOp);
        ASSERT_NE(p, nullptr) << c.nOp;
        EXPECT_EQ(p->GetDataHandlerType(), c.eType) << c.nOp;
        delete p;
    }
}
