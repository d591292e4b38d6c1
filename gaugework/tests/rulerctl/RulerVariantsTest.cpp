// The ruler controller variants: the automatic start, the follicle ruler's
// grouped results and the contrast shadow kept in frame records.

#include "RulerCtlFakes.h"
#include "UAutoStartRulerController.h"
#include "UFrmControllerData.h"
#include "UKeenFLCRulerController.h"
#include "UMeasResultSet.h"
#include "UShadowRulerController.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace rulerctl_test
{
namespace
{
// Drives three ruler controller variants against the fake parent and layer and checks what reaches
// them. A test builds a controller as a child of the parent, calls its start, result, save or load
// methods as a ruler or step controller would, then reads three traces: requests noted by the
// parent, synchronous messages noted by the layer, and mail still waiting in the mailbox. The
// traces grow through a test, so counts are totals unless a test clears them. A report left in the
// assert recorder also fails the test at teardown.
class RulerVariantsTest : public RulerCtlTest
{
protected:
    // Builds the output list whose data pointer goes to a controller's constructor. That pointer
    // carries no length, so the count passed beside it must equal the number of values given here.
    static std::vector<UMeasResult::VALUE_MEANING> Items(std::initializer_list<int32_t> items)
    {
        std::vector<UMeasResult::VALUE_MEANING> vec;
        for (int32_t n : items)
            vec.push_back(static_cast<UMeasResult::VALUE_MEANING>(n));
        return vec;
    }

    // The posted messages for the layer, in order.
    static std::vector<UMessage> PostedToLayer()
    {
        // Reads the mailbox without taking anything out, so a second call returns the earlier
        // messages again along with the new ones.
        std::vector<UMessage> vec;
        for (int i = 0; i < UMail::TheMailBox.Count(); ++i)
        {
            const UMessage& msg = UMail::TheMailBox[i];
            if (msg.ReceiverId() == meas_test::FakeMeasLayer::s_nId)
                vec.push_back(msg);
        }
        return vec;
    }
};

TEST_F(RulerVariantsTest, AutoStartSkipsTheFirstStartAndResetsTheCursorOnce)
{
    const auto items = Items({15});
    auto* controller = new UAutoStartRulerController(m_pParent.get(), 8, 1, static_cast<RULER_TYPE>(130), 1,
                                                     items.data(), 0);
    EXPECT_TRUE(controller->DelayStart());

    // The first start is refused while the delay is pending, and it must leave no trace in any of
    // the three places checked below.
    EXPECT_FALSE(controller->Start());
    EXPECT_TRUE(m_pLayer->vecMessages.empty());
    EXPECT_TRUE(m_pParent->vecSeen.empty());
    EXPECT_TRUE(PostedToLayer().empty());

    // The second start uses up the delay: it posts one cursor message carrying the ruler type,
    // 130, and creates the ruler through a synchronous 26267.
    EXPECT_TRUE(controller->Start());
    std::vector<UMessage> posted = PostedToLayer();
    ASSERT_EQ(posted.size(), 1u);
    EXPECT_EQ(posted[0].Message, 26165);
    EXPECT_EQ(posted[0].WParam, 0);
    EXPECT_EQ(posted[0].LParam, 130);
    EXPECT_EQ(m_pLayer->Count(26267), 1);
    EXPECT_FALSE(controller->DelayStart());

    // Later starts create rulers without another cursor reset.
    EXPECT_TRUE(controller->Start());
    EXPECT_EQ(PostedToLayer().size(), 1u);
    EXPECT_EQ(m_pLayer->Count(26267), 2);

    // A delay asked again resets the cursor again.
    controller->SetDelayStartFlag(true);
    // Setting the flag by hand does not bring back the refused first start. This call succeeds at
    // once and only the cursor message is repeated, taking the total from 1 to 2.
    EXPECT_TRUE(controller->Start());
    EXPECT_EQ(PostedToLayer().size(), 2u);
}

TEST_F(RulerVariantsTest, FollicleResultsFillTheOutputItemsGroupByGroup)
{
    const auto items = Items({0, 1, 11});
    auto* controller = new UKeenFLCRulerController(m_pParent.get(), 12, 1, static_cast<RULER_TYPE>(182), 3,
                                                   items.data());
    struct RulerVariantsFlcCase
    {
        const char* szName;
        // (value, closes its group: an unsigned integer result)
        std::vector<std::pair<float, bool>> vecResults;
        std::vector<int16_t> vecItems;
    } cases[] = {
        {"two full groups", {{1, false}, {2, false}, {3, true}, {4, false}, {5, false}, {6, true}}, {0, 1, 11, 0, 1, 11}},
        {"short group closed early", {{1, false}, {2, true}, {3, false}, {4, false}, {5, true}}, {0, 1, 0, 1, 11}},
        {"no group end: groups never exceed the items", {{1, false}, {2, false}, {3, false}, {4, false}}, {0, 1, 11, 0}},
        {"empty set", {}, {}},
    };
    for (const RulerVariantsFlcCase& test_case : cases)
    {
        SCOPED_TRACE(test_case.szName);
        UMeasResultSet set;
        set.SetScanMode(2);
        for (const auto& [f_value, b_end] : test_case.vecResults)
        {
            // The result's type, not its value, marks the end of a group. The 99 is in no output
            // list here, so the expected items can only come from the position within the group.
            if (b_end)
                set.AddResult(new UMeasResultUnSignedInt(static_cast<uint32_t>(f_value), 99,
                                                         static_cast<UnitType>(3002)));
            else
                set.AddResult(new UMeasResultFloat(f_value, 99, static_cast<UnitType>(3002)));
        }
        controller->HandleRulerResult(set);
        // Takes the newest request. The empty set must send one too: otherwise this would find the
        // previous case's request, whose count is 4 instead of 0.
        const SeenRequest* p_req = m_pParent->Last(26524);
        ASSERT_NE(p_req, nullptr);
        ASSERT_EQ(p_req->nWParam, static_cast<short>(test_case.vecResults.size()));
        ASSERT_EQ(p_req->vecResults.size(), test_case.vecItems.size());
        for (size_t i = 0; i < test_case.vecItems.size(); ++i)
        {
            SCOPED_TRACE(i);
            const SeenResult& r = p_req->vecResults[i];
            EXPECT_EQ(r.nOutputItem, test_case.vecItems[i]);
            EXPECT_TRUE(r.bHasValue);
            // An optional without a value compares unequal to a number, so this also proves that a
            // value was delivered.
            EXPECT_EQ(r.fValue, test_case.vecResults[i].first);
            EXPECT_EQ(r.nRulerId, 12);
            EXPECT_EQ(r.nScanMode, 2);
            EXPECT_EQ(r.nUnit, 3002);
        }
    }
}

TEST_F(RulerVariantsTest, FollicleStableResultsStayInsideTheOutputList)
{
    const auto items = Items({0, 1});
    auto* controller = new UKeenFLCRulerController(m_pParent.get(), 12, 1, static_cast<RULER_TYPE>(182), 2,
                                                   items.data());
    ASSERT_TRUE(controller->Start());
    // Changed only after the start has succeeded, so that the start itself still sees the default
    // state 1.
    m_pLayer->nRulerState = 2;
    UMeasResultSet set;
    for (int i = 0; i < 5; ++i)
        set.AddResult(new UMeasResultFloat(static_cast<float>(i), 99, static_cast<UnitType>(3002)));
    // Sized by the output list: only as many entries as there are items.
    controller->HandleRulerStableResult(set);
    const SeenRequest* p_req = m_pParent->Last(26527);
    ASSERT_NE(p_req, nullptr);
    ASSERT_EQ(p_req->vecResults.size(), 2u);
    EXPECT_EQ(p_req->vecResults[0].fValue, 0.0f);
    EXPECT_EQ(p_req->vecResults[1].fValue, 1.0f);
}

TEST_F(RulerVariantsTest, FollicleSetLargerThanTheCountCanTellIsCut)
{
    const auto items = Items({0, 1});
    auto* controller = new UKeenFLCRulerController(m_pParent.get(), 12, 1, static_cast<RULER_TYPE>(182), 2,
                                                   items.data());
    UMeasResultSet set;
    // The entry count travels in a short, which ends at 32767, so the last 233 of these results
    // must be dropped rather than wrap the count.
    for (int i = 0; i < 33000; ++i)
        set.AddResult(new UMeasResultFloat(static_cast<float>(i), 99, static_cast<UnitType>(3002)));
    controller->HandleRulerResult(set);
    const SeenRequest* p_req = m_pParent->Last(26524);
    ASSERT_NE(p_req, nullptr);
    EXPECT_EQ(p_req->nWParam, 32767);
    ASSERT_EQ(p_req->vecResults.size(), 32767u);
    EXPECT_EQ(p_req->vecResults.back().fValue, 32766.0f);
    // The last entry kept has index 32766. With two items and no group end the items alternate,
    // and an even index gives item 0.
    EXPECT_EQ(p_req->vecResults.back().nOutputItem, 0);
}

TEST_F(RulerVariantsTest, FollicleNeedsTwoOutputItems)
{
    const auto items = Items({0});
    auto* controller = new UKeenFLCRulerController(m_pParent.get(), 12, 1, static_cast<RULER_TYPE>(182), 1,
                                                   items.data());
    UMeasResultSet set;
    set.AddResult(new UMeasResultFloat(1.0f, 0, static_cast<UnitType>(3002)));
    controller->HandleRulerResult(set);
    const SeenRequest* p_req = m_pParent->Last(26524);
    ASSERT_NE(p_req, nullptr);
    ASSERT_EQ(p_req->vecResults.size(), 1u);
    // With a single output item the request still goes out with one entry, but the 1.0 is not
    // passed on.
    EXPECT_FALSE(p_req->vecResults[0].bHasValue);
}

TEST_F(RulerVariantsTest, ShadowStateTravelsWithTheFrameRecord)
{
    const auto items = Items({15});
    auto* controller = new UShadowRulerController(m_pParent.get(), 21, 4, static_cast<RULER_TYPE>(1), 1,
                                                  items.data());
    m_pParent->mapAnswers[26530] = -1;
    for (bool b_state : {true, false})
    {
        SCOPED_TRACE(b_state);
        UMeasParamMng::GetInstance()->SetRulerShadowState(b_state);
        UFrmControllerData frame;
        controller->Save(frame);
        EXPECT_EQ(frame.m_bShadow, b_state);
        EXPECT_EQ(frame.m_vecRuler.size(), 1u);

        // Loading puts the state back and shows the shadow when it was on.
        UMeasParamMng::GetInstance()->SetRulerShadowState(!b_state);
        m_pLayer->vecContrast.clear();
        auto* loaded = new UShadowRulerController(m_pParent.get(), 22, 4, static_cast<RULER_TYPE>(1), 1,
                                                  items.data());
        loaded->Load(frame);
        EXPECT_EQ(UMeasParamMng::GetInstance()->GetRulerShadowState(), b_state);
        // A record with the shadow off restores the state silently; no hide message is sent.
        ASSERT_EQ(m_pLayer->vecContrast.size(), b_state ? 1u : 0u);
        if (b_state)
        {
            const UContrastShadowParam& param = m_pLayer->vecContrast[0];
            // The identifier is that of the loading controller, 22, not of controller 21 that
            // saved the record.
            EXPECT_EQ(param.m_nRulerId, 22);
            EXPECT_EQ(param.m_nChannel, 4);
            EXPECT_TRUE(param.m_bShow);
            EXPECT_EQ(param.m_pRulerIdentify, static_cast<UBasicControllerInterface*>(loaded));
            EXPECT_EQ(param.m_nKind, 1);
        }
    }
    m_pLayer->vecContrast.clear();
    // Unlike a load, a direct call does send a message for hiding, even though the loop left the
    // state off.
    controller->Shadow(false);
    ASSERT_EQ(m_pLayer->vecContrast.size(), 1u);
    EXPECT_FALSE(m_pLayer->vecContrast[0].m_bShow);
    EXPECT_EQ(m_pLayer->vecContrast[0].m_nRulerId, 21);
}
} // namespace
} // namespace rulerctl_test
