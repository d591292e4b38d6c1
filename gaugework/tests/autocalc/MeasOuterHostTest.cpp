// The host objects' test stand-in: an absent host answers 0, a present one
// answers per message and reads what a sender passed by pointer while the
// message is handled.

#include "KernelTestSupport.h"
#include "MeasOuterHost.h"
#include "UMeasOuterObjects.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <memory>
#include <set>
#include <vector>

using meas_test::MeasOuterHost;
using meas_test::RecordedMessage;

namespace
{
// m_sender has no parent and id 0. The tests need it only as the object that sends and posts, so
// each answer they see comes from the receiving side.
class MeasOuterHostTest : public MainTaskTest
{
protected:
    UObject m_sender{nullptr, 0};
};

// Travels as a bare pointer in a message parameter. The defaults 10 and 1 are the values the
// delete handler tests for, so a sender only has to fill in nRowId.
struct OuterDeleteRecord
{
    int32_t nCommand = 10;
    int32_t nRowId = 0;
    uint8_t bFlag = 1;
};
} // namespace

TEST_F(MeasOuterHostTest, WithoutAHostEveryMessageIsAnswered0)
{
    // The zeros below mean "nobody is there" only if no object holds these ids. A host left alive
    // by another test would stop the test here.
    ASSERT_FALSE(UObject::IsObjectExistent(meas_outer::s_nThyroidAnalysisId));
    ASSERT_FALSE(UObject::IsObjectExistent(meas_outer::s_nMeasCommandId));
    EXPECT_EQ(m_sender.SendSyncMessage(meas_outer::s_nThyroidAnalysisId, meas_outer::s_nMsgThyroidOwnsSave, 0, 0), 0);
    EXPECT_EQ(m_sender.SendSyncMessage(meas_outer::s_nMeasCommandId, meas_outer::s_nMsgKeenVTIEditState,
                                       meas_outer::s_nKeenVTISource, 1),
              0);
}

TEST_F(MeasOuterHostTest, AnswersPerMessageAndNotesEveryCall)
{
    MeasOuterHost host(meas_outer::s_nThyroidAnalysisId);
    host.Answer(meas_outer::s_nMsgThyroidOwnsSave, 1);
    host.Answer(meas_outer::s_nMsgThyroidNoduleView, 2);
    EXPECT_EQ(m_sender.SendSyncMessage(meas_outer::s_nThyroidAnalysisId, meas_outer::s_nMsgThyroidOwnsSave, 0, 0), 1);
    EXPECT_EQ(m_sender.SendSyncMessage(meas_outer::s_nThyroidAnalysisId, meas_outer::s_nMsgThyroidNoduleView, 1, 3), 2);
    // A message it was given nothing for is answered as by an absent host.
    EXPECT_EQ(m_sender.SendSyncMessage(meas_outer::s_nThyroidAnalysisId, meas_outer::s_nMsgThyroidSaved, 0, 0), 0);
    // The notes keep arrival order and both parameters. The message without an answer is noted
    // too, so a host's silence can be told from a message that never came.
    const std::vector<RecordedMessage> expected = {{meas_outer::s_nMsgThyroidOwnsSave, 0, 0},
                                                   {meas_outer::s_nMsgThyroidNoduleView, 1, 3},
                                                   {meas_outer::s_nMsgThyroidSaved, 0, 0}};
    EXPECT_EQ(host.vecMessages, expected);
}

TEST_F(MeasOuterHostTest, AReaderFillsTheSendersListDuringTheCallAndGivesTheAnswer)
{
    MeasOuterHost host(meas_outer::s_nThyroidAnalysisId);
    std::map<int32_t, std::set<int32_t>> nodules = {{0, {1, 2}}, {2, {4}}};
    // The sender's vector is a local whose address came as the parameter. Writing through it is
    // valid because SendSyncMessage returns only after this handler has run. assign replaces
    // whatever the list held.
    host.OnMessage(meas_outer::s_nMsgThyroidCurrentNodule, [](const UMessage& msg) {
        MeasOuterHost::Payload<std::vector<int32_t>>(msg)->assign({1, 3});
        return int64_t(0);
    });
    // The first parameter selects the answer: the map kind yields the map's address as an integer,
    // anything else 0. The map is captured by reference, so it has to outlive the calls.
    host.OnMessage(meas_outer::s_nMsgThyroidNoduleMap, [&nodules](const UMessage& msg) {
        return msg.WParam == meas_outer::s_nThyroidNoduleMapKind ? MeasOuterHost::AsAnswer(&nodules) : int64_t(0);
    });
    // A fixed answer does not hide the reader.
    host.Answer(meas_outer::s_nMsgThyroidCurrentNodule, 77);
    {
        std::vector<int32_t> current;
        EXPECT_EQ(m_sender.SendSyncMessage(meas_outer::s_nThyroidAnalysisId, meas_outer::s_nMsgThyroidCurrentNodule, 0,
                                           MeasOuterHost::AsAnswer(&current)),
                  0);
        EXPECT_EQ(current, (std::vector<int32_t>{1, 3}));
    }
    const long long n_map = m_sender.SendSyncMessage(meas_outer::s_nThyroidAnalysisId, meas_outer::s_nMsgThyroidNoduleMap,
                                                     meas_outer::s_nThyroidNoduleMapKind, 0);
    using NoduleMap = std::map<int32_t, std::set<int32_t>>;
    // Compares addresses, not contents: the sender gets the host's own map and no copy, so it may
    // use the pointer only while that map lives.
    EXPECT_EQ(reinterpret_cast<NoduleMap*>(static_cast<intptr_t>(n_map)), &nodules);
    EXPECT_EQ(m_sender.SendSyncMessage(meas_outer::s_nThyroidAnalysisId, meas_outer::s_nMsgThyroidNoduleMap, 0, 0), 0);
}

TEST_F(MeasOuterHostTest, APostedDeleteRequestIsTakenAndFreedByTheHost)
{
    MeasOuterHost host(meas_outer::s_nMeasCommandId);
    std::vector<int32_t> deleted;
    host.OnMessage(meas_outer::s_nMsgDeleteRow, [&deleted](const UMessage& msg) {
        // The unique_ptr takes over the sender's allocation and frees it when the handler returns,
        // whether or not the row is noted. Handling the same message twice would therefore free
        // the record twice.
        std::unique_ptr<OuterDeleteRecord> p_record(MeasOuterHost::Payload<OuterDeleteRecord>(msg));
        if (p_record->nCommand == 10 && p_record->bFlag == 1)
            deleted.push_back(p_record->nRowId);
        return int64_t(0);
    });
    // Allocated with new because a posted message is handled after PostMessage has returned, when
    // a local of the sender could already be gone.
    auto* p_request = new OuterDeleteRecord;
    p_request->nRowId = 42;
    m_sender.PostMessage(meas_outer::s_nMeasCommandId, meas_outer::s_nMsgDeleteRow, meas_outer::s_nDeleteRowFormView,
                         MeasOuterHost::AsAnswer(p_request));
    // Nothing reaches the host before the loop hands the message over.
    EXPECT_TRUE(host.vecMessages.empty());
    UMessage msg{};
    // The test plays the message loop: it takes the message from the mailbox, checks the receiver
    // and hands it to the host itself.
    ASSERT_TRUE(UMail::TheMailBox.Get(msg));
    ASSERT_EQ(msg.ReceiverId(), meas_outer::s_nMeasCommandId);
    host.HandleSyncMessage(&msg);
    // 42 arrives only if nCommand was 10 and bFlag was 1 as well, so this one value vouches for
    // the whole record.
    EXPECT_EQ(deleted, (std::vector<int32_t>{42}));
    ASSERT_EQ(host.Of(meas_outer::s_nMsgDeleteRow).size(), 1U);
    // Only the first parameter is compared. The second still holds the address of the record,
    // which the handler has freed by now.
    EXPECT_EQ(host.Of(meas_outer::s_nMsgDeleteRow).front().nWParam, meas_outer::s_nDeleteRowFormView);
}
