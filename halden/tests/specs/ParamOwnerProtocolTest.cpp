// The parameter owner of the touch-panel tests speaks the whole value
// protocol the parameter buttons use.

#include "FakeParamOwner.h"

#include "KernelTestSupport.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace
{
constexpr int kOwnerId = 0x107A501;
constexpr int kOwnerMsgIn = 0x107A502;
constexpr int kOwnerMsgOut = 0x107A503;

class ParamOwnerProtocolTest : public MainTaskTest
{
protected:
    long long Ask(int index, int code, long long lParam = 0)
    {
        UObject asker(nullptr, 0);
        return asker.SendSyncMessageW(kOwnerId, kOwnerMsgIn, static_cast<unsigned char>(index),
                                      static_cast<unsigned char>(code), lParam);
    }
    static std::vector<int32_t> ListAt(long long address)
    {
        const auto* words = reinterpret_cast<const int32_t*>(static_cast<intptr_t>(address));
        return std::vector<int32_t>(words + 1, words + 1 + words[0]);
    }
};
} // namespace

TEST_F(ParamOwnerProtocolTest, EveryCodeAnswers)
{
    FakeParamOwner owner(kOwnerId, kOwnerMsgIn, kOwnerMsgOut);
    owner.m_Values = {1, 2, 3};
    owner.m_LightingList = {2, 3};
    owner.m_Lighting = 3;
    owner.m_Percentage = 40;
    owner.m_Texts = {{0, "Auto"}, {7, "Icon_Seven"}};

    EXPECT_EQ(Ask(0, FakeParamOwner::CodeSetValue, 55), 0);
    EXPECT_EQ(owner.m_Value, 55);
    EXPECT_EQ(owner.m_SetValues, std::vector<long long>{55});
    EXPECT_EQ(Ask(0, FakeParamOwner::CodeValue), 55);
    EXPECT_EQ(ListAt(Ask(0, FakeParamOwner::CodeValues)), (std::vector<int32_t>{1, 2, 3}));
    EXPECT_EQ(ListAt(Ask(0, FakeParamOwner::CodeLightingList)), (std::vector<int32_t>{2, 3}));
    EXPECT_EQ(Ask(0, FakeParamOwner::CodeLighting), 3);
    EXPECT_EQ(Ask(0, FakeParamOwner::CodePercentage), 40);
    EXPECT_EQ(reinterpret_cast<const char*>(Ask(0, FakeParamOwner::CodeText, 0)), std::string("Auto"));
    EXPECT_EQ(reinterpret_cast<const char*>(Ask(0, FakeParamOwner::CodeText, 7)), std::string("Icon_Seven"));
    EXPECT_EQ(Ask(0, FakeParamOwner::CodeText, 8), 0) << "no text for that value";
    owner.m_LightingNull = true;
    EXPECT_EQ(Ask(2, FakeParamOwner::CodeLightingList), 0);
    EXPECT_EQ(owner.m_Queries.back().index, 2);
    EXPECT_EQ(owner.TakeCodes(), (std::vector<int>{4, 9, 18, 24, 33, 35, 36, 36, 36, 24}));
}
