#pragma once

#include "ZufGuiExport.h"

#include <cstddef>
#include <cstdint>
#include <deque>
#include <string>
#include <vector>

// The base of the Chinese code inputs (pinyin, stroke shapes): the code
// typed and not yet converted, the code cut into units, the candidates on
// offer, the words chosen so far and, for every choice, the units it used
// up, so that choices can be taken back one at a time. The Chinese engine
// holds one input and drives it; cutting, searching and choosing are the
// derived inputs'.
class ZUF_GUI_EXPORT UChineseInput
{
public:
    UChineseInput();
    UChineseInput(const UChineseInput&) = delete;
    UChineseInput& operator=(const UChineseInput&) = delete;
    virtual ~UChineseInput();

    // The input-method id: 1 pinyin, 2 WuBi.
    virtual int GetInputMethod() = 0;
    // Cuts the code into units.
    virtual void CutInputCode() = 0;
    // Appends the candidates for the units; false when nothing was searched.
    virtual bool SearchVocables() = 0;
    // Offers the words that may follow the last choice; nothing here.
    virtual void SearchRemainderVocables();
    virtual void ClearCandidates();
    // Chooses the candidate at an index of the whole list.
    virtual bool SelectVocable(int n_index) = 0;
    // Takes back the last choice: its units come back in front of the code.
    virtual void UndoSelection();
    // Hands the chosen phrase to the dictionary service to learn.
    virtual void SaveNewUserDictData() = 0;
    // Whether the engine should choose by itself once the code has
    // GetAutoCommitLength bytes (-1: never).
    virtual bool IsAutoCommit();
    virtual std::int16_t GetAutoCommitLength();
    // Back to the start: no code, no units, candidates or choices.
    virtual void Reset();
    // Forgets the chosen words (a finished phrase), keeping the candidates.
    virtual void ClearChosenWords();
    // Whether a text may become the code.
    virtual bool IsValidCode(const char* sz_code) = 0;

    // Takes a copy of the text as the code when IsValidCode accepts it.
    bool SetCode(const char* sz_code);
    // The units written together, then the current code, become the code
    // when IsValidCode accepts the result.
    void RestoreCode(const std::vector<std::string>& vec_units);
    // The code's byte length; 0 without one.
    int GetCodeLength() const;
    // The bytes of every unit the choices used up.
    int GetUsedCodeLength() const;
    // The characters of the chosen words in the current code page.
    int GetChosenCharCount() const;

    // The code; empty without one.
    const char* GetInputCode() const { return m_pInputCode != nullptr ? m_pInputCode : ""; }
    const std::vector<std::string>& GetCodeUnits() const { return m_vecCodeUnits; }
    const std::vector<std::string>& GetCandidates() const { return m_vecCandidates; }
    const std::vector<std::string>& GetChosenWords() const { return m_vecChosenWords; }
    const std::deque<std::vector<std::string>>& GetUsedUnits() const { return m_dequeUsedUnits; }

protected:
    // The candidate a choice takes: the index clamped to the list (which is
    // not empty).
    std::size_t PickIndex(int n_index) const;
    // Empties the history of choices, newest first, and gives their units
    // oldest first.
    std::vector<std::string> TakeUsedUnits();
    static std::string Joined(const std::vector<std::string>& vec_texts);
    // The first byte of every non-empty text, together.
    static std::string FirstLetters(const std::vector<std::string>& vec_texts);

    char* m_pInputCode = nullptr;
    std::vector<std::string> m_vecCodeUnits;
    std::vector<std::string> m_vecCandidates;
    std::vector<std::string> m_vecChosenWords;
    std::deque<std::vector<std::string>> m_dequeUsedUnits;
};
