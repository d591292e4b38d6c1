// The processor chain: its order, the first taker, what a program's
// processor sees, and the outer-change, store and touch processors.

#include "ManagerFixture.h"
#include "UDBManageProcessor.h"
#include "UMeasEmptyPackage.h"
#include "UMeasMsgProcessor.h"
#include "UMeasOuterChangeMsgProcessor.h"
#include "UMeasParamMsgProcessor.h"
#include "UMeasQualifier.h"
#include "UMeasStartMsgProcessor.h"
#include "UMeasTouchMsgProcessor.h"
#include "UPWAutoCalcParamMng.h"
#include "UPWAutoTraceParameterData.h"
#include "USubMeasMsgProcessor.h"
#include "UUnivMeasData.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace measmanager_test
{
namespace
{
// A program's processor: notes every message with its wParam and takes
// those it is told to.
class ProgramProcessor : public USubMeasMsgProcessor
{
public:
    // By default the set of taken messages is empty, so the processor only listens and lets
    // everything pass to the next one.
    ProgramProcessor(UMeasManager* p_manager, std::set<int> set_taken = {})
        : USubMeasMsgProcessor(p_manager), m_setTaken(std::move(set_taken))
    {
    }
    struct Seen
    {
        // The fields are copied out of the message, so an entry keeps the values as they were when
        // this processor was reached, whatever happens to the message afterwards.
        int nMessage;
        int16_t nWParam;
        int64_t nLParam;
    };
    std::vector<Seen> vecSeen;
    bool OnMessage(UMessage* p_msg) override
    {
        // Noted before the answer is worked out, so a message this processor takes is listed as
        // well.
        vecSeen.push_back({p_msg->Message, p_msg->WParam, p_msg->LParam});
        // True takes the message and ends its way through the chain; false hands it on.
        return m_setTaken.count(p_msg->Message) > 0;
    }
    bool Saw(int n_message) const
    {
        for (const Seen& s : vecSeen)
        {
            if (s.nMessage == n_message)
                return true;
        }
        return false;
    }

private:
    std::set<int> m_setTaken;
};

// Copies of the page-switch records published with 5418 (3).
class PageSwitches : public UObject
{
public:
    // Subscribing in the constructor means an instance hears just the switches published during
    // its own lifetime; the tests place its declaration accordingly.
    PageSwitches() : UObject(nullptr, 0) { SubscribeMessage(5418); }
    ~PageSwitches() override { UnSubscribeAll(); }
    std::vector<UMeasTouchMsgProcessor::UPageSwitchRecord> vecRecords;
    std::vector<int16_t> vecWParams;
    void HandleSubscribedMessage(UMessage* p_msg) override
    {
        vecWParams.push_back(p_msg->WParam);
        // Only wParam 3 comes with a record behind lParam, so the pointer must not be read for
        // other values. The record is copied during the call, because nothing here keeps the
        // publisher's one alive.
        if (p_msg->WParam == 3)
            vecRecords.push_back(
                *reinterpret_cast<const UMeasTouchMsgProcessor::UPageSwitchRecord*>(static_cast<intptr_t>(p_msg->LParam)));
    }
};

using ChainTest = ManagerTest;
} // namespace

TEST_F(ChainTest, BuiltInProcessorsComeFirstInTheirOrder)
{
    auto* p_program = new ProgramProcessor(m_pManager);
    m_pManager->RegisterMsgProcessor(p_program);
    const auto& vec_chain = m_pManager->GetMsgProcessor()->GetProcessors();
    // The size is asserted, not just expected, because the lines below index up to 5.
    ASSERT_EQ(vec_chain.size(), 6u);
    EXPECT_NE(dynamic_cast<UMeasOuterChangeMsgProcessor*>(vec_chain[0]), nullptr);
    EXPECT_NE(dynamic_cast<UMeasStartMsgProcessor*>(vec_chain[1]), nullptr);
    EXPECT_NE(dynamic_cast<UDBManageProcessor*>(vec_chain[2]), nullptr);
    EXPECT_NE(dynamic_cast<UMeasParamMsgProcessor*>(vec_chain[3]), nullptr);
    EXPECT_NE(dynamic_cast<UMeasTouchMsgProcessor*>(vec_chain[4]), nullptr);
    EXPECT_EQ(vec_chain[5], p_program);
}

TEST_F(ChainTest, AProgramsProcessorNeverSeesWhatABuiltInOneTakes)
{
    auto* p_first = new ProgramProcessor(m_pManager, {26990});
    auto* p_second = new ProgramProcessor(m_pManager);
    // Registration order is chain order: p_first is asked before p_second, which the 26990 and
    // 26991 checks below rely on.
    m_pManager->RegisterMsgProcessor(p_first);
    m_pManager->RegisterMsgProcessor(p_second);
    NotingStore store;
    std::map<int32_t, uint8_t> map_pages;
    // One message of each built-in processor.
    Send(26260);
    Send(26240, 0, 424242);
    Send(26314, 0, Addr(static_cast<UDBMeasManage*>(&store)));
    Send(5409, 0);
    // The map is empty, so there is no page to switch, yet the message still has to be taken.
    Send(26265, 0, Addr(&map_pages));
    EXPECT_TRUE(p_first->vecSeen.empty());
    EXPECT_TRUE(p_second->vecSeen.empty());

    // The first program processor takes its message; what nobody takes
    // goes on to the second and then to the state.
    Send(26990);
    Send(26991);
    EXPECT_TRUE(p_first->Saw(26990));
    EXPECT_FALSE(p_second->Saw(26990));
    EXPECT_TRUE(p_first->Saw(26991));
    EXPECT_TRUE(p_second->Saw(26991));
}

TEST_F(ChainTest, FetusCountRewritesWParamAndGoesOn)
{
    auto* p_program = new ProgramProcessor(m_pManager);
    m_pManager->RegisterMsgProcessor(p_program);
    struct Case
    {
        short nCountBefore;
        short nIndexBefore;
        long long nLParam;
        int16_t nDiff;
        short nCountAfter;
    };
    // Only the low 16 bits of lParam count.
    const Case cases[] = {{1, 1, 3, 2, 3}, {3, 2, 3, 0, 3}, {4, 3, 0x10002, -2, 2}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.nLParam);
        UMeasParamMng::GetInstance()->SetFetusNum(c.nCountBefore);
        UMeasParamMng::GetInstance()->SetOBFetusIndex(c.nIndexBefore);
        // Drops what the previous case and the two setters may have left, so that the size check
        // below counts this case's message alone.
        p_program->vecSeen.clear();
        // 77 is none of the expected differences, so finding the difference in wParam proves that
        // it was overwritten on the way.
        Send(26268, 77, c.nLParam);
        ASSERT_EQ(p_program->vecSeen.size(), 1u);
        // The difference is new count minus old: 3 - 1 = 2, 3 - 3 = 0, and for 0x10002, whose low
        // 16 bits are 2, 2 - 4 = -2.
        EXPECT_EQ(p_program->vecSeen[0].nWParam, c.nDiff);
        EXPECT_EQ(UMeasParamMng::GetInstance()->GetFetusNum(), c.nCountAfter);
        // The index goes back to 1 even when the count stays the same, as in the second case,
        // which starts at index 2.
        EXPECT_EQ(UMeasParamMng::GetInstance()->GetOBFetusIndex(), 1);
    }
}

TEST_F(ChainTest, AveragedAgeChangeRecalculatesEveryFetus)
{
    // With a count of one, the four changes expected below show that the recalculation covers
    // fetuses 1 to 4 and not just the current count.
    UMeasParamMng::GetInstance()->SetFetusNum(1);
    NotingStore store;
    // An integer carries no type, so the store is cast to its base class before its address is
    // taken; the address is then that of a UDBMeasManage.
    Send(26314, 0, Addr(static_cast<UDBMeasManage*>(&store)));
    ASSERT_EQ(store.vecData.size(), 4u);
    for (size_t i = 0; i < store.vecData.size(); ++i)
    {
        SCOPED_TRACE(i);
        EXPECT_EQ(store.vecData[i].m_nItemId, 38037);
        EXPECT_EQ(store.vecData[i].m_nItemParam, 7);
        EXPECT_EQ(store.vecFlags[i], 32);
        UMeasQualifier qualifier(store.vecData[i].m_strQualifier);
        ASSERT_TRUE(qualifier.ParseQualifierString());
        EXPECT_EQ(qualifier.GetFetusQualifier(), static_cast<int>(i) + 1);
    }
    // A null store is reported and the message is still taken.
    Send(26314, 0, 0);
    // The count runs from the end of SetUp, so it also shows that the recalculation with a real
    // store reported nothing.
    EXPECT_EQ(m_pAsserts->Count(), 1u);
}

TEST_F(ChainTest, TouchPanelMessages)
{
    auto* p_program = new ProgramProcessor(m_pManager);
    m_pManager->RegisterMsgProcessor(p_program);
    Send(5409, 0);
    EXPECT_EQ(m_pLayer->Count(26356), 0u);
    Send(5409, 1);
    ASSERT_EQ(m_pLayer->Count(26356), 1u);
    EXPECT_EQ(m_pLayer->Of(26356)[0].nWParam, 13);

    // Declared after the two 5409 messages, so the list checked below holds only what 5472
    // publishes.
    PageSwitches pages;
    Send(5472);
    EXPECT_EQ(Journal("img:ExitKeenPelvicReset").size(), 1u);
    EXPECT_EQ(pages.vecWParams, (std::vector<int16_t>{8}));
    // The search is needed because the program's processor may have noted other messages too;
    // 26135 is sent on as a result of 5472 and travels through the chain itself.
    const auto it_start = std::find_if(p_program->vecSeen.begin(), p_program->vecSeen.end(),
                                       [](const ProgramProcessor::Seen& s) { return s.nMessage == 26135; });
    ASSERT_NE(it_start, p_program->vecSeen.end());
    EXPECT_EQ(it_start->nWParam, 182);
    EXPECT_EQ(it_start->nLParam, 131852);

    // The freeze change: one page switch per entry, in key order.
    pages.vecWParams.clear();
    // Written out of order on purpose: std::map sorts by key, so the switches come as 17, 900,
    // 4000, and each entry's value becomes bEnter.
    std::map<int32_t, uint8_t> map_pages{{900, 1}, {17, 0}, {4000, 1}};
    Send(26265, 0, Addr(&map_pages));
    ASSERT_EQ(pages.vecRecords.size(), 3u);
    EXPECT_EQ(pages.vecRecords[0].nFuncId, 17);
    EXPECT_EQ(pages.vecRecords[0].bEnter, 0);
    EXPECT_EQ(pages.vecRecords[1].nFuncId, 900);
    EXPECT_EQ(pages.vecRecords[2].nFuncId, 4000);
    EXPECT_EQ(pages.vecRecords[2].bEnter, 1);
    for (const auto& record : pages.vecRecords)
        EXPECT_EQ(record.bCallerOwned, 1);
    map_pages.clear();
    pages.vecWParams.clear();
    Send(26265, 0, Addr(&map_pages));
    EXPECT_TRUE(pages.vecWParams.empty());
    // Holds for the filled and the empty map alike: 26265 is taken before the chain reaches the
    // program's processor.
    EXPECT_FALSE(p_program->Saw(26265));
}

TEST_F(ChainTest, OuterChangesResetTheManager)
{
    JournalRecorder outside(2486, &m_vecJournal);
    struct Case
    {
        // Zero in nLayerMessage means that the layer is not checked for that case.
        int nMessage;
        int nLayerMessage;
    };
    const Case cases[] = {{26269, 0}, {26270, 0}, {26271, 26321}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.nMessage);
        // Every case turns the state off, so measurement has to be entered anew each time round.
        Send(26114, 1);
        ASSERT_EQ(State(), UMeasManager::MEAS_CALIPER);
        // Values that differ from those after a reset, so that both what is cleared and what is
        // kept can be seen.
        UMeasParamMng::GetInstance()->SetFetusNum(3);
        UMeasParamMng::GetInstance()->SetMeasSide(1);
        UMeasParamMng::GetInstance()->SetPositionPropertyByMeasId(160100, 2);
        // Created after measurement was entered, so its first entry belongs to the outer change.
        PageSwitches pages;
        m_vecJournal.clear();
        m_pLayer->vecMessages.clear();
        Send(c.nMessage);
        EXPECT_EQ(State(), UMeasManager::MEAS_OFF);
        ASSERT_FALSE(pages.vecWParams.empty());
        EXPECT_EQ(pages.vecWParams[0], 2);
        if (c.nMessage != 26271)
        {
            EXPECT_NE(UMeasParamMng::GetInstance()->GetMeasSideQualifier(), 1);
        }
        EXPECT_EQ(Journal("2486:").size(), c.nMessage == 26269 ? 1u : 0u);
        int n_property = 0;
        // A new patient: one fetus, no positions.
        EXPECT_EQ(UMeasParamMng::GetInstance()->GetFetusNum(), c.nMessage == 26270 ? 1 : 3);
        EXPECT_EQ(UMeasParamMng::GetInstance()->GetPositionPropertyByMeasId(160100, n_property),
                  c.nMessage != 26270);
        if (c.nLayerMessage != 0)
        {
            EXPECT_EQ(m_pLayer->Count(c.nLayerMessage), 1u);
        }
        // The SD key shows the preset's switch: once more than the reset of
        // the parameters by the root shows it.
        EXPECT_EQ(Journal("16777218:16781347").size(), c.nMessage == 26269 ? 1u : 2u);
    }
    m_pLayer->vecMessages.clear();
    Send(26260);
    EXPECT_EQ(m_pLayer->Count(26322), 1u);
}
TEST_F(ChainTest, OuterChangesEmptyTheTreeAndOnlyTheImageChangeSyncsThePwSwitches)
{
    JournalRecorder outside(2486, &m_vecJournal);
    UPWAutoCalcParamMng* p_pw = UPWAutoCalcParamMng::Instance();
    const UGUID exam_cached("C0000000-0000-0000-0000-00000000000C");
    const UGUID exam_fresh("D0000000-0000-0000-0000-00000000000D");
    // A mode no test caches: syncing to it empties the cache.
    const UGUID exam_none("F0000000-0000-0000-0000-00000000000F");
    struct Case
    {
        int nMessage;
        UGUID examImage;
        // True where the cache was emptied, so that reading the cached mode's parameters has to
        // ask service 2478 again.
        bool bAskedAgain;
    };
    // The last two rows show a mode the cache lacks as well, yet expect the cache to stay: only
    // 26269 compares it with the image.
    const Case cases[] = {
        // The image shows an exam mode the cache lacks: the cache goes.
        {26269, exam_fresh, true},
        // The image's exam mode is cached: the cache stays.
        {26269, exam_cached, false},
        {26270, exam_fresh, false},
        {26271, exam_fresh, false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.nMessage);
        // The cache belongs to a singleton and outlives each case, so it is emptied first and then
        // given exactly one entry.
        p_pw->SyncPwParam(exam_none);
        UPWAutoTraceParameterData cached;
        cached.mExamMode = exam_cached;
        p_pw->SetPwParam(exam_cached, &cached, false);

        Send(26114, 1);
        Send(26129, 0, kPackVascular);
        UMeasControlRootElement* p_root = m_pManager->GetRootController();
        // Proves that the tree is filled beforehand; otherwise finding no package after the change
        // would say nothing.
        ASSERT_NE(p_root->FindChild(kPackVascular), nullptr);
        ASSERT_NE(TopStudy(), nullptr);
        m_pLayer->vecMessages.clear();
        m_vecJournal.clear();
        // Switched only for the one message: entering measurement needs the packages of exam mode
        // B, so the mode is put back at once for the next case.
        m_pImg->examMode = c.examImage;
        Send(c.nMessage);
        m_pImg->examMode = UGUID(meas_test::kExamB);

        // The packages are gone; the empty package stands in.
        EXPECT_EQ(State(), UMeasManager::MEAS_OFF);
        EXPECT_EQ(p_root->FindChild(kPackVascular), nullptr);
        EXPECT_NE(dynamic_cast<UMeasEmptyPackage*>(p_root->GetCurrrentChild()), nullptr);

        UPWAutoTraceParameterData read;
        p_pw->GetPwParam(exam_cached, &read, false);
        // Both ways of reading end with the same exam mode, so the question in the journal is what
        // tells a cached answer from a fresh one.
        EXPECT_EQ(Journal("2478:26407").size(), c.bAskedAgain ? 1u : 0u);
        EXPECT_EQ(read.mExamMode, exam_cached);
    }
    // Leaves the singleton's cache empty for the tests that follow.
    p_pw->SyncPwParam(exam_none);
}
} // namespace measmanager_test
