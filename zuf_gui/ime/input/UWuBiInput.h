#pragma once

#include "UZiXingInput.h"

#include <map>

class UImeDbService;

// WuBi codes of at most four letters, looked up exactly and then as a
// prefix in the Chinese service (language 13, taken once when the input is
// made); each choice uses up the whole typed code. The engine chooses by
// itself once a four-letter code offers a single word.
class ZUF_GUI_EXPORT UWuBiInput : public UZiXingInput
{
public:
    static constexpr int kPageSize = 50;
    static constexpr int kMaxCodeLength = 4;

    UWuBiInput();
    ~UWuBiInput() override;

    int GetInputMethod() override;
    void CutInputCode() override;
    void ClearCandidates() override;
    bool SelectVocable(int n_index) override;
    void UndoSelection() override;
    void SaveNewUserDictData() override;
    bool IsAutoCommit() override;
    std::int16_t GetAutoCommitLength() override;
    void Reset() override;
    // At most four letters A to Z or a to z; the empty text too.
    bool IsValidCode(const char* sz_code) override;
    // Exact matches of the cut code, then (when they did not fill a page)
    // the words whose code begins with it; each continues after the words
    // it returned before.
    void SearchVocablesByCode(const char* sz_code) override;

    const std::vector<std::string>& GetCandidateCodes() const { return m_vecCandidateCodes; }
    const std::vector<std::string>& GetChosenCodes() const { return m_vecChosenCodes; }

private:
    UImeDbService* m_pDbService;
    std::vector<std::string> m_vecCandidateCodes;
    std::vector<std::string> m_vecChosenCodes;
    std::map<std::string, int> m_mapQueryCounts;
};
