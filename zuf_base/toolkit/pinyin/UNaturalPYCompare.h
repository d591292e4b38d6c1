#pragma once

#include "UPYCompareStrategy.h"

// Typed input against syllables: an initial matches every syllable that
// starts with it, except that a single "z", "c" or "s" does not match the
// "zh", "ch" and "sh" syllables; any other code matches only itself.
class ZUF_BASE_EXPORT UNaturalPYCompare : public UPYCompareStrategy
{
public:
    // For an initial of n bytes: 1 when n is 1 and `other` has "h" as its
    // second byte, else the sign of strncmp over n bytes. For any other
    // code: -1, 0 or 1 by comparing the whole texts as unsigned bytes. A
    // null text counts as empty.
    int Compare(const char* code, const char* other) override;
};
