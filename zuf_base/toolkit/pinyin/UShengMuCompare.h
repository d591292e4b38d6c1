#pragma once

#include "ZufBaseExport.h"

#include <string>
#include <vector>

class UPYCompareStrategy;

// Cuts typed pinyin (letters with optional apostrophes, such as the initials
// of a name or whole syllables) into codes, compares lists of codes through
// an exchangeable strategy and orders them.
//
// An initial is one letter a-z or "ch", "sh", "zh" (without regard to
// case); a syllable is an entry of the syllable table; a code is either.
//
// The syllable table is installation data: 409 records of 7 bytes, one
// zero-padded syllable each, sorted without regard to case, read raw from
// the file at the location "PYTABLE_PATH" of the base library's
// configuration on first need. Without it every syllable test fails, so
// cutting yields initials only. No locks: cutting and comparing belong to
// the main task.
class ZUF_BASE_EXPORT UShengMuCompare
{
public:
    using CodeIterator = std::vector<std::string>::iterator;

    static constexpr int SMTABLE_LEN = 409;
    static constexpr int SMTABLE_ENTRY_LEN = 7;
    // The longest candidate tried when cutting.
    static constexpr int MAX_INDEX_CODE_LEN = 6;

    // Takes ownership of the strategy.
    explicit UShengMuCompare(UPYCompareStrategy* p_strategy);
    ~UShengMuCompare();
    // The strategy has one owner.
    UShengMuCompare(const UShengMuCompare&) = delete;
    UShengMuCompare& operator=(const UShengMuCompare&) = delete;

    // Loads the syllable table unless it is loaded (its first byte is not
    // zero). A missing location is reported and no file is touched; a file
    // that cannot be read leaves the table empty, to be tried again at the
    // next need. Always true.
    static bool SetPYTable();
    // True when the text, lower-cased, is one letter a-z, "ch", "sh" or "zh".
    static bool IsShengMu(const char* text);
    // 2 when the text starts with "ch", "sh" or "zh" (lower case), 0 when its
    // first byte is not a lower-case letter, else 1.
    static short GetShengMuLength(const char* text);
    // Clears `codes` and fills it with the codes of the text, longest match
    // first; cutting stops at a byte that starts no code, keeping the codes
    // found so far. Codes keep the case typed.
    static void CutCode(const char* text, std::vector<std::string>& codes);

    // Orders two lists of codes through the strategy. Lists of which either
    // is empty compare by their lengths (0 for two empty lists).
    int CompareStrs(const std::vector<std::string>& a, const std::vector<std::string>& b);
    int CompareStrs(const char* a, const char* b);

    // Same length, and the strategy matches every pair a[i], b[i].
    bool IsEqual(const std::vector<std::string>& a, const std::vector<std::string>& b);
    bool IsEqual(const char* a, const char* b);
    // Walks both ranges while the strategy matches; true when they end
    // together.
    bool IsEqual(CodeIterator first1, const CodeIterator& last1, CodeIterator first2, const CodeIterator& last2);

    // For test programs: forgets the loaded table, so the next need reads it
    // again from the configuration in force then.
    static void ResetForTesting();

private:
    int Match(const char* code, const char* other);
    static int GetFirstShengMuPosi(const std::vector<std::string>& codes);
    static bool IsIntegrityPinyin(const std::string& text);
    static bool IsOneCuttedCode(const std::string& text);

    UPYCompareStrategy* m_pStrategy;

    static char m_sPYTable[SMTABLE_LEN][SMTABLE_ENTRY_LEN];
};
