#pragma once

#include "UImeDbChineseService.h"

class UDBSession;

// Chinese words for typed pinyin syllables, from four dictionaries used
// through their user copies in "CHINESEPINYINDICT_PINYIN_USER_DIR": the
// words the user chose, single words, phrases and domain terms. Each holds
// one table per initial letter, "SysChineseImeWords_A" to "_Z", ordered by
// use count. Phrases come from the user, domain and phrase dictionaries in
// that order, single words last; the count returned is the single words'.
class ZUF_GUI_EXPORT UImeDbPinYinService : public UImeDbChineseService
{
public:
    UImeDbPinYinService();
    ~UImeDbPinYinService() override;

    // Opens the four dictionaries; true whatever each open gave.
    bool InitDb() override;
    int SearchWords(std::vector<std::string> vec_keys, std::vector<std::string>& vec_words, int n_limit,
                    int n_offset, bool b_fuzzy, std::vector<std::string>& vec_codes) override;
    int SerachFuzzyWords(std::vector<std::string> vec_keys, std::vector<std::string>& vec_words, int n_limit,
                         int n_offset, std::vector<std::string>& vec_codes) override;
    void SearchRemainderWords(const std::string& str_pinyin, const std::string& str_word,
                              std::vector<std::string>& vec_continuations, int n_limit, int n_offset,
                              std::vector<std::string>& vec_phrases) override;
    // Learns a pinyin record (user type 2) in the user dictionary.
    void Update(UImeDefCustom* p_record) override;
    // Rewrites the caller's keys into their pinyin readings (alternatives
    // joined by "@"), then keeps a clone.
    void AddApplicationDict(UApplicationDict* p_dict) override;
    void RemoveApplicationDict(const std::string& str_name) override;
    // Prefix search for a blank-separated pinyin text.
    void LookUpVocabularies(const std::string& str_text, std::vector<std::string>& vec_words, int n_method) override;

private:
    // The bound values and the limit clause of one query.
    struct Query
    {
        std::string str_where;
        std::vector<std::string> vec_values;
    };

    // Runs "SELECT PINYIN, WORDS FROM <table> WHERE <where> ORDER BY COUNT
    // DESC<limit>" on the session; appends each new word and its pinyin and
    // returns how many it appended.
    static int Run(UDBSession* p_session, const std::string& str_table, const Query& query, int n_limit,
                   int n_offset, std::vector<std::string>& vec_words, std::vector<std::string>& vec_codes);
    // The phrase query on the user, domain and phrase dictionaries, then the
    // word query on the single words; the count of the last.
    int RunAll(const std::string& str_table, const Query& phrases, const Query& words, int n_limit, int n_offset,
               std::vector<std::string>& vec_words, std::vector<std::string>& vec_codes);

    UDBSession* m_pUserSession = nullptr;
    UDBSession* m_pWordSession = nullptr;
    UDBSession* m_pWordsSession = nullptr;
    UDBSession* m_pDomainSession = nullptr;
};
