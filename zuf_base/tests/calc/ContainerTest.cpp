/*
 * Checks UStack in its two modes, told apart by the second constructor argument: 0 gives a fixed
 * room, a positive number makes the stack grow by that many entries when full. Contents copies the
 * entries from bottom to top so that whole stacks can be compared.
 */
#include "UStack.h"

#include "CaptureLogOutput.h"

#include <gtest/gtest.h>

namespace
{
std::vector<int> Contents(UStack<int>& s)
{
    std::vector<int> out;
    for (int i = 0; i < s.GetCount(); ++i)
        out.push_back(s[i]);
    return out;
}
} // namespace

TEST(UStackTest, FixedStackRefusesAndReportsTheEntryBeyondItsRoom)
{
    ScopedCaptureLog capture;
    UStack<int> s(3, 0);
    for (int i = 0; i < 3; ++i)
        ASSERT_TRUE(s.Push(i));
    EXPECT_TRUE(s.IsFull());
    EXPECT_FALSE(s.Push(99));
    EXPECT_FALSE(s.InsertAt(0, 99));
    EXPECT_EQ(s.GetSize(), 3);
    EXPECT_EQ(Contents(s), (std::vector<int>{0, 1, 2}));
    EXPECT_EQ(capture.AssertCount("i >= 0 && i < Size"), 2);
}

TEST(UStackTest, GrowingStackKeepsItsEntriesInOrder)
{
    UStack<int> s(2, 3);
    for (int i = 0; i < 7; ++i)
        ASSERT_TRUE(s.Push(i));
    EXPECT_EQ(s.GetSize(), 8); // 2, then 5, then 8
    int top = -1;
    EXPECT_TRUE(s.Peek(top));
    EXPECT_EQ(top, 6);
    EXPECT_TRUE(s.Pop(top));
    EXPECT_EQ(top, 6);
    EXPECT_TRUE(s.InsertAt(0, -1));
    EXPECT_TRUE(s.RemoveAt(3));
    // Seven pushed, one popped, one inserted and one removed leave six entries, so index 6 is
    // already outside.
    EXPECT_FALSE(s.RemoveAt(6));
    EXPECT_EQ(Contents(s), (std::vector<int>{-1, 0, 1, 3, 4, 5}));
    while (s.Pop())
    {
    }
    EXPECT_TRUE(s.IsEmpty());
    EXPECT_FALSE(s.Peek(top));
}
