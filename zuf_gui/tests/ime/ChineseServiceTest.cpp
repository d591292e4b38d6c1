// The Chinese service's dispatch over its sub-services by the input method
// the manager reports, and the forwarding of application dictionaries.

#include "ImeTestSupport.h"

#include "UApplicationDict.h"
#include "UApplicationDictBehaviorHead.h"
#include "UImeDbChineseService.h"
#include "UImeDbEnglishService.h"
#include "UImeDbPinYinService.h"
#include "UImeDbWuBiService.h"
#include "UImeEngDefCustom.h"
#include "UImePinYinDefCustom.h"
#include "UImeWubiDefCustom.h"

#include <gtest/gtest.h>

using namespace ime_test;

namespace
{
// Runs one UImeDbChineseService against the fixture's m_pIme, whose Answer sets the reply to a
// given message. A test changes the reply for kMsgMethod and calls the same service again, so what
// it checks is the dispatch at the time of each call.
class ChineseServiceTest : public ImeServiceTest
{
protected:
    void SetUp() override
    {
        ImeServiceTest::SetUp();
        m_pService = std::make_unique<UImeDbChineseService>();
        // A fatal failure here makes GoogleTest skip the test body but still run TearDown, so the
        // tests can take an initialised service for granted.
        ASSERT_TRUE(m_pService->InitDb());
    }
    void TearDown() override
    {
        // The member would otherwise live until the fixture object is destroyed, after the base
        // TearDown has already run.
        m_pService.reset();
        ImeServiceTest::TearDown();
    }
    // The word list is returned and the service's own return value goes to `count` when asked for,
    // so that the two can be checked against each other. The codes are dropped.
    std::vector<std::string> Words(const std::vector<std::string>& keys, bool fuzzy, int* count = nullptr)
    {
        std::vector<std::string> words;
        std::vector<std::string> codes;
        const int n = m_pService->SearchWords(keys, words, 0, 0, fuzzy, codes);
        if (count != nullptr)
            *count = n;
        return words;
    }

    std::unique_ptr<UImeDbChineseService> m_pService;
};
} // namespace

TEST_F(ChineseServiceTest, SearchesGoToTheServiceOfTheCurrentMethod)
{
    // The cast gives null for a missing sub-service as well as for one of another class, so each
    // line checks both.
    ASSERT_NE(dynamic_cast<UImeDbPinYinService*>(m_pService->GetSubService(1)), nullptr);
    ASSERT_NE(dynamic_cast<UImeDbWuBiService*>(m_pService->GetSubService(2)), nullptr);
    ASSERT_NE(dynamic_cast<UImeDbEnglishService*>(m_pService->GetSubService(3)), nullptr);

    int count = -1;
    m_pIme->Answer(kMsgMethod, 1);
    EXPECT_EQ(Words({"zhong", "guo"}, false, &count), Files().Values("py.zhongguo"));
    EXPECT_EQ(count, Files().Count("py.zhongguo"));
    m_pIme->Answer(kMsgMethod, 2);
    EXPECT_EQ(Words({"gg", "ll"}, false, &count), Files().Values("wb.exact"));
    EXPECT_EQ(count, Files().Count("wb.exact"));
    m_pIme->Answer(kMsgMethod, 3);
    EXPECT_EQ(Words({"hello"}, false), Files().Values("eng.hello"));
    std::vector<std::string> words;
    std::vector<std::string> codes;
    // Method 3 is still in force, so the keys that found WuBi words above now go to the English
    // service.
    EXPECT_EQ(m_pService->SerachFuzzyWords({"gg", "ll"}, words, 0, 0, codes), 0) << "English has no prefix search";
    // Values on both sides of the range 1 to 3 choose no sub-service: the search gives no words
    // and returns 0.
    for (const int other : {0, 4, 22, -1})
    {
        m_pIme->Answer(kMsgMethod, other);
        EXPECT_EQ(Words({"hello"}, true, &count), std::vector<std::string>{});
        EXPECT_EQ(count, 0);
    }
}

TEST_F(ChineseServiceTest, ContinuationsLookUpsAndLearningFollowTheMethod)
{
    std::vector<std::string> rest;
    std::vector<std::string> phrases;
    // The two calls differ only in the method, so the empty result comes from WuBi and not from
    // the arguments. It has to be checked before the pinyin call fills the same vector.
    m_pIme->Answer(kMsgMethod, 2);
    m_pService->SearchRemainderWords("zhongguo", "中国", rest, 0, 0, phrases);
    EXPECT_TRUE(rest.empty()) << "never for WuBi";
    m_pIme->Answer(kMsgMethod, 1);
    m_pService->SearchRemainderWords("zhongguo", "中国", rest, 0, 0, phrases);
    EXPECT_EQ(rest, Files().Values("py.remainder"));

    // The method argument wins over the current method when above 0.
    std::vector<std::string> words;
    m_pIme->Answer(kMsgMethod, 2);
    m_pService->LookUpVocabularies("zhong guo", words, 1);
    EXPECT_EQ(words, Files().Values("py.zhongguo.prefix"));
    // Both look-ups expect the same words, so leftovers from the first could hide a second one
    // that found nothing.
    words.clear();
    m_pIme->Answer(kMsgMethod, 1);
    m_pService->LookUpVocabularies("zhong guo", words, 0);
    EXPECT_EQ(words, Files().Values("py.zhongguo.prefix"));

    // Learning asks the flag first and goes to the current method only.
    const std::string pinyin_user = User("pinyin/py_user.db");
    UImePinYinDefCustom record("nh", "nihao", "你好", 1);
    m_pIme->Answer(kMsgLearning, 0);
    m_pService->Update(&record);
    m_pIme->Answer(kMsgLearning, 1);
    m_pIme->Answer(kMsgMethod, 2);
    m_pService->Update(&record);
    // One count covers both updates so far: the first had learning off, the second had it on but
    // WuBi as the method. The user database is read directly, so the check does not rest on the
    // service's own searches.
    EXPECT_EQ(Sqlite(pinyin_user, "SELECT COUNT(*) FROM SysChineseImeWords_N WHERE LETTERS = 'nh';"), "0\n");
    m_pIme->Answer(kMsgMethod, 1);
    m_pService->Update(&record);
    EXPECT_EQ(Sqlite(pinyin_user, "SELECT COUNT(*) FROM SysChineseImeWords_N WHERE LETTERS = 'nh';"), "1\n");
    // Learning is still switched on from above. The code "gdgd" files the word in the table ending
    // in G, as "nihao" went to the one ending in N.
    UImeWubiDefCustom wubi("g", "gdgd", "天天");
    m_pIme->Answer(kMsgMethod, 2);
    m_pService->Update(&wubi);
    EXPECT_EQ(Sqlite(User("wubi/wb_user.db"), "SELECT COUNT(*) FROM SysChineseImeWords_G WHERE WORDS = '天天';"),
              "1\n");
}

TEST_F(ChineseServiceTest, ApplicationDictionariesGoToIdsOneTwoThreeInOrder)
{
    // Without a pinyin table every character stands for itself: the pinyin
    // rewrite keeps an ASCII key and adds "@", the English one adds another.
    UApplicationDict dict(new UApplicationDictBehaviorHead);
    dict.SetAppDict({"Aorta"});
    m_pService->AddApplicationDict(&dict);
    // The caller's own entry is rewritten in place, once by each sub-service that takes the
    // dictionary: "Aorta" becomes "Aorta@", then "Aorta@@".
    EXPECT_EQ(dict.GetAppDict()[0].m_strSearch, "Aorta@@");
    EXPECT_TRUE(m_pService->GetApplicationDictNames().empty());
    const std::vector<std::string> held = {dict.GetImeAppDictId()};
    EXPECT_EQ(m_pService->GetSubService(1)->GetApplicationDictNames(), held);
    EXPECT_TRUE(m_pService->GetSubService(2)->GetApplicationDictNames().empty());
    EXPECT_EQ(m_pService->GetSubService(3)->GetApplicationDictNames(), held);

    m_pIme->Answer(kMsgMethod, 3);
    EXPECT_EQ(Words({"ao"}, true), std::vector<std::string>{"Aorta"});

    m_pService->RemoveApplicationDict(dict.GetImeAppDictId());
    EXPECT_TRUE(m_pService->GetSubService(1)->GetApplicationDictNames().empty());
    EXPECT_TRUE(m_pService->GetSubService(3)->GetApplicationDictNames().empty());
    // Method 3 is still current, so the search that found "Aorta" before the removal now shows
    // that the entries are gone as well as the name.
    EXPECT_TRUE(Words({"ao"}, true).empty());
}

TEST_F(ChineseServiceTest, TheEnglishServiceSeesTheKeysThePinyinServiceRewrote)
{
    // The reading table has to be in place before the dictionary is added, because the key is
    // rewritten during that call. Without it the character would stand for itself and "zh" could
    // not find it.
    PinyinInstallation installation;
    std::string zhong;
    ASSERT_TRUE(UGlobalCharsetCodec::Convert("GBK", "UTF-8", zhong, gbk::kZhong));
    UApplicationDict dict(new UApplicationDictBehaviorHead);
    dict.SetAppDict({zhong});
    m_pService->AddApplicationDict(&dict);
    EXPECT_EQ(dict.GetAppDict()[0].m_strSearch, "zhong@@");
    // The English service's clone was taken after the pinyin rewrite: the
    // reading finds the character there.
    std::vector<std::string> words;
    std::vector<std::string> codes;
    // The sub-service is asked directly, so no method has to be answered first. The code it gives
    // back is the bare reading, without the "@" marks of the stored key.
    m_pService->GetSubService(3)->SearchWords({"zh"}, words, 0, 0, true, codes);
    EXPECT_EQ(words, std::vector<std::string>{zhong});
    EXPECT_EQ(codes, std::vector<std::string>{"zhong"});
    // The service outlives `dict` and `installation`, which end with this body, so the dictionary
    // is taken out while both still exist.
    m_pService->RemoveApplicationDict(dict.GetImeAppDictId());
}
