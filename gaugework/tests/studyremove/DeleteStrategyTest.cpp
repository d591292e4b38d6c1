// The controller deletion strategies on a real study: which of its children
// each policy deletes, keeps or strips, and what becomes of the study's
// current controller.

#include "StepControllerHarness.h"
#include "UChildMessage.h"
#include "UCompleteDeletor.h"
#include "UMeasStudy.h"
#include "UPresetDeletor.h"
#include "URetainControllerDeletor.h"
#include "USerialStudyDeletor.h"
#include "UStepController.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace
{
// The controller ids come back in the log, because a probe writes its own GetMeasId there: 160200
// in an expectation stands for controller B. They must stay distinct, or two probes could not be
// told apart.
constexpr int32_t kDeletorStudy = 2001;
constexpr int32_t kDeletorSubStudy = 2002;
constexpr int32_t kDeletorA = 160100, kDeletorB = 160200, kDeletorC = 160400, kDeletorOddCase = 160600;
constexpr int kDeletorReqAnnounce = 26532;

// What the probes went through, in order.
struct DeletorLog
{
    // Filled by the probe's destructor, so an entry proves that the object was destroyed and not
    // merely taken out of the study. The order is that of destruction.
    std::vector<int32_t> vecDeleted;
    // Entries are plain text such as "ruler 160200", so a table case can state the expected calls
    // and their order in one list.
    std::vector<std::string> vecCalls;
};

// A step controller that notes what a strategy does to it and answers the
// questions the strategies ask as the test sets.
class DeletorProbe : public UStepController
{
public:
    // The log is kept by reference and the class name as a bare pointer. The log must outlive the
    // probe, and sz_class has to be a string literal or live equally long.
    DeletorProbe(UMeasStudy* p_study, int32_t n_item, DeletorLog& log, const char* sz_class = "StepController")
        : UStepController(p_study, 0, n_item, "", 0, nullptr, nullptr, true, static_cast<CALCITEMMEASMETHOD>(1)),
          m_log(log), m_szClass(sz_class)
    {
    }
    // Runs before the base part is torn down, so GetMeasId still answers here.
    ~DeletorProbe() override { m_log.vecDeleted.push_back(GetMeasId()); }

    // Complete deletion compares this name with its exact case and passes over "stepcontroller",
    // whereas serial deletion clears that probe too.
    const char* GetClassName() const override { return m_szClass; }
    bool IsUnSupportRetainWithoutRuler() override { return bUnsupportedRetain; }
    bool IsNoRelativeRuler() override { return bNoRuler; }
    // Notes the request and leaves bNoRuler alone. A test that wants the probe rulerless after
    // stripping has to set the flag itself.
    void DeleteStartedRuler() override { m_log.vecCalls.push_back("ruler " + std::to_string(GetMeasId())); }
    void ClearResultWindow() override
    {
        // The hidden flag is read at the moment of the call, which makes the order of two steps
        // visible: "window 160100 shown" followed by a hidden result means that the window was
        // cleared before the result was hidden.
        m_log.vecCalls.push_back("window " + std::to_string(GetMeasId()) +
                                 (IsResultIsHidden() ? " hidden" : " shown"));
    }

    bool bUnsupportedRetain = false;
    // By default a probe counts as rulerless, so serial deletion may clear it unless a case gives
    // it a ruler.
    bool bNoRuler = true;

private:
    DeletorLog& m_log;
    const char* m_szClass;
};

// The preset answers whether the content and the ruler of a measurement go
// together.
class DeletorPresetAccessor : public meas_test::StepPresetAccessor
{
public:
    explicit DeletorPresetAccessor(bool b_coherent) : m_bCoherent(b_coherent) {}
    bool IsContentAndRulerCoherent() override { return m_bCoherent; }

private:
    bool m_bCoherent;
};

// Takes a copy, so the log itself keeps its order. Used where the sequence of deletion is left
// open.
std::vector<int32_t> DeletorSorted(std::vector<int32_t> vec)
{
    std::sort(vec.begin(), vec.end());
    return vec;
}
} // namespace

class DeleteStrategyTest : public meas_test::StepControllerHarness
{
protected:
    void SetUp() override
    {
        // The harness comes first because BuildStudy hangs the study below its m_pParent.
        StepControllerHarness::SetUp();
        m_pManagerRecorder = std::make_unique<meas_test::MeasRecorder>(2471);
        SetCoherent(true);
        BuildStudy();
    }
    void TearDown() override
    {
        // The study and what is left below it go with the parent fake.
        StepControllerHarness::TearDown();
        // The recorder outlasts the tree, so a message sent to 2471 while the study is being
        // destroyed still finds a receiver.
        m_pManagerRecorder.reset();
    }

    // Study 2001 with a sub study and controllers A, B, C in child order,
    // and one whose class name differs in case only.
    void BuildStudy()
    {
        // Creation order is child order. The sub study sits between A and B, so a strategy that
        // walks the children has to step over something that is no controller and still reach B
        // and C.
        m_pStudy = new UMeasStudy(m_pParent.get(), kDeletorStudy, MEAS_VIEW_B);
        m_pA = new DeletorProbe(m_pStudy, kDeletorA, m_log);
        m_pSub = new UMeasStudy(m_pStudy, kDeletorSubStudy, MEAS_VIEW_B);
        m_pB = new DeletorProbe(m_pStudy, kDeletorB, m_log);
        m_pC = new DeletorProbe(m_pStudy, kDeletorC, m_log);
        m_pOddCase = new DeletorProbe(m_pStudy, kDeletorOddCase, m_log, "stepcontroller");
    }
    // A fresh study for the next case of a table, with the preset coherent
    // and a clean log.
    void RebuildStudy()
    {
        // The log is replaced after the delete, not before: the dying probes still write their ids
        // into m_log, and a case would otherwise start with the deletions of its predecessor.
        delete m_pStudy;
        m_log = DeletorLog();
        SetCoherent(true);
        BuildStudy();
    }

    void SetCoherent(bool b_coherent)
    {
        // The tests count on a later registration taking the place of the earlier one; that is how
        // a table case changes the answer after RebuildStudy has set it to coherent.
        UMeasPresetInfoAccessorMng::Instance()->RegisterAccessor(new DeletorPresetAccessor(b_coherent));
    }

    // The controller announces itself and becomes the study's current one.
    void MakeCurrent(DeletorProbe* p_probe)
    {
        // The pointer travels as a number in LParam, going through intptr_t so that the address
        // survives the conversion.
        UChildMessage request{p_probe->GetId(), kDeletorReqAnnounce, 0,
                              static_cast<long long>(reinterpret_cast<intptr_t>(p_probe)), 0};
        m_pStudy->HandleChildRequest(&request);
        // A failed ASSERT leaves this helper but not the calling test, which carries on without
        // the current controller it wanted.
        ASSERT_EQ(m_pStudy->GetCurController(), p_probe);
    }

    // Compares addresses without looking into p_child, so it can also be asked about a probe that
    // has just been deleted.
    bool IsChild(const UObjectData* p_child) const
    {
        for (Level_Iterator it = m_pStudy->LBegin(); it != m_pStudy->LEnd(); ++it)
        {
            if (*it == p_child)
                return true;
        }
        return false;
    }

    DeletorLog m_log;
    std::unique_ptr<meas_test::MeasRecorder> m_pManagerRecorder;
    UMeasStudy* m_pStudy = nullptr;
    UMeasStudy* m_pSub = nullptr;
    DeletorProbe* m_pA = nullptr;
    DeletorProbe* m_pB = nullptr;
    DeletorProbe* m_pC = nullptr;
    DeletorProbe* m_pOddCase = nullptr;
};

TEST_F(DeleteStrategyTest, CompleteDeletionTakesEveryStepControllerAndTheCurrentOnlyWhenAsked)
{
    struct Case
    {
        bool bDeleteCurrent;
        bool bThroughStudy;
        std::vector<int32_t> vecDeleted;
    };
    // B is the current controller in all four cases, so it is the one id that differs between the
    // lists. The direct call and the call through the study must give the same result.
    const Case a_cases[] = {
        {false, false, {kDeletorA, kDeletorC}},
        {false, true, {kDeletorA, kDeletorC}},
        {true, false, {kDeletorA, kDeletorB, kDeletorC}},
        {true, true, {kDeletorA, kDeletorB, kDeletorC}},
    };
    for (const Case& c : a_cases)
    {
        SCOPED_TRACE(testing::Message() << "delete current " << c.bDeleteCurrent << ", through the study "
                                        << c.bThroughStudy);
        RebuildStudy();
        MakeCurrent(m_pB);
        m_log.vecDeleted.clear();
        if (c.bThroughStudy)
        {
            m_pStudy->ClearAllControllers(c.bDeleteCurrent);
        }
        else
        {
            UCompleteDeletor deletor(c.bDeleteCurrent);
            // The controller argument plays no part.
            deletor.Delete(m_pStudy, m_pA);
        }
        // In child order; the sub study and the controller whose class name
        // differs in case stay.
        EXPECT_EQ(m_log.vecDeleted, c.vecDeleted);
        EXPECT_TRUE(IsChild(m_pSub));
        EXPECT_TRUE(IsChild(m_pOddCase));
        // Once B is deleted the study must hold null here, as the old address would dangle.
        EXPECT_EQ(m_pStudy->GetCurController(), c.bDeleteCurrent ? nullptr : m_pB);
        if (!c.bDeleteCurrent)
        {
            EXPECT_TRUE(IsChild(m_pB));
        }
        // Complete deletion destroys controllers straight away, without stripping rulers or
        // clearing result windows beforehand.
        EXPECT_TRUE(m_log.vecCalls.empty());
    }
}

TEST_F(DeleteStrategyTest, CompleteDeletionOfAStudyWithoutChildrenOnlyForgetsTheCurrent)
{
    UMeasStudy* p_empty = m_pSub;
    // A study without children and a null study must both be accepted. Nothing may be deleted, and
    // the childless study itself stays below its parent.
    UCompleteDeletor(true).Delete(p_empty, nullptr);
    UCompleteDeletor(false).Delete(p_empty, nullptr);
    UCompleteDeletor(true).Delete(nullptr, nullptr);
    EXPECT_TRUE(m_log.vecDeleted.empty());
    EXPECT_TRUE(IsChild(m_pSub));
}

TEST_F(DeleteStrategyTest, PresetDeletionRemovesTheControllerOrOnlyItsStartedRuler)
{
    struct Case
    {
        bool bCoherent;
        bool bUnsupportedRetain;
        bool bWithController;
        bool bRemoved;
        std::vector<std::string> vecCalls;
    };
    // B goes if the preset is coherent or if it cannot be kept without its ruler; one reason is
    // enough. With both false it stays and just "ruler 160200" is logged. Without a controller
    // nothing happens, whatever the preset says.
    const Case a_cases[] = {
        {true, false, true, true, {}},
        {true, true, true, true, {}},
        {false, true, true, true, {}},
        {false, false, true, false, {"ruler 160200"}},
        {false, false, false, false, {}},
        {true, false, false, false, {}},
    };
    for (const Case& c : a_cases)
    {
        SCOPED_TRACE(testing::Message() << "coherent " << c.bCoherent << ", unsupported retain "
                                        << c.bUnsupportedRetain << ", controller " << c.bWithController);
        RebuildStudy();
        // Has to follow RebuildStudy, which puts the preset back to coherent.
        SetCoherent(c.bCoherent);
        m_pB->bUnsupportedRetain = c.bUnsupportedRetain;
        MakeCurrent(m_pB);
        // Drops what the set-up may have reported, so the check below speaks for the strategy
        // alone.
        m_pAsserts->Clear();
        UPresetDeletor deletor;
        deletor.Delete(m_pStudy, c.bWithController ? m_pB : nullptr);
        EXPECT_TRUE(m_pAsserts->Reported().empty());
        EXPECT_EQ(m_log.vecDeleted, c.bRemoved ? std::vector<int32_t>{kDeletorB} : std::vector<int32_t>{});
        EXPECT_EQ(m_log.vecCalls, c.vecCalls);
        EXPECT_EQ(m_pStudy->GetCurController(), c.bRemoved ? nullptr : m_pB);
        EXPECT_EQ(IsChild(m_pB), !c.bRemoved);
        // The others are never touched.
        EXPECT_TRUE(IsChild(m_pA));
        EXPECT_TRUE(IsChild(m_pC));
    }
}

TEST_F(DeleteStrategyTest, RetainingDeletionKeepsTheControllerWithoutRulerAndHidesItsResult)
{
    MakeCurrent(m_pA);
    ASSERT_FALSE(m_pA->IsResultIsHidden());
    URetainControllerDeletor deletor;
    deletor.Delete(m_pStudy, m_pA);
    EXPECT_EQ(m_log.vecCalls, (std::vector<std::string>{"ruler 160100", "window 160100 shown"}));
    EXPECT_TRUE(m_pA->IsResultIsHidden());
    EXPECT_TRUE(IsChild(m_pA));
    EXPECT_EQ(m_pStudy->GetCurController(), m_pA);
    EXPECT_TRUE(m_log.vecDeleted.empty());
    EXPECT_FALSE(m_pB->IsResultIsHidden());

    deletor.Delete(m_pStudy, nullptr);
    // A missing study does not stop this strategy: B is still hidden. A missing controller, in the
    // call before, deletes nothing.
    deletor.Delete(nullptr, m_pB);
    EXPECT_TRUE(m_pB->IsResultIsHidden());
    EXPECT_TRUE(m_log.vecDeleted.empty());
}

TEST_F(DeleteStrategyTest, SerialStudyDeletionClearsRulerlessControllersAllOrNothing)
{
    struct Case
    {
        const char* szName;
        bool bCoherent;
        // Which controllers still have a relative ruler.
        bool bARuler, bCRuler, bOddCaseRuler;
        bool bWithController;
        std::vector<int32_t> vecDeleted;
        std::vector<std::string> vecCalls;
    };
    // The probe named "stepcontroller" belongs to this list, unlike in complete deletion.
    const std::vector<int32_t> vec_all = {kDeletorA, kDeletorC, kDeletorOddCase, kDeletorB};
    // One ruler among the other controllers is enough to save them all. In "one keeps its ruler" C
    // has one, so A and the odd-case probe stay although they are rulerless, and B alone goes. If
    // B is merely stripped, as with the incoherent preset, the others are not cleared either.
    const Case a_cases[] = {
        {"every other one rulerless", true, false, false, false, true, vec_all, {}},
        {"one keeps its ruler", true, false, true, false, true, {kDeletorB}, {}},
        {"only the one named in another case keeps its ruler", true, false, false, true, true, {kDeletorB}, {}},
        {"the first keeps its ruler", true, true, false, false, true, {kDeletorB}, {}},
        {"nothing removed, nothing cleared", false, false, false, false, true, {}, {"ruler 160200"}},
        {"no controller named, nothing cleared", true, false, false, false, false, {}, {}},
    };
    for (const Case& c : a_cases)
    {
        SCOPED_TRACE(c.szName);
        RebuildStudy();
        SetCoherent(c.bCoherent);
        // The table says who has a ruler and the probe flag says who has none, hence the negation.
        m_pA->bNoRuler = !c.bARuler;
        m_pC->bNoRuler = !c.bCRuler;
        m_pOddCase->bNoRuler = !c.bOddCaseRuler;
        // B is the one the user deletes, without a ruler once it is
        // stripped; the current one is among those cleared.
        m_pB->bNoRuler = true;
        MakeCurrent(m_pC);
        USerialStudyDeletor deletor;
        deletor.Delete(m_pStudy, c.bWithController ? m_pB : nullptr);
        EXPECT_EQ(DeletorSorted(m_log.vecDeleted), DeletorSorted(c.vecDeleted));
        EXPECT_EQ(m_log.vecCalls, c.vecCalls);
        // C is current, so its presence in the expected list also decides whether the study must
        // have forgotten its current controller.
        const bool b_c_deleted =
            std::find(c.vecDeleted.begin(), c.vecDeleted.end(), kDeletorC) != c.vecDeleted.end();
        EXPECT_EQ(m_pStudy->GetCurController(), b_c_deleted ? nullptr : m_pC);
        EXPECT_TRUE(IsChild(m_pSub));
    }
}
