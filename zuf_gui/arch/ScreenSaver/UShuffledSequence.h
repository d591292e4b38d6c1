#pragma once

#include "ZufGuiExport.h"

#include <cstdint>
#include <vector>

// Values first, first + step, ... up to last, drawn in random order (the C
// library's rand()): every round yields each value exactly once, then a new
// round begins. A sequence without values answers 0.
class ZUF_GUI_EXPORT UShuffledSequence
{
public:
    // A step below 1 is reported and gives no values; so does last < first.
    UShuffledSequence(int first, int last, int step);

    int Next();
    int Count() const { return m_nCount; }

private:
    std::vector<int32_t> m_Values;
    int32_t m_nCount = 0;
    int32_t m_nRemaining = 0; // still to be drawn in this round
};
