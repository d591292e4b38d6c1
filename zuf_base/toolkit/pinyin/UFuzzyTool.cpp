/*
 * Finds the partner of a commonly confused initial or final in two steps: the text is turned into
 * its index in a fixed table, and the index into the other entry of its pair. The -1 of a failed
 * search may go straight into the second step, which answers it with the empty text.
 */
#include "UFuzzyTool.h"

#include <cstring>

// "l" stands at 6 and at 11. The search runs from the front, so "l" gives 6 and its partner is
// "n", while "r" at 10 leads to "l".
const char UFuzzyTool::m_sFuzzySMTable[FUZZY_SM_NUM][FUZZY_SM_LEN] = {
    "z", "zh", "s", "sh", "c", "ch", "l", "n", "f", "h", "r", "l",
};

const char UFuzzyTool::m_sFuzzyYMTable[FUZZY_YM_NUM][FUZZY_YM_LEN] = {
    "an", "ang", "en", "eng", "in", "ing", "ian", "iang", "uan", "uang",
};

namespace
{
template <int N, int L>
int PositionIn(const char (&table)[N][L], const char* text)
{
    if (text == nullptr)
        return -1;
    for (int i = 0; i < N; ++i)
        if (std::strcmp(table[i], text) == 0)
            return i;
    return -1;
}

template <int N, int L>
const char* PartnerIn(const char (&table)[N][L], int index)
{
    if (index < 0 || index >= N)
        return "";
    // Index 3 gives 2 and index 2 gives 3. This needs an even number of entries, or the last index
    // would read past the table.
    return table[(index % 2 == 0) ? index + 1 : index - 1];
}
} // namespace

UFuzzyTool* UFuzzyTool::Instance()
{
    static UFuzzyTool tool;
    return &tool;
}

int UFuzzyTool::GetPosiInFuzzySMTable(const char* text)
{
    return PositionIn(m_sFuzzySMTable, text);
}

int UFuzzyTool::GetPosiInFuzzyYMTable(const char* text)
{
    return PositionIn(m_sFuzzyYMTable, text);
}

const char* UFuzzyTool::GetOtherFuzzySM(int index)
{
    return PartnerIn(m_sFuzzySMTable, index);
}

const char* UFuzzyTool::GetOtherFuzzyYM(int index)
{
    return PartnerIn(m_sFuzzyYMTable, index);
}

int UFuzzyTool::GetFuzzySMLength(const char* text)
{
    if (text == nullptr || text[0] == '\0')
        return 0;
    if (text[1] == 'h')
        return 2;
    for (const auto& entry : m_sFuzzySMTable)
        if (entry[0] == text[0])
            return 1;
    return 0;
}
