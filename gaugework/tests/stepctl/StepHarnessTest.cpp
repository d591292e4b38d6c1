// The shared controller harness itself: the layer fake keeps its rulers as
// the ruler controllers expect, the ruler-output child delivers its arrays,
// and the parent fake answers and records as configured.

#include "RulerFake.h"
#include "StepControllerHarness.h"
#include "UFrmRulerData.h"
#include "UMeasValue.h"

#include <gtest/gtest.h>

#include <vector>

using meas_test::FakeMeasLayer;
using meas_test::FakeRuler;
using meas_test::RulerOutputChild;
using meas_test::RulerOutputs;
using meas_test::StepControllerHarness;

namespace
{
// Messages carry pointers as a 64-bit LParam; going through intptr_t keeps the whole address.
long long HarnessAddress(const void* p)
{
    return static_cast<long long>(reinterpret_cast<intptr_t>(p));
}

// Sends from a throwaway object without a parent, so the call reaches the layer by its id alone.
// The send is synchronous: the layer's answer is the return value, and a record passed by address
// is already filled when this returns.
long long HarnessAsk(int n_message, short n_wparam, long long n_lparam)
{
    UObject sender(nullptr, 0);
    return sender.SendSyncMessage(FakeMeasLayer::s_nId, n_message, n_wparam, n_lparam);
}
} // namespace

class StepHarnessTest : public StepControllerHarness
{
};

TEST_F(StepHarnessTest, LayerKeepsCreatedRulersUntilDeleted)
{
    URulerInfo info;
    info.m_nRulerId = 41;
    info.m_eRulerType = static_cast<RULER_TYPE>(29);
    info.m_nChannel = 2;
    info.m_vecOutputItem = {15, 10};
    // A created ruler's id is the answer, and 0 is the answer when creation is refused, as the end
    // of this test shows. Creating takes the address of the info, while the state queries below
    // take the plain ruler id.
    EXPECT_EQ(HarnessAsk(FakeMeasLayer::s_nMsgCreateRuler, 0, HarnessAddress(&info)), 41);
    ASSERT_NE(m_pLayer->Ruler(41), nullptr);
    EXPECT_EQ(m_pLayer->Ruler(41)->nType, 29);
    EXPECT_EQ(m_pLayer->vecCreated.size(), 1u);

    EXPECT_EQ(HarnessAsk(FakeMeasLayer::s_nMsgRulerState, 0, 41), FakeRuler::s_nTemporary);
    EXPECT_EQ(HarnessAsk(FakeMeasLayer::s_nMsgIsFinished, 0, 41), 0);
    // The state is set directly in the fake, so the finished query is shown to follow nState: 0
    // while temporary, 1 now.
    m_pLayer->Ruler(41)->nState = FakeRuler::s_nFinished;
    EXPECT_EQ(HarnessAsk(FakeMeasLayer::s_nMsgIsFinished, 0, 41), 1);
    EXPECT_EQ(HarnessAsk(FakeMeasLayer::s_nMsgIsVisible, 0, 41), 1);

    info.m_nColor = 0x00FF00;
    // The ruler to recolour is found through the id in the info, which is still 41.
    HarnessAsk(FakeMeasLayer::s_nMsgChangeColor, 0, HarnessAddress(&info));
    EXPECT_EQ(m_pLayer->Ruler(41)->nColor, 0x00FF00u);

    HarnessAsk(FakeMeasLayer::s_nMsgDeleteRuler, 1, 41);
    EXPECT_EQ(m_pLayer->Ruler(41), nullptr);
    // Asking for a deleted ruler is allowed and has an answer of its own, distinct from a ruler's
    // state.
    EXPECT_EQ(HarnessAsk(FakeMeasLayer::s_nMsgRulerState, 0, 41), FakeMeasLayer::s_nNoRuler);

    m_pLayer->bCreateRulers = false;
    EXPECT_EQ(HarnessAsk(FakeMeasLayer::s_nMsgCreateRuler, 0, HarnessAddress(&info)), 0);
    EXPECT_EQ(m_pLayer->Ruler(41), nullptr);
    // The refused request is recorded too: one creation that worked and one that did not make 2.
    EXPECT_EQ(m_pLayer->Count(FakeMeasLayer::s_nMsgCreateRuler), 2u);
}

TEST_F(StepHarnessTest, LayerSavesAndRestoresRulersThroughFrameRecords)
{
    // The index operator inserts the ruler, bypassing the create message; map key and nId have to
    // be set to the same 7 by hand.
    FakeRuler& ruler = m_pLayer->mapRulers[7];
    ruler.nId = 7;
    ruler.nType = 15;
    ruler.nChannel = 3;
    ruler.vecOutputs = {0, 1};
    ruler.nShapeCount = 2;
    UFrmRulerData record;
    record.m_nLabel = 7;
    HarnessAsk(FakeMeasLayer::s_nMsgSaveRuler, 0, HarnessAddress(&record));
    EXPECT_EQ(record.m_nRulerType, 15);
    EXPECT_EQ(record.m_nChannel, 3);
    EXPECT_EQ(record.m_vecOutputItem, (std::vector<int32_t>{0, 1}));

    // With the map emptied and the label changed from 7 to 9, the ruler found below can come only
    // from the record, under the label it now carries.
    m_pLayer->mapRulers.clear();
    record.m_nLabel = 9;
    HarnessAsk(FakeMeasLayer::s_nMsgRestoreRuler, 0, HarnessAddress(&record));
    ASSERT_NE(m_pLayer->Ruler(9), nullptr);
    EXPECT_TRUE(m_pLayer->Ruler(9)->bRestored);
    EXPECT_EQ(m_pLayer->Ruler(9)->nType, 15);
    // The shape count is not checked after saving; finding 2 again here shows that the record
    // carried it.
    EXPECT_EQ(m_pLayer->Ruler(9)->nShapeCount, 2);
    EXPECT_EQ(m_pLayer->Ruler(9)->nState, FakeRuler::s_nFinished);
}

TEST_F(StepHarnessTest, LayerHooksSeeAndAnswerAnyMessage)
{
    int n_seen = 0;
    // The hook gets the message by reference: it reads LParam and sets Result, which the sender
    // receives as its answer. It runs inside the send, so n_seen is set once HarnessAsk returns.
    m_pLayer->Hook(26292, [&](UMessage& msg) {
        n_seen = static_cast<int>(msg.LParam);
        msg.Result = 5;
    });
    EXPECT_EQ(HarnessAsk(26292, 0, 123), 5);
    EXPECT_EQ(n_seen, 123);
    m_pLayer->nCanStart = 0;
    EXPECT_EQ(HarnessAsk(FakeMeasLayer::s_nMsgCanStart, 0, 29), 0);
}

TEST_F(StepHarnessTest, RulerOutputChildDeliversItsArrayDuringTheRequest)
{
    // 12 is the ruler id and 4 the scan mode, and both are copied into the outputs. The chain
    // appends in call order: a plain value, an output without a value, and a temporary one.
    RulerOutputs outputs(12, 4);
    outputs.Float(15, 2.5f, 3001).Empty(10).Float(9, 7.0f, 3001, true);
    std::vector<int32_t> vec_seen;
    float f_first = 0.0f;
    m_pParent->AnswerWith(RulerOutputChild::s_nReqResults, [&](const UChildMessage& m) {
        // LParam is the address of the first result and WParam the number of results, here 3,
        // which is the loop's bound. The parent reads the array while the request is still
        // running.
        const auto* p_results = reinterpret_cast<const UMeasControllerResult*>(static_cast<intptr_t>(m.LParam));
        for (int n = 0; n < m.WParam; ++n)
            vec_seen.push_back(p_results[n].m_nOutputItem);
        p_results[0].m_pValue->GetFloatValue(f_first);
        return 1LL;
    });
    auto* p_child = new RulerOutputChild(m_pParent.get());
    // The parent's answer to the request comes back through Results.
    EXPECT_EQ(p_child->Results(outputs), 1);
    EXPECT_EQ(vec_seen, (std::vector<int32_t>{15, 10, 9}));
    EXPECT_FLOAT_EQ(f_first, 2.5f);
    EXPECT_FALSE(outputs.Results()[1].m_bHasValue);
    EXPECT_TRUE(outputs.Results()[2].m_bTemporary);
    EXPECT_EQ(outputs.Results()[0].m_nScanMode, 4);
    EXPECT_EQ(outputs.Results()[0].m_nRulerId, 12);

    p_child->Done(24);
    p_child->Help(":x");
    ASSERT_EQ(m_pParent->Count(RulerOutputChild::s_nReqDone), 1u);
    EXPECT_EQ(m_pParent->Of(RulerOutputChild::s_nReqDone)[0].nWParam, 24);
    EXPECT_EQ(m_pParent->Of(RulerOutputChild::s_nReqHelpText)[0].strText, ":x");
}
