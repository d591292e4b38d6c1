#include "DBGUID.h"

#include "CaptureLogOutput.h"

#include <gtest/gtest.h>

#include <string>

TEST(DBGUIDTest, NullGuidGivesZeroDigitsInGroups)
{
    DBGUID conv;
    EXPECT_EQ(conv.GetString(UGUID(0)), "00000000-0000-0000-0000-000000000000");
    EXPECT_EQ(conv(UGUID(0)), "00000000-0000-0000-0000-000000000000");
}

TEST(DBGUIDTest, KnownTextRoundTripsUpperCase)
{
    DBGUID conv;
    const UGUID g = conv.GetGUID("0123abcd-4567-89EF-aBcD-0123456789ef");
    EXPECT_EQ(conv.GetString(g), "0123ABCD-4567-89EF-ABCD-0123456789EF");
    EXPECT_EQ(conv(std::string("0123ABCD-4567-89EF-ABCD-0123456789EF")), g);
}

namespace
{
// 8-4-4-4-12 upper-case hexadecimal digits.
bool HasGuidShape(const std::string& t)
{
    if (t.size() != 36)
        return false;
    for (std::size_t i = 0; i < t.size(); ++i)
    {
        const bool dash = i == 8 || i == 13 || i == 18 || i == 23;
        const char c = t[i];
        if (dash ? c != '-' : !((c >= '0' && c <= '9') || (c >= 'A' && c <= 'F')))
            return false;
    }
    return true;
}
} // namespace

TEST(DBGUIDTest, RandomGuidsRoundTrip)
{
    DBGUID conv;
    for (int i = 0; i < 50; ++i)
    {
        const UGUID g;
        const std::string text = conv.GetString(g);
        EXPECT_TRUE(HasGuidShape(text)) << text;
        EXPECT_EQ(conv.GetGUID(text), g);
    }
}

TEST(DBGUIDTest, CopyKeepsTheLastText)
{
    DBGUID a;
    a.GetString(UGUID(0));
    DBGUID b = a;
    EXPECT_EQ(b.GetString(UGUID("FFFFFFFF-0000-0000-0000-000000000001")), "FFFFFFFF-0000-0000-0000-000000000001");
}

TEST(DBGUIDTest, MalformedTextsAreReported)
{
    DBGUID conv;
    {
        ScopedCaptureLog c;
        // One character more than a GUID text: only 37 are looked at, and the
        // parser reports the length.
        conv.GetGUID("00000000-0000-0000-0000-0000000000000000");
        EXPECT_EQ(c.AssertCount("str && (strlen(str)+1)==mStrBufSize"), 1);
    }
    {
        ScopedCaptureLog c;
        const UGUID g = conv.GetGUID("0000000X-0000-0000-0000-000000000000");
        EXPECT_EQ(c.AssertCount("false"), 1);
        EXPECT_TRUE(g.IsNull());
    }
    {
        ScopedCaptureLog c;
        conv.GetGUID("");
        EXPECT_EQ(c.AssertCount("str && (strlen(str)+1)==mStrBufSize"), 1);
    }
}
