#pragma once

#include "UImeDbService.h"

class UDBSession;

// English words by their spelling, from the user copy of the English
// dictionary ("ENGLISHDICT_SYS", copied to "ENGLISHDICT_USER"): one table
// per initial letter, "SysImeDict_A" to "SysImeDict_Z". Candidates are
// offered with the first letter following Caps Lock; words the user picks
// are stored lower-case as user words (type 1) and counted by clicks.
class ZUF_GUI_EXPORT UImeDbEnglishService : public UImeDbService
{
public:
    UImeDbEnglishService();
    ~UImeDbEnglishService() override;

    // Makes or refreshes the user copy and opens it; false without a system
    // location (no session then) or when a first copy failed.
    bool InitDb() override;
    int SearchWords(std::vector<std::string> vec_keys, std::vector<std::string>& vec_words, int n_limit,
                    int n_offset, bool b_fuzzy, std::vector<std::string>& vec_codes) override;
    // Stores an English record (user type 1) when learning is on: a new row,
    // or one click more for a row already stored.
    void Update(UImeDefCustom* p_record) override;
    // Makes every entry key of the caller's dictionary a one-alternative key
    // (the key, leading blanks removed, followed by "@"), then keeps a clone.
    void AddApplicationDict(UApplicationDict* p_dict) override;

    UDBSession* GetUserSession() const { return m_pUserSession; }

private:
    // The text with its first byte upper- or lower-cased.
    static std::string GetTansferStr(const std::string& str_text, bool b_upper);

    UDBSession* m_pUserSession = nullptr;
};
