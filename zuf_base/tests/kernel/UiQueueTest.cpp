#include "CaptureLogOutput.h"
#include "KernelTestSupport.h"
#include "UFuncLibrary.h"
#include "UUiQueue.h"

#include <gtest/gtest.h>

#include <vector>

namespace
{
constexpr int kKnob = 0x9001;      // a type-7 parameter
constexpr int kButton = 0x9002;    // a type-0 switch
constexpr int kUnknown = 0x9FFF;   // not in the library
constexpr int kPan = 32792;
constexpr int kMove = 32780;

// A one-row static table, so that lookups of dynamic functions do not report
// an empty table.
UStaticFuncItem s_Rows[] = {
    {0x9000, 1, 0, 0, 0, 0, 0, 0, UString(""), UString(""), true, UString("")},
};
unsigned char s_States[1];

UFuncItem Item(int funcId, int type)
{
    UFuncItem item;
    item.SetFuncId(funcId);
    item.SetType(type);
    return item;
}

class UiQueueTest : public MainTaskTest
{
protected:
    void SetUp() override
    {
        MainTaskTest::SetUp();
        UFuncLibrary* lib = UFuncLibrary::GetInstance();
        lib->Initiate(1, s_Rows, s_States);
        lib->ResetFuncLibrary();
        lib->InsertDynFuncitem(Item(kKnob, 7));
        lib->InsertDynFuncitem(Item(kButton, 0));
        UUiQueue::Clear();
    }
    void TearDown() override
    {
        DrainAndFree();
        MainTaskTest::TearDown();
    }

    // Takes every event of both queues; gesture records taken out are ours.
    static void DrainAndFree()
    {
        UStandardUi ui{};
        while (UUiQueue::GetUi1(&ui))
        {
        }
        while (UUiQueue::GetUi2(&ui))
            if (ui.funcId == kPan)
                delete Gesture(ui.amount);
    }

    static UUiGestureRecord* Gesture(long long amount)
    {
        return reinterpret_cast<UUiGestureRecord*>(static_cast<intptr_t>(amount));
    }

    static long long NewGesture(int kind, short x, short y, unsigned char key)
    {
        auto* g = new UUiGestureRecord{};
        g->kind = kind;
        g->point = UPoint(x, y);
        g->key = key;
        return static_cast<long long>(reinterpret_cast<intptr_t>(g));
    }

    // Everything one of the queues holds, oldest first.
    static std::vector<UStandardUi> Take(bool (*get)(UStandardUi*))
    {
        std::vector<UStandardUi> out;
        UStandardUi ui{};
        while (get(&ui))
            out.push_back(ui);
        return out;
    }
    static std::vector<UStandardUi> Take1() { return Take(&UUiQueue::GetUi1); }
    static std::vector<UStandardUi> Take2() { return Take(&UUiQueue::GetUi2); }
};
} // namespace

TEST_F(UiQueueTest, RepeatedKnobStepsWhileTheLoopIsBusyBecomeOneEvent)
{
    UUiQueue::PutUi1(kKnob, 4, 1);
    UUiQueue::PutUi1(kKnob, 4, 2);
    UUiQueue::PutUi1(kKnob, 4, -5);
    auto events = Take1();
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0], (UStandardUi{kKnob, 4, -2}));
}

TEST_F(UiQueueTest, OnlyTypeSevenEventsOfTheSameFunctionAndValueMerge)
{
    struct Case
    {
        const char* what;
        int firstFunc, firstValue, secondFunc, secondValue;
        size_t expected;
    } cases[] = {
        {"same knob, same action", kKnob, 4, kKnob, 4, 1},
        {"same knob, other action", kKnob, 4, kKnob, 5, 2},
        {"switch function", kButton, 2, kButton, 2, 2},
        {"unknown function", kUnknown, 4, kUnknown, 4, 2},
        {"knob after another function", kButton, 4, kKnob, 4, 2},
    };
    for (const Case& c : cases)
    {
        UUiQueue::Clear();
        UUiQueue::PutUi1(c.firstFunc, c.firstValue, 10);
        UUiQueue::PutUi1(c.secondFunc, c.secondValue, 3);
        auto events = Take1();
        ASSERT_EQ(events.size(), c.expected) << c.what;
        if (c.expected == 1)
            EXPECT_EQ(events[0].amount, 13) << c.what;
        else
            EXPECT_EQ(events[1], (UStandardUi{c.secondFunc, c.secondValue, 3})) << c.what;
    }
}

TEST_F(UiQueueTest, ATypeSevenStepIsAddedToEveryMatchingEvent)
{
    // Two events queued while the function was a plain one; once it is a
    // type-7 parameter, a new step goes into both and nothing is appended.
    UFuncLibrary::GetInstance()->InsertDynFuncitem(Item(kKnob, 0));
    UUiQueue::PutUi1(kKnob, 4, 1);
    UUiQueue::PutUi1(kButton, 2, 0);
    UUiQueue::PutUi1(kKnob, 4, 2);
    UFuncLibrary::GetInstance()->InsertDynFuncitem(Item(kKnob, 7));
    UUiQueue::PutUi1(kKnob, 4, 10);
    auto events = Take1();
    ASSERT_EQ(events.size(), 3u);
    EXPECT_EQ(events[0], (UStandardUi{kKnob, 4, 11}));
    EXPECT_EQ(events[1], (UStandardUi{kButton, 2, 0}));
    EXPECT_EQ(events[2], (UStandardUi{kKnob, 4, 12}));
}

TEST_F(UiQueueTest, EventsComeOutInOrderAndTheFullRingDropsThe512th)
{
    for (int i = 0; i < 512; ++i)
    {
        UUiQueue::PutUi1(kButton, 2, i);
        UUiQueue::PutUi2(kButton, 2, i);
    }
    EXPECT_EQ(UUiQueue::GetUi2QueueLen(), 511);
    UStandardUi ui{};
    for (int i = 0; i < 511; ++i)
    {
        ASSERT_TRUE(UUiQueue::GetUi1(&ui));
        ASSERT_EQ(ui.amount, i);
        ASSERT_TRUE(UUiQueue::GetUi2(&ui));
        ASSERT_EQ(ui.amount, i);
    }
    EXPECT_FALSE(UUiQueue::GetUi1(&ui));
    EXPECT_FALSE(UUiQueue::GetUi2(&ui));
    EXPECT_EQ(UUiQueue::GetUi2QueueLen(), 0);
}

TEST_F(UiQueueTest, PointerMovesAddEachHalfWithItsOwnWrap)
{
    struct Case
    {
        long long queued, added, expected;
    } cases[] = {
        {0x0001FFFF, 0x00010001, 0x00020000},             // x wraps without carrying into y
        {0x00050003, 0x0000FFFF, 0x00050002},             // x - 1
        {0x00050003, 0xFFFF0000, 0x00040003},             // y - 1
        {0xFFFF0000, 0x00010000, 0x00000000},             // y wraps alone
        {static_cast<long long>(0xFFFFFFFF00010001ull), 0x00010001,
         static_cast<long long>(0xFFFFFFFF00020002ull)}, // bits above the two halves stay
    };
    for (const auto& c : cases)
    {
        UUiQueue::Clear();
        UUiQueue::PutUi2(kMove, 0, c.queued);
        UUiQueue::PutUi2(kMove, 0, c.added);
        ASSERT_EQ(UUiQueue::GetUi2QueueLen(), 1);
        UStandardUi ui{};
        ASSERT_TRUE(UUiQueue::GetUi2(&ui));
        EXPECT_EQ(ui.amount, c.expected) << std::hex << c.queued << " + " << c.added;
    }
}

// Moves wait merged, but never pass another event: a press between two
// moves is taken where the pointer was then, and a release after the
// second move where it was then. A position replaces the position put just
// before it; movements and positions do not mix.
TEST_F(UiQueueTest, APointerMoveMergesOnlyIntoTheMoveJustBeforeIt)
{
    UUiQueue::PutUi2(kMove, 4, 0x00010001);
    UUiQueue::PutUi2(kMove, 4, 0x00010002);
    UUiQueue::PutUi2(kKnob, 4, 1);
    UUiQueue::PutUi2(kMove, 4, 0x00020002);
    UUiQueue::PutUi2(kMove, 5, 0x00100020);
    UUiQueue::PutUi2(kMove, 5, 0x00110021);
    UUiQueue::PutUi2(kMove, 4, 0x00010001);
    EXPECT_EQ(Take2(), (std::vector<UStandardUi>{{kMove, 4, 0x00020003},
                                                  {kKnob, 4, 1},
                                                  {kMove, 4, 0x00020002},
                                                  {kMove, 5, 0x00110021},
                                                  {kMove, 4, 0x00010001}}));
    // In the first queue a move is an ordinary event.
    UUiQueue::PutUi1(kMove, 0, 1);
    UUiQueue::PutUi1(kMove, 0, 1);
    EXPECT_EQ(Take1().size(), 2u);
}

TEST_F(UiQueueTest, TheSecondQueueMergesTypeSevenSteps)
{
    UUiQueue::PutUi2(kKnob, 4, 3);
    UUiQueue::PutUi2(kKnob, 4, 4);
    UUiQueue::PutUi2(kButton, 2, 0);
    UUiQueue::PutUi2(kButton, 2, 0);
    EXPECT_EQ(UUiQueue::GetUi2QueueLen(), 3);
    UStandardUi ui{};
    ASSERT_TRUE(UUiQueue::GetUi2(&ui));
    EXPECT_EQ(ui, (UStandardUi{kKnob, 4, 7}));
}

TEST_F(UiQueueTest, APanGestureMovesTheQueuedPanOfItsKey)
{
    const long long first = NewGesture(4, 10, 20, 1);
    UUiQueue::PutUi2(kPan, 0, first);
    UUiQueue::PutUi2(kPan, 0, NewGesture(4, 30, 40, 1)); // merged and freed
    ASSERT_EQ(UUiQueue::GetUi2QueueLen(), 1);
    EXPECT_EQ(Gesture(first)->point, UPoint(30, 40));

    UUiQueue::PutUi2(kPan, 0, NewGesture(4, 50, 60, 0)); // other key: queued
    ASSERT_EQ(UUiQueue::GetUi2QueueLen(), 2);
    EXPECT_EQ(Gesture(first)->point, UPoint(30, 40));
}

TEST_F(UiQueueTest, APanMergesOnlyIntoTheFirstFittingQueuedPan)
{
    const long long anyKey = NewGesture(16, 1, 1, 7);
    const long long key0 = NewGesture(4, 2, 2, 0);
    UUiQueue::PutUi2(kMove, 0, 0);
    UUiQueue::PutUi2(kPan, 0, NewGesture(2, 0, 0, 0)); // not a pan kind: never a target
    // Queue key0 behind a pan of kind 2, then the any-key pan.
    const long long key0Behind = key0;
    UUiQueue::PutUi2(kPan, 0, key0Behind);
    UUiQueue::PutUi2(kPan, 0, anyKey);
    ASSERT_EQ(UUiQueue::GetUi2QueueLen(), 4);

    // A pan of key 0 (kind 4): the first fitting queued record is key0.
    UUiQueue::PutUi2(kPan, 0, NewGesture(4, 9, 9, 0));
    EXPECT_EQ(Gesture(key0)->point, UPoint(9, 9));
    EXPECT_EQ(Gesture(anyKey)->point, UPoint(1, 1));
    // A pan of key 5: key0 does not fit, the kind-16 record takes any key.
    UUiQueue::PutUi2(kPan, 0, NewGesture(16, 8, 8, 5));
    EXPECT_EQ(Gesture(key0)->point, UPoint(9, 9));
    EXPECT_EQ(Gesture(anyKey)->point, UPoint(8, 8));
    EXPECT_EQ(UUiQueue::GetUi2QueueLen(), 4);

    // A gesture of another kind is never merged.
    UUiQueue::PutUi2(kPan, 0, NewGesture(1, 0, 0, 0));
    EXPECT_EQ(UUiQueue::GetUi2QueueLen(), 5);
}

TEST_F(UiQueueTest, ADroppedPanGivesItsRecordBack)
{
    for (int i = 0; i < 511; ++i)
        UUiQueue::PutUi2(kButton, 2, i);
    // Nothing to merge into and no room: the queue frees the record (the
    // leak checker of the sanitizer build would report it otherwise).
    UUiQueue::PutUi2(kPan, 0, NewGesture(4, 1, 1, 0));
    UUiQueue::PutUi2(kPan, 0, NewGesture(3, 1, 1, 0));
    EXPECT_EQ(UUiQueue::GetUi2QueueLen(), 511);
}

TEST_F(UiQueueTest, ClearEmptiesBothQueuesAndFreesQueuedGestures)
{
    UUiQueue::PutUi1(kButton, 2, 0);
    UUiQueue::PutUi2(kPan, 0, NewGesture(4, 1, 1, 0));
    UUiQueue::PutUi2(kPan, 0, NewGesture(2, 1, 1, 0));
    UUiQueue::PutUi2(kButton, 2, 0);
    UUiQueue::Clear();
    EXPECT_EQ(UUiQueue::GetUi2QueueLen(), 0);
    UStandardUi ui{};
    EXPECT_FALSE(UUiQueue::GetUi1(&ui));
    EXPECT_FALSE(UUiQueue::GetUi2(&ui));
    // The rings work on after a clear.
    UUiQueue::PutUi2(kButton, 2, 8);
    ASSERT_TRUE(UUiQueue::GetUi2(&ui));
    EXPECT_EQ(ui.amount, 8);
}

TEST_F(UiQueueTest, ANullEventPointerIsReportedAndTakesNothing)
{
    ScopedCaptureLog log;
    UUiQueue::PutUi1(kButton, 2, 1);
    UUiQueue::PutUi2(kButton, 2, 2);
    EXPECT_FALSE(UUiQueue::GetUi1(nullptr));
    EXPECT_FALSE(UUiQueue::GetUi2(nullptr));
    EXPECT_EQ(log.AssertCount("ui_p"), 2);
    EXPECT_EQ(Take1().size(), 1u);
    EXPECT_EQ(UUiQueue::GetUi2QueueLen(), 1);
}
