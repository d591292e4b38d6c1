#pragma once

#include "UVocabularyFindStrategy.h"
#include "ZufGuiExport.h"

// Latin words: digits and punctuation bound them; blanks, backslash,
// caret, underscore and back quote do not.
class ZUF_GUI_EXPORT UEnVocabularyFindStrategy : public UVocabularyFindStrategy
{
public:
    UVocabulary FindVocabulary(const UFontDescriptor* font, const char* text, int index) override;
    bool IsSeparator(unsigned code) override;
};
