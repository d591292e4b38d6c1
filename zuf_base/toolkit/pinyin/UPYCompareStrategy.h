#pragma once

#include "ZufBaseExport.h"

// Decides whether one pinyin code (an initial or a whole syllable) matches
// another; UShengMuCompare compares lists of codes through one of these.
class ZUF_BASE_EXPORT UPYCompareStrategy
{
public:
    virtual ~UPYCompareStrategy();
    // 0 when `other` matches `code`; other values order the two where the
    // strategy knows an order.
    virtual int Compare(const char* code, const char* other) = 0;
};
