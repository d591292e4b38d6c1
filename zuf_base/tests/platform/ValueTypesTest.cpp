/*
 * Checks value types and ownership helpers against exact results: 16-bit point arithmetic, a size
 * that starts unset, an atomic integer with locked and unlocked variants, an intrusive reference
 * count and a doubly linked list with a cursor. Objects that have been destroyed are observed
 * through counters that outlive them: Probe and Derived raise an int owned by the test, Payload
 * raises the shared g_Deleted, which the tests that read it first set to zero. The list tests
 * build nodes with MakeNode, hand them over to the list, and let ExpectConsistent compare links,
 * count and cursor index after changes.
 */
#include "UAtomicInt.h"
#include "UDList.h"
#include "UPoint.h"
#include "URCObject.h"
#include "USize.h"

#include <gtest/gtest.h>

#include <atomic>
#include <climits>
#include <cstdint>
#include <cmath>
#include <random>
#include <thread>
#include <vector>

// ---------------------------------------------------------------- UPoint

TEST(UPointTest, DefaultCopyAndAccessors)
{
    UPoint p;
    EXPECT_EQ(p.GetX(), 0);
    EXPECT_EQ(p.GetY(), 0);
    p.SetX(-3);
    p.SetY(9);
    UPoint copy(p);
    EXPECT_EQ(copy.GetX(), -3);
    EXPECT_EQ(copy.GetY(), 9);
    UPoint assigned;
    assigned = p;
    EXPECT_TRUE(assigned == p);
    assigned.SetPoint(1, 2);
    EXPECT_EQ(assigned, UPoint(1, 2));
    EXPECT_NE(assigned, p);
}

TEST(UPointTest, OrdersByYThenX)
{
    struct Case
    {
        UPoint a, b;
        bool less;
    };
    const Case cases[] = {
        {{3, 5}, {1, 6}, true},  // smaller y wins whatever x
        {{3, 5}, {4, 5}, true},  // same y: x decides
        {{3, 5}, {3, 5}, false}, // equal points
        {{1, 6}, {3, 5}, false},
        {{-1, -7}, {-2, -6}, true},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.a < c.b, c.less) << c.a.GetX() << "," << c.a.GetY() << " < " << c.b.GetX() << "," << c.b.GetY();
}

TEST(UPointTest, ArithmeticWrapsAt16Bits)
{
    // Both coordinates sit at an end of the signed 16-bit range, so one step carries x from 32767
    // to -32768 and y from -32768 to 32767.
    UPoint p(32767, -32768);
    p.Offset(1, -1);
    EXPECT_EQ(p.GetX(), -32768);
    EXPECT_EQ(p.GetY(), 32767);

    EXPECT_EQ(UPoint(32767, 10) + UPoint(1, 5), UPoint(-32768, 15));
    EXPECT_EQ(UPoint(-32768, 10) - UPoint(1, 5), UPoint(32767, 5));
    UPoint q(1, 2);
    q += UPoint(10, 20);
    EXPECT_EQ(q, UPoint(11, 22));
    q -= UPoint(12, 2);
    EXPECT_EQ(q, UPoint(-1, 20));
}

TEST(UPointTest, EqualToWidensWithSign)
{
    UPoint p(-1, 32767);
    EXPECT_TRUE(p.EqualTo(-1, 32767));
    EXPECT_FALSE(p.EqualTo(65535, 32767)); // no 16-bit truncation of the argument
    UPoint m(-32768, 4);
    // Cut to 16 bits, 32768 would become -32768 and match m; compared in the wider type the two
    // differ.
    EXPECT_FALSE(m.EqualTo(32768, 4));
    EXPECT_TRUE(m.EqualTo(-32768, 4));
}

TEST(UPointTest, DistanceInSinglePrecision)
{
    EXPECT_FLOAT_EQ(UPoint(0, 0).DistanceTo(UPoint(3, 4)), 5.0f);
    EXPECT_FLOAT_EQ(UPoint(3, 4).DistanceTo(UPoint(0, 0)), 5.0f);
    EXPECT_FLOAT_EQ(UPoint(1, 1).DistanceTo(UPoint(1, 1)), 0.0f);
    // The difference is taken in full width, not wrapped.
    const float far = UPoint(-32768, 0).DistanceTo(UPoint(32767, 0));
    // 32767 - (-32768) is 65535; held in 16 bits it would be -1 and the distance would come out as
    // 1.
    EXPECT_FLOAT_EQ(far, 65535.0f);
    // The last comparison is exact, so the expected value is worked out in float too. A distance
    // computed in double could differ from it in the last bit.
    const float dx = 65535.0f, dy = 65535.0f;
    EXPECT_EQ(UPoint(-32768, -32768).DistanceTo(UPoint(32767, 32767)), std::sqrt(dx * dx + dy * dy));
}

// ---------------------------------------------------------------- USize

TEST(USizeTest, DefaultIsUnsetAndComparesBothNumbers)
{
    USize unset;
    EXPECT_EQ(unset.GetWidth(), -1);
    EXPECT_EQ(unset.GetHeight(), -1);
    // Unset is -1 in both numbers, so a real size of 0 x 0 stays distinct from one that was never
    // given.
    EXPECT_NE(unset, USize(0, 0));
    EXPECT_EQ(unset, USize(-1, -1));
    USize s(640, 480);
    USize copy(s);
    EXPECT_EQ(copy, s);
    copy = USize(640, 481);
    EXPECT_NE(copy, s);
    EXPECT_NE(USize(641, 480), s);
}

// ---------------------------------------------------------------- UAtomicInt

TEST(UAtomicIntTest, ValueOperations)
{
    UAtomicInt a(5);
    UAtomicInt copy(a);
    EXPECT_EQ(static_cast<int32_t>(copy), 5);
    a = 0;
    EXPECT_TRUE(!a);
    EXPECT_TRUE(a == 0);
    EXPECT_TRUE(a != 1);
    // The copy took the value and has no link to a, so clearing a leaves 5 here.
    EXPECT_EQ(static_cast<int32_t>(copy), 5);
}

TEST(UAtomicIntTest, RefAndDeRefReportWhetherTheNewValueIsNonZero)
{
    struct Case
    {
        int32_t start;
        bool ref;
        bool deref;
    };
    // The result tells whether the count after the step is non-zero. From -1, Ref reaches 0 and
    // answers false; from 1, DeRef reaches 0 and answers false, which is how the last reference is
    // recognised.
    const Case cases[] = {{-1, false, true}, {0, true, true}, {1, true, false}, {5, true, true}};
    for (const auto& c : cases)
    {
        UAtomicInt r(c.start);
        EXPECT_EQ(r.Ref(), c.ref) << c.start;
        EXPECT_EQ(static_cast<int32_t>(r), c.start + 1);
        UAtomicInt d(c.start);
        EXPECT_EQ(d.DeRef(), c.deref) << c.start;
        EXPECT_EQ(static_cast<int32_t>(d), c.start - 1);
    }
}

// The plain variants taken while the process has one thread must give what
// the locked ones give, results and values, wrapping at the 32-bit ends.
TEST(UAtomicIntTest, AloneVariantsMatchTheAtomicOnes)
{
    // The fixed seed gives the same sequence of steps on each run, so a failure reported with its
    // start and step can be repeated.
    std::mt19937 random(73);
    // The starts cluster around zero, where the result flips, and at both ends, where the value
    // wraps: one Ref on INT32_MAX must give INT32_MIN in both variants.
    for (const int32_t start : {INT32_MIN, INT32_MIN + 1, -2, -1, 0, 1, 2, 5, INT32_MAX - 1, INT32_MAX})
    {
        UAtomicInt locked(start);
        UAtomicInt alone(start);
        for (int step = 0; step < 200; ++step)
        {
            const bool up = (random() & 1) != 0;
            const bool lockedResult = up ? locked.Ref() : locked.DeRef();
            const bool aloneResult = up ? alone.RefAlone() : alone.DeRefAlone();
            // ASSERT stops at the first difference, since the later steps would only carry it on.
            ASSERT_EQ(aloneResult, lockedResult) << start << " step " << step;
            ASSERT_EQ(static_cast<int32_t>(alone), static_cast<int32_t>(locked)) << start << " step " << step;
        }
    }
}

TEST(UAtomicIntTest, FetchStoreAndTestVariantsReturnThePreviousValue)
{
    using Add = int32_t (UAtomicInt::*)(int32_t);
    using Test = int32_t (UAtomicInt::*)(int32_t, int32_t);
    // The four memory orders must do the same arithmetic. One thread can only check the value and
    // the result, not the ordering.
    for (Add f : {&UAtomicInt::FetchAndAddRelaxed, &UAtomicInt::FetchAndAddAcquire, &UAtomicInt::FetchAndAddRelease,
                  &UAtomicInt::FetchAndAddOrdered})
    {
        UAtomicInt v(10);
        EXPECT_EQ((v.*f)(-3), 10);
        EXPECT_EQ(static_cast<int32_t>(v), 7);
    }
    for (Add f : {&UAtomicInt::FetchAndStoreRelaxed, &UAtomicInt::FetchAndStoreAcquire,
                  &UAtomicInt::FetchAndStoreRelease, &UAtomicInt::FetchAndStoreOrdered})
    {
        UAtomicInt v(10);
        EXPECT_EQ((v.*f)(42), 10);
        EXPECT_EQ(static_cast<int32_t>(v), 42);
    }
    for (Test f : {&UAtomicInt::TestAndSetRelaxed, &UAtomicInt::TestAndSetAcquire, &UAtomicInt::TestAndSetRelease,
                   &UAtomicInt::TestAndSetOrdered})
    {
        UAtomicInt v(10);
        // The first argument is the expected value, the second the new one. The old value comes
        // back either way, so a caller detects success by comparing it with what it expected: 10
        // against 9 means nothing was stored, 10 against 10 means 1 was.
        EXPECT_EQ((v.*f)(9, 1), 10); // mismatch: no exchange
        EXPECT_EQ(static_cast<int32_t>(v), 10);
        EXPECT_EQ((v.*f)(10, 1), 10); // match: exchanged
        EXPECT_EQ(static_cast<int32_t>(v), 1);
    }
}

TEST(UAtomicIntTest, ConcurrentIncrementsAreNotLost)
{
    UAtomicInt counter(0);
    std::vector<std::thread> threads;
    for (int t = 0; t < 4; ++t)
        threads.emplace_back([&counter] {
            // Each round adds 1, adds 2 and takes 1 away, a net gain of 2. Four threads with 20000
            // rounds each must end at 160000, and a single lost update would change that total.
            for (int i = 0; i < 20000; ++i)
            {
                counter.Ref();
                counter.FetchAndAddRelaxed(2);
                counter.DeRef();
            }
        });
    // Joining makes the writes of each thread visible to the final read, so the relaxed additions
    // in the loop are enough.
    for (auto& t : threads)
        t.join();
    EXPECT_EQ(static_cast<int32_t>(counter), 4 * 20000 * 2);
}

// ---------------------------------------------------------------- URCObject

namespace
{
// Reports its destruction through a pointer to the test's int, because the object itself is gone
// when the check runs. The int must outlive it. A copy takes the same pointer and so raises the
// same counter.
struct Probe : URCObject
{
    explicit Probe(int* deaths) : m_pDeaths(deaths) {}
    ~Probe() override { ++*m_pDeaths; }
    int* m_pDeaths;
};
} // namespace

TEST(URCObjectTest, LastReferenceDeletesThroughVirtualDestructor)
{
    int deaths = 0;
    // Held through the base type, so the deletion made inside RemoveReference reaches ~Probe only
    // through the virtual destructor. A new body starts at count 0 and deletes itself on the step
    // from 1 to 0; the test must not delete it.
    URCObject* body = new Probe(&deaths);
    EXPECT_FALSE(body->IsShared()); // count 0
    EXPECT_TRUE(body->IsShareAble());
    body->AddReference();
    EXPECT_FALSE(body->IsShared()); // count 1
    body->AddReference();
    EXPECT_TRUE(body->IsShared()); // count 2
    body->RemoveReference();
    EXPECT_EQ(deaths, 0);
    EXPECT_FALSE(body->IsShared());
    body->RemoveReference(); // count 1 -> 0
    EXPECT_EQ(deaths, 1);
}

TEST(URCObjectTest, ShareableFlagAndCopies)
{
    int deaths = 0;
    {
        Probe a(&deaths);
        // This body lives on the stack, so its references are never taken back: dropping the last
        // one would delete an object that did not come from new.
        a.AddReference();
        a.AddReference();
        // The argument is the new shareable state: false makes the body unshareable, true makes it
        // shareable again.
        a.MarkUnShareAble(false);
        EXPECT_FALSE(a.IsShareAble());
        Probe b(a); // a copied body is new: no references, shareable
        EXPECT_FALSE(b.IsShared());
        EXPECT_TRUE(b.IsShareAble());
        a.MarkUnShareAble(true);
        EXPECT_TRUE(a.IsShareAble());
        EXPECT_TRUE(a.IsShared());
    }
    // One death for a and one for b, both counted through the copied pointer.
    EXPECT_EQ(deaths, 2);
}

// A body referenced before any other thread starts (the counts may change
// without a locked instruction then) keeps an exact count once threads
// share it, the first thread taking part too.
TEST(URCObjectTest, ReferencesFromManyThreads)
{
    int deaths = 0;
    URCObject* body = new Probe(&deaths);
    // These three references keep the body alive. Each thread removes only what it has just added,
    // so the count cannot fall below 3 while the loops run.
    for (int i = 0; i < 3; ++i)
        body->AddReference();
    std::vector<std::thread> threads;
    for (int t = 0; t < 3; ++t)
        threads.emplace_back([body] {
            for (int i = 0; i < 10000; ++i)
            {
                body->AddReference();
                body->RemoveReference();
            }
        });
    for (int i = 0; i < 10000; ++i)
    {
        body->AddReference();
        body->RemoveReference();
    }
    for (auto& t : threads)
        t.join();
    // With an exact count of 3, two removals leave one reference and a living body, and the third
    // deletes it. A lost increment would delete it sooner, a lost decrement would leave deaths at
    // 0.
    body->RemoveReference();
    body->RemoveReference();
    EXPECT_EQ(deaths, 0);
    EXPECT_FALSE(body->IsShared());
    body->RemoveReference();
    EXPECT_EQ(deaths, 1);
}

// ---------------------------------------------------------------- UDList

namespace
{
// Raised once for each Payload destroyed, Derived ones included, because the base destructor runs
// for them as well.
int g_Deleted = 0;

struct Payload
{
    explicit Payload(int v) : value(v) {}
    virtual ~Payload() { ++g_Deleted; }
    int value;
};

// Destruction through a Payload pointer must raise m_pOwn's int and then g_Deleted, which shows
// that the whole destructor chain ran.
struct Derived : Payload
{
    explicit Derived(int v, int* own) : Payload(v), m_pOwn(own) {}
    ~Derived() override { ++*m_pOwn; }
    int* m_pOwn;
};

using List = UDList<Payload>;
using Node = List::Node;

Node* MakeNode(int v)
{
    // The node takes over the payload and the list takes over the node, so the tests delete
    // neither.
    return new Node(new Payload(v));
}

std::vector<int> Values(List& list)
{
    std::vector<int> out;
    // The callback captures nothing; the result vector reaches it through the user pointer, and
    // the cast must name exactly the type of out.
    list.ForEach([](Node* n, void* user) { static_cast<std::vector<int>*>(user)->push_back(n->pData->value); },
                 &out);
    return out;
}

// Walks the links both ways and checks them against the count.
void ExpectConsistent(const List& list)
{
    int forward = 0;
    const Node* prev = nullptr;
    for (const Node* n = list.GetHead(); n != nullptr; n = n->pNext)
    {
        EXPECT_EQ(n->pPrev, prev);
        prev = n;
        ++forward;
    }
    // prev is now the last node reached, or null for an empty list, so an empty list must have a
    // null tail too.
    EXPECT_EQ(prev, list.GetTail());
    EXPECT_EQ(forward, list.GetCount());
    if (list.GetCurrent() == nullptr)
    {
        EXPECT_EQ(list.GetCurrentIndex(), -1);
    }
    else
    {
        int index = 0;
        const Node* n = list.GetHead();
        while (n != nullptr && n != list.GetCurrent())
        {
            n = n->pNext;
            ++index;
        }
        // ASSERT returns from this helper only, and the calling test goes on. It also requires the
        // helper to return void.
        ASSERT_NE(n, nullptr) << "cursor is not in the list";
        EXPECT_EQ(index, list.GetCurrentIndex());
    }
}
} // namespace

TEST(UDListTest, CursorFollowsAddsAndRemovals)
{
    g_Deleted = 0;
    List list;
    EXPECT_EQ(list.GetCurrentIndex(), -1);
    Node* first = MakeNode(1);
    list.AddTail(first);
    EXPECT_EQ(list.GetHead(), first);
    EXPECT_EQ(list.GetTail(), first);
    EXPECT_EQ(list.GetCurrent(), first);
    EXPECT_EQ(list.GetCurrentIndex(), 0);

    // A node put before the cursor leaves the cursor on its node, so the index moves from 0 to 1;
    // removing that node brings it back to 0.
    list.AddHead(MakeNode(0));
    EXPECT_EQ(list.GetCurrent(), first);
    EXPECT_EQ(list.GetCurrentIndex(), 1);
    ExpectConsistent(list);

    list.RemoveHead();
    EXPECT_EQ(list.GetCurrent(), first);
    EXPECT_EQ(list.GetCurrentIndex(), 0);
    EXPECT_EQ(g_Deleted, 1);
    ExpectConsistent(list);

    list.RemoveHead(); // the cursor node itself, and the list becomes empty
    EXPECT_EQ(list.GetHead(), nullptr);
    EXPECT_EQ(list.GetTail(), nullptr);
    EXPECT_EQ(list.GetCurrent(), nullptr);
    EXPECT_EQ(list.GetCurrentIndex(), -1);
    EXPECT_EQ(list.GetCount(), 0);
    list.RemoveHead(); // empty: left alone
    list.RemoveTail();
    EXPECT_EQ(g_Deleted, 2);
}

TEST(UDListTest, AddHeadOnEmptyListMakesTheCursor)
{
    List list;
    Node* n = MakeNode(7);
    list.AddHead(n);
    EXPECT_EQ(list.GetHead(), n);
    EXPECT_EQ(list.GetTail(), n);
    EXPECT_EQ(list.GetCurrent(), n);
    EXPECT_EQ(list.GetCurrentIndex(), 0);
    EXPECT_EQ(list.GetCount(), 1);
}

TEST(UDListTest, RemoveTailMovesTheCursorBack)
{
    List list;
    for (int i = 0; i < 3; ++i)
        list.AddTail(MakeNode(i));
    // Node and index are given together and must agree: the tail of three nodes has index 2.
    list.SetCurrent(list.GetTail(), 2);
    list.RemoveTail();
    EXPECT_EQ(list.GetCurrent(), list.GetTail());
    EXPECT_EQ(list.GetCurrentIndex(), 1);
    ExpectConsistent(list);
    EXPECT_EQ(Values(list), (std::vector<int>{0, 1}));

    list.SetCurrent(list.GetHead(), 0);
    list.RemoveTail(); // cursor elsewhere: unchanged
    EXPECT_EQ(list.GetCurrentIndex(), 0);
    // The one node left holds the cursor, so the list becomes empty and the index -1.
    list.RemoveTail();
    EXPECT_EQ(list.GetCurrentIndex(), -1);
    EXPECT_EQ(list.GetHead(), nullptr);
}

TEST(UDListTest, FindsMoveTheCursor)
{
    List list;
    for (int v : {5, 8, 5, 9})
        list.AddTail(MakeNode(v));
    int wanted = 5;
    auto equals = [](Node* n, void* user) { return n->pData->value == *static_cast<int*>(user); };
    Node* f = list.FindForward(equals, &wanted);
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(list.GetCurrentIndex(), 0);
    EXPECT_EQ(list.GetCurrent(), list.GetHead());
    // The fives are at 0 and 2. The cursor stands at 0 after the forward search, yet the one at 2
    // is found, so the search does not simply walk back from the cursor.
    Node* b = list.FindBackward(equals, &wanted);
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(list.GetCurrentIndex(), 2);
    EXPECT_EQ(b->pData->value, 5);
    EXPECT_NE(b, f);
    ExpectConsistent(list);

    wanted = 4;
    EXPECT_EQ(list.FindForward(equals, &wanted), nullptr);
    EXPECT_EQ(list.FindBackward(equals, &wanted), nullptr);
    EXPECT_EQ(list.GetCurrentIndex(), 2); // a failed search leaves the cursor
}

TEST(UDListTest, RemoveCurrentInEveryPosition)
{
    g_Deleted = 0;
    List list;
    for (int v = 0; v < 5; ++v)
        list.AddTail(MakeNode(v));
    // middle: cursor moves to the next node, index unchanged
    Node* second = list.GetHead()->pNext;
    list.SetCurrent(second, 1);
    list.RemoveCurrent();
    EXPECT_EQ(Values(list), (std::vector<int>{0, 2, 3, 4}));
    EXPECT_EQ(list.GetCurrentIndex(), 1);
    EXPECT_EQ(list.GetCurrent()->pData->value, 2);
    ExpectConsistent(list);
    // head: as RemoveHead
    list.SetCurrent(list.GetHead(), 0);
    list.RemoveCurrent();
    EXPECT_EQ(Values(list), (std::vector<int>{2, 3, 4}));
    EXPECT_EQ(list.GetCurrentIndex(), 0);
    EXPECT_EQ(list.GetCurrent()->pData->value, 2);
    ExpectConsistent(list);
    // tail: as RemoveTail
    list.SetCurrent(list.GetTail(), 2);
    list.RemoveCurrent();
    EXPECT_EQ(Values(list), (std::vector<int>{2, 3}));
    EXPECT_EQ(list.GetCurrentIndex(), 1);
    EXPECT_EQ(list.GetCurrent()->pData->value, 3);
    ExpectConsistent(list);
    // One payload for each removal: 1 from the middle, 0 from the head, 4 from the tail.
    EXPECT_EQ(g_Deleted, 3);
}

TEST(UDListTest, DestructorDeletesPayloadsThroughTheirVirtualDestructor)
{
    g_Deleted = 0;
    int derivedDeaths = 0;
    {
        // The inner scope runs the list's destructor before the counters are read.
        List list;
        list.AddTail(new Node(new Derived(1, &derivedDeaths)));
        list.AddHead(MakeNode(2));
        list.AddTail(new Node(new Derived(3, &derivedDeaths)));
    }
    EXPECT_EQ(g_Deleted, 3);
    EXPECT_EQ(derivedDeaths, 2);
}

TEST(UDListTest, PointerPayloadsAreNotFollowed)
{
    int target = 11;
    {
        UDList<int*> list;
        // The payload type is itself a pointer, so the list owns the heap cell that holds &target,
        // but not target, which is on the stack.
        list.AddTail(new UDList<int*>::Node(new int*(&target)));
        EXPECT_EQ(*list.GetHead()->pData, &target);
    } // deletes only the box holding the pointer (the sanitizer would catch more)
    EXPECT_EQ(target, 11);

    UDList<int> ints;
    // Adding at the head reverses the order: 3, 2, 1 goes in and 1, 2, 3 is read.
    for (int v : {3, 2, 1})
        ints.AddHead(new UDList<int>::Node(new int(v)));
    std::vector<int> order;
    for (auto* n = ints.GetHead(); n != nullptr; n = n->pNext)
        order.push_back(*n->pData);
    EXPECT_EQ(order, (std::vector<int>{1, 2, 3}));
}

// ---------------------------------------------------------------- UKeenReceptacle

#include "UKeenReceptacle.h"

TEST(UKeenReceptacleTest, CopiesBothFields)
{
    UKeenReceptacle empty;
    EXPECT_TRUE(empty.m_strText.IsEmpty());
    UKeenReceptacle r;
    // The value needs 33 bits, so a copy through a 32-bit integer would show.
    r.m_nValue = INT64_C(0x123456789);
    r.m_strText = "label";
    UKeenReceptacle copy(r);
    EXPECT_EQ(copy.m_nValue, INT64_C(0x123456789));
    EXPECT_STREQ(copy.m_strText.CStr(), "label");
    // EXPECT_EQ on two char pointers compares addresses, where EXPECT_STREQ compares the text.
    EXPECT_EQ(copy.m_strText.CStr(), r.m_strText.CStr()); // the text body is shared
    UKeenReceptacle assigned;
    assigned = r;
    // Appending must give r a body of its own; written into the shared one, it would turn the text
    // of assigned into "label!".
    r.m_strText += "!";
    EXPECT_EQ(assigned.m_nValue, INT64_C(0x123456789));
    EXPECT_STREQ(assigned.m_strText.CStr(), "label");
}
