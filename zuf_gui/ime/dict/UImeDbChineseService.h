#pragma once

#include "UImeDbService.h"

#include <map>

class UDBSession;

// The dictionary service of the Chinese user interface: a dispatcher over
// three sub-services, chosen by the input method the input-method manager
// reports (1 pinyin, 2 WuBi, 3 English). Its own application-dictionary
// list stays empty; application dictionaries go to every sub-service.
class ZUF_GUI_EXPORT UImeDbChineseService : public UImeDbService
{
public:
    UImeDbChineseService();
    ~UImeDbChineseService() override;

    // Creates and opens the pinyin, English and WuBi sub-services; true
    // whatever they answer.
    bool InitDb() override;
    int SearchWords(std::vector<std::string> vec_keys, std::vector<std::string>& vec_words, int n_limit,
                    int n_offset, bool b_fuzzy, std::vector<std::string>& vec_codes) override;
    int SerachFuzzyWords(std::vector<std::string> vec_keys, std::vector<std::string>& vec_words, int n_limit,
                         int n_offset, std::vector<std::string>& vec_codes) override;
    // Pinyin and English only: WuBi has no continuations.
    void SearchRemainderWords(const std::string& str_pinyin, const std::string& str_word,
                              std::vector<std::string>& vec_continuations, int n_limit, int n_offset,
                              std::vector<std::string>& vec_phrases) override;
    // Forwarded when learning is on.
    void Update(UImeDefCustom* p_record) override;
    // To every sub-service in ascending id order; each may rewrite the
    // caller's keys, so a later one sees them as the earlier one left them.
    void AddApplicationDict(UApplicationDict* p_dict) override;
    void RemoveApplicationDict(const std::string& str_name) override;
    // The method argument when above 0, else the current method.
    void LookUpVocabularies(const std::string& str_text, std::vector<std::string>& vec_words, int n_method) override;

    // The sub-service of an input method; null when none is held.
    UImeDbService* GetSubService(int n_method) const;

protected:
    // The tables of the pinyin and WuBi dictionaries, one per initial.
    static constexpr const char* kTablePrefix = "SysChineseImeWords_";

    // The start the pinyin and WuBi searches share: no keys find nothing;
    // otherwise the application dictionaries answer first (through their
    // prefix rule for a prefix search), then the table of the first key is
    // given, empty when that key is empty or selects no table.
    std::string StartSearch(const std::vector<std::string>& vec_keys, std::vector<std::string>& vec_words,
                            std::vector<std::string>& vec_codes, bool b_fuzzy, bool b_prefix);
    // Makes or refreshes the user copy of the system file inside the user
    // folder and opens a session on it; null for an empty system path.
    static UDBSession* InitChineseDb(const std::string& str_system, const std::string& str_user_dir);

private:
    // The sub-service of the method when it is 1 to 3 and held.
    UImeDbService* ServiceFor(int n_method) const;

    std::map<int, UImeDbService*> m_mapImeServices;
};
