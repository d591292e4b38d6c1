#pragma once

#include "UVocabularyFindStrategy.h"
#include "ZufGuiExport.h"

#include <cstring>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

// The words of Chinese text, which has no blanks between them: the run of
// Chinese characters around the index is cut into dictionary words,
// longest first (at most 10 characters), by asking the pinyin dictionary
// for the words of each candidate's readings. Answers are kept in a
// process-wide cache, so clicking the same text again asks nothing. One-
// byte characters and the GBK symbol rows are separators.
//
// The cut from a run's start is the same whichever of its characters is
// clicked, so the cache also keeps, for the last few texts, each run's cut
// as far as the clicks have reached: a click there finds its span by its
// position, and a click further on goes on cutting where the last one
// stopped, asking the dictionary what the full cut would have asked, in the
// same order. A kept text is read only as far as the clicked word depends
// on. The run clicked last is kept at hand, so that a click again in it
// reads the text once and looks nothing up.
class ZUF_GUI_EXPORT UChnVocabularyFindStrategy : public UVocabularyFindStrategy
{
public:
    // The longest candidate tried, in characters.
    static constexpr int MaxWordChars = 10;
    // How many texts keep the cuts of their runs.
    static constexpr size_t KeptCutTexts = 4;

    UChnVocabularyFindStrategy();
    ~UChnVocabularyFindStrategy() override;

    UVocabulary FindVocabulary(const UFontDescriptor* font, const char* text, int index) override;
    bool IsSeparator(unsigned code) override;
    // A click again in the run clicked last, cut past it, of a text that
    // agrees with the one clicked then as far as the word depends on: its
    // word, without asking the dictionary. False (and nothing changed)
    // otherwise. Inline, so that the tool takes such a click without a
    // call: it reads the text once and looks nothing up.
    bool FindAgain(const UFontDescriptor* font, const char* text, int index, int& begin, int& end);
    // FindVocabulary on a text found to agree with a kept measured text
    // (Agree, with a reach of MaxWordChars - 1 to need no more reading).
    void FindAgreed(const UFontDescriptor* font, const char* text, int index, Agreement agreement,
                    UVocabulary& vocabulary);

    // For test programs: forgets the cached answers and the cuts made
    // from them.
    static void ResetCacheForTesting();
    static size_t CachedAnswers();

private:
    struct Span
    {
        int begin;
        int end;
        int kind;
    };

    // Where a character lies in its span: how many characters of the span
    // come before it, and the span's length (at most MaxWordChars).
    struct Place
    {
        unsigned char before;
        unsigned char length;
    };
    // A run of Chinese characters, [begin, end), and the place of each
    // character cut from its start so far.
    struct RunCut
    {
        int begin;
        int end;
        std::vector<Place> places;
    };
    // The runs of one measured text that clicks have cut, by begin.
    struct TextCuts
    {
        std::shared_ptr<const CharTable> table;
        std::vector<RunCut> runs;
    };
    // The dictionary's answers by GBK text, and the cuts made from them,
    // most recently used text first: a cut holds only while the answers it
    // was made from do, so both are forgotten together.
    struct WordCache
    {
        std::map<std::string, bool> answers;
        std::vector<TextCuts> texts;
    };
    // The run clicked last, at hand for the next click: its text's table
    // (held by the cache's cuts), the run and what is cut of it. Set by
    // every click that goes through the cuts, emptied when they are
    // forgotten or their texts and runs may move; plain data, so reading it
    // needs no guard.
    struct Recent
    {
        const CharTable* table = nullptr;
        int begin = 0;
        int end = 0;
        int cut = 0; // characters placed from begin
        const Place* places = nullptr;
    };
    static Recent s_recent;

    // A clicked character of a run, neither blank nor separator.
    bool IsRunCharacter(const CharTable& t, int index);
    // The run of the character at index in the measured text's cuts, found
    // or added; null for a table no longer kept.
    RunCut* RunOf(const CharTable* table, int index);
    // The span of the run holding index, the run cut on as far as needed;
    // the run becomes the recent one.
    void CutTo(const UFontDescriptor* font, const CharTable& t, RunCut& run, int index, UVocabulary& vocabulary);
    // Cuts [begin, end) into spans, stopping after the one holding index.
    void CutRun(const UFontDescriptor* font, const CharTable& t, int begin, int end, int index);
    // Characters in the span that starts at p of a run ending at end: the
    // longest dictionary word there, else 1.
    int SpanLength(const UFontDescriptor* font, const CharTable& t, int p, int end);
    bool IsDictionaryWord(const UFontDescriptor* font, const std::string& candidate);
    static WordCache& Cache();

    std::vector<std::string> mWords;
    std::vector<Span> mSpans;
};

inline bool UChnVocabularyFindStrategy::FindAgain(const UFontDescriptor* font, const char* text, int index, int& begin,
                                                  int& end)
{
    const Recent& recent = s_recent;
    if (index < recent.begin || index >= recent.begin + recent.cut)
        return false;
    const CharTable& t = *recent.table;
    if (!MeasuredFor(t, font))
        return false;
    // What the word depends on (see FindAgreed); the character at index is
    // among it.
    const size_t deciding = DecidingBytes(t, std::min(recent.end, index + MaxWordChars - 1));
    if (std::strncmp(text, t.bytes.c_str(), deciding) != 0)
        return false;
    const Place place = recent.places[index - recent.begin];
    begin = index - place.before;
    end = begin + place.length;
    return true;
}
