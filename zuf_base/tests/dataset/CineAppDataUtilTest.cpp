// Typed values put into a parameter tree by name and read back.

#include "CaptureLogOutput.h"
#include "UCineAppDataUtil.h"
#include "UGroupParaNode.h"
#include "USingleParaNode.h"

#include <gtest/gtest.h>

#include <cstring>
#include <map>
#include <string>

namespace
{
using Util = UCineAppDataUtil;

TEST(CineAppDataUtilTest, EveryTypeReadsBackOnlyAsItself)
{
    UGroupParaNode group("root");
    const unsigned char bytes[3] = {7, 8, 9};
    EXPECT_TRUE(Util::AddNode("s", "text", group));
    // The cast picks the overload: a bare -3 is an int and would not go in as a 16-bit value,
    // which the int16_t read below expects.
    EXPECT_TRUE(Util::AddNode("h", int16_t(-3), group));
    EXPECT_TRUE(Util::AddNode("Depth", int32_t(5), group));
    EXPECT_TRUE(Util::AddNode("f", 0.5f, group));
    EXPECT_TRUE(Util::AddNode("d", 1.25, group));
    EXPECT_TRUE(Util::AddNode("b", true, group));
    EXPECT_TRUE(Util::AddNode("bytes", bytes, 3, group));

    std::string s;
    int16_t h = 0;
    int32_t i = 0;
    float f = 0;
    double d = 0;
    bool b = false;
    unsigned char out[3] = {};
    EXPECT_TRUE(Util::ReadElement(s, "s", group));
    EXPECT_TRUE(Util::ReadElement(h, "h", group));
    EXPECT_TRUE(Util::ReadElement(i, "Depth", group));
    EXPECT_TRUE(Util::ReadElement(f, "f", group));
    EXPECT_TRUE(Util::ReadElement(d, "d", group));
    EXPECT_TRUE(Util::ReadElement(b, "b", group));
    EXPECT_TRUE(Util::ReadElement(out, 3, "bytes", group));
    EXPECT_EQ(s, "text");
    EXPECT_EQ(h, -3);
    EXPECT_EQ(i, 5);
    EXPECT_EQ(f, 0.5f);
    EXPECT_EQ(d, 1.25);
    EXPECT_TRUE(b);
    EXPECT_EQ(std::memcmp(out, bytes, 3), 0);

    // Another type, a missing name, or a group under the name: false, output
    // unchanged.
    group.AddNode(new UGroupParaNode("g"));
    // No node in the group holds 9, so a failed read that still wrote something would show in the
    // last check.
    float unchanged = 9;
    // Depth holds a 32-bit 5; it is refused rather than converted to 5.0.
    EXPECT_FALSE(Util::ReadElement(unchanged, "Depth", group));
    EXPECT_FALSE(Util::ReadElement(unchanged, "missing", group));
    EXPECT_FALSE(Util::ReadElement(unchanged, "g", group));
    // Room for two bytes against a stored three is refused, not filled with the first two.
    EXPECT_FALSE(Util::ReadElement(out, 2, "bytes", group));
    EXPECT_EQ(unchanged, 9);
}

TEST(CineAppDataUtilTest, LeavesAppendAndReadsFindTheFirst)
{
    UGroupParaNode group("root");
    auto* sub = new UGroupParaNode("sub");
    group.AddNode(sub);
    Util::AddNode("n", int32_t(1), *sub);
    Util::AddNode("n", int32_t(2), group);
    Util::AddNode("n", int32_t(3), group);
    // The three are sub and the two n leaves added here. A repeated name is neither merged nor
    // refused, and the leaf inside sub is not counted.
    EXPECT_EQ(group.GetNodeList().size(), 3u);
    int32_t v = 0;
    // Sub comes first in the list and has an n of 1, yet the answer is 2: the search stays among
    // the direct children and stops at the first match, before the 3.
    EXPECT_TRUE(Util::ReadElement(v, "n", group));
    EXPECT_EQ(v, 2);
    EXPECT_TRUE(Util::ReadElement(v, "n", *sub));
    EXPECT_EQ(v, 1);
}

TEST(CineAppDataUtilTest, ReadStringNeedsRoomForTheTerminator)
{
    UGroupParaNode group("root");
    Util::AddNode("t", "abcd", group);
    char buffer[5] = {'x', 'x', 'x', 'x', 'x'};
    // "abcd" takes four characters and a terminator, so 4 is one short. The text is not cut to
    // fit, and the buffer keeps its x.
    EXPECT_FALSE(Util::ReadString(buffer, 4, "t", group));
    EXPECT_EQ(buffer[0], 'x');
    EXPECT_TRUE(Util::ReadString(buffer, 5, "t", group));
    EXPECT_STREQ(buffer, "abcd");
}

TEST(CineAppDataUtilTest, MapsOfIntegers)
{
    UGroupParaNode group("root");
    // The entry of -1 gets no node while 0 does, so -1 works as "no value" here.
    EXPECT_TRUE(Util::AddToGroup(group, {{"A", 1}, {"B", -1}, {"C", 0}}));
    const auto nodes = group.GetNodeList();
    ASSERT_EQ(nodes.size(), 2u);
    EXPECT_EQ(nodes[0]->GetElementItem(), "A");
    EXPECT_EQ(nodes[1]->GetElementItem(), "C");

    Util::AddNode("S", "text", group);
    std::map<std::string, int32_t> values = {{"A", 7}, {"C", 8}, {"S", 5}, {"Z", 9}};
    // The map is both the question and the answer: its keys are looked up and their values
    // overwritten on success. A goes from 7 to 1 and C from 8 to 0; S keeps 5 because its node
    // holds text, Z keeps 9 because no node has that name.
    Util::ReadFromGroup(group, values);
    EXPECT_EQ(values, (std::map<std::string, int32_t>{{"A", 1}, {"C", 0}, {"S", 5}, {"Z", 9}}));
}

TEST(CineAppDataUtilTest, NullNamesAreReported)
{
    ScopedCaptureLog log;
    UGroupParaNode group("root");
    int32_t v = 4;
    EXPECT_FALSE(Util::AddNode(nullptr, int32_t(1), group));
    EXPECT_FALSE(Util::ReadElement(v, nullptr, group));
    EXPECT_EQ(v, 4);
    // One assertion comes from the add and one from the read, so both check the name themselves.
    EXPECT_EQ(log.AssertCount("NULL != item"), 2);
    EXPECT_TRUE(group.GetNodeList().empty());
}
} // namespace
