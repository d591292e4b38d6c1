// Application dictionaries: entries and alternatives, default rules by
// language, copies, the services' list of them, and the loading thread
// (publication through a provider held on a latch, withdrawal while the
// provider runs, destruction while it runs, searches while it publishes).

#include "RudevUrudev.h"
#include "UApplicationDict.h"
#include "UApplicationDictBehaviorHead.h"
#include "UApplicationDictBehaviorPinyin.h"
#include "UApplicationDictBehaviorPinyinFuzzy.h"
#include "UApplicationDictThread.h"
#include "UImeDictServiceManager.h"

#include "ImeMessageRecorder.h"
#include "KernelTestSupport.h"
#include "PagedImeDbService.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cstddef>
#include <latch>
#include <memory>
#include <thread>
#include <typeinfo>

namespace
{
// The language under which the fixture registers its host. The tests use the next number, 17, as a
// language without a service.
constexpr int kDictLanguage = 16;
constexpr int kIntelligent = 0x1001194;

// The class of a dictionary's rule. A missing rule reads as the null type, so
// that comparing it with a rule's class fails rather than throws.
const std::type_info& RuleClass(const UApplicationDictBehavior* p_rule)
{
    // typeid on a dereferenced null pointer to a polymorphic class throws std::bad_typeid, so null
    // is handled first.
    if (p_rule == nullptr)
        return typeid(std::nullptr_t);
    // The dereference matters: typeid of the pointer itself would name the base class pointer for
    // every rule.
    return typeid(*p_rule);
}

// A service whose searches are its application dictionaries alone.
class AppDictHost : public PagedImeDbService
{
public:
    // Starts from empty lists on each call, so the result holds the words of this search alone.
    // The matched codes replace whatever the caller's list held.
    std::vector<std::string> Search(const std::vector<std::string>& keys, bool fuzzy,
                                    std::vector<std::string>* codes = nullptr)
    {
        std::vector<std::string> words;
        std::vector<std::string> matched;
        SearchApplicationDicts(keys, words, fuzzy, matched);
        if (codes != nullptr)
            *codes = matched;
        return words;
    }
};

// The main task, a host service registered for the user-interface
// language, and intelligent input on.
class ApplicationDictTest : public MainTaskTest
{
protected:
    void SetUp() override
    {
        MainTaskTest::SetUp();
        // The language is a static shared by all tests in the process, so it is saved here and put
        // back in TearDown().
        m_nSavedLanguage = RudevUrudev::s_LocalLanguage;
        RudevUrudev::s_LocalLanguage = kDictLanguage;
        m_pHost = new AppDictHost;
        // The fixture keeps a plain pointer for the tests to use while the service is registered;
        // TearDown() unregisters it by language and does not delete it.
        UImeDictServiceManager::GetInstance()->RegisterImeService(kDictLanguage, m_pHost);
        m_pCentre = std::make_unique<ImeMessageRecorder>(0x1000001);
        m_pCentre->Answer(kIntelligent, 1);
    }
    // Undoes SetUp() in reverse: the recorder, the service, the language and last the base
    // fixture.
    void TearDown() override
    {
        m_pCentre.reset();
        UImeDictServiceManager::GetInstance()->UnRegisterImeService(kDictLanguage);
        RudevUrudev::s_LocalLanguage = m_nSavedLanguage;
        MainTaskTest::TearDown();
    }

    AppDictHost* m_pHost = nullptr;
    std::unique_ptr<ImeMessageRecorder> m_pCentre;
    int m_nSavedLanguage = 1;
};
} // namespace

TEST_F(ApplicationDictTest, SetAppDictKeepsEachNonEmptyWordOnceInFirstOrder)
{
    UApplicationDict dict;
    dict.SetAppDict({"A", "B", "A", ""});
    // Four strings leave two entries: the second "A" and the empty string are dropped. The
    // assertion guards the indexing below.
    ASSERT_EQ(dict.GetAppDict().size(), 2u);
    EXPECT_EQ(dict.GetAppDict()[0].m_strSearch, "A");
    EXPECT_EQ(dict.GetAppDict()[0].m_strWord, "A");
    EXPECT_EQ(dict.GetAppDict()[0].m_nKind, 1);
    EXPECT_EQ(dict.GetAppDict()[1].m_strWord, "B");
    // A second list replaces the first.
    dict.SetAppDict({"C"});
    ASSERT_EQ(dict.GetAppDict().size(), 1u);
    EXPECT_EQ(dict.GetAppDict()[0].m_strWord, "C");
}

TEST_F(ApplicationDictTest, AlternativesAreTriedInOrderAndEachWordOfferedOnce)
{
    // The head rule is given explicitly, so the result does not depend on the default for the
    // language.
    UApplicationDict dict(new UApplicationDictBehaviorHead);
    // The @ separates the alternatives of one entry. The keys "n" and "h" join to "nh": "nihao"
    // does not begin with it, so the first entry matches through its second alternative, and the
    // second entry through its first.
    dict.GetAppDict() = {DictItem{"nihao@nh", "hello", 1}, DictItem{"nh@nihao", "second", 1},
                         DictItem{"xyz", "other", 1}};
    std::vector<std::string> words;
    std::vector<std::string> matched;
    dict.ImeSearch({"n", "h"}, words, false, matched);
    EXPECT_EQ(words, (std::vector<std::string>{"hello", "second"}));
    // The code reported is the alternative that matched, not the whole search text of the entry.
    EXPECT_EQ(matched, (std::vector<std::string>{"nh", "nh"}));
    // Searching again into the same list offers nothing new.
    dict.ImeSearch({"n", "h"}, words, false, matched);
    EXPECT_EQ(words, (std::vector<std::string>{"hello", "second"}));
    // No code is added for a word that is already listed, so the codes do not grow either.
    EXPECT_EQ(matched.size(), 2u);
    // A word offered before the search stops that entry only.
    std::vector<std::string> listed = {"hello"};
    std::vector<std::string> listed_codes;
    dict.ImeSearch({"ni"}, listed, false, listed_codes);
    EXPECT_EQ(listed, (std::vector<std::string>{"hello", "second"}));
    // Only "second" was added by this search, so there is one code for two listed words. A list
    // that starts filled does not line up with its codes by index.
    EXPECT_EQ(listed_codes, std::vector<std::string>{"nihao"});
}

TEST_F(ApplicationDictTest, DefaultRulesFollowTheLanguage)
{
    // The language has to be set before the dictionary is constructed, because the default rules
    // are chosen from it.
    RudevUrudev::s_LocalLanguage = 13;
    UApplicationDict chinese;
    EXPECT_EQ(RuleClass(chinese.GetSearchBehavior()), typeid(UApplicationDictBehaviorPinyin));
    ASSERT_NE(chinese.GetFuzzyBehavior(), nullptr);
    EXPECT_EQ(RuleClass(chinese.GetFuzzyBehavior()), typeid(UApplicationDictBehaviorPinyinFuzzy));
    RudevUrudev::s_LocalLanguage = 1;
    UApplicationDict english;
    EXPECT_EQ(RuleClass(english.GetSearchBehavior()), typeid(UApplicationDictBehaviorHead));
    EXPECT_EQ(english.GetFuzzyBehavior(), nullptr);
    english.SetAppDict({"Aorta"});
    std::vector<std::string> words;
    std::vector<std::string> matched;
    // Without a fuzzy rule this search finds nothing, although the ordinary search below finds
    // "Aorta" with the same key.
    english.ImeFuzzySearch({"a"}, words, matched);
    EXPECT_TRUE(words.empty());
    english.ImeSearch({"a"}, words, false, matched);
    EXPECT_EQ(words, std::vector<std::string>{"Aorta"});
    // A rule given is kept whatever the language.
    UApplicationDict given(new UApplicationDictBehaviorPinyin);
    // The language is still 1 here, whose default is the head rule, so the pinyin rule can only be
    // the one passed in.
    EXPECT_EQ(RuleClass(given.GetSearchBehavior()), typeid(UApplicationDictBehaviorPinyin));
    EXPECT_EQ(given.GetFuzzyBehavior(), nullptr);
}

TEST_F(ApplicationDictTest, CopiesKeepTheIdAndCloneTheRules)
{
    UApplicationDict first;
    UApplicationDict second;
    EXPECT_NE(first.GetImeAppDictId(), second.GetImeAppDictId());
    EXPECT_EQ(first.GetImeAppDictId().size(), 36u);
    first.SetAppDict({"x"});
    const UApplicationDict copy(first);
    // The shared id is what lets a service recognise a dictionary and remove its clone when the
    // original is unloaded.
    EXPECT_EQ(copy.GetImeAppDictId(), first.GetImeAppDictId());
    EXPECT_EQ(copy.GetAppDict().size(), 1u);
    // Different pointers but the same class: each copy has a rule object of its own.
    EXPECT_NE(copy.GetSearchBehavior(), first.GetSearchBehavior());
    // Two missing rules would both read as the null type and compare equal below, so the rule has
    // to exist first.
    ASSERT_NE(first.GetSearchBehavior(), nullptr);
    EXPECT_EQ(RuleClass(copy.GetSearchBehavior()), RuleClass(first.GetSearchBehavior()));
    second = first;
    EXPECT_EQ(second.GetImeAppDictId(), first.GetImeAppDictId());
    EXPECT_EQ(second.GetAppDict().size(), 1u);
    EXPECT_NE(second.GetSearchBehavior(), first.GetSearchBehavior());
    // The alias makes the next line a self-assignment. An assignment that emptied its list before
    // copying would leave no entries.
    UApplicationDict& same = second;
    second = same;
    EXPECT_EQ(second.GetAppDict().size(), 1u);
    const std::unique_ptr<UApplicationDict> clone(first.Clone());
    EXPECT_EQ(clone->GetImeAppDictId(), first.GetImeAppDictId());

    // Never loaded; only the class of its clone matters. A Clone() inherited from the base would
    // give a plain UApplicationDict and the cast would yield null.
    UApplicationDictThread threaded([](const std::atomic<bool>&) { return std::vector<std::string>{}; });
    const std::unique_ptr<UApplicationDict> thread_clone(threaded.Clone());
    EXPECT_NE(dynamic_cast<UApplicationDictThread*>(thread_clone.get()), nullptr);
}

TEST_F(ApplicationDictTest, ServicesKeepOneCloneANameFrontToBack)
{
    UApplicationDict a(new UApplicationDictBehaviorHead);
    a.SetAppDict({"apple"});
    UApplicationDict b(new UApplicationDictBehaviorHead);
    b.SetAppDict({"apricot"});
    a.LoadApplicationDict();
    // The caller keeps its own object: a change after loading is not seen.
    a.SetAppDict({"avocado"});
    // The same id is already listed, so this second load neither adds an entry nor replaces the
    // clone. With "avocado" in its place, the search for "ap" below would find only "apricot".
    a.LoadApplicationDict();
    b.LoadApplicationDict();
    // The dictionary loaded last stands in front, and the search results follow that order.
    EXPECT_EQ(m_pHost->GetApplicationDictNames(),
              (std::vector<std::string>{b.GetImeAppDictId(), a.GetImeAppDictId()}));
    EXPECT_EQ(m_pHost->Search({"ap"}, false), (std::vector<std::string>{"apricot", "apple"}));
    // A null dictionary is ignored, as the next search shows.
    m_pHost->AddApplicationDict(nullptr);
    a.UnLoadApplicationDict();
    EXPECT_EQ(m_pHost->Search({"ap"}, false), std::vector<std::string>{"apricot"});
    // Unloading a dictionary that is no longer listed has no effect.
    a.UnLoadApplicationDict();
    // Intelligent input off: nothing is asked.
    m_pCentre->Answer(kIntelligent, 0);
    // "apricot" is still loaded at this point, so the empty answer comes from the switch alone.
    EXPECT_TRUE(m_pHost->Search({"ap"}, false).empty());
    b.UnLoadApplicationDict();
    // Without a service for the language, loading does nothing.
    RudevUrudev::s_LocalLanguage = kDictLanguage + 1;
    b.LoadApplicationDict();
    RudevUrudev::s_LocalLanguage = kDictLanguage;
    EXPECT_TRUE(m_pHost->GetApplicationDictNames().empty());
}

TEST_F(ApplicationDictTest, TheThreadPublishesTheProvidersWordsOnceTheyAreMade)
{
    // Declared before the dictionary, so it outlives the dictionary whose provider refers to it.
    std::latch release(1);
    UApplicationDictThread dict([&](const std::atomic<bool>&) {
        release.wait();
        return std::vector<std::string>{"alpha", "beta", "alpha", ""};
    });
    dict.LoadApplicationDict();
    // The provider is still held on the latch, so this also shows that loading returns without
    // waiting for it.
    EXPECT_TRUE(m_pHost->GetApplicationDictNames().empty());
    release.count_down();
    // The checks below need the thread's work to be complete, so End() comes before them.
    EXPECT_EQ(dict.End(), 0);
    EXPECT_EQ(m_pHost->GetApplicationDictNames(), std::vector<std::string>{dict.GetImeAppDictId()});
    EXPECT_EQ(dict.GetAppDict().size(), 2u);
    EXPECT_EQ(m_pHost->Search({"b"}, false), std::vector<std::string>{"beta"});
    dict.UnLoadApplicationDict();
    EXPECT_TRUE(m_pHost->GetApplicationDictNames().empty());
}

TEST_F(ApplicationDictTest, UnloadingWhileTheProviderRunsPublishesNothing)
{
    // Two latches fix the order: the provider is running before the dictionary is unloaded, and
    // reads the cancel flag only afterwards. Without the first, unloading could come before the
    // provider was ever called.
    std::latch entered(1);
    std::latch release(1);
    std::atomic<bool> saw_cancel{false};
    UApplicationDictThread dict([&](const std::atomic<bool>& cancel) {
        entered.count_down();
        release.wait();
        saw_cancel = cancel.load();
        return std::vector<std::string>{"alpha"};
    });
    dict.LoadApplicationDict();
    entered.wait();
    // Must return while the provider is still held. If it waited for the provider, the release on
    // the next line would never be reached.
    dict.UnLoadApplicationDict();
    release.count_down();
    EXPECT_EQ(dict.End(), 0);
    EXPECT_TRUE(saw_cancel);
    EXPECT_TRUE(m_pHost->GetApplicationDictNames().empty());
    // The provider did return "alpha", but after a withdrawal its words do not enter the
    // dictionary's own list either.
    EXPECT_TRUE(dict.GetAppDict().empty());

    // Loaded again, it publishes.
    UApplicationDictThread plain([](const std::atomic<bool>&) { return std::vector<std::string>{"gamma"}; });
    // A separate dictionary, so the earlier withdrawal has no effect on later loads into the same
    // service.
    plain.LoadApplicationDict();
    EXPECT_EQ(plain.End(), 0);
    EXPECT_EQ(m_pHost->GetApplicationDictNames(), std::vector<std::string>{plain.GetImeAppDictId()});
    plain.UnLoadApplicationDict();
}

TEST_F(ApplicationDictTest, WithoutAProviderLoadingDoesNothing)
{
    UApplicationDictThread dict;
    dict.LoadApplicationDict();
    // No thread is started when there is no provider to run.
    EXPECT_FALSE(dict.IsRunning());
    EXPECT_EQ(dict.GetThreadId(), 0u);
    EXPECT_TRUE(m_pHost->GetApplicationDictNames().empty());
}

TEST_F(ApplicationDictTest, DestructionWaitsForARunningProvider)
{
    std::latch entered(1);
    std::latch release(1);
    std::atomic<bool> finished{false};
    // Held by a plain pointer so that the test decides the moment of destruction.
    auto* dict = new UApplicationDictThread([&](const std::atomic<bool>&) {
        entered.count_down();
        release.wait();
        finished = true;
        return std::vector<std::string>{"alpha"};
    });
    dict->LoadApplicationDict();
    // The delete below can block this thread until the provider returns, so the latch has to be
    // opened from another one.
    std::thread releaser([&] {
        entered.wait();
        release.count_down();
    });
    // Taken before the delete, because the service is asked for this id afterwards.
    const std::string id = dict->GetImeAppDictId();
    delete dict;
    EXPECT_TRUE(finished);
    // Joined while the latches it uses still exist; destroying a joinable std::thread would end
    // the program.
    releaser.join();
    // It published before it went: the service holds its own clone.
    EXPECT_EQ(m_pHost->GetApplicationDictNames(), std::vector<std::string>{id});
    // The dictionary that could unload itself is gone, so its clone is removed by id.
    m_pHost->RemoveApplicationDict(id);
}

TEST_F(ApplicationDictTest, SearchesRunWhileThreadsPublish)
{
    constexpr int kThreads = 8;
    std::vector<std::unique_ptr<UApplicationDictThread>> dicts;
    for (int n = 0; n < kThreads; ++n)
    {
        // The number is captured by value, because the provider runs after the loop variable has
        // gone. It also keeps the words of the dictionaries distinct, so none is dropped as
        // already offered.
        dicts.push_back(std::make_unique<UApplicationDictThread>([n](const std::atomic<bool>&) {
            std::vector<std::string> words;
            for (int w = 0; w < 200; ++w)
                words.push_back("w" + std::to_string(n) + "-" + std::to_string(w));
            return words;
        }));
    }
    // All threads are started before the first search, so that publishing and searching overlap. A
    // search may see 0, 200 or 400 words and so on; a count such as 137 would mean a half-filled
    // dictionary was visible.
    for (auto& dict : dicts)
        dict->LoadApplicationDict();
    // Every search sees whole dictionaries only: each holds 200 words.
    while (m_pHost->GetApplicationDictNames().size() < static_cast<size_t>(kThreads))
        EXPECT_EQ(m_pHost->Search({"w"}, false).size() % 200, 0u);
    for (auto& dict : dicts)
        EXPECT_EQ(dict->End(), 0);
    // Eight dictionaries of 200 words each give 1600.
    EXPECT_EQ(m_pHost->Search({"w"}, false).size(), static_cast<size_t>(kThreads * 200));
    for (auto& dict : dicts)
        dict->UnLoadApplicationDict();
    EXPECT_TRUE(m_pHost->GetApplicationDictNames().empty());
}
