// The Chinese code input base: the code, undo of choices, reset and the
// sizes the engine places the composition by.

#include "UChineseInput.h"
#include "UGlobalCharsetCodec.h"

#include "ScopedGbkCodePage.h"

#include <gtest/gtest.h>

namespace
{
// The base with the derived input's part reduced to a validity rule
// (lower-case letters only) and direct access to the lists.
class LetterInput : public UChineseInput
{
public:
    int GetInputMethod() override { return 9; }
    void CutInputCode() override {}
    bool SearchVocables() override { return false; }
    bool SelectVocable(int) override { return false; }
    void SaveNewUserDictData() override {}
    bool IsValidCode(const char* code) override
    {
        for (const char* p = code; *p != '\0'; ++p)
            if (*p < 'a' || *p > 'z')
                return false;
        return true;
    }
    // One choice of `word` that used `units`.
    void Choose(const std::string& word, const std::vector<std::string>& units)
    {
        m_vecChosenWords.push_back(word);
        m_dequeUsedUnits.push_back(units);
    }
    void Offer(const std::vector<std::string>& words) { m_vecCandidates = words; }
};
} // namespace

TEST(ChineseInputTest, SetCodeKeepsAcceptedCodesOnly)
{
    LetterInput input;
    EXPECT_EQ(input.GetCodeLength(), 0);
    EXPECT_STREQ(input.GetInputCode(), "");
    EXPECT_TRUE(input.SetCode("xian"));
    EXPECT_STREQ(input.GetInputCode(), "xian");
    EXPECT_FALSE(input.SetCode("Xian"));
    EXPECT_FALSE(input.SetCode(nullptr));
    EXPECT_STREQ(input.GetInputCode(), "xian");
    EXPECT_EQ(input.GetCodeLength(), 4);
    EXPECT_TRUE(input.SetCode(""));
    EXPECT_EQ(input.GetCodeLength(), 0);
    EXPECT_FALSE(input.IsAutoCommit());
    EXPECT_EQ(input.GetAutoCommitLength(), -1);
}

TEST(ChineseInputTest, UndoPutsTheUsedUnitsBackInFrontOfTheCode)
{
    LetterInput input;
    input.UndoSelection();
    EXPECT_EQ(input.GetCodeLength(), 0) << "no step: nothing changes";
    ASSERT_TRUE(input.SetCode("xian"));
    input.Choose("ni", {"ni"});
    input.Choose("zg", {"zhong", "guo"});
    EXPECT_EQ(input.GetUsedCodeLength(), 2 + 5 + 3);
    input.UndoSelection();
    EXPECT_STREQ(input.GetInputCode(), "zhongguoxian");
    EXPECT_EQ(input.GetChosenWords(), std::vector<std::string>{"ni"});
    EXPECT_EQ(input.GetUsedUnits().size(), 1u);
    EXPECT_EQ(input.GetUsedCodeLength(), 2);

    // A restored code the input refuses leaves the code as it was; the step
    // is still taken back.
    input.Choose("X", {"Q"});
    input.UndoSelection();
    EXPECT_STREQ(input.GetInputCode(), "zhongguoxian");
    EXPECT_EQ(input.GetChosenWords(), std::vector<std::string>{"ni"});
}

TEST(ChineseInputTest, ResetEmptiesEverythingAndKeepsTheBuffer)
{
    LetterInput input;
    ASSERT_TRUE(input.SetCode("nihao"));
    const char* buffer = input.GetInputCode();
    input.Choose("ni", {"ni"});
    input.Offer({"a", "b"});
    input.Reset();
    EXPECT_EQ(input.GetInputCode(), buffer);
    EXPECT_EQ(input.GetCodeLength(), 0);
    EXPECT_EQ(input.GetUsedCodeLength(), 0);
    EXPECT_EQ(input.GetChosenCharCount(), 0);
    EXPECT_TRUE(input.GetCandidates().empty());
    EXPECT_TRUE(input.GetChosenWords().empty());
    EXPECT_TRUE(input.GetUsedUnits().empty());
    input.Offer({"a"});
    input.ClearCandidates();
    EXPECT_TRUE(input.GetCandidates().empty());
}

TEST(ChineseInputTest, ChosenCharactersAreCountedInTheCodePage)
{
    ScopedGbkCodePage code_page;
    // Two and three characters: 4 + 6 bytes in GBK, 6 + 9 in UTF-8.
    const char* gbk_two = "\xD6\xD0\xB9\xFA";
    const char* gbk_three = "\xD6\xD0\xB9\xFA\xC8\xCB";
    LetterInput gbk;
    gbk.Choose(gbk_two, {"zhong", "guo"});
    gbk.Choose(gbk_three, {"zhong", "guo", "ren"});
    EXPECT_EQ(gbk.GetChosenCharCount(), 5);

    UGlobalCharsetCodec::Instance()->SetLanguage(13);
    std::string utf8_two;
    std::string utf8_three;
    ASSERT_TRUE(UGlobalCharsetCodec::Convert("GBK", "UTF-8", utf8_two, gbk_two));
    ASSERT_TRUE(UGlobalCharsetCodec::Convert("GBK", "UTF-8", utf8_three, gbk_three));
    ASSERT_EQ(utf8_two.size() + utf8_three.size(), 15u);
    LetterInput utf8;
    utf8.Choose(utf8_two, {"zhong", "guo"});
    utf8.Choose(utf8_three, {"zhong", "guo", "ren"});
    EXPECT_EQ(utf8.GetChosenCharCount(), 5);
}
