// The histogram-profile controller's graph group and frame record, and the
// volume-flow sub-controller's pairing with its study.

#include "FrmCtlSupport.h"
#include "UChildMessage.h"
#include "UFrmControllerData.h"
#include "UHistProfileController.h"
#include "URulerMeanTraceCmd.h"
#include "UVolFlowSubController.h"

#include <memory>

namespace
{
using frmctl_test::FrmCtlHarness;

constexpr int32_t kGraphGroup = 61;

class GraphVolFlowTest : public FrmCtlHarness
{
protected:
    // Builds a controller under the test's parent with the fixed group id 61. A histogram or
    // volume-flow controller keeps the id it is given, so the tests can look for kGraphGroup in
    // what is published. The save strategy is passed by address and has to outlive the controller.
    template <class T> T* Make(int32_t n_op, int16_t n_channel = 1)
    {
        return new T(m_pParent.get(), kGraphGroup, n_op, "", n_channel, nullptr, &m_saveStrategy, true,
                     SKIP_DONE_MEAS_ITEM);
    }

    // A histogram record of the item holding the int array "3,4,5".
    static UUnivMeasData GraphHistRecord(int32_t n_item, bool b_valid)
    {
        UUnivMeasData data;
        data.m_nItemId = n_item;
        data.m_bValid = b_valid;
        // The array is given as text with commas, and the controller has to turn it into three
        // ints when it builds the graph group.
        UResultDataItem entry = UResultDataItem::Make(0, 13000, MEAS_VALUE_INT_ARRAY, 2);
        entry.m_strText = "3,4,5";
        data.m_vecData.push_back(entry);
        return data;
    }

    // Sends the ruler's command request and takes the command.
    static std::unique_ptr<URulerCmd> GraphRulerCmd(UStepController& controller, int16_t n_ruler)
    {
        // The request carries the address of this local id, so it is valid only while
        // HandleChildRequest runs.
        UGUID image(0);
        UChildMessage request{0, 26517, n_ruler, static_cast<long long>(reinterpret_cast<intptr_t>(&image)), 0};
        controller.HandleChildRequest(&request);
        // The answer is an address in Result, and the caller takes over the command. A Result of 0
        // becomes an empty pointer, which is how a refused request shows.
        return std::unique_ptr<URulerCmd>(reinterpret_cast<URulerCmd*>(static_cast<intptr_t>(request.Result)));
    }
};

TEST_F(GraphVolFlowTest, HistogramResultGroupTakesTheFirstIntArray)
{
    auto* p_ctl = Make<UHistProfileController>(meas_test::step_ids::kHistOp, 2);
    // SetResult alone is not expected to show anything; after NotifyResult there must be exactly
    // one group, holding the stored result.
    p_ctl->SetResult(GraphHistRecord(meas_test::step_ids::kHist, true));
    p_ctl->NotifyResult();
    ASSERT_EQ(m_pGraphs->vecGroups.size(), 1u);
    const UMeasGraphResultGroup& group = m_pGraphs->vecGroups[0];
    EXPECT_EQ(group.m_nGroupId, kGraphGroup);
    EXPECT_EQ(group.m_nChannel, 2);
    EXPECT_EQ(group.m_nResultWndType, UHistProfileController::GetGraphWindowType(meas_test::step_ids::kHistOp));
    EXPECT_TRUE(group.m_bFirstValueValid);
    ASSERT_NE(group.m_pFirstValue, nullptr);
    const int a_expected[] = {3, 4, 5};
    EXPECT_TRUE(group.m_pFirstValue->IsSame(UIntArrMeasValue(a_expected, 3)));

    m_pGraphs->vecGroups.clear();
    // Clearing publishes one more group, without a first value and not marked valid, so a window
    // learns of it the same way as of a result.
    p_ctl->ClearResultWindow();
    ASSERT_EQ(m_pGraphs->vecGroups.size(), 1u);
    EXPECT_FALSE(m_pGraphs->vecGroups[0].m_bFirstValueValid);
    EXPECT_EQ(m_pGraphs->vecGroups[0].m_pFirstValue, nullptr);
}

TEST_F(GraphVolFlowTest, GraphWindowTypeOfElastographyOps)
{
    EXPECT_EQ(UHistProfileController::GetGraphWindowType(meas_test::step_ids::kElasOp),
              UHistProfileController::s_nElasExportWindowType);
    EXPECT_NE(UHistProfileController::GetGraphWindowType(meas_test::step_ids::kHistOp),
              UHistProfileController::s_nElasExportWindowType);
}

TEST_F(GraphVolFlowTest, HistogramAndProfileRecords)
{
    struct Case
    {
        int32_t nOp;
        int32_t nSavedId;
        int32_t nRootType;
    };
    // The pseudo histogram op is saved under the id of the plain histogram op, so its record
    // cannot be told from a plain one. The profile op keeps its own id and is set apart by root
    // type 1.
    const Case cases[] = {{meas_test::step_ids::kHistOp, meas_test::step_ids::kHistOp, 0},
                          {meas_test::step_ids::kHistPseudoOp, meas_test::step_ids::kHistOp, 0},
                          {frmctl_test::kProfileOp, frmctl_test::kProfileOp, 1}};
    m_pLayer->Hook(26339, [](UMessage& m) {
        if (m.WParam != 1)
            return;
        auto* p_group = reinterpret_cast<UMeasGraphResultGroup*>(static_cast<intptr_t>(m.LParam));
        const int a_values[] = {8, 9};
        // The filled group takes over this array. The 8 and 9 set here, and window type 13, are
        // what both the saved record and the controller loaded from it must show.
        p_group->m_pFirstValue = new UIntArrMeasValue(a_values, 2);
        p_group->m_bFirstValueValid = true;
        p_group->m_nResultWndType = 13;
    });
    for (const Case& c : cases)
    {
        auto* p_ctl = Make<UHistProfileController>(c.nOp, 3);
        UFrmControllerData data;
        p_ctl->Save(data);
        EXPECT_EQ(data.m_nMeasId, c.nSavedId) << c.nOp;
        EXPECT_EQ(data.m_nRootControllerType, c.nRootType) << c.nOp;
        EXPECT_EQ(data.m_nChannel, 3);
        EXPECT_EQ(data.m_resultGroup.m_nGroupId, kGraphGroup);
        ASSERT_EQ(data.m_resultGroup.m_vecItem.size(), 1u);
        EXPECT_EQ(data.m_resultGroup.m_vecItem[0].m_nValueRangeTag, 13);

        // Removes what deleting the controllers of the previous round has published, so the one
        // group expected below comes from Load.
        m_pGraphs->vecGroups.clear();
        auto* p_loaded = Make<UHistProfileController>(c.nOp, 3);
        p_loaded->Load(data);
        ASSERT_EQ(m_pGraphs->vecGroups.size(), 1u);
        const UMeasGraphResultGroup& shown = m_pGraphs->vecGroups[0];
        EXPECT_EQ(shown.m_nResultWndType, 13);
        EXPECT_EQ(shown.m_nGroupId, kGraphGroup);
        ASSERT_NE(shown.m_pFirstValue, nullptr);
        const int a_values[] = {8, 9};
        EXPECT_TRUE(shown.m_pFirstValue->IsSame(UIntArrMeasValue(a_values, 2)));
        // Deleting a controller without a ruler publishes an emptied group, which can move the
        // recorder's vector. The reference in shown must not be used after this.
        delete p_ctl;
        delete p_loaded;
    }
}

TEST_F(GraphVolFlowTest, DestroyedWithoutRulerClearsItsGraphWindow)
{
    // No ruler was ever requested, so the destructor itself has to empty the window of group 61.
    auto* p_ctl = Make<UHistProfileController>(meas_test::step_ids::kHistOp);
    delete p_ctl;
    ASSERT_EQ(m_pGraphs->vecGroups.size(), 1u);
    EXPECT_EQ(m_pGraphs->vecGroups[0].m_nGroupId, kGraphGroup);
    EXPECT_FALSE(m_pGraphs->vecGroups[0].m_bFirstValueValid);
}

TEST_F(GraphVolFlowTest, MeanTraceCommandForRulerType34)
{
    struct Case
    {
        int32_t nOp;
        int16_t nRuler;
        bool bCommand;
        bool bMeanTrace;
    };
    // Ruler type and op decide together. Type 34 gives a mean-trace command for both trace ops,
    // but the mean is drawn just for kTaMeanOp. Type 1 gives no command even for that op, nor does
    // type 34 for op 114175.
    const Case cases[] = {{frmctl_test::kTaMeanOp, 34, true, true},
                          {frmctl_test::kTaMaxOp, 34, true, false},
                          {frmctl_test::kTaMeanOp, 1, false, false},
                          {114175, 34, false, false}};
    for (const Case& c : cases)
    {
        auto* p_ctl = Make<UVolFlowSubController>(c.nOp);
        // The command lives until the end of the round and so outlasts the controller deleted
        // below; freeing it must not need the controller.
        std::unique_ptr<URulerCmd> p_cmd = GraphRulerCmd(*p_ctl, c.nRuler);
        EXPECT_EQ(p_cmd != nullptr, c.bCommand) << c.nOp << " " << c.nRuler;
        if (p_cmd != nullptr)
        {
            auto* p_trace = dynamic_cast<URulerMeanTraceCmd*>(p_cmd.get());
            ASSERT_NE(p_trace, nullptr);
            EXPECT_EQ(p_trace->IsDrawMeanTrace(), c.bMeanTrace) << c.nOp;
        }
        delete p_ctl;
    }
}

TEST_F(GraphVolFlowTest, RulerColourPairingThroughTheFinder)
{
    std::vector<std::pair<int, int>> vec_pairs;
    // Answers the colour request. LParam points to two ints, the channel and then the colour, and
    // the receiver has to free them with delete[].
    m_pParent->AnswerWith(26596, [&vec_pairs](const UChildMessage& m) {
        // The study colours the channel and frees the pair.
        int* p_pair = reinterpret_cast<int*>(static_cast<intptr_t>(m.LParam));
        vec_pairs.emplace_back(p_pair[0], p_pair[1]);
        delete[] p_pair;
        return 1LL;
    });
    auto* p_mean = Make<UVolFlowSubController>(frmctl_test::kTaMeanOp, 1);
    auto* p_max = Make<UVolFlowSubController>(frmctl_test::kTaMaxOp, 1);
    EXPECT_TRUE(p_mean->IsVolFlowController());
    // The manager fake shows exactly these nodes to a visitor, so p_mean can find p_max only
    // through this list. Both are on channel 1, hence the pair of 1 and 0x00FF00.
    m_pManager->vecNodes = {p_mean, p_max};
    p_mean->ChangeRulerColor(0x00FF00);
    ASSERT_EQ(vec_pairs.size(), 1u);
    EXPECT_EQ(vec_pairs[0], (std::pair<int, int>{1, 0x00FF00}));

    // Alone on its channel: no pairing.
    p_max->ResetChannel(2);
    // p_max has moved to channel 2, so the search finds no partner and the count stays at 1.
    p_mean->ChangeRulerColor(0x0000FF);
    EXPECT_EQ(vec_pairs.size(), 1u);
}

TEST_F(GraphVolFlowTest, RelationAnswersComeFromTheStudy)
{
    auto* p_ctl = Make<UVolFlowSubController>(frmctl_test::kTaMeanOp);
    // Other dependents need no study.
    EXPECT_TRUE(p_ctl->IsNeedRelativeCalc(1, 2));
    EXPECT_EQ(m_pParent->Count(26543), 0u);
    // The study is not ready: true, and asked again next time.
    EXPECT_TRUE(p_ctl->IsNeedRelativeCalc(1, 113793));
    // A study that is not ready must not be remembered as an answer; otherwise the relations would
    // never be read.
    EXPECT_FALSE(p_ctl->IsStateFetched());
    m_pParent->Answer(26543, 1);
    // The study does not return the two relations. It sets them on the controller while the
    // request is handled, and the return value carries nothing.
    m_pParent->AnswerWith(26545, [p_ctl](const UChildMessage&) {
        p_ctl->SetFirstRelation(true);
        p_ctl->SetSecondRelation(false);
        return 0LL;
    });
    EXPECT_TRUE(p_ctl->IsNeedRelativeCalc(1, 113793));
    EXPECT_TRUE(p_ctl->IsStateFetched());
    // The first relation answers for dependent 113793 and the second for 114180. This call uses
    // the values already fetched, so message 26543 was sent twice in all and 26545 once.
    EXPECT_FALSE(p_ctl->IsNeedRelativeCalc(1, 114180));
    EXPECT_EQ(m_pParent->Count(26543), 2u);
    EXPECT_EQ(m_pParent->Count(26545), 1u);
    // The primary flag decides for the two special sources.
    EXPECT_FALSE(p_ctl->IsNeedRelativeCalc(114182, 113793));
    p_ctl->SetPrimary(false);
    // Here the relations are overruled. Source 114182 gave false although the first relation is
    // true, and source 114183 gives true although the second is false, once the primary flag is
    // off.
    EXPECT_TRUE(p_ctl->IsNeedRelativeCalc(114183, 114180));
}

TEST_F(GraphVolFlowTest, PairedChannelDrivesChannelAndApply)
{
    auto* p_ctl = Make<UVolFlowSubController>(frmctl_test::kTaMeanOp, 1);
    EXPECT_FALSE(p_ctl->IsCurMeasHalfFinished());
    // Two applies count as two and send 26558 twice, but 26544 goes out only the first time.
    p_ctl->OnRulerApplyChannel();
    p_ctl->OnRulerApplyChannel();
    EXPECT_EQ(p_ctl->GetApplyCount(), 2);
    EXPECT_EQ(m_pParent->Count(26544), 1u);
    ASSERT_EQ(m_pParent->Count(26558), 2u);
    EXPECT_EQ(m_pParent->Of(26558)[0].nWParam, 1);

    m_pParent->Forget();
    // A paired channel makes the measurement half finished, and from then on applying no longer
    // sends 26558.
    p_ctl->SetPairedChannel(3);
    EXPECT_TRUE(p_ctl->IsCurMeasHalfFinished());
    p_ctl->OnRulerApplyChannel();
    EXPECT_EQ(m_pParent->Count(26558), 0u);
    // The paired channel wins over the requested one, so asking for 2 gives 3. Channel 0 is the
    // exception and is taken as it is.
    p_ctl->ResetChannel(2);
    EXPECT_EQ(p_ctl->GetChannel(), 3);
    p_ctl->ResetChannel(0);
    EXPECT_EQ(p_ctl->GetChannel(), 0);

    p_ctl->SetVolFlowFrmContrlFlag();
    EXPECT_TRUE(p_ctl->IsVolFlowFrmController());
}

TEST_F(GraphVolFlowTest, HalfFinishedPairKeepsItsResultsShownWhenDestroyed)
{
    // An unpaired controller publishes one cleared group when it is destroyed, while a paired one
    // publishes none, so the results of the finished half stay shown.
    for (const bool b_paired : {false, true})
    {
        auto* p_ctl = Make<UVolFlowSubController>(frmctl_test::kTaMeanOp, 1);
        if (b_paired)
            p_ctl->SetPairedChannel(1);
        // Cleared after the setup, so that only groups published by the destructor are counted.
        m_pGroups->vecGroups.clear();
        delete p_ctl;
        size_t n_cleared = 0;
        // A group with m_bState false counts as cleared; other groups the destructor may publish
        // do not affect the number.
        for (const auto& e : m_pGroups->vecGroups)
            n_cleared += e.group.m_bState ? 0u : 1u;
        EXPECT_EQ(n_cleared, b_paired ? 0u : 1u) << b_paired;
    }
}
} // namespace
