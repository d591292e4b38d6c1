#include "UVocabularyFindTool.h"

#include "UChnVocabularyFindStrategy.h"
#include "UEnVocabularyFindStrategy.h"
#include "UException.h"
#include "UNumFindStrategy.h"
#include "UVocabularyFindStrategy.h"

#include <memory>

UVocabularyFindTool* UVocabularyFindTool::Instance()
{
    static UVocabularyFindTool tool;
    return &tool;
}

UVocabularyFindTool::~UVocabularyFindTool()
{
    delete mStrategy;
}

void UVocabularyFindTool::FindVocabularyTool(const char* str, int index, const UFontDescriptor* font, int& begin,
                                             int& end)
{
    begin = 0;
    end = 0;
    ZUF_ASSERT(str);
    if (str == nullptr || *str == '\0')
        return;
    const std::shared_ptr<const UVocabularyFindStrategy::CharTable> table = UVocabularyFindStrategy::Table(font, str);
    const int char_num = table->Count();
    ZUF_ASSERT((index>=0) && (index<=char_num));
    if (index < 0 || index > char_num)
        return;
    delete mStrategy;
    mStrategy = nullptr;
    if (index == char_num)
        --index;
    const int width = table->Width(index);
    const unsigned code = table->Code(index);
    if (width != 1)
        mStrategy = new UChnVocabularyFindStrategy;
    else if ((code >= '0' && code <= '9') || code == '.')
        mStrategy = new UNumFindStrategy;
    else
        mStrategy = new UEnVocabularyFindStrategy;
    const UVocabulary vocabulary = mStrategy->FindVocabulary(font, str, index);
    ZUF_ASSERT(vocabulary.byte_num != 0);
    begin = vocabulary.begin;
    end = vocabulary.end;
}
