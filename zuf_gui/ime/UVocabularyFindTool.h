#pragma once

#include "ZufGuiExport.h"

class UFontDescriptor;
class UVocabularyFindStrategy;

// Finds the word around a character of a text for a double click: numbers
// (with '.' and ':'), Latin words, or double-byte text, whose character
// stands as a word of its own here. One per process.
class ZUF_GUI_EXPORT UVocabularyFindTool
{
public:
    // Inline: every double click asks for it.
    static UVocabularyFindTool* Instance() { return &s_tool; }
    ~UVocabularyFindTool();
    UVocabularyFindTool(const UVocabularyFindTool&) = delete;
    UVocabularyFindTool& operator=(const UVocabularyFindTool&) = delete;

    // begin and end (one past) of the word holding character index of text;
    // both 0 for an empty text or an index outside 0..character count. An
    // index at the end means the last character.
    void FindVocabularyTool(const char* str, int index, const UFontDescriptor* font, int& begin, int& end);

private:
    constexpr UVocabularyFindTool() = default;

    // FindVocabularyTool past its checks, by the strategy of the clicked
    // character.
    void FindByStrategy(const char* str, int index, const UFontDescriptor* font, int& begin, int& end);

    // The one tool, constant-initialized (its constructor does nothing), so
    // it is there before any code runs and no first use needs a guard;
    // destroyed at exit.
    static UVocabularyFindTool s_tool;

    enum class Kind
    {
        None,
        Number,
        Latin,
        Chinese,
    };

    // The strategy of the last call, and its kind. The strategies hold
    // nothing from one call to the next, so a strategy of the kind wanted
    // serves again rather than being made anew.
    UVocabularyFindStrategy* mStrategy = nullptr;
    Kind mKind = Kind::None;
};
