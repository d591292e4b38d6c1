// One run of each code input against the fixture dictionaries through the
// registered Chinese and English services: type, choose, learn.

#include "ImeTestSupport.h"

#include "UImeDbChineseService.h"
#include "UImeDbEnglishService.h"
#include "UPinYinInput.h"
#include "UWuBiInput.h"

#include <gtest/gtest.h>

#include <set>

using namespace ime_test;

namespace
{
class InputFixtureRunTest : public ImeServiceTest
{
protected:
    void SetUp() override
    {
        ImeServiceTest::SetUp();
        RestorePinyinState();
        m_pInstallation = std::make_unique<PinyinInstallation>();
        m_pInstallation->WriteSyllableTable({"guo", "hao", "ni", "zhong"});
        UImeDictServiceManager::GetInstance()->RegisterImeService(kChinese, new UImeDbChineseService);
        UImeDictServiceManager::GetInstance()->RegisterImeService(kEnglish, new UImeDbEnglishService);
    }
    void TearDown() override
    {
        ImeServiceTest::TearDown();
        m_pInstallation.reset();
    }

    template <class Input>
    void TypeAndSearch(Input& input, const char* code)
    {
        ASSERT_TRUE(input.SetCode(code));
        input.CutInputCode();
        input.ClearCandidates();
        ASSERT_TRUE(input.SearchVocables());
        const auto& candidates = input.GetCandidates();
        EXPECT_EQ(std::set<std::string>(candidates.begin(), candidates.end()).size(), candidates.size());
        EXPECT_EQ(input.GetCandidateCodes().size(), candidates.size());
    }

    std::unique_ptr<PinyinInstallation> m_pInstallation;
};

// The first `n` values of a list.
std::vector<std::string> Front(const std::vector<std::string>& values, std::size_t n)
{
    return std::vector<std::string>(values.begin(), values.begin() + std::min(n, values.size()));
}
} // namespace

TEST_F(InputFixtureRunTest, PinYinTypesChoosesAndLearnsAWord)
{
    m_pIme->Answer(kMsgMethod, 1);
    UPinYinInput input;
    TypeAndSearch(input, "zhongguo");
    const std::vector<std::string> exact = Files().Values("py.zhongguo");
    EXPECT_EQ(Front(input.GetCandidates(), exact.size()), exact);
    ASSERT_TRUE(input.SelectVocable(0));
    EXPECT_STREQ(input.GetInputCode(), "");
    input.SaveNewUserDictData();
    // The user dictionary's own row for the word counts one use more.
    EXPECT_EQ(Sqlite(User("pinyin/py_user.db"),
                     "SELECT COUNT FROM SysChineseImeWords_Z WHERE PINYIN = 'zhongguo' AND WORDS = '" + exact[0] +
                         "' AND LETTERS = 'zg';"),
              "6\n");

    // A capital letter looks the word up in English.
    TypeAndSearch(input, "He");
    EXPECT_EQ(input.GetCandidates(), Files().Values("eng.he"));
}

TEST_F(InputFixtureRunTest, WuBiTypesChoosesAndLearnsAWord)
{
    m_pIme->Answer(kMsgMethod, 2);
    UWuBiInput input;
    TypeAndSearch(input, "ggll");
    const std::vector<std::string> exact = Files().Values("wb.exact");
    EXPECT_EQ(Front(input.GetCandidates(), exact.size()), exact);
    ASSERT_GT(input.GetCandidates().size(), exact.size()) << "prefix matches follow";
    ASSERT_TRUE(input.SelectVocable(1));
    input.SaveNewUserDictData();
    EXPECT_EQ(Sqlite(User("wubi/wb_user.db"), "SELECT LETTERS, WUBI, COUNT FROM SysChineseImeWords_G WHERE WORDS = '" +
                                                  exact[1] + "';"),
              "g|ggll|\n");
}
