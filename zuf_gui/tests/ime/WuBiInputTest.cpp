// The WuBi input against a paged fake service: four-letter codes, exact
// then prefix pages, choosing, undoing and learning.

#include "InputTestSupport.h"

#include "UWuBiInput.h"
#include "UZiXingInput.h"

#include <gtest/gtest.h>

using namespace ime_input_test;

namespace
{
// Drives the input through the steps of typing: set a code, cut it into units, search, choose. The
// fake service m_pChinese answers from a table, with exact words under the code and prefix words
// under the code plus "%", and it records its calls and the learned words for the tests to
// compare.
class WuBiInputTest : public CodeInputTest
{
protected:
    bool TypeCode(UWuBiInput& input, const char* code)
    {
        // A refused code ends here, before the cut, so the earlier units and candidates stay.
        if (!input.SetCode(code))
            return false;
        input.CutInputCode();
        // A further search adds to the candidates, so the old ones must go before a new code is
        // searched.
        input.ClearCandidates();
        return input.SearchVocables();
    }
};
} // namespace

TEST_F(WuBiInputTest, CodesHaveAtMostFourLettersAndAreOneUnit)
{
    UWuBiInput input;
    EXPECT_EQ(input.GetInputMethod(), 2);
    EXPECT_TRUE(input.IsAutoCommit());
    EXPECT_EQ(input.GetAutoCommitLength(), 4);
    ASSERT_TRUE(input.SetCode("ggll"));
    // A fifth letter is refused as a whole: the code is not cut to fit, and the earlier "ggll"
    // remains.
    EXPECT_FALSE(input.SetCode("gglla"));
    EXPECT_STREQ(input.GetInputCode(), "ggll");
    for (const char* refused : {"gg'l", "gg1", "g l"})
        EXPECT_FALSE(input.IsValidCode(refused)) << refused;
    for (const char* accepted : {"", "G", "aBcD"})
        EXPECT_TRUE(input.IsValidCode(accepted)) << accepted;
    input.CutInputCode();
    EXPECT_EQ(input.GetCodeUnits(), std::vector<std::string>{"ggll"});
    // An empty code is no unit and searches nothing.
    ASSERT_TRUE(input.SetCode(""));
    input.CutInputCode();
    EXPECT_TRUE(input.GetCodeUnits().empty());
    EXPECT_FALSE(input.SearchVocables());
    EXPECT_TRUE(m_pChinese->m_Calls.empty());
}

TEST_F(WuBiInputTest, ExactMatchesComeFirstThenPrefixMatchesPageByPage)
{
    m_pChinese->m_Table["ggll"] = Words("ggll", 3);
    m_pChinese->m_Table["ggll%"] = Words("ggll%", 2);
    UWuBiInput input;
    EXPECT_TRUE(TypeCode(input, "ggll"));
    // Three exact words do not fill a page, so the same search goes on to the prefix words. They
    // follow the exact ones, which puts the first at index 3.
    EXPECT_EQ(Calls(*m_pChinese), (std::vector<std::string>{"words ggll/0", "fuzzy ggll/0"}));
    EXPECT_EQ(input.GetCandidates().size(), 5u);
    EXPECT_EQ(input.GetCandidates()[0], "ggll#0");
    EXPECT_EQ(input.GetCandidates()[3], "ggll%#0");
    EXPECT_EQ(input.GetCandidateCodes().size(), input.GetCandidates().size());

    // A full exact page: the prefix words wait until the user pages on.
    m_pChinese->m_Calls.clear();
    // A page holds 50 words. The first search gets a full page and stops; the second asks from
    // offset 50, gets the last 10 and adds the 5 prefix words, 65 in all.
    m_pChinese->m_Table["gdgd"] = Words("gdgd", 60);
    m_pChinese->m_Table["gdgd%"] = Words("gdgd%", 5);
    EXPECT_TRUE(TypeCode(input, "gdgd"));
    EXPECT_EQ(Calls(*m_pChinese), std::vector<std::string>{"words gdgd/0"});
    // Searching again without a cut or a clear is how the user pages on.
    EXPECT_TRUE(input.SearchVocables());
    EXPECT_EQ(Calls(*m_pChinese), (std::vector<std::string>{"words gdgd/0", "words gdgd/50", "fuzzy gdgd/0"}));
    EXPECT_EQ(input.GetCandidates().size(), 65u);

    // Clearing and searching anew keeps the two lists parallel.
    input.ClearCandidates();
    EXPECT_TRUE(input.GetCandidateCodes().empty());
    input.CutInputCode();
    EXPECT_TRUE(input.SearchVocables());
    EXPECT_EQ(input.GetCandidateCodes().size(), input.GetCandidates().size());
}

TEST_F(WuBiInputTest, ChoicesUseTheWholeCodeAndLearningJoinsThem)
{
    m_pChinese->m_Table["ggll"] = {{"wang", "ggll"}};
    // The second word's code differs from the typed one, which shows below that the chosen code
    // comes from the candidate.
    m_pChinese->m_Table["gdgd"] = {{"fu", "gdgd"}, {"tian", "gdgx"}};
    UWuBiInput input;
    EXPECT_TRUE(TypeCode(input, "ggll"));
    EXPECT_TRUE(input.SelectVocable(0));
    EXPECT_STREQ(input.GetInputCode(), "");
    EXPECT_TRUE(input.GetCodeUnits().empty());
    EXPECT_TRUE(TypeCode(input, "gdgd"));
    // Only indexes 0 and 1 exist; a larger index takes the last candidate, here "tian".
    EXPECT_TRUE(input.SelectVocable(7));
    EXPECT_EQ(input.GetChosenWords(), (std::vector<std::string>{"wang", "tian"}));
    EXPECT_EQ(input.GetChosenCodes(), (std::vector<std::string>{"ggll", "gdgx"}));
    // Two choices of four letters each.
    EXPECT_EQ(input.GetUsedCodeLength(), 8);

    // Undoing brings the typed code back.
    input.UndoSelection();
    EXPECT_STREQ(input.GetInputCode(), "gdgd");
    EXPECT_EQ(input.GetChosenCodes().size(), input.GetChosenWords().size());
    // Undoing restores the code only, so it is cut and searched again before the next choice.
    input.CutInputCode();
    input.ClearCandidates();
    EXPECT_TRUE(input.SearchVocables());
    // Chooses "tian" again, so the learned record below joins "ggll" with "gdgx".
    EXPECT_TRUE(input.SelectVocable(1));

    // No remainders for a shape code.
    m_pChinese->m_Calls.clear();
    input.SearchRemainderVocables();
    EXPECT_TRUE(m_pChinese->m_Calls.empty());

    input.SaveNewUserDictData();
    // Both choices become one record, with codes and words joined in the order they were chosen.
    ASSERT_EQ(m_pChinese->m_Learned.size(), 1u);
    EXPECT_EQ(m_pChinese->m_Learned[0].type, 3);
    EXPECT_EQ(m_pChinese->m_Learned[0].letters, "gg");
    EXPECT_EQ(m_pChinese->m_Learned[0].code, "ggllgdgx");
    EXPECT_EQ(m_pChinese->m_Learned[0].words, "wangtian");
    EXPECT_TRUE(input.GetUsedUnits().empty());

    input.Reset();
    EXPECT_TRUE(input.GetChosenCodes().empty());
    EXPECT_TRUE(input.GetCandidateCodes().empty());
    EXPECT_TRUE(input.SelectVocable(0)) << "no candidates: nothing to choose";
    EXPECT_TRUE(input.GetChosenWords().empty());
}

TEST_F(WuBiInputTest, TheServiceIsTheOneRegisteredWhenTheInputWasMade)
{
    // The input is made while no Chinese service is registered. It does not look for one again, so
    // the service registered afterwards gets no calls.
    UImeDictServiceManager::GetInstance()->UnRegisterImeService(kChineseLanguage);
    UWuBiInput input;
    auto* later = new PagedImeDbService;
    later->m_Table["ggll"] = Words("ggll", 3);
    UImeDictServiceManager::GetInstance()->RegisterImeService(kChineseLanguage, later);
    // The search returns true even without a service, so the empty candidate list is what tells.
    EXPECT_TRUE(TypeCode(input, "ggll"));
    EXPECT_TRUE(input.GetCandidates().empty());
    EXPECT_TRUE(later->m_Calls.empty());
    input.SaveNewUserDictData();
    EXPECT_TRUE(later->m_Learned.empty());
}
