#pragma once

#include "ZufBaseExport.h"

// The pairs of initials and finals that are commonly confused (z and zh,
// an and ang, ...). Each table lists its pairs one after the other: entry
// 0 with 1, 2 with 3, and so on.
class ZUF_BASE_EXPORT UFuzzyTool
{
public:
    static constexpr int FUZZY_SM_NUM = 12;
    static constexpr int FUZZY_SM_LEN = 3;
    static constexpr int FUZZY_YM_NUM = 10;
    static constexpr int FUZZY_YM_LEN = 5;

    static UFuzzyTool* Instance();

    // The index of the first entry equal to the text; -1 when none (and for
    // null).
    int GetPosiInFuzzySMTable(const char* text);
    int GetPosiInFuzzyYMTable(const char* text);
    // The partner of entry `index`: the next entry for an even index, the
    // previous one for an odd index; the empty text for an index outside the
    // table.
    const char* GetOtherFuzzySM(int index);
    const char* GetOtherFuzzyYM(int index);
    // 2 when the text has at least two bytes and its second is "h"; 1 when
    // its first byte starts an initial of the table; otherwise 0.
    int GetFuzzySMLength(const char* text);

private:
    UFuzzyTool() = default;

    static const char m_sFuzzySMTable[FUZZY_SM_NUM][FUZZY_SM_LEN];
    static const char m_sFuzzyYMTable[FUZZY_YM_NUM][FUZZY_YM_LEN];
};
