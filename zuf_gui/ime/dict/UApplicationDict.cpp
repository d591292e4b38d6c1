/*
 * Walks a list of entries and lets one of two owned behaviours judge a single alternative at a
 * time. ImeSearch and ImeFuzzySearch differ in the behaviour they pick and in setting the split
 * flag; both then leave the walking and collecting to Search. A copy carries the same id but
 * behaviours of its own, so it can be recognised by that id and destroyed separately from its
 * source. Loading and unloading look up the service of the language set at that moment, and do
 * nothing when there is none.
 */
#include "UApplicationDict.h"

#include "RudevUrudev.h"
#include "UApplicationDictBehaviorHead.h"
#include "UApplicationDictBehaviorPinyin.h"
#include "UApplicationDictBehaviorPinyinFuzzy.h"
#include "UGUID.h"
#include "UImeDbService.h"
#include "UImeDictServiceManager.h"

#include <algorithm>
#include <set>

namespace
{
constexpr int kLanguageChinese = 13;

std::string NewId()
{
    char sz_id[UGUID::mStrBufSize] = {};
    UGUID().GetString(sz_id);
    return sz_id;
}

UApplicationDictBehavior* CloneOf(const UApplicationDictBehavior* p_behavior)
{
    return p_behavior != nullptr ? p_behavior->Clone() : nullptr;
}

UImeDbService* CurrentService()
{
    return UImeDictServiceManager::GetInstance()->GetImeDbService(RudevUrudev::s_LocalLanguage);
}
} // namespace

UApplicationDict::UApplicationDict(UApplicationDictBehavior* p_search, UApplicationDictBehavior* p_fuzzy)
    : m_strId(NewId()), m_pSearchBehavior(p_search), m_pFuzzyBehavior(p_fuzzy)
{
    const bool b_chinese = RudevUrudev::s_LocalLanguage == kLanguageChinese;
    if (m_pSearchBehavior == nullptr)
    {
        m_pSearchBehavior = b_chinese ? static_cast<UApplicationDictBehavior*>(new UApplicationDictBehaviorPinyin)
                                      : new UApplicationDictBehaviorHead;
    }
    // In other languages a missing second behaviour stays null, which ImeFuzzySearch takes as no
    // prefix search.
    if (m_pFuzzyBehavior == nullptr && b_chinese)
        m_pFuzzyBehavior = new UApplicationDictBehaviorPinyinFuzzy;
}

UApplicationDict::UApplicationDict(const UApplicationDict& other)
    : m_vecAppDict(other.m_vecAppDict), m_strId(other.m_strId), m_pSearchBehavior(CloneOf(other.m_pSearchBehavior)),
      m_pFuzzyBehavior(CloneOf(other.m_pFuzzyBehavior))
{
}

UApplicationDict& UApplicationDict::operator=(const UApplicationDict& other)
{
    if (this == &other)
        return *this;
    // Both clones are made before the old behaviours are deleted, so an exception thrown while
    // cloning leaves this dictionary as it was.
    UApplicationDictBehavior* p_search = CloneOf(other.m_pSearchBehavior);
    UApplicationDictBehavior* p_fuzzy = CloneOf(other.m_pFuzzyBehavior);
    delete m_pSearchBehavior;
    delete m_pFuzzyBehavior;
    m_pSearchBehavior = p_search;
    m_pFuzzyBehavior = p_fuzzy;
    m_vecAppDict = other.m_vecAppDict;
    m_strId = other.m_strId;
    return *this;
}

UApplicationDict::~UApplicationDict()
{
    delete m_pSearchBehavior;
    delete m_pFuzzyBehavior;
}

UApplicationDict* UApplicationDict::Clone() const
{
    return new UApplicationDict(*this);
}

void UApplicationDict::ImeSearch(std::vector<std::string> vec_codes, std::vector<std::string>& vec_words,
                                 bool b_split, std::vector<std::string>& vec_matched)
{
    if (m_pSearchBehavior == nullptr)
        return;
    m_pSearchBehavior->SetSplite(b_split);
    Search(m_pSearchBehavior, vec_codes, vec_words, vec_matched);
}

void UApplicationDict::ImeFuzzySearch(std::vector<std::string> vec_codes, std::vector<std::string>& vec_words,
                                      std::vector<std::string>& vec_matched)
{
    if (m_pFuzzyBehavior == nullptr)
        return;
    Search(m_pFuzzyBehavior, vec_codes, vec_words, vec_matched);
}

void UApplicationDict::Search(UApplicationDictBehavior* p_behavior, const std::vector<std::string>& vec_codes,
                              std::vector<std::string>& vec_words, std::vector<std::string>& vec_matched) const
{
    // Only the words listed before the search count as offered already.
    const std::vector<std::string>::size_type n_before = vec_words.size();
    // Accepted words wait in vec_kept until the loop ends, so vec_words does not change during the
    // walk. Two entries with the same word can therefore both be added by one search.
    const auto b_offered = [&](const std::string& str_word) {
        return std::find(vec_words.begin(), vec_words.begin() + static_cast<std::ptrdiff_t>(n_before), str_word) !=
               vec_words.begin() + static_cast<std::ptrdiff_t>(n_before);
    };
    std::vector<std::string> vec_kept;
    for (const DictItem& item : m_vecAppDict)
    {
        std::string::size_type n_pos = 0;
        while (true)
        {
            // For "ab@cd" the first pass finds '@' at 2 and takes "ab"; the next starts at 3,
            // finds none and takes "cd" as the last. An empty search text is still tested once, as
            // an empty alternative.
            const std::string::size_type n_at = item.m_strSearch.find('@', n_pos);
            const std::string str_alternative = item.m_strSearch.substr(
                n_pos, n_at == std::string::npos ? std::string::npos : n_at - n_pos);
            if (p_behavior->IsValidWord(str_alternative, vec_codes) && !b_offered(item.m_strWord))
            {
                vec_matched.push_back(str_alternative);
                vec_kept.push_back(item.m_strWord);
                // One accepted alternative settles the entry, so a search adds equally many items
                // to vec_matched and vec_words, in the same order.
                break;
            }
            if (n_at == std::string::npos)
                break;
            n_pos = n_at + 1;
        }
    }
    vec_words.insert(vec_words.end(), vec_kept.begin(), vec_kept.end());
}

void UApplicationDict::LoadApplicationDict()
{
    if (UImeDbService* p_service = CurrentService())
        p_service->AddApplicationDict(this);
}

void UApplicationDict::UnLoadApplicationDict()
{
    // The service is given only the id, which its clone shares with this dictionary because
    // copying keeps it.
    if (UImeDbService* p_service = CurrentService())
        p_service->RemoveApplicationDict(m_strId);
}

void UApplicationDict::SetAppDict(const std::vector<std::string>& vec_words)
{
    m_vecAppDict.clear();
    std::set<std::string> set_seen;
    for (const std::string& str_word : vec_words)
    {
        // insert reports false in second for a word seen before, so "a", "", "b", "a" leaves
        // entries for "a" and "b".
        if (!str_word.empty() && set_seen.insert(str_word).second)
            m_vecAppDict.push_back(DictItem{str_word, str_word, 1});
    }
}
