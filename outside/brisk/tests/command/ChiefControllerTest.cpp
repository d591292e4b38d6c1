/*
 * Sends messages to a UChiefController and checks which handler entry each one reaches, what the
 * sender gets back and when recorded changes are told to observers. Send goes to the controller by
 * id, the controller calls the recording handler, and the handler's action may record changes in
 * UChangeCollector. When the outermost bracket or message ends, the collected changes go as one
 * set to both the graph and the app observer. The collector is a single shared instance, so the
 * fixture clears it before and after a test.
 */
#include "BriskIds.h"
#include "KernelTestSupport.h"
#include "ParamValueRng.h"
#include "UChangeCollector.h"
#include "UChangeObserver.h"
#include "UChiefController.h"
#include "UCommandHandler.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

constexpr int kChiefId = 4194;

UGUID ImageGuid(unsigned char last)
{
    unsigned char bytes[16] = {};
    bytes[15] = last;
    return UGUID(bytes);
}

// Notes every entry it is called through and records changes as told.
class RecordingHandler : public UCommandHandler {
public:
    RecordingHandler() : UCommandHandler(nullptr, Id_BackEndSystem) {}
    bool OnCommand(int id, short wParam, long long lParam, long long& result) override
    {
        calls.push_back("command " + std::to_string(id) + " " + std::to_string(wParam) + " " + std::to_string(lParam));
        // Runs after the call is noted and before the entry returns, so changes made by the action
        // fall inside the message. An empty std::function would throw when called, hence the
        // check.
        if (action)
            action(id);
        // Set for the refused id 1 too, although its sender must get 0: the table below thus shows
        // that a refused entry's result is not passed on.
        result = 77;
        return id != 1;
    }
    bool OnParameterAdjusting(int id, short act, long long value) override
    {
        calls.push_back("adjust " + std::to_string(id) + " " + std::to_string(act) + " " + std::to_string(value));
        if (action)
            action(id);
        return id != 1;
    }
    bool OnParameterAsking(int id, short query, long long arg, long long& result) override
    {
        calls.push_back("ask " + std::to_string(id) + " " + std::to_string(query) + " " + std::to_string(arg));
        result = 55;
        return id != 1;
    }
    std::vector<std::string> calls;
    std::function<void(int)> action;
};

class RecordingObserver : public UChangeObserver {
public:
    void OnChange(const UChangeSet& changes) override
    {
        // The set is copied before the hook runs, so the hook finds this delivery already counted
        // and later records cannot alter it.
        deliveries.push_back(changes);
        if (during)
            during();
    }
    std::vector<UChangeSet> deliveries;
    std::function<void()> during;
};

// The controller is given plain pointers to the handler and both observers, so they are declared
// before it and outlive it.
struct ChiefController : MainTaskTest {
    void SetUp() override
    {
        MainTaskTest::SetUp();
        UChangeCollector::Instance().Clear();
        chief = std::make_unique<UChiefController>(nullptr, kChiefId, &handler, std::vector<UChangeObserver*>{&graph},
                                                   std::vector<UChangeObserver*>{&app});
    }
    void TearDown() override
    {
        chief.reset();
        UChangeCollector::Instance().Clear();
        MainTaskTest::TearDown();
    }
    long long Send(int id, short wParam, long long lParam)
    {
        UObject sender(nullptr, 0);
        return sender.SendSyncMessage(kChiefId, id, wParam, lParam);
    }

    RecordingHandler handler;
    RecordingObserver graph;
    RecordingObserver app;
    std::unique_ptr<UChiefController> chief;
};

TEST_F(ChiefController, CodesPickTheEntryAndTheAnswer)
{
    struct Case {
        int id;
        short wParam;
        long long lParam;
        std::string call;
        long long answer;
    };
    // The wParam picks the entry: 2, 3 and 4 adjust, 9 and 39 ask, while 0, 1, 5 and 40 arrive as
    // commands. An accepted adjustment answers 1, an accepted question 55 and an accepted command
    // 77, so the answer also tells the entries apart. Id 1 is refused by all three and answers 0.
    const Case cases[] = {
        {4394, 2, 3, "adjust 4394 2 3", 1},     {4394, 3, -1, "adjust 4394 3 -1", 1},
        {4394, 4, 7, "adjust 4394 4 7", 1},     {1, 4, 7, "adjust 1 4 7", 0},
        {4394, 9, 0, "ask 4394 9 0", 55},       {4394, 39, 12345, "ask 4394 39 12345", 55},
        {1, 9, 0, "ask 1 9 0", 0},              {3772, 0, 0, "command 3772 0 0", 77},
        {3772, 1, 5, "command 3772 1 5", 77},   {3772, 5, 0, "command 3772 5 0", 77},
        {1, 0, 0, "command 1 0 0", 0},          {4394, 40, 0, "command 4394 40 0", 77},
    };
    for (const Case& c : cases) {
        handler.calls.clear();
        EXPECT_EQ(Send(c.id, c.wParam, c.lParam), c.answer) << c.call;
        EXPECT_EQ(handler.calls, std::vector<std::string>{c.call});
    }
    EXPECT_EQ(UChiefController::Instance(), chief.get());
}

TEST_F(ChiefController, ChangesOfOneMessageReachBothListsOnceAfterIt)
{
    const UGUID a = ImageGuid(1), b = ImageGuid(2);
    handler.action = [&](int) {
        UChangeCollector::Instance().RecordChange(b, 4394, 4);
        UChangeCollector::Instance().RecordChange(a, 4690, 0);
        UChangeCollector::Instance().RecordChange(b, 4686, 0);
        UChangeCollector::Instance().RecordChange(b, 4394, 5);
        // Nothing is told while the message runs.
        EXPECT_TRUE(graph.deliveries.empty());
    };
    Send(4394, 4, 4);
    // Changes are grouped by image: the three of b come together although one of a was recorded
    // between them. 4394 stands twice under b because its second numbers, 4 and 5, differ.
    const UChangeSet expected{{b, {{4394, 4}, {4686, 0}, {4394, 5}}}, {a, {{4690, 0}}}};
    ASSERT_EQ(graph.deliveries.size(), 1u);
    ASSERT_EQ(app.deliveries.size(), 1u);
    EXPECT_EQ(graph.deliveries[0], expected);
    EXPECT_EQ(app.deliveries[0], expected);

    // A message that records nothing tells nobody.
    handler.action = nullptr;
    Send(4394, 9, 0);
    EXPECT_EQ(graph.deliveries.size(), 1u);
}

TEST_F(ChiefController, NestedBracketsDeliverOnceAtTheOutermostEnd)
{
    const UGUID a = ImageGuid(1);
    handler.action = [&](int id) { UChangeCollector::Instance().RecordChange(a, id, 1); };
    chief->OnChangeBegin();
    UChangeCollector::Instance().RecordChange(a, 4918, 1);
    chief->OnChangeBegin();
    Send(4710, 4, 3); // a message inside the bracket is a bracket too
    chief->OnChangeEnd();
    EXPECT_TRUE(graph.deliveries.empty());
    chief->OnChangeEnd();
    const UChangeSet expected{{a, {{4918, 1}, {4710, 1}}}};
    ASSERT_EQ(graph.deliveries.size(), 1u);
    EXPECT_EQ(graph.deliveries[0], expected);
    EXPECT_EQ(app.deliveries, graph.deliveries);

    // Closed with clearing: dropped, never told.
    chief->OnChangeBegin();
    UChangeCollector::Instance().RecordChange(a, 4919, 0);
    chief->OnChangeEndAndClearOnly();
    EXPECT_EQ(graph.deliveries.size(), 1u);
    // An empty bracket shows that 4919 was really dropped. Had it only been held back, this end
    // would deliver it and the count would rise to 2.
    chief->OnChangeBegin();
    chief->OnChangeEnd();
    EXPECT_EQ(graph.deliveries.size(), 1u);
}

TEST_F(ChiefController, ChangesRecordedDuringADeliveryGoToTheNextOne)
{
    const UGUID a = ImageGuid(1);
    handler.action = [&](int id) { UChangeCollector::Instance().RecordChange(a, id, 0); };
    // Limits the hook to the first delivery; otherwise the second one would record and send again.
    bool once = true;
    graph.during = [&] {
        if (!once)
            return;
        once = false;
        UChangeCollector::Instance().RecordChange(a, 4686, 9);
        Send(4393, 4, 1); // a message from an observer: its change waits too
    };
    Send(4394, 4, 2);
    ASSERT_EQ(graph.deliveries.size(), 1u);
    ASSERT_EQ(app.deliveries.size(), 1u); // the app list was told the first set only
    EXPECT_EQ(app.deliveries[0], (UChangeSet{{a, {{4394, 0}}}}));
    // This message closes the next bracket and carries what waited: 4686 with 9 from the hook,
    // 4393 with 0 from the hook's message, then its own 4710 with 0.
    Send(4710, 4, 0);
    ASSERT_EQ(graph.deliveries.size(), 2u);
    EXPECT_EQ(graph.deliveries[1], (UChangeSet{{a, {{4686, 9}, {4393, 0}, {4710, 0}}}}));
}

TEST(ParamValueRng, CreatingEmptiesBothLists)
{
    ParamValueRng rng;
    // Both lists start filled, so finding them empty proves that CreateRngVector cleared them.
    rng.mValues = {1, 2};
    rng.mDispValues = {3};
    rng.CreateRngVector(0);
    EXPECT_EQ(rng.GetDataType(), 0);
    EXPECT_TRUE(rng.mValues.empty());
    EXPECT_TRUE(rng.mDispValues.empty());
}
} // namespace
