#pragma once

#include "ZufGuiExport.h"

#include <memory>
#include <string>
#include <vector>

class UCharsetCodec;
class UFontDescriptor;

// The word found around a character: begin (its first character), end (one
// past its last) and a non-zero byte count for a valid record.
struct UVocabulary
{
    int begin = 0;
    int end = 0;
    short byte_num = 0;
};

// How the words of one kind of text are bounded. Positions are characters,
// sized by the font's codec; a character of another width than the one at
// the starting index always bounds the word.
class ZUF_GUI_EXPORT UVocabularyFindStrategy
{
public:
    UVocabularyFindStrategy() = default;
    virtual ~UVocabularyFindStrategy() = default;
    UVocabularyFindStrategy(const UVocabularyFindStrategy&) = delete;
    UVocabularyFindStrategy& operator=(const UVocabularyFindStrategy&) = delete;

    virtual UVocabulary FindVocabulary(const UFontDescriptor* font, const char* text, int index) = 0;
    // The first character of the word at index.
    virtual int GetBeginIndex(const UFontDescriptor* font, const char* text, int index);
    // One past the word at index, with its trailing blanks.
    virtual int GetEndIndex(const UFontDescriptor* font, const char* text, int index);
    virtual bool IsSeparator(unsigned code) = 0;

    // Byte count of character `index` of text (0 past the end).
    static int CharWidth(const UFontDescriptor* font, const char* text, int index);
    // A one-byte character's value; a wider one's first byte times 256 plus
    // its second, both unsigned.
    static unsigned CharCode(const UFontDescriptor* font, const char* text, int index);
    static int CharCount(const UFontDescriptor* font, const char* text);
    // Byte offsets of every character's start, and one past the last.
    static std::vector<int> CharStarts(const UFontDescriptor* font, const char* text);

    // A text measured into characters by one codec. A double click asks
    // for the same text many times, so the last few texts measured are
    // kept and found again by their bytes and codec: an edited text is
    // measured anew.
    struct CharTable
    {
        std::string bytes;
        const UCharsetCodec* codec = nullptr;
        std::string code; // the codec's name, for a codec made anew at a freed one's address
        std::vector<int> starts; // every character's first byte, and the size

        int Count() const { return static_cast<int>(starts.size()) - 1; }
        // Byte count of character i (0 outside the text).
        int Width(int i) const
        {
            return i < 0 || i >= Count() ? 0 : starts[static_cast<size_t>(i) + 1] - starts[static_cast<size_t>(i)];
        }
        // Code of character i (0 outside the text).
        unsigned Code(int i) const;
    };
    // The measured text; never null (a null text is empty).
    static std::shared_ptr<const CharTable> Table(const UFontDescriptor* font, const char* text);

    // How many measured texts are kept.
    static constexpr size_t KeptTables = 4;
};
