#include "CaptureLogOutput.h"
#include "UPersistTreeBlobData.h"
#include "UPersistTreeData.h"
#include "UPersistTreeFloatData.h"
#include "UPersistTreeInt64Data.h"
#include "UPersistTreeNode.h"
#include "UPersistTreeNodePrivate.h"
#include "UPersistTreeStringData.h"
#include "UString.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>

// Lets the tests fill a node's children map as the tree does.
struct UPersistTreeNodeTestAccess
{
    static void AddChild(UPersistTreeNode& parent, UPersistTreeNode* child)
    {
        parent.m_pPrivate->m_mapChildren[child->GetTag()] = child;
    }
    static std::map<int64_t, UPersistTreeNode*> Children(const UPersistTreeNode& node)
    {
        std::map<int64_t, UPersistTreeNode*> out;
        node.GetSubTreeNodeMap(out);
        return out;
    }
};

namespace
{
const char* kSetRange = "n_index < m_pPrivate->m_nMaxValue";
const char* kGap = "NULL != p_data";
const char* kGetRange = "n_index >= 0 && n_index < (int)m_pPrivate->m_vDataList.size()";
} // namespace

TEST(PersistTreeNodeTest, ConstructorKeepsIdsAndStartsEmpty)
{
    UPersistTreeNode node(-77000000000LL, 12, 3, 4);
    EXPECT_EQ(node.GetTag(), -77000000000LL);
    EXPECT_EQ(node.GetUID(), 12);
    EXPECT_EQ(node.GetParentUID(), 3);
    EXPECT_EQ(node.GetMaxValue(), 4);
    EXPECT_EQ(node.GetRowID(), 0);
    EXPECT_EQ(node.GetValueType(0), DB_NO_VALUE);
    node.SetRowID(99);
    EXPECT_EQ(node.GetRowID(), 99);
}

TEST(PersistTreeNodeTest, ValuesOfEachKindAndCrossKindReads)
{
    ScopedCaptureLog log;
    UPersistTreeNode node(1, 0, 0, 5);
    node.AppendValue(int32_t(5), 0);
    node.AppendValue(2.5f, 1);
    node.AppendValue("abc", 2);
    node.AppendValue(int64_t(0x123456789LL), 3);
    const unsigned char bytes[] = {0, 1, 2, 250, 0};
    node.AppendValue(bytes, int32_t(sizeof bytes), 4);

    EXPECT_EQ(node.GetValueType(0), DB_INT64);
    EXPECT_EQ(node.GetValueType(1), DB_FLOAT);
    EXPECT_EQ(node.GetValueType(2), DB_CHAR_ARRAY);
    EXPECT_EQ(node.GetValueType(3), DB_INT64);
    EXPECT_EQ(node.GetValueType(4), DB_BLOB);

    EXPECT_EQ(node.GetIntValue(0), 5);
    EXPECT_EQ(node.GetInt64Value(0), 5);
    EXPECT_EQ(node.GetFloatValue(0), 0.0f);
    EXPECT_EQ(node.GetStringValue(0), nullptr);
    EXPECT_EQ(node.GetFloatValue(1), 2.5f);
    EXPECT_EQ(node.GetIntValue(1), 0);
    EXPECT_STREQ(node.GetStringValue(2), "abc");
    EXPECT_EQ(node.GetInt64Value(3), 0x123456789LL);
    EXPECT_EQ(node.GetIntValue(3), 0x23456789);

    int32_t len = -1;
    const unsigned char* got = node.GetBlobValue(len, 4);
    ASSERT_NE(got, nullptr);
    EXPECT_EQ(len, int32_t(sizeof bytes));
    EXPECT_EQ(std::memcmp(got, bytes, sizeof bytes), 0);
    EXPECT_NE(got, bytes); // a copy, not the caller's buffer

    // The blob of another kind: null and the length untouched.
    len = 1234;
    EXPECT_EQ(node.GetBlobValue(len, 2), nullptr);
    EXPECT_EQ(len, 1234);
    EXPECT_EQ(log.AssertCount(), 0);
}

TEST(PersistTreeNodeTest, NegativeThirtyTwoBitValueIsWidenedWithSign)
{
    UPersistTreeNode node(1, 0, 0, 1);
    node.AppendValue(int32_t(-7), 0);
    EXPECT_EQ(node.GetInt64Value(0), -7);
    EXPECT_EQ(node.GetIntValue(0), -7);
}

TEST(PersistTreeNodeTest, ExistingSlotTakesOnlyItsOwnKind)
{
    UPersistTreeNode node(1, 0, 0, 3);
    node.AppendValue("text", 0);
    node.AppendValue(int64_t(9), 0);
    node.AppendValue(1.5f, 0);
    EXPECT_EQ(node.GetValueType(0), DB_CHAR_ARRAY);
    EXPECT_STREQ(node.GetStringValue(0), "text");

    node.AppendValue(int32_t(4), 1);
    node.AppendValue(3.5f, 1); // a float given to an integer value changes nothing
    EXPECT_EQ(node.GetInt64Value(1), 4);
    node.AppendValue(int32_t(8), 1);
    EXPECT_EQ(node.GetInt64Value(1), 8);

    node.AppendValue(UString("other"), 0);
    EXPECT_STREQ(node.GetStringValue(0), "other");
    node.AppendValue(static_cast<const char*>(nullptr), 0);
    EXPECT_EQ(node.GetStringValue(0), nullptr);
    EXPECT_EQ(node.GetValueType(0), DB_CHAR_ARRAY);
}

TEST(PersistTreeNodeTest, IndexRulesAreReported)
{
    struct Case
    {
        int32_t maxValue;
        int32_t existing;
        int32_t index;
        const char* report;
        int32_t expectedCount;
    };
    const Case cases[] = {
        {3, 0, 2, kGap, 0},      // beyond the next free index
        {3, 0, -1, kGap, 0},     // negative
        {3, 1, 1, nullptr, 2},   // the next free index
        {1, 1, 1, kSetRange, 2}, // beyond the value columns: reported, then appended
    };
    for (const Case& c : cases)
    {
        ScopedCaptureLog log;
        UPersistTreeNode node(1, 0, 0, c.maxValue);
        for (int32_t i = 0; i < c.existing; ++i)
            node.AppendValue(int32_t(i), i);
        node.AppendValue(int32_t(42), c.index);
        int32_t count = 0;
        while (node.GetValueType(count) != DB_NO_VALUE)
            ++count;
        EXPECT_EQ(count, c.expectedCount) << "index " << c.index;
        if (c.report)
            EXPECT_EQ(log.AssertCount(c.report), 1) << "index " << c.index;
        else
            EXPECT_EQ(log.AssertCount(), 0) << "index " << c.index;
    }
}

TEST(PersistTreeNodeTest, ReadsOutsideTheValuesReportAndGiveEmptyAnswers)
{
    ScopedCaptureLog log;
    UPersistTreeNode node(1, 0, 0, 3);
    node.AppendValue(int32_t(1), 0);
    node.AppendValue(int32_t(2), 1);
    int32_t len = 77;
    EXPECT_EQ(node.GetIntValue(2), 0);
    EXPECT_EQ(node.GetInt64Value(-1), 0);
    EXPECT_EQ(node.GetFloatValue(5), 0.0f);
    EXPECT_EQ(node.GetStringValue(2), nullptr);
    EXPECT_EQ(node.GetBlobValue(len, 2), nullptr);
    EXPECT_EQ(len, 77);
    EXPECT_EQ(log.AssertCount(kGetRange), 5);
    EXPECT_EQ(node.GetValueType(7), DB_NO_VALUE);
    EXPECT_EQ(log.AssertCount(), 5); // no report for the type query
}

TEST(PersistTreeNodeTest, AssignmentCopiesValuesAndKeepsOwnIdentity)
{
    UPersistTreeNode a(10, 1, 0, 4);
    const unsigned char bytes[] = {1, 2, 3};
    a.AppendValue(int64_t(-3), 0);
    a.AppendValue(0.25f, 1);
    a.AppendValue("hello", 2);
    a.AppendValue(bytes, 3, 3);

    UPersistTreeNode b(20, 2, 1, 4);
    b.AppendValue("to be replaced", 0);
    UPersistTreeNode child(5, 0, 2, 4);
    UPersistTreeNodeTestAccess::AddChild(b, &child);
    b.SetRowID(8);

    b = a;
    EXPECT_EQ(b.GetTag(), 20);
    EXPECT_EQ(b.GetUID(), 2);
    EXPECT_EQ(b.GetParentUID(), 1);
    EXPECT_EQ(b.GetRowID(), 8);
    EXPECT_EQ(b.Serach(5), &child);
    EXPECT_EQ(b.GetInt64Value(0), -3);
    EXPECT_EQ(b.GetFloatValue(1), 0.25f);
    EXPECT_STREQ(b.GetStringValue(2), "hello");
    EXPECT_NE(b.GetStringValue(2), a.GetStringValue(2));

    // Each node has its own bytes: changing one leaves the other.
    int32_t la = 0, lb = 0;
    const unsigned char* pa = a.GetBlobValue(la, 3);
    const unsigned char* pb = b.GetBlobValue(lb, 3);
    ASSERT_NE(pb, nullptr);
    EXPECT_NE(pa, pb);
    EXPECT_EQ(lb, 3);
    const unsigned char other[] = {9, 9};
    a.AppendValue(other, 2, 3);
    a.AppendValue("bye", 2);
    pb = b.GetBlobValue(lb, 3);
    EXPECT_EQ(lb, 3);
    EXPECT_EQ(std::memcmp(pb, bytes, 3), 0);
    EXPECT_STREQ(b.GetStringValue(2), "hello");
    // Both nodes are destroyed at the end of the scope; the sanitizer catches
    // any double free of shared buffers.
}

TEST(PersistTreeNodeTest, AssignmentToItselfKeepsValues)
{
    UPersistTreeNode node(1, 0, 0, 3);
    const unsigned char bytes[] = {4, 5};
    node.AppendValue(int32_t(6), 0);
    node.AppendValue("same", 1);
    node.AppendValue(bytes, 2, 2);
    UPersistTreeNode& alias = node;
    node = alias;
    EXPECT_EQ(node.GetIntValue(0), 6);
    EXPECT_STREQ(node.GetStringValue(1), "same");
    int32_t len = 0;
    const unsigned char* p = node.GetBlobValue(len, 2);
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(len, 2);
    EXPECT_EQ(p[1], 5);
}

TEST(PersistTreeNodeTest, AssignmentFromFewerValuesShrinks)
{
    UPersistTreeNode a(1, 0, 0, 3);
    a.AppendValue(int32_t(1), 0);
    UPersistTreeNode b(2, 0, 0, 3);
    b.AppendValue("x", 0);
    b.AppendValue("y", 1);
    b = a;
    EXPECT_EQ(b.GetValueType(0), DB_INT64);
    EXPECT_EQ(b.GetValueType(1), DB_NO_VALUE);
}

TEST(PersistTreeNodeTest, SerachFindsChildrenByTag)
{
    UPersistTreeNode parent(1, 1, 0, 0);
    UPersistTreeNode c1(100, 0, 1, 0), c2(-5, 0, 1, 0);
    EXPECT_EQ(parent.Serach(100), nullptr);
    UPersistTreeNodeTestAccess::AddChild(parent, &c1);
    UPersistTreeNodeTestAccess::AddChild(parent, &c2);
    EXPECT_EQ(parent.Serach(100), &c1);
    EXPECT_EQ(parent.Serach(-5), &c2);
    EXPECT_EQ(parent.Serach(7), nullptr);
    auto children = UPersistTreeNodeTestAccess::Children(parent);
    ASSERT_EQ(children.size(), 2u);
    EXPECT_EQ(children.begin()->first, -5);
}

TEST(PersistTreeDataTest, BaseKindAnswersEmpty)
{
    UPersistTreeData d;
    EXPECT_EQ(d.GetDataType(), DB_NO_VALUE);
    d.AppendValue(int32_t(5));
    d.AppendValue("x");
    EXPECT_EQ(d.GetIntValue(), 0);
    EXPECT_EQ(d.GetInt64Value(), 0);
    EXPECT_EQ(d.GetFloatValue(), 0.0f);
    EXPECT_EQ(d.GetStringValue(), nullptr);
    int32_t len = 3;
    EXPECT_EQ(d.GetBlobValue(len), nullptr);
    EXPECT_EQ(len, 3);
}

TEST(PersistTreeDataTest, KindsStartEmptyWithTheirTypeCodes)
{
    UPersistTreeInt64Data i;
    UPersistTreeFloatData f;
    UPersistTreeStringData s;
    UPersistTreeBlobData b;
    EXPECT_EQ(i.GetDataType(), DB_INT64);
    EXPECT_EQ(f.GetDataType(), DB_FLOAT);
    EXPECT_EQ(s.GetDataType(), DB_CHAR_ARRAY);
    EXPECT_EQ(b.GetDataType(), DB_BLOB);
    EXPECT_EQ(i.GetInt64Value(), 0);
    EXPECT_EQ(f.GetFloatValue(), 0.0f);
    EXPECT_EQ(s.GetStringValue(), nullptr);
    int32_t len = 9;
    EXPECT_EQ(b.GetBlobValue(len), nullptr);
    EXPECT_EQ(len, 0);
}

TEST(PersistTreeDataTest, CopiesOwnTheirTextAndBytes)
{
    UPersistTreeStringData s;
    s.AppendValue("one");
    UPersistTreeStringData s2(s);
    UPersistTreeStringData s3;
    s3 = s;
    s.AppendValue("two");
    EXPECT_STREQ(s2.GetStringValue(), "one");
    EXPECT_STREQ(s3.GetStringValue(), "one");
    UPersistTreeStringData& same_string = s3;
    s3 = same_string;
    EXPECT_STREQ(s3.GetStringValue(), "one");
    s3.AppendValue(s3.GetStringValue()); // its own text as input
    EXPECT_STREQ(s3.GetStringValue(), "one");

    UPersistTreeBlobData b;
    const unsigned char bytes[] = {7, 8, 9};
    b.AppendValue(bytes, 3);
    UPersistTreeBlobData b2(b);
    UPersistTreeBlobData b3;
    b3 = b;
    b.AppendValue(bytes, 1);
    int32_t len = 0;
    EXPECT_EQ(b2.GetBlobValue(len)[2], 9);
    EXPECT_EQ(len, 3);
    EXPECT_EQ(b3.GetBlobValue(len)[2], 9);
    EXPECT_EQ(len, 3);
    UPersistTreeBlobData& same_blob = b3;
    b3 = same_blob;
    EXPECT_EQ(b3.GetBlobValue(len)[0], 7);
    const unsigned char* own = b3.GetBlobValue(len);
    b3.AppendValue(own, 2); // its own bytes as input
    EXPECT_EQ(b3.GetBlobValue(len)[1], 8);
    EXPECT_EQ(len, 2);
}

TEST(PersistTreeDataTest, NegativeBlobLengthIsReportedAndLeavesEmpty)
{
    ScopedCaptureLog log;
    UPersistTreeBlobData b;
    const unsigned char bytes[] = {1};
    b.AppendValue(bytes, -4);
    int32_t len = 5;
    EXPECT_EQ(b.GetBlobValue(len), nullptr);
    EXPECT_EQ(len, 0);
    EXPECT_EQ(log.AssertCount("n_len >= 0"), 1);
}
