#include "UVocabularyFindTool.h"

#include "UChnVocabularyFindStrategy.h"
#include "UEnVocabularyFindStrategy.h"
#include "UException.h"
#include "UNumFindStrategy.h"
#include "UVocabularyFindStrategy.h"

constinit UVocabularyFindTool UVocabularyFindTool::s_tool;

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
    // Double clicks mostly go on in the Chinese run clicked before.
    if (mKind == Kind::Chinese &&
        static_cast<UChnVocabularyFindStrategy*>(mStrategy)->FindAgain(font, str, index, begin, end))
        return;
    FindByStrategy(str, index, font, begin, end);
}

void UVocabularyFindTool::FindByStrategy(const char* str, int index, const UFontDescriptor* font, int& begin,
                                         int& end)
{
    // Clicks in the same text need only read it as far as their word: a
    // kept table agreeing that far either holds more characters than the
    // index, or the text was measured whole. A Chinese word reads at most
    // the characters of the longest candidate from the index on, so that
    // much is read at once.
    UVocabularyFindStrategy::Agreement agreement =
        UVocabularyFindStrategy::Agree(font, str, index, UChnVocabularyFindStrategy::MaxWordChars - 1);
    const UVocabularyFindStrategy::CharTable& table = *agreement.table;
    const int char_num = table.Count();
    ZUF_ASSERT((index>=0) && (index<=char_num));
    if (index < 0 || index > char_num)
        return;
    if (index == char_num)
        --index;
    const int width = table.Width(index);
    const unsigned code = table.Code(index);
    const Kind kind = width != 1                                     ? Kind::Chinese
                      : (code >= '0' && code <= '9') || code == '.' ? Kind::Number
                                                                     : Kind::Latin;
    if (kind != mKind)
    {
        delete mStrategy;
        mStrategy = nullptr;
        if (kind == Kind::Chinese)
            mStrategy = new UChnVocabularyFindStrategy;
        else if (kind == Kind::Number)
            mStrategy = new UNumFindStrategy;
        else
            mStrategy = new UEnVocabularyFindStrategy;
        mKind = kind;
    }
    UVocabulary vocabulary;
    if (kind == Kind::Chinese)
        static_cast<UChnVocabularyFindStrategy*>(mStrategy)->FindAgreed(font, str, index, agreement, vocabulary);
    else
        vocabulary = mStrategy->FindVocabulary(font, str, index);
    ZUF_ASSERT(vocabulary.byte_num != 0);
    begin = vocabulary.begin;
    end = vocabulary.end;
}
