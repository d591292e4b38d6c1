#include "GeneratorHarness.h"

#include "UMeasControllerFindFunctorById_V2.h"
#include "UMeasParamMng.h"
#include "UMeasQualifier.h"
#include "UVolFlowControllerFinder.h"

#include <memory>
#include <utility>

using namespace meas_test;
namespace ids = meas_test::step_ids;

namespace
{
// A control element whose subtree a test walks with a functor.
class FunctorWalkRoot : public ControllerParentFake
{
public:
    FunctorWalkRoot() : ControllerParentFake(1) {}
    void Walk(UTravelFunctor& functor) { Travel(this, functor); }
};

class FunctorStepCtl : public UMeasStepController
{
public:
    FunctorStepCtl(UObject* p_parent, int32_t n_group, int32_t n_meas, int16_t n_channel, bool b_vol_flow)
        : UMeasStepController(p_parent, n_group, n_meas, "", n_channel, nullptr, nullptr, false,
                              static_cast<CALCITEMMEASMETHOD>(1)),
          m_bVolFlow(b_vol_flow)
    {
    }
    bool IsVolFlowController() override { return m_bVolFlow; }

    void AddRecord(const std::string& str_qualifier)
    {
        UUnivMeasData data;
        data.m_nItemId = GetMeasId();
        data.m_strQualifier = str_qualifier;
        GetResult().push_back(data);
    }

private:
    bool m_bVolFlow;
};

std::string FunctorSide(int n_side)
{
    UMeasQualifier qualifier;
    qualifier.SetValueByCategory(QUAL_LOC, n_side);
    return qualifier.CreateQualifierString();
}

class TreeFunctorTest : public GeneratorHarness
{
protected:
    void SetUp() override
    {
        GeneratorHarness::SetUp();
        m_nSavedSide = UMeasParamMng::GetInstance()->GetMeasSideQualifier();
        m_pRoot = std::make_unique<FunctorWalkRoot>();
        m_pStudy = new ControllerParentFake(2001, m_pRoot.get());
    }
    void TearDown() override
    {
        m_pRoot.reset();
        UMeasParamMng::GetInstance()->SetMeasSide(m_nSavedSide);
        GeneratorHarness::TearDown();
    }

    std::unique_ptr<FunctorWalkRoot> m_pRoot;
    ControllerParentFake* m_pStudy = nullptr;
    int m_nSavedSide = 2;
};
} // namespace

TEST_F(TreeFunctorTest, VolumeFlowFinderByChannelSkippingOneMeasurement)
{
    new FunctorStepCtl(m_pStudy, 10, ids::kVFDiamOp, 1, true);
    new FunctorStepCtl(m_pStudy, 11, ids::kLVOTDiamOp, 2, true);
    new FunctorStepCtl(m_pStudy, 12, ids::kDistOp, 1, false);
    auto* p_calc_parent = new ControllerParentFake(2002, m_pRoot.get());
    new FunctorStepCtl(p_calc_parent, 13, ids::kCrossOp, 3, true);
    new FunctorStepCtl(p_calc_parent, 14, ids::kLVOTDiamOp, 3, true);

    struct Case
    {
        const char* szName;
        int32_t nChannel;
        int32_t nSkip;
        bool bFound;
        int32_t nGroup;
    };
    const Case cases[] = {
        {"another measurement on the channel", 1, ids::kCrossOp, true, 10},
        {"the only one on the channel is skipped", 1, ids::kVFDiamOp, false, -1},
        {"channel 2", 2, ids::kVFDiamOp, true, 11},
        {"the last match wins, in walk order", 3, ids::kDistOp, true, 14},
        {"skipping the last leaves the first", 3, ids::kLVOTDiamOp, true, 13},
        {"no controller on the channel", 4, ids::kDistOp, false, -1},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.szName);
        UVolFlowControllerFinder finder(c.nChannel, c.nSkip);
        m_pRoot->Walk(finder);
        EXPECT_EQ(finder.m_bFound, c.bFound);
        EXPECT_EQ(finder.m_nGroupId, c.nGroup);
        EXPECT_EQ(finder.m_nChannel, c.nChannel);
        EXPECT_EQ(finder.m_nSkipMeasId, c.nSkip);
    }
    UVolFlowControllerFinder finder(1, 0);
    finder.Visit(nullptr);
    EXPECT_FALSE(finder.m_bFound);
    // Copies carry the results.
    m_pRoot->Walk(finder);
    UVolFlowControllerFinder copy = finder;
    EXPECT_TRUE(copy.m_bFound);
    EXPECT_EQ(copy.m_nGroupId, 10);
}

TEST_F(TreeFunctorTest, FindByIdMatchesUniqueNames)
{
    auto* p_first = new FunctorStepCtl(m_pStudy, 1, ids::kDistOp, 1, false);
    auto* p_second = new FunctorStepCtl(m_pStudy, 2, ids::kDistOp, 1, false);
    auto* p_pseudo = new FunctorStepCtl(m_pStudy, 3, ids::kHistPseudoOp, 1, false);
    new FunctorStepCtl(m_pStudy, 4, 987654, 1, false);
    new FunctorStepCtl(m_pStudy, 5, ids::kDist, 1, false);

    struct Case
    {
        const char* szName;
        int32_t nOp;
        UStepController* pSkip;
        UStepController* pFound;
    };
    const Case cases[] = {
        {"the last of two wins", ids::kDistOp, nullptr, p_second},
        {"the skipped one is never found", ids::kDistOp, p_second, p_first},
        // A pseudo op answers its context's unique name.
        {"a pseudo op's controller for its context", ids::kHistOp, nullptr, p_pseudo},
        {"the pseudo op itself", ids::kHistPseudoOp, nullptr, p_pseudo},
        {"an id without an op finds nothing", 987654, nullptr, nullptr},
        {"an item is no op", ids::kDist, nullptr, nullptr},
        {"an op without a controller", ids::kCrossOp, nullptr, nullptr},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.szName);
        UMeasControllerFindFunctorById_V2 finder(c.nOp, c.pSkip, false);
        m_pRoot->Walk(finder);
        EXPECT_EQ(finder.m_pFoundController, c.pFound);
    }
}

TEST_F(TreeFunctorTest, FindByIdOnTheCurrentSide)
{
    auto* p_left = new FunctorStepCtl(m_pStudy, 1, ids::kDistOp, 1, false);
    auto* p_right = new FunctorStepCtl(m_pStudy, 2, ids::kDistOp, 1, false);
    auto* p_none = new FunctorStepCtl(m_pStudy, 3, ids::kDistOp, 1, false);
    auto* p_odd = new FunctorStepCtl(m_pStudy, 4, ids::kDistOp, 1, false);
    p_left->AddRecord("");
    p_left->AddRecord(FunctorSide(QUAL_LOC_LEFT));
    p_right->AddRecord(FunctorSide(QUAL_LOC_RIGHT));
    p_odd->AddRecord("not a qualifier");
    (void)p_none;

    UMeasParamMng::GetInstance()->SetMeasSide(QUAL_LOC_LEFT);
    UMeasControllerFindFunctorById_V2 left(ids::kDistOp, nullptr, true);
    m_pRoot->Walk(left);
    EXPECT_EQ(left.m_pFoundController, p_left);

    UMeasParamMng::GetInstance()->SetMeasSide(QUAL_LOC_RIGHT);
    UMeasControllerFindFunctorById_V2 right(ids::kDistOp, nullptr, true);
    m_pRoot->Walk(right);
    EXPECT_EQ(right.m_pFoundController, p_right);
    UMeasControllerFindFunctorById_V2 skip_right(ids::kDistOp, p_right, true);
    m_pRoot->Walk(skip_right);
    EXPECT_EQ(skip_right.m_pFoundController, nullptr);

    // Without the side match the last controller of the op wins.
    UMeasControllerFindFunctorById_V2 any(ids::kDistOp, nullptr, false);
    m_pRoot->Walk(any);
    EXPECT_EQ(any.m_pFoundController, p_odd);
    UMeasControllerFindFunctorById_V2 moved = std::move(any);
    EXPECT_EQ(moved.m_pFoundController, p_odd);
    EXPECT_TRUE(moved.m_nOpId == ids::kDistOp && !moved.m_bSideMatch && moved.m_pSkipController == nullptr);
    moved.Visit(nullptr);
    EXPECT_EQ(moved.m_pFoundController, p_odd);
}
