#pragma once

#include "UVocabularyFindStrategy.h"
#include "ZufGuiExport.h"

// Numbers, with their decimal points and the colons of times.
class ZUF_GUI_EXPORT UNumFindStrategy : public UVocabularyFindStrategy
{
public:
    UVocabulary FindVocabulary(const UFontDescriptor* font, const char* text, int index) override;
    // Everything but the digits, '.' and ':'.
    bool IsSeparator(unsigned code) override;
};
