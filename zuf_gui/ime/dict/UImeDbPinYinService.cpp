#include "UImeDbPinYinService.h"

#include "UApplicationDict.h"
#include "UDBRecordSet.h"
#include "UDBSession.h"
#include "UGlobalCharsetCodec.h"
#include "UImeDictStatement.h"
#include "UImePinYinDefCustom.h"
#include "UPinYinTool.h"

#include <algorithm>

namespace
{
constexpr int kPinYinRecord = 2;

std::string ToUtf8(const std::string& str_text)
{
    std::string str_converted;
    if (str_text.empty() || !UGlobalCharsetCodec::Instance()->ConvertCurrentTo("UTF-8", str_converted, str_text))
        return str_text;
    return str_converted;
}
} // namespace

UImeDbPinYinService::UImeDbPinYinService() = default;

UImeDbPinYinService::~UImeDbPinYinService()
{
    CloseSession(m_pUserSession);
    CloseSession(m_pWordSession);
    CloseSession(m_pWordsSession);
    CloseSession(m_pDomainSession);
}

bool UImeDbPinYinService::InitDb()
{
    const std::string str_user = Location("CHINESEPINYINDICT_SYS_PINYIN_USER");
    const std::string str_word = Location("CHINESEPINYINDICT_SYS_PINYIN_WORD");
    const std::string str_words = Location("CHINESEPINYINDICT_SYS_PINYIN_WORDS");
    const std::string str_domain = Location("CHINESEPINYINDICT_PINYIN_DOMAIN");
    const std::string str_dir = Location("CHINESEPINYINDICT_PINYIN_USER_DIR");
    CloseSession(m_pUserSession);
    CloseSession(m_pWordSession);
    CloseSession(m_pWordsSession);
    CloseSession(m_pDomainSession);
    m_pUserSession = InitChineseDb(str_user, str_dir);
    m_pWordSession = InitChineseDb(str_word, str_dir);
    m_pWordsSession = InitChineseDb(str_words, str_dir);
    m_pDomainSession = InitChineseDb(str_domain, str_dir);
    return true;
}

int UImeDbPinYinService::Run(UDBSession* p_session, const std::string& str_table, const Query& query, int n_limit,
                             int n_offset, std::vector<std::string>& vec_words, std::vector<std::string>& vec_codes)
{
    const int n_values = static_cast<int>(query.vec_values.size());
    return AppendCodedWords(p_session,
                            "SELECT PINYIN, WORDS FROM " + str_table + " WHERE " + query.str_where +
                                " ORDER BY COUNT DESC" + LimitClause(n_limit, n_offset, n_values + 1),
                            query.vec_values, n_limit, n_offset, vec_words, vec_codes, true);
}

int UImeDbPinYinService::RunAll(const std::string& str_table, const Query& phrases, const Query& words,
                                int n_limit, int n_offset, std::vector<std::string>& vec_words,
                                std::vector<std::string>& vec_codes)
{
    for (UDBSession* p_session : {m_pUserSession, m_pDomainSession, m_pWordsSession})
        Run(p_session, str_table, phrases, n_limit, n_offset, vec_words, vec_codes);
    return Run(m_pWordSession, str_table, words, n_limit, n_offset, vec_words, vec_codes);
}

int UImeDbPinYinService::SearchWords(std::vector<std::string> vec_keys, std::vector<std::string>& vec_words,
                                     int n_limit, int n_offset, bool b_fuzzy, std::vector<std::string>& vec_codes)
{
    const std::string str_table = StartSearch(vec_keys, vec_words, vec_codes, b_fuzzy, false);
    if (str_table.empty())
        return 0;
    const std::string str_pattern = JoinKeys(vec_keys, b_fuzzy);
    const char* sz_match = b_fuzzy ? "PINYIN LIKE ?" : "PINYIN = ?";
    const Query phrases{std::string("LETTERS = ?1 AND ") + sz_match + "2", {InitialLetters(vec_keys), str_pattern}};
    const Query words{std::string(sz_match) + "1", {str_pattern}};
    return RunAll(str_table, phrases, words, n_limit, n_offset, vec_words, vec_codes);
}

int UImeDbPinYinService::SerachFuzzyWords(std::vector<std::string> vec_keys, std::vector<std::string>& vec_words,
                                          int n_limit, int n_offset, std::vector<std::string>& vec_codes)
{
    const std::string str_table = StartSearch(vec_keys, vec_words, vec_codes, false, true);
    if (str_table.empty())
        return 0;
    const std::string str_prefix = JoinKeys(vec_keys, false) + "%";
    const Query phrases{"LETTERS LIKE ?1 AND PINYIN LIKE ?2", {InitialLetters(vec_keys), str_prefix}};
    const Query words{"PINYIN LIKE ?1", {str_prefix}};
    return RunAll(str_table, phrases, words, n_limit, n_offset, vec_words, vec_codes);
}

void UImeDbPinYinService::SearchRemainderWords(const std::string& str_pinyin, const std::string& str_word,
                                               std::vector<std::string>& vec_continuations, int n_limit,
                                               int n_offset, std::vector<std::string>& vec_phrases)
{
    if (str_pinyin.empty() || str_word.empty())
        return;
    const std::string str_table = TableName(kTablePrefix, str_pinyin);
    if (str_table.empty())
        return;
    // The dictionaries hold UTF-8: the typed texts are converted from the
    // code page before they are compared.
    const std::string str_start = ToUtf8(str_pinyin) + "%";
    const std::string str_chosen = ToUtf8(str_word);
    // Stored letters are initials, never the whole pinyin: the phrase
    // dictionaries are asked on pinyin and word alone, as the word one is.
    const Query continuations{"PINYIN LIKE ?1 AND WORDS LIKE ?2", {str_start, str_chosen + "%"}};
    std::vector<std::string> vec_found;
    std::vector<std::string> vec_found_codes;
    RunAll(str_table, continuations, continuations, n_limit, n_offset, vec_found, vec_found_codes);
    for (const std::string& str_phrase : vec_found)
    {
        if (str_phrase.size() <= str_chosen.size() || str_phrase.compare(0, str_chosen.size(), str_chosen) != 0)
            continue;
        const std::string str_rest = str_phrase.substr(str_chosen.size());
        if (std::find(vec_continuations.begin(), vec_continuations.end(), str_rest) != vec_continuations.end())
            continue;
        vec_continuations.push_back(str_rest);
        vec_phrases.push_back(str_phrase);
    }
}

void UImeDbPinYinService::Update(UImeDefCustom* p_record)
{
    if (p_record == nullptr || p_record->GetImeUserType() != kPinYinRecord)
        return;
    const UImePinYinDefCustom* p_words = static_cast<const UImePinYinDefCustom*>(p_record);
    const std::string str_table = TableName(kTablePrefix, p_words->GetLetters());
    if (str_table.empty())
        return;
    const ColumnValues vec_row = {
        {"LETTERS", p_words->GetLetters()}, {"PINYIN", p_words->GetPinYin()}, {"WORDS", p_words->GetWords()}};
    CountOrInsert(m_pUserSession, str_table, vec_row, "COUNT", vec_row);
}

void UImeDbPinYinService::AddApplicationDict(UApplicationDict* p_dict)
{
    if (p_dict == nullptr)
        return;
    for (DictItem& item : p_dict->GetAppDict())
    {
        std::string str_gbk;
        std::vector<std::string> vec_readings;
        if (UGlobalCharsetCodec::Convert("UTF-8", "GBK", str_gbk, item.m_strSearch))
            UPinYinTool::Instance()->ConvertHzToPy(str_gbk.c_str(), vec_readings, " ");
        std::string str_key;
        for (const std::string& str_reading : vec_readings)
            str_key += str_reading + "@";
        const std::string::size_type n_first = str_key.find_first_not_of(' ');
        const std::string::size_type n_last = str_key.find_last_not_of(' ');
        item.m_strSearch = n_first == std::string::npos ? std::string() : str_key.substr(n_first, n_last - n_first + 1);
    }
    UImeDbService::AddApplicationDict(p_dict);
}

void UImeDbPinYinService::RemoveApplicationDict(const std::string& str_name)
{
    UImeDbService::RemoveApplicationDict(str_name);
}

void UImeDbPinYinService::LookUpVocabularies(const std::string& str_text, std::vector<std::string>& vec_words, int)
{
    std::vector<std::string> vec_parts;
    std::string::size_type n_pos = 0;
    while (n_pos <= str_text.size())
    {
        const std::string::size_type n_blank = std::min(str_text.find(' ', n_pos), str_text.size());
        if (n_blank > n_pos)
            vec_parts.push_back(str_text.substr(n_pos, n_blank - n_pos));
        n_pos = n_blank + 1;
    }
    if (vec_parts.empty())
        return;
    std::vector<std::string> vec_codes;
    SerachFuzzyWords(vec_parts, vec_words, 0, 0, vec_codes);
}
