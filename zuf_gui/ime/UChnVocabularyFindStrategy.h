#pragma once

#include "UVocabularyFindStrategy.h"
#include "ZufGuiExport.h"

#include <map>
#include <string>
#include <vector>

// The words of Chinese text, which has no blanks between them: the run of
// Chinese characters around the index is cut into dictionary words,
// longest first (at most 10 characters), by asking the pinyin dictionary
// for the words of each candidate's readings. Answers are kept in a
// process-wide cache, so clicking the same text again asks nothing. One-
// byte characters and the GBK symbol rows are separators.
class ZUF_GUI_EXPORT UChnVocabularyFindStrategy : public UVocabularyFindStrategy
{
public:
    // The longest candidate tried, in characters.
    static constexpr int MaxWordChars = 10;

    UChnVocabularyFindStrategy();
    ~UChnVocabularyFindStrategy() override;

    UVocabulary FindVocabulary(const UFontDescriptor* font, const char* text, int index) override;
    bool IsSeparator(unsigned code) override;

    // For test programs: forgets the cached answers.
    static void ResetCacheForTesting();
    static size_t CachedAnswers();

private:
    struct Span
    {
        int begin;
        int end;
        int kind;
    };

    // Cuts [begin, end) into spans, stopping after the one holding index.
    void CutRun(const UFontDescriptor* font, const char* text, int begin, int end, int index);
    bool IsDictionaryWord(const UFontDescriptor* font, const std::string& candidate);
    static std::map<std::string, bool>& Cache();

    std::vector<std::string> mWords;
    std::vector<Span> mSpans;
};
