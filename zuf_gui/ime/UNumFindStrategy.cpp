/*
 * Finds the run of digits, '.' and ':' around an index: in "at 12:30", index 4 gives 3 to 8.
 */
#include "UNumFindStrategy.h"

UVocabulary UNumFindStrategy::FindVocabulary(const UFontDescriptor* font, const char* text, int index)
{
    UVocabulary v;
    v.begin = GetBeginIndex(font, text, index);
    v.end = GetEndIndex(font, text, index);
    v.byte_num = 1;
    return v;
}

bool UNumFindStrategy::IsSeparator(unsigned code)
{
    return !((code >= '0' && code <= '9') || code == '.' || code == ':');
}
