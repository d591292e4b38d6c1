// The pinyin input against a paged fake service: cutting, the cascade of
// queries and its offsets, English words, choosing, undoing and learning.

#include "InputTestSupport.h"

#include "UPinYinDictManager.h"
#include "UPinYinInput.h"

#include <gtest/gtest.h>

using namespace ime_input_test;

namespace
{
class PinYinInputTest : public CodeInputTest
{
protected:
    // Types the code as the engine does for a letter: set, cut, clear,
    // search.
    bool Type(UPinYinInput& input, const char* code)
    {
        EXPECT_TRUE(input.SetCode(code)) << code;
        input.CutInputCode();
        input.ClearCandidates();
        return input.SearchVocables();
    }
};

// Two candidates of two characters, one of one, for choosing.
const char* const kNiHao = "你好";
const char* const kNi = "你";
const char* const kHao = "好";
} // namespace

TEST_F(PinYinInputTest, CodesAreCutAtApostrophesCapitalsAndSyllables)
{
    struct Case
    {
        const char* code;
        std::vector<std::string> units;
    };
    const std::vector<Case> cases = {
        {"nihao", {"ni", "hao"}},   {"xi'an", {"xi", "an"}},     {"xian", {"xian"}},
        {"Hello", {"Hello"}},       {"niHao", {"Hao"}},          {"ni'Hao", {"ni", "Hao"}},
        {"ni'", {"ni"}},            {"'ni''hao'", {"ni", "hao"}}, {"", {}},
        {"nihaoMa'ni", {"Ma'ni"}},
    };
    for (const Case& c : cases)
    {
        UPinYinInput input;
        ASSERT_TRUE(input.SetCode(c.code)) << c.code;
        input.CutInputCode();
        EXPECT_EQ(input.GetCodeUnits(), c.units) << c.code;
    }
    UPinYinInput input;
    for (const char* refused : {"ni hao", "ni1", "\xC4\xE3"})
        EXPECT_FALSE(input.IsValidCode(refused)) << refused;
    EXPECT_TRUE(input.IsValidCode(""));
    EXPECT_EQ(input.GetInputMethod(), 1);
    EXPECT_FALSE(input.IsAutoCommit());
    EXPECT_EQ(input.GetAutoCommitLength(), -1);
    // The dictionary image is never installed here: the manager stays
    // unloaded.
    ASSERT_NE(input.GetDictManager(), nullptr);
    EXPECT_FALSE(input.GetDictManager()->IsLoaded());
}

TEST_F(PinYinInputTest, TheCascadeAsksLongerRunsFirstAndStopsAtAFullPage)
{
    m_pChinese->m_Table["nihao"] = Words("nihao", 2);
    m_pChinese->m_Table["nihao%"] = Words("nihao%", 3);
    m_pChinese->m_Table["ni"] = Words("ni", 4);
    m_pChinese->m_Table["ni%"] = Words("ni%", 1);
    UPinYinInput input;
    EXPECT_TRUE(Type(input, "nihao"));
    EXPECT_EQ(Calls(*m_pChinese), (std::vector<std::string>{"words ni,hao/0", "fuzzy ni,hao/0", "words ni/0",
                                                             "fuzzy ni/0", "words /0", "fuzzy /0"}));
    std::vector<std::string> expected;
    for (const char* text : {"nihao", "nihao%", "ni", "ni%"})
        for (const auto& entry : m_pChinese->m_Table[text])
            expected.push_back(entry.first);
    EXPECT_EQ(input.GetCandidates(), expected);
    EXPECT_EQ(input.GetCandidateCodes().size(), input.GetCandidates().size());

    // A full page from the first query ends the cascade.
    m_pChinese->m_Calls.clear();
    m_pChinese->m_Table["xian"] = Words("xian", 60);
    EXPECT_TRUE(Type(input, "xian"));
    EXPECT_EQ(Calls(*m_pChinese), std::vector<std::string>{"words xian/0"});
    EXPECT_EQ(input.GetCandidates().size(), 50u);
}

TEST_F(PinYinInputTest, FewExactAndPrefixWordsAddASyllablePrefixQuery)
{
    m_pChinese->m_Table["nihao"] = Words("nihao", 1);
    m_pChinese->m_Table["ni%hao%"] = Words("ni%hao%", 50);
    UPinYinInput input;
    EXPECT_TRUE(Type(input, "nihao"));
    EXPECT_EQ(Calls(*m_pChinese), (std::vector<std::string>{"words ni,hao/0", "fuzzy ni,hao/0", "words+ ni,hao/0"}));

    // Fifty candidates already and nothing from the split query end the
    // cascade as well.
    m_pChinese->m_Table.clear();
    m_pChinese->m_Calls.clear();
    m_pChinese->m_Table["nihaoma"] = Words("nihaoma", 49);
    m_pChinese->m_Table["nihao"] = Words("nihao", 1);
    EXPECT_TRUE(Type(input, "nihaoma"));
    EXPECT_EQ(Calls(*m_pChinese), (std::vector<std::string>{"words ni,hao,ma/0", "fuzzy ni,hao,ma/0",
                                                             "words ni,hao/0", "fuzzy ni,hao/0",
                                                             "words+ ni,hao/0"}));
    EXPECT_EQ(input.GetCandidates().size(), 50u);
}

TEST_F(PinYinInputTest, PagingContinuesEachQueryAfterTheWordsFetched)
{
    m_pChinese->m_Table["ni"] = Words("ni", 150);
    UPinYinInput input;
    EXPECT_TRUE(Type(input, "ni"));
    EXPECT_TRUE(input.SearchVocables());
    EXPECT_TRUE(input.SearchVocables());
    EXPECT_EQ(m_pChinese->Offsets("words"), (std::vector<int>{0, 50, 100}));
    EXPECT_EQ(input.GetCandidates().size(), 150u);
    EXPECT_EQ(input.GetCandidates().back(), "ni#149");

    // An apostrophe after a whole syllable changes no code: no query.
    m_pChinese->m_Calls.clear();
    ASSERT_TRUE(input.SetCode("ni'"));
    input.CutInputCode();
    EXPECT_FALSE(input.SearchVocables());
    EXPECT_TRUE(m_pChinese->m_Calls.empty());
}

TEST_F(PinYinInputTest, ACapitalFirstCodeSearchesEnglishWithSplitSet)
{
    m_pEnglish->m_Table["Hello%"] = Words("Hello", 70);
    UPinYinInput input;
    EXPECT_TRUE(Type(input, "Hello"));
    EXPECT_TRUE(input.SearchVocables());
    EXPECT_EQ(Calls(*m_pEnglish), (std::vector<std::string>{"words+ Hello/0", "words+ Hello/50"}));
    EXPECT_EQ(input.GetCandidates().size(), 70u);
    EXPECT_TRUE(m_pChinese->m_Calls.empty());

    m_pEnglish->m_Calls.clear();
    EXPECT_TRUE(Type(input, "niHao"));
    EXPECT_EQ(Calls(*m_pEnglish), std::vector<std::string>{"words+ Hao/0"});
    EXPECT_TRUE(m_pChinese->m_Calls.empty());
    m_pEnglish->m_Calls.clear();
    EXPECT_TRUE(Type(input, "ni'Hao"));
    EXPECT_TRUE(m_pEnglish->m_Calls.empty());
    ASSERT_FALSE(m_pChinese->m_Calls.empty());
    EXPECT_EQ(m_pChinese->m_Calls[0].keys, (std::vector<std::string>{"ni", "Hao"}));
}

TEST_F(PinYinInputTest, ChoosingUsesOneSyllableACharacterAndUndoPutsThemBack)
{
    m_pChinese->m_Table["nihaoma"] = {};
    m_pChinese->m_Table["nihao"] = {{kNiHao, "nihao"}};
    UPinYinInput input;
    EXPECT_TRUE(Type(input, "nihaoma"));
    ASSERT_EQ(input.GetCodeUnits(), (std::vector<std::string>{"ni", "hao", "ma"}));
    ASSERT_FALSE(input.GetCandidates().empty());
    EXPECT_EQ(input.GetCandidates()[0], kNiHao);
    // An index past the list takes the last candidate; here the only one.
    EXPECT_TRUE(input.SelectVocable(0));
    EXPECT_STREQ(input.GetInputCode(), "ma");
    ASSERT_EQ(input.GetUsedUnits().size(), 1u);
    EXPECT_EQ(input.GetUsedUnits()[0], (std::vector<std::string>{"ni", "hao"}));
    EXPECT_EQ(input.GetChosenWords(), std::vector<std::string>{kNiHao});
    EXPECT_EQ(input.GetChosenCodes(), std::vector<std::string>{"nihao"});
    EXPECT_EQ(input.GetChosenCharCount(), 2);
    EXPECT_EQ(input.GetUsedCodeLength(), 5);

    input.UndoSelection();
    EXPECT_STREQ(input.GetInputCode(), "nihaoma");
    EXPECT_TRUE(input.GetChosenWords().empty());
    EXPECT_EQ(input.GetChosenCodes().size(), input.GetChosenWords().size());
    input.UndoSelection();
    EXPECT_STREQ(input.GetInputCode(), "nihaoma");

    // With no candidates a choice changes nothing.
    input.ClearCandidates();
    EXPECT_TRUE(input.SelectVocable(3));
    EXPECT_TRUE(input.GetChosenWords().empty());
}

TEST_F(PinYinInputTest, FinishingStoresTheLettersPinyinAndPhrase)
{
    m_pChinese->m_Table["ni"] = {{kNi, "ni"}};
    m_pChinese->m_Table["hao"] = {{kHao, "hao"}};
    m_pChinese->m_Remainders[kHao] = {"x", "y"};
    UPinYinInput input;
    EXPECT_TRUE(Type(input, "nihao"));
    const auto& candidates = input.GetCandidates();
    const auto ni = std::find(candidates.begin(), candidates.end(), kNi);
    ASSERT_NE(ni, candidates.end());
    EXPECT_TRUE(input.SelectVocable(static_cast<int>(ni - candidates.begin())));
    EXPECT_STREQ(input.GetInputCode(), "hao");
    EXPECT_TRUE(Type(input, "hao"));
    EXPECT_TRUE(input.SelectVocable(100));
    EXPECT_STREQ(input.GetInputCode(), "");

    // Before learning, the last word's continuations are offered.
    m_pChinese->m_Calls.clear();
    input.SearchRemainderVocables();
    EXPECT_EQ(Calls(*m_pChinese), std::vector<std::string>{std::string("remainder hao,") + kHao + "/0"});
    EXPECT_EQ(input.GetCandidates(), (std::vector<std::string>{"x", "y"}));

    input.SaveNewUserDictData();
    ASSERT_EQ(m_pChinese->m_Learned.size(), 1u);
    EXPECT_EQ(m_pChinese->m_Learned[0].type, 2);
    EXPECT_EQ(m_pChinese->m_Learned[0].letters, "nh");
    EXPECT_EQ(m_pChinese->m_Learned[0].code, "nihao");
    EXPECT_EQ(m_pChinese->m_Learned[0].words, std::string(kNi) + kHao);
    // Learning empties the history: no continuations any more.
    m_pChinese->m_Calls.clear();
    input.SearchRemainderVocables();
    EXPECT_TRUE(m_pChinese->m_Calls.empty());
    EXPECT_TRUE(input.GetCandidates().empty());

    input.Reset();
    EXPECT_TRUE(input.GetChosenWords().empty());
    EXPECT_TRUE(input.GetChosenCodes().empty());
    EXPECT_TRUE(input.GetCandidateCodes().empty());
}

TEST_F(PinYinInputTest, WithoutAServiceNothingIsOfferedOrLearned)
{
    UImeDictServiceManager::GetInstance()->UnRegisterImeService(kChineseLanguage);
    UImeDictServiceManager::GetInstance()->UnRegisterImeService(kEnglishLanguage);
    UPinYinInput input;
    EXPECT_TRUE(Type(input, "nihao"));
    EXPECT_TRUE(input.GetCandidates().empty());
    EXPECT_TRUE(Type(input, "Hello"));
    EXPECT_TRUE(input.GetCandidates().empty());
    input.SearchRemainderVocables();
    input.SaveNewUserDictData();
}
