// Plain values stored big-endian in data elements keyed by integers, and
// read back from memory or from the file a group was read from.

#include "DataSetTestSupport.h"

#include "CaptureLogOutput.h"
#include "DataSetFuzz.h"
#include "FileTestSupport.h"
#include "UDataSetUtil.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace
{
class DataSetUtilTest : public ::testing::Test
{
protected:
    // The stored bytes of the element with the key, as hex.
    std::string Stored(int32_t key)
    {
        UIntIDTag tag(key);
        auto* single = dynamic_cast<USingleElement*>(m_Group.FindElement(&tag));
        if (single == nullptr)
            return "(none)";
        std::string bytes(single->GetDataLength(), '\0');
        single->GetElementData(bytes.data());
        return Hex(bytes);
    }

    ScopedLargeBufPools m_Pools;
    UDataSet m_Group{INT_IDTAG, ENTITY_ELEMENT};
};

TEST_F(DataSetUtilTest, ValuesAreStoredBigEndianAndReadBack)
{
    const uint16_t v16 = 0x1234;
    const uint32_t v32 = 0x89ABCDEF;
    const unsigned char v64[8] = {1, 2, 3, 4, 5, 6, 7, 8};
    const uint16_t a16[3] = {0x0102, 0x0304, 0xA0B0};
    const uint32_t a32[2] = {0x01020304, 0xF0E0D0C0};
    EXPECT_TRUE(UDataSetUtil::AddElement16(&v16, 2, 1, m_Group));
    EXPECT_TRUE(UDataSetUtil::AddElement32(&v32, 4, 2, m_Group));
    EXPECT_TRUE(UDataSetUtil::AddElement64(v64, 8, 3, m_Group));
    EXPECT_TRUE(UDataSetUtil::AddElement16Array(a16, 6, 4, m_Group));
    EXPECT_TRUE(UDataSetUtil::AddElement32Array(a32, 8, 5, m_Group));
    EXPECT_TRUE(UDataSetUtil::AddElement("raw", 3, 6, m_Group));
    EXPECT_FALSE(UDataSetUtil::AddElement(nullptr, 3, 7, m_Group));
    EXPECT_FALSE(UDataSetUtil::AddElement("x", 0, 7, m_Group));

    const struct
    {
        int32_t key;
        const char* hex;
    } stored[] = {{1, "1234"}, {2, "89abcdef"}, {3, "0807060504030201"}, {4, "01020304a0b0"},
                  {5, "01020304f0e0d0c0"}, {6, "726177"}, {7, "(none)"}};
    for (const auto& s : stored)
        EXPECT_EQ(Stored(s.key), s.hex) << s.key;
    // The caller's values are unchanged.
    EXPECT_EQ(a16[2], 0xA0B0);
    EXPECT_EQ(v64[0], 1);

    uint16_t r16 = 0;
    uint32_t r32 = 0;
    unsigned char r64[8] = {};
    uint16_t ra16[3] = {};
    uint32_t ra32[2] = {};
    char raw[3] = {};
    EXPECT_TRUE(UDataSetUtil::ReadElement16(&r16, 2, 1, m_Group));
    EXPECT_TRUE(UDataSetUtil::ReadElement32(&r32, 4, 2, m_Group));
    EXPECT_TRUE(UDataSetUtil::ReadElement64(r64, 8, 3, m_Group));
    EXPECT_TRUE(UDataSetUtil::ReadElement16Array(ra16, 6, 4, m_Group));
    EXPECT_TRUE(UDataSetUtil::ReadElement32Array(ra32, 8, 5, m_Group));
    EXPECT_TRUE(UDataSetUtil::ReadElement(raw, 3, 6, m_Group));
    EXPECT_EQ(r16, v16);
    EXPECT_EQ(r32, v32);
    EXPECT_EQ(std::memcmp(r64, v64, 8), 0);
    EXPECT_EQ(std::memcmp(ra16, a16, 6), 0);
    EXPECT_EQ(std::memcmp(ra32, a32, 8), 0);
    EXPECT_EQ(std::string(raw, 3), "raw");
}

TEST_F(DataSetUtilTest, ShorterStoredValuesArePaddedAndLongerOnesFail)
{
    const unsigned char one = 0x05;
    ASSERT_TRUE(UDataSetUtil::AddElement(&one, 1, 1, m_Group));
    ASSERT_TRUE(UDataSetUtil::AddElement("abcde", 5, 2, m_Group));
    uint16_t r16 = 0xFFFF;
    EXPECT_TRUE(UDataSetUtil::ReadElement16(&r16, 2, 1, m_Group));
    EXPECT_EQ(r16, 0x0500);
    uint32_t r32 = 7;
    EXPECT_FALSE(UDataSetUtil::ReadElement32(&r32, 4, 2, m_Group));
    EXPECT_FALSE(UDataSetUtil::ReadElement32(&r32, 4, 99, m_Group));
    EXPECT_EQ(r32, 7u);
    uint16_t words[4] = {1, 1, 1, 1};
    EXPECT_FALSE(UDataSetUtil::ReadElement16Array(words, 4, 2, m_Group));
    EXPECT_TRUE(UDataSetUtil::ReadElement16Array(words, 8, 1, m_Group));
    EXPECT_EQ(words[0], 0x0500);
    EXPECT_EQ(words[3], 0);
}

TEST_F(DataSetUtilTest, BrokenCountsAreReportedAndFail)
{
    ScopedCaptureLog log;
    uint32_t v = 0;
    const struct
    {
        bool result;
        const char* condition;
    } cases[] = {
        {UDataSetUtil::AddElement16(&v, 4, 1, m_Group), "2 == data_len"},
        {UDataSetUtil::AddElement32(&v, 2, 1, m_Group), "4 == data_len"},
        {UDataSetUtil::AddElement64(&v, 4, 1, m_Group), "8 == data_len"},
        {UDataSetUtil::AddElement16Array(&v, 3, 1, m_Group), "0 == (data_len % 2)"},
        {UDataSetUtil::AddElement32Array(&v, 3, 1, m_Group), "0 == (data_len % 4)"},
        {UDataSetUtil::ReadElement16(&v, 4, 1, m_Group), "2 == buf_len"},
        {UDataSetUtil::ReadElement32(&v, 2, 1, m_Group), "4 == buf_len"},
    };
    for (const auto& c : cases)
    {
        EXPECT_FALSE(c.result) << c.condition;
        EXPECT_EQ(log.AssertCount(c.condition), 1) << c.condition;
    }
    EXPECT_TRUE(m_Group.IsEmpty());
}

TEST_F(DataSetUtilTest, LargeElementsComeFromTheFile)
{
    ScopedTempDir dir;
    const std::string path = dir / "large.ds";
    {
        UDataSet set(INT_IDTAG, ENTITY_ELEMENT);
        const uint32_t words[2] = {0x01020304, 0x05060708};
        ASSERT_TRUE(UDataSetUtil::AddElement32Array(words, 8, 1, set));
        ASSERT_TRUE(UDataSetUtil::AddElement("abcdef", 6, 2, set));
        UGroupElement* sub = new UGroupElement(INT_IDTAG, nullptr, UElement::kGroupLength, ENTITY_ELEMENT);
        static_cast<UIntIDTag*>(sub->GetIDTag())->SetIntIDTag(3);
        set.InsertElement(sub);
        OpenFile out(path, kCreateForWriting);
        ASSERT_EQ(set.Write(&out.file), 1);
    }
    OpenFile in(path);
    UDataSet set(INT_IDTAG, ENTITY_ELEMENT);
    set.SetElementThreshold(6); // the 8-byte element stays in the file
    ASSERT_EQ(set.Read(&in.file), 1);
    uint32_t words[2] = {};
    EXPECT_FALSE(UDataSetUtil::ReadElement32Array(words, 8, 1, set));
    EXPECT_EQ(UDataSetUtil::ReadLargeElement32(words, 8, 1, set, &in.file), 8);
    EXPECT_EQ(words[0], 0x01020304u);
    EXPECT_EQ(words[1], 0x05060708u);
    EXPECT_EQ(UDataSetUtil::ReadLargeElement(words, 7, 1, set, &in.file), -1);
    char six[6] = {};
    EXPECT_EQ(UDataSetUtil::ReadLargeElement32(six, 6, 2, set, &in.file), 6);
    EXPECT_EQ(std::string(six, 6), "abcdef");
    EXPECT_EQ(UDataSetUtil::ReadLargeElement(nullptr, 6, 2, set, &in.file), -1);
    EXPECT_EQ(UDataSetUtil::ReadLargeElement(six, 6, 9, set, &in.file), -1);

    EXPECT_EQ(UDataSetUtil::FindGroup(2, set), nullptr);
    EXPECT_NE(UDataSetUtil::FindGroup(3, set), nullptr);
    EXPECT_EQ(UDataSetUtil::FindGroup(4, set), nullptr);
}
} // namespace
