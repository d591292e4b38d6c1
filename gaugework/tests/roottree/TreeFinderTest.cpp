/*
 * Runs the tree-walking functors over small hand-built controller trees and checks what each one
 * collects, remembers or triggers. Each test hangs probe nodes below two study fakes, sets the
 * flags a functor may ask about, and passes the functor to the walk root, which visits the nodes
 * one after another. Results stay in the functor after the walk or, for functors that act, in the
 * probes and the fake layer. Flags must be set before the walk, and the expected lists depend on
 * the order in which nodes were added.
 */
#include "ControllerParentFake.h"
#include "FakeMeasLayer.h"
#include "StepControllerHarness.h"
#include "UAutoCalcFindFunctor_V2.h"
#include "UBaseMeasOpDef.h"
#include "UFindAllControllerFunctor.h"
#include "UFindControlByControlName.h"
#include "UFindControllerByUniqueId.h"
#include "UFindFunctorByType_V2.h"
#include "UKeenFHRFindFunctor.h"
#include "UMeasControllerFinderByUID.h"
#include "UMeasControllerTravelFunctor.h"
#include "UMeasDefManagerEx.h"
#include "UMeasStepController.h"
#include "URulerShadowFunctor.h"
#include "UShadowController.h"
#include "UShadowRulerController.h"
#include "UContrastShadowParam.h"
#include "UStartedMeasFinder.h"
#include "UStrainShadowFunctor.h"
#include "UStrainShellFunctor.h"
#include "UVolFlowFrmControllerFinder.h"

#include <memory>
#include <string>
#include <utility>
#include <vector>

using namespace meas_test;
namespace ids = meas_test::step_ids;

namespace
{
// Gives the tests a way to start a walk. The walk covers what hangs below this node; the node
// itself is not visited, as the pre-order test shows.
class FinderWalkRoot : public ControllerParentFake
{
public:
    FinderWalkRoot() : ControllerParentFake(1) {}
    void Walk(UTravelFunctor& functor) { Travel(this, functor); }
};

// A step controller whose predicates a test sets.
class FinderStepCtl : public UMeasStepController
{
public:
    // The base class takes the group, fixed at 1 here, before the measurement id. Pass b_root as
    // false for a controller hung below another one.
    FinderStepCtl(UObject* p_parent, int32_t n_meas, int16_t n_channel, bool b_root, const char* sz_controller = "")
        : UMeasStepController(p_parent, 1, n_meas, "", n_channel, nullptr, nullptr, b_root,
                              static_cast<CALCITEMMEASMETHOD>(1)),
          m_strName(sz_controller)
    {
    }
    const char* GetControllerName() const override
    {
        // Without a name of its own the probe answers with the base class's name. The returned
        // pointer refers to the member string, so it is valid no longer than the node.
        return m_strName.empty() ? UMeasStepController::GetControllerName() : m_strName.c_str();
    }
    bool IsVisibleMeas() override { return bVisible; }
    bool HasStartedRuler() override { return bStarted; }
    bool IsTempMeas() override { return bTemp; }
    bool IsVolFlowFrmController() override { return bVolFlowFrm; }
    void Shell(bool b_show, float f_thickness, SpecialPath e_path) override
    {
        // Records the call instead of drawing, with the path as a plain number so that a test can
        // compare it directly.
        vecShells.push_back({b_show, f_thickness, static_cast<int32_t>(e_path)});
    }

    struct ShellCall
    {
        bool bShow;
        float fThickness;
        int32_t nPath;
    };
    // The defaults describe a visible, idle, permanent controller, so a test changes just the flag
    // its functor should react to.
    bool bVisible = true;
    bool bStarted = false;
    bool bTemp = false;
    bool bVolFlowFrm = false;
    std::vector<ShellCall> vecShells;

private:
    std::string m_strName;
};

// A node of another class, named as the test asks.
class FinderNamedNode : public ControllerParentFake
{
public:
    FinderNamedNode(UObject* p_parent, const char* sz_class) : ControllerParentFake(3, p_parent), m_szClass(sz_class) {}
    const char* GetClassName() const override { return m_szClass; }

private:
    // Holds the caller's pointer without copying the text, so the string must outlive the node;
    // the tests pass literals.
    const char* m_szClass;
};

class TreeFinderTest : public StepControllerHarness
{
protected:
    void SetUp() override
    {
        StepControllerHarness::SetUp();
        m_pRoot = std::make_unique<FinderWalkRoot>();
        m_pStudyA = new ControllerParentFake(2001, m_pRoot.get());
        m_pStudyB = new ControllerParentFake(2002, m_pRoot.get());
    }
    void TearDown() override
    {
        // The tree goes before the harness it was built on, the reverse of the order in SetUp.
        m_pRoot.reset();
        StepControllerHarness::TearDown();
    }

    // The one owning pointer here. Nodes are created with new and handed to a parent, so the study
    // pointers below are borrowed and dangle once the root is reset.
    std::unique_ptr<FinderWalkRoot> m_pRoot;
    ControllerParentFake* m_pStudyA = nullptr;
    ControllerParentFake* m_pStudyB = nullptr;
};

// Turns pointers to derived probes into the element type of m_vecFound, so the vectors can be
// compared. The call's parentheses also keep the commas in the braces from splitting the EXPECT_EQ
// arguments.
std::vector<UStepController*> FinderList(std::initializer_list<UStepController*> list)
{
    return std::vector<UStepController*>(list);
}
} // namespace

TEST_F(TreeFinderTest, CollectingFindersOverOneTree)
{
    auto* p_visible = new FinderStepCtl(m_pStudyA, ids::kDistOp, 1, true, "Alpha");
    // Differs from the first controller's name in case alone, which lets the search by name show
    // that it is case-sensitive.
    auto* p_hidden = new FinderStepCtl(m_pStudyA, ids::kCrossOp, 2, true, "alpha");
    p_hidden->bVisible = false;
    // A sub controller with its parent's name: the walks for all controllers leave it out, while
    // the search by name finds it.
    auto* p_sub = new FinderStepCtl(p_visible, ids::kDist, 1, false, "Alpha");
    auto* p_temp = new FinderStepCtl(m_pStudyB, ids::kDistOp, 3, true);
    p_temp->bTemp = true;
    auto* p_no_op = new FinderStepCtl(m_pStudyB, 987654, 4, true);
    // A node that merely carries a class name like a step controller's; it appears in none of the
    // expected lists.
    new FinderNamedNode(m_pStudyB, "stepcontroller");

    UFindAllControllerFunctor visible(true);
    m_pRoot->Walk(visible);
    EXPECT_EQ(visible.m_vecFound, FinderList({p_visible, p_temp, p_no_op}));
    UFindAllControllerFunctor all(false);
    m_pRoot->Walk(all);
    EXPECT_EQ(all.m_vecFound, FinderList({p_visible, p_hidden, p_temp, p_no_op}));
    UFindAllControllerFunctor copy = all;
    EXPECT_EQ(copy.m_vecFound.size(), 4U);
    EXPECT_FALSE(copy.m_bOnlyVisible);

    UFindControlByControlName by_name("Alpha");
    m_pRoot->Walk(by_name);
    EXPECT_EQ(by_name.m_vecFound, FinderList({p_visible, p_sub}));

    // The unique name belongs to the definition, not to one controller, so both controllers made
    // for kDistOp match, the temporary one included.
    UFindControllerByUniqueId by_unique(UMeasDefManagerEx::GetInstance()->GetMeasItemUniquename(
        UMeasDefManagerEx::GetInstance()->GetOpItemById(ids::kDistOp)));
    m_pRoot->Walk(by_unique);
    EXPECT_EQ(by_unique.m_vecFound, FinderList({p_visible, p_temp}));
    UFindControllerByUniqueId by_empty("");
    m_pRoot->Walk(by_empty);
    EXPECT_TRUE(by_empty.m_vecFound.empty());

    UFindFunctorByType_V2 by_type;
    m_pRoot->Walk(by_type);
    // Being hidden does not matter to this finder, but the sub controller, the temporary one and
    // the one with id 987654 are left out.
    EXPECT_EQ(by_type.m_vecFound, FinderList({p_visible, p_hidden}));
}

// These finders keep a single result, and a later match overwrites an earlier one, so the position
// in the tree decides which controller is reported.
TEST_F(TreeFinderTest, SinglePointerFindersTakeTheLastMatch)
{
    auto* p_first = new FinderStepCtl(m_pStudyA, ids::kDistOp, 1, true);
    auto* p_second = new FinderStepCtl(m_pStudyB, ids::kCrossOp, 2, true);
    auto* p_third = new FinderStepCtl(m_pStudyB, ids::kCrossOp, 0, true);

    UStartedMeasFinder none;
    m_pRoot->Walk(none);
    EXPECT_EQ(none.m_pFoundController, nullptr);
    p_first->bStarted = true;
    p_second->bStarted = true;
    UStartedMeasFinder started;
    m_pRoot->Walk(started);
    EXPECT_EQ(started.m_pFoundController, p_second);

    UVolFlowFrmControllerFinder frm_none;
    m_pRoot->Walk(frm_none);
    EXPECT_EQ(frm_none.m_nChannel, -1);
    // The walk meets p_first with channel 1 and later p_third with channel 0. The 0 does not
    // replace the 1, so the result stays 1.
    p_first->bVolFlowFrm = true;
    p_third->bVolFlowFrm = true;
    UVolFlowFrmControllerFinder frm;
    m_pRoot->Walk(frm);
    EXPECT_EQ(frm.m_nChannel, 1) << "a channel of 0 is no channel";

    UMeasControllerFinderByUID by_uid(p_second->GetUID());
    m_pRoot->Walk(by_uid);
    EXPECT_EQ(by_uid.m_pFoundController, p_second);
    UMeasControllerFinderByUID by_other{UGUID()};
    m_pRoot->Walk(by_other);
    EXPECT_EQ(by_other.m_pFoundController, nullptr);

    auto* p_auto = new FinderNamedNode(m_pStudyA, "UAutoCalcController");
    // Added to the root after both studies, so it is visited after p_auto and replaces it as the
    // result.
    auto* p_auto_last = new FinderNamedNode(m_pRoot.get(), "UAutoCalcController");
    new FinderNamedNode(m_pStudyA, "uautocalccontroller");
    auto* p_keen = new FinderNamedNode(p_auto, "UKeenFHRController");
    UAutoCalcFindFunctor_V2 auto_calc;
    m_pRoot->Walk(auto_calc);
    EXPECT_EQ(auto_calc.m_pFound, p_auto_last);
    UKeenFHRFindFunctor keen;
    m_pRoot->Walk(keen);
    EXPECT_EQ(keen.m_pFound, p_keen);

    // A null node matches nothing.
    for (UTravelFunctor* p_functor : std::initializer_list<UTravelFunctor*>{&started, &frm, &by_uid, &auto_calc, &keen})
    {
        // Calls Visit directly on finders that already hold results, so a null node that reset or
        // replaced a result would show in the checks below.
        p_functor->Visit(nullptr);
    }
    EXPECT_EQ(started.m_pFoundController, p_second);
    EXPECT_EQ(frm.m_nChannel, 1);
    EXPECT_EQ(auto_calc.m_pFound, p_auto_last);
}

TEST_F(TreeFinderTest, TravelFunctorRunsTheActionOnAcceptedNodesInPreOrder)
{
    auto* p_ctl = new FinderStepCtl(m_pStudyA, ids::kDistOp, 1, true);
    auto* p_sub = new FinderStepCtl(p_ctl, ids::kDist, 1, false);
    std::vector<UObjectData*> vec_seen;
    UMeasControllerTravelFunctor every([](UObjectData*) { return true; },
                                       [&vec_seen](UObjectData* p_node) { vec_seen.push_back(p_node); });
    m_pRoot->Walk(every);
    // A parent comes before its children, and the whole branch of the first study before the
    // second study.
    const std::vector<UObjectData*> vec_order = {m_pStudyA, p_ctl, p_sub, m_pStudyB};
    EXPECT_EQ(vec_seen, vec_order);

    vec_seen.clear();
    // The study and p_ctl are rejected on the way down, yet p_sub is reached: rejecting a node
    // does not cut off its children.
    UMeasControllerTravelFunctor only_sub([p_sub](UObjectData* p_node) { return p_node == p_sub; },
                                          [&vec_seen](UObjectData* p_node) { vec_seen.push_back(p_node); });
    m_pRoot->Walk(only_sub);
    EXPECT_EQ(vec_seen, std::vector<UObjectData*>{p_sub});

    vec_seen.clear();
    // Either callback may be null. Without a predicate no node reaches the action; without an
    // action the walk just has to finish.
    UMeasControllerTravelFunctor no_predicate(nullptr, [&vec_seen](UObjectData* p_node) { vec_seen.push_back(p_node); });
    m_pRoot->Walk(no_predicate);
    UMeasControllerTravelFunctor no_action([](UObjectData*) { return true; }, nullptr);
    m_pRoot->Walk(no_action);
    EXPECT_TRUE(vec_seen.empty());
}

TEST_F(TreeFinderTest, StrainWalkersMatchStrainOpsButNotFrameControllers)
{
    auto* p_hist = new FinderStepCtl(m_pStudyA, ids::kStrainHistOp, 1, true, "strainctl");
    // Uses the same strain operation as p_hist, so the controller name is what keeps it from being
    // shelled.
    auto* p_frm = new FinderStepCtl(m_pStudyA, ids::kStrainHistOp, 2, true, "frmcontroller");
    auto* p_dist = new FinderStepCtl(m_pStudyA, ids::kDistOp, 3, true);
    auto* p_lsm = new FinderStepCtl(m_pStudyB, ids::kLSMOp, 4, true);

    UStrainShellFunctor shell(true, 2.5F);
    m_pRoot->Walk(shell);
    // Must be an ASSERT, because the lines below index the first entry.
    ASSERT_EQ(p_hist->vecShells.size(), 1U);
    EXPECT_TRUE(p_hist->vecShells[0].bShow);
    EXPECT_FLOAT_EQ(p_hist->vecShells[0].fThickness, 2.5F);
    EXPECT_EQ(p_hist->vecShells[0].nPath, 5);
    EXPECT_TRUE(p_frm->vecShells.empty()) << "the frame controller is skipped whatever the case of its name";
    EXPECT_TRUE(p_dist->vecShells.empty());

    // The shadow and update walkers act only on strain controllers; these
    // probes are not, so nothing matches even for strain ops.
    for (UObjectData* p_node : std::initializer_list<UObjectData*>{p_hist, p_frm, p_dist, p_lsm, nullptr})
    {
        // The matcher is static and is called here without a walk; the list includes null, which
        // must also give null.
        EXPECT_EQ(UStrainShadowFunctor::MatchStrainController(p_node), nullptr);
    }
}

TEST_F(TreeFinderTest, RulerShadowSwitchesShadowControllersOnly)
{
    // A genuine shadow controller that has been given no ruler, so switching the shadow on has
    // nothing to send for it.
    auto* p_ruler_less = new UShadowController(m_pStudyA, 1, ids::kDistOp, "", 1, nullptr, nullptr, true,
                                               static_cast<CALCITEMMEASMETHOD>(1));
    new FinderStepCtl(m_pStudyB, ids::kDistOp, 2, true, "shadowcontroller");
    EXPECT_STREQ(p_ruler_less->GetControllerName(), "ShadowController");
    URulerShadowFunctor shadow(true);
    m_pRoot->Walk(shadow);
    EXPECT_TRUE(m_pLayer->Of(FakeMeasLayer::s_nMsgContrastShadow).empty())
        << "without a ruler controller nothing is sent, and a name alone makes no shadow controller";
}

TEST_F(TreeFinderTest, RulerShadowSendsTheRulerOfEachShadowController)
{
    std::vector<UContrastShadowParam> vec_params;
    m_pLayer->Hook(FakeMeasLayer::s_nMsgContrastShadow, [&vec_params](UMessage& msg) {
        // LParam carries the address of the parameter record. Copying the record during delivery
        // keeps the later checks independent of how long the sender keeps it.
        vec_params.push_back(*reinterpret_cast<UContrastShadowParam*>(static_cast<intptr_t>(msg.LParam)));
    });
    auto* p_shadow = new UShadowController(m_pStudyA, 1, ids::kDistOp, "", 3, nullptr, nullptr, true,
                                           static_cast<CALCITEMMEASMETHOD>(1));
    const UMeasResult::VALUE_MEANING e_output = static_cast<UMeasResult::VALUE_MEANING>(15);
    // The ruler is a child of the shadow controller and is also registered with it by the next
    // call. Its id 41 and channel 3 must come back in the messages.
    auto* p_ruler = new UShadowRulerController(p_shadow, 41, 3, static_cast<RULER_TYPE>(1), 1, &e_output);
    p_shadow->SetRulerController(p_ruler);
    for (bool b_on : {true, false})
    {
        URulerShadowFunctor shadow(b_on);
        m_pRoot->Walk(shadow);
    }
    // One controller and two walks give two messages: index 0 from switching on, index 1 from
    // switching off.
    ASSERT_EQ(vec_params.size(), 2U);
    for (size_t k = 0; k < vec_params.size(); ++k)
    {
        EXPECT_EQ(vec_params[k].m_nRulerId, 41);
        EXPECT_EQ(vec_params[k].m_nChannel, 3);
        EXPECT_EQ(vec_params[k].m_bShow, k == 0);
        EXPECT_EQ(vec_params[k].m_pRulerIdentify, p_ruler);
    }
    p_shadow->SetRulerController(nullptr);
    // Destroys the tree while vec_params, which the hook refers to, and e_output, whose address
    // the ruler was given, still exist. TearDown would do it after both locals are gone; its own
    // reset then finds nothing left to delete.
    m_pRoot.reset();
}
