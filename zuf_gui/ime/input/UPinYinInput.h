#pragma once

#include "UChineseInput.h"

#include <cstddef>
#include <map>

class UImeDbService;
class UPinYinDictManager;

// Pinyin typed in Chinese mode: the code is cut into syllables (an
// apostrophe forces a boundary), candidates come page by page from the
// pinyin service (language 13), words covering more syllables first, and
// each choice remembers the syllables it used so it can be taken back. A
// code beginning with a capital letter is one English word, looked up in
// the English service (language 1). A finished phrase is handed to the
// service to learn.
class ZUF_GUI_EXPORT UPinYinInput : public UChineseInput
{
public:
    // Words asked of the service per query.
    static constexpr int kPageSize = 50;

    // The process-wide dictionary image the input's dictionary manager
    // loads when it is made; none is installed in this system.
    static const unsigned char* s_pDictImage;
    static std::size_t s_nDictImageSize;

    UPinYinInput();
    ~UPinYinInput() override;

    int GetInputMethod() override;
    void CutInputCode() override;
    // False when the cut did not change since the last cut; otherwise true,
    // after the cascade of queries (longest syllable runs first) or the
    // English query.
    bool SearchVocables() override;
    void SearchRemainderVocables() override;
    void ClearCandidates() override;
    bool SelectVocable(int n_index) override;
    void UndoSelection() override;
    void SaveNewUserDictData() override;
    void Reset() override;
    void ClearChosenWords() override;
    // Letters and apostrophes; the empty text too.
    bool IsValidCode(const char* sz_code) override;

    const std::vector<std::string>& GetCandidateCodes() const { return m_vecCandidateCodes; }
    const std::vector<std::string>& GetChosenCodes() const { return m_vecChosenCodes; }
    const UPinYinDictManager* GetDictManager() const { return m_pDictManager; }

private:
    // The words the service returned so far for the query text of the
    // units in a form (0 joined, 1 joined and "%", 2 each followed by "%");
    // no units have no text and count 0.
    static std::string QueryText(const std::vector<std::string>& vec_units, int n_form);
    int QueryCount(const std::vector<std::string>& vec_units, int n_form) const;
    void AddQueryCount(const std::vector<std::string>& vec_units, int n_form, int n_found);

    std::vector<std::string> m_vecPrevCodeUnits;
    UImeDbService* m_pDbService = nullptr;
    std::map<std::string, int> m_mapQueryCounts;
    std::vector<std::string> m_vecCandidateCodes;
    std::vector<std::string> m_vecChosenCodes;
    UPinYinDictManager* m_pDictManager;
};
