#include "ScopedAssertRecorder.h"
#include "UDeque.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
template <typename T>
std::vector<T> DequeItems(const UDeque<T>& deque)
{
    std::vector<T> out;
    for (int32_t i = 0; i < deque.GetLength(); ++i)
        out.push_back(deque[i]);
    return out;
}
} // namespace

TEST(UDequeTest, AppendingPastTheCapacityDoublesAndKeepsTheOrder)
{
    // Capacities 1 and 3 grow through several doublings; 50 is the history
    // deques' room, passed by a 60-point history.
    for (int32_t n_capacity : {1, 3, 50})
    {
        UDeque<std::string> deque(n_capacity);
        std::vector<std::string> model;
        for (int i = 0; i < 60; ++i)
        {
            deque.AddTail("p" + std::to_string(i));
            model.push_back("p" + std::to_string(i));
            ASSERT_GE(deque.GetCapacity(), deque.GetLength());
        }
        EXPECT_EQ(DequeItems(deque), model) << n_capacity;
        int32_t n_expected = n_capacity;
        while (n_expected < 60)
            n_expected *= 2;
        EXPECT_EQ(deque.GetCapacity(), n_expected) << n_capacity;
    }
}

TEST(UDequeTest, ACapacityOfZeroOrLessStillHoldsElements)
{
    for (int32_t n_capacity : {0, -4})
    {
        UDeque<int> deque(n_capacity);
        deque.AddTail(7);
        deque.AddTail(8);
        EXPECT_EQ(DequeItems(deque), (std::vector<int>{7, 8}));
    }
}

TEST(UDequeTest, CopiesAreDeepAndClearForgetsTheElements)
{
    UDeque<int> source(2);
    for (int i = 0; i < 5; ++i)
        source.AddTail(i * 10);
    UDeque<int> copy(source);
    UDeque<int> assigned(1);
    assigned.AddTail(99);
    assigned = source;
    source[0] = -5;
    EXPECT_EQ(DequeItems(copy), (std::vector<int>{0, 10, 20, 30, 40}));
    EXPECT_EQ(DequeItems(assigned), (std::vector<int>{0, 10, 20, 30, 40}));
    UDeque<int>& self = assigned;
    assigned = self;
    EXPECT_EQ(DequeItems(assigned), (std::vector<int>{0, 10, 20, 30, 40}));
    assigned.Clear();
    EXPECT_TRUE(assigned.IsEmpty());
    assigned.AddTail(3);
    EXPECT_EQ(DequeItems(assigned), (std::vector<int>{3}));
}

TEST(UDequeTest, AnIndexOutsideTheElementsIsReportedAndTouchesNothing)
{
    UDeque<int> deque(4);
    deque.AddTail(1);
    deque.AddTail(2);
    for (int32_t n_index : {-1, 2, 4, 1000})
    {
        ScopedAssertRecorder recorder;
        deque[n_index] = 77;
        EXPECT_EQ(recorder.Reported(), (std::vector<std::string>{"0<=index && index<mLength"})) << n_index;
        const UDeque<int>& view = deque;
        EXPECT_EQ(view[n_index], 0) << n_index;
    }
    EXPECT_EQ(DequeItems(deque), (std::vector<int>{1, 2}));
    // Appending after the stray writes lands in the slot they did not touch.
    deque.AddTail(3);
    EXPECT_EQ(DequeItems(deque), (std::vector<int>{1, 2, 3}));
}
