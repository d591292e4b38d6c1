/*
 * Searches and learns WuBi words over two sessions, one for the user's words and one for the word
 * dictionary. InitDb has to run first, since it fills both sessions. Both searches get a table
 * name from StartSearch, stop when it is empty, and differ only in the operator and pattern they
 * hand to RunBoth. Update writes to the user session alone.
 */
#include "UImeDbWuBiService.h"

#include "UDBRecordSet.h"
#include "UDBSession.h"
#include "UImeDictStatement.h"
#include "UImeWubiDefCustom.h"

#include <algorithm>

namespace
{
// The user type a record must report for Update to accept it.
constexpr int kWuBiRecord = 3;
} // namespace

UImeDbWuBiService::UImeDbWuBiService() = default;

UImeDbWuBiService::~UImeDbWuBiService()
{
    CloseSession(m_pUserSession);
    CloseSession(m_pWordSession);
}

bool UImeDbWuBiService::InitDb()
{
    const std::string str_user = Location("CHINESEWUBIDICT_SYS_WUBI_USER");
    const std::string str_word = Location("CHINESEWUBIDICT_SYS_WUBI_WORD");
    const std::string str_dir = Location("CHINESEWUBIDICT_WUBI_USER_DIR");
    // InitDb can run again on the same service, when it is registered a second time, so the old
    // sessions are closed before their pointers are overwritten.
    CloseSession(m_pUserSession);
    CloseSession(m_pWordSession);
    m_pUserSession = InitChineseDb(str_user, str_dir);
    m_pWordSession = InitChineseDb(str_word, str_dir);
    return true;
}

int UImeDbWuBiService::RunBoth(const std::string& str_table, const char* sz_operator, const std::string& str_code,
                               int n_limit, int n_offset, std::vector<std::string>& vec_words,
                               std::vector<std::string>& vec_codes)
{
    // The code is ?1, so the limit starts at ?2: "=" with limit 10 and no offset gives " = ?1
    // ORDER BY COUNT DESC LIMIT ?2".
    const std::string str_tail = std::string(" ") + sz_operator + " ?1 ORDER BY COUNT DESC" +
                                 LimitClause(n_limit, n_offset, 2);
    // Runs first so that the user's words lead the list and the same words from the dictionary are
    // dropped as duplicates. The limit applies to each query, so a limit of 10 can add up to 20
    // words.
    AppendCodedWords(m_pUserSession, "SELECT WUBI, WORDS FROM " + str_table + " WHERE LETTERS" + str_tail,
                     {str_code}, n_limit, n_offset, vec_words, vec_codes, false);
    return AppendCodedWords(m_pWordSession, "SELECT WUBI, WORDS FROM " + str_table + " WHERE WUBI" + str_tail,
                            {str_code}, n_limit, n_offset, vec_words, vec_codes, false);
}

int UImeDbWuBiService::SearchWords(std::vector<std::string> vec_keys, std::vector<std::string>& vec_words,
                                   int n_limit, int n_offset, bool b_fuzzy, std::vector<std::string>& vec_codes)
{
    const std::string str_table = StartSearch(vec_keys, vec_words, vec_codes, b_fuzzy, false);
    if (str_table.empty())
        return 0;
    // For the keys "w" and "q", fuzzy compares with LIKE "w%q%" and exact with = "wq".
    return RunBoth(str_table, b_fuzzy ? "LIKE" : "=", JoinKeys(vec_keys, b_fuzzy), n_limit, n_offset, vec_words,
                   vec_codes);
}

int UImeDbWuBiService::SerachFuzzyWords(std::vector<std::string> vec_keys, std::vector<std::string>& vec_words,
                                        int n_limit, int n_offset, std::vector<std::string>& vec_codes)
{
    const std::string str_table = StartSearch(vec_keys, vec_words, vec_codes, false, true);
    if (str_table.empty())
        return 0;
    // One wildcard at the end: "w" and "q" give "wq%", so the keys must stand together at the
    // start.
    return RunBoth(str_table, "LIKE", JoinKeys(vec_keys, false) + "%", n_limit, n_offset, vec_words, vec_codes);
}

void UImeDbWuBiService::Update(UImeDefCustom* p_record)
{
    if (p_record == nullptr || p_record->GetImeUserType() != kWuBiRecord)
        return;
    // The cast relies on the type check above.
    const UImeWubiDefCustom* p_words = static_cast<const UImeWubiDefCustom*>(p_record);
    const std::string str_table = TableName(kTablePrefix, p_words->GetLetters());
    if (str_table.empty())
        return;
    // LETTERS picks the table but is not compared, so the same code and word typed with other
    // letters of the same initial raise one shared counter.
    CountOrInsert(m_pUserSession, str_table, {{"WUBI", p_words->GetWuBi()}, {"WORDS", p_words->GetWords()}},
                  "COUNT",
                  {{"LETTERS", p_words->GetLetters()}, {"WUBI", p_words->GetWuBi()}, {"WORDS", p_words->GetWords()}});
}

void UImeDbWuBiService::LookUpVocabularies(const std::string& str_text, std::vector<std::string>& vec_words,
                                           int n_method)
{
    // Calls the empty version of UImeDbService directly, so the list stays unchanged.
    UImeDbService::LookUpVocabularies(str_text, vec_words, n_method);
}
