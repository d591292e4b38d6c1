/*
 * Checks that the process shares one replacer instance and that replacing leaves an identifier
 * unchanged, whether the key is empty, a path or starts with non-ASCII bytes.
 */
#include "UGUIDReplacer.h"

#include <gtest/gtest.h>

#include <string>

namespace
{
TEST(GUIDReplacer, OneReplacerServesTheProcess)
{
    UGUIDReplacer* p_first = UGUIDReplacer::Instance();
    ASSERT_NE(p_first, nullptr);
    EXPECT_EQ(UGUIDReplacer::Instance(), p_first);
}

TEST(GUIDReplacer, FiledIdentifiersStayAsTheyAre)
{
    const UGUID filed("0F1E2D3C-4B5A-6978-8796-A5B4C3D2E1F0");
    for (const std::string& str_key : {std::string(), std::string("C:/exam/IMG0001.dcm"), std::string("\xEF\xBB\xBFkey")})
    {
        // A fresh copy per key keeps one key's result from affecting the next.
        UGUID id = filed;
        UGUIDReplacer::Instance()->ReplaceID(id, str_key);
        EXPECT_EQ(id, filed) << str_key;
    }
    UGUID null_id(0);
    UGUIDReplacer::Instance()->ReplaceID(null_id, "key");
    EXPECT_EQ(null_id, UGUID(0));
}
} // namespace
