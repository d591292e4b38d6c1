#include "UEnVocabularyFindStrategy.h"

#include <cstring>

UVocabulary UEnVocabularyFindStrategy::FindVocabulary(const UFontDescriptor* font, const char* text, int index)
{
    UVocabulary v;
    v.begin = GetBeginIndex(font, text, index);
    v.end = GetEndIndex(font, text, index);
    v.byte_num = static_cast<short>(CharWidth(font, text, index));
    return v;
}

bool UEnVocabularyFindStrategy::IsSeparator(unsigned code)
{
    static const char kPunctuation[] = "[];',./-=~!@#$%&*()+|{}:\"<>?";
    if (code >= '0' && code <= '9')
        return true;
    return code != 0 && code < 0x80 && std::strchr(kPunctuation, static_cast<int>(code)) != nullptr;
}
