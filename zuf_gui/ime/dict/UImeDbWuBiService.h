#pragma once

#include "UImeDbChineseService.h"

class UDBSession;

// Chinese words for a typed WuBi code, from two dictionaries used through
// their user copies in "CHINESEWUBIDICT_WUBI_USER_DIR": the words the user
// chose (searched on the typed letters) and the WuBi word dictionary
// (searched on the code), both with one table per initial letter,
// "SysChineseImeWords_A" to "_Z". It keeps no application dictionaries and
// offers no continuations.
class ZUF_GUI_EXPORT UImeDbWuBiService : public UImeDbChineseService
{
public:
    UImeDbWuBiService();
    ~UImeDbWuBiService() override;

    bool InitDb() override;
    int SearchWords(std::vector<std::string> vec_keys, std::vector<std::string>& vec_words, int n_limit,
                    int n_offset, bool b_fuzzy, std::vector<std::string>& vec_codes) override;
    int SerachFuzzyWords(std::vector<std::string> vec_keys, std::vector<std::string>& vec_words, int n_limit,
                         int n_offset, std::vector<std::string>& vec_codes) override;
    // Learns a WuBi record (user type 3) in the user dictionary.
    void Update(UImeDefCustom* p_record) override;
    void LookUpVocabularies(const std::string& str_text, std::vector<std::string>& vec_words, int n_method) override;

private:
    // The user query on LETTERS and the word query on WUBI with the same
    // operator and code; the count of the second.
    int RunBoth(const std::string& str_table, const char* sz_operator, const std::string& str_code, int n_limit,
                int n_offset, std::vector<std::string>& vec_words, std::vector<std::string>& vec_codes);

    UDBSession* m_pUserSession = nullptr;
    UDBSession* m_pWordSession = nullptr;
};
