#pragma once

#include "ZufGuiExport.h"

#include <algorithm>
#include <memory>
#include <string>
#include <typeinfo>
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
        // The text's bytes and a terminating zero, copied to the same
        // offset within 64 bytes as the text they came from: clicks compare
        // the text with them, and the compare runs fastest when both are
        // aligned alike.
        class Bytes
        {
        public:
            void assign(const char* text, size_t n);
            const char* data() const { return mData; }
            const char* c_str() const { return mData; }
            size_t size() const { return mSize; }
            char operator[](size_t i) const { return mData[i]; }

        private:
            std::unique_ptr<char[]> mStorage;
            const char* mData = "";
            size_t mSize = 0;
        };
        Bytes bytes;
        const UCharsetCodec* codec = nullptr;
        // The codec's class, for a codec made anew at a freed one's
        // address: the codecs hold no state, so their class decides how
        // they size characters (their name does not: a codec of another
        // class may bear the same name).
        const std::type_info* codecClass = nullptr;
        std::vector<int> starts; // every character's first byte, and the size

        int Count() const { return static_cast<int>(starts.size()) - 1; }
        // Byte count of character i (0 outside the text).
        int Width(int i) const
        {
            return i < 0 || i >= Count() ? 0 : starts[static_cast<size_t>(i) + 1] - starts[static_cast<size_t>(i)];
        }
        // Code of character i (0 outside the text).
        unsigned Code(int i) const
        {
            const int width = Width(i);
            if (width == 0)
                return 0;
            const auto* p = reinterpret_cast<const unsigned char*>(bytes.data() + starts[static_cast<size_t>(i)]);
            return width == 1 ? p[0] : p[0] * 256u + p[1];
        }
    };
    // The measured text; never null (a null text is empty).
    static std::shared_ptr<const CharTable> Table(const UFontDescriptor* font, const char* text);

    // How many measured texts are kept.
    static constexpr size_t KeptTables = 4;
    // A codec sizes a character from its first bytes, never more than these.
    static constexpr size_t SizingBytes = 8;

    // The bytes of a text that decide its characters 0 to j: from the
    // first byte to SizingBytes past the start of character j, or the whole
    // text with its terminating zero when that comes first or j lies past
    // the last character.
    static size_t DecidingBytes(const CharTable& t, int j)
    {
        const size_t whole = t.bytes.size() + 1;
        if (j < 0 || j >= t.Count())
            return whole;
        return std::min(whole, static_cast<size_t>(t.starts[static_cast<size_t>(j)]) + SizingBytes);
    }

    // A kept measured text found for a text from only the bytes a click
    // needs: the text agrees with the table's bytes on its first `agreed`
    // bytes (the table's size plus one: the whole text, zero included).
    // The table is a kept one, valid until the next text is measured.
    struct Agreement
    {
        const CharTable* table = nullptr;
        size_t agreed = 0;

        // Reads on until the text is known to agree on its first n bytes
        // (at most the table's size plus one); false when it differs there.
        bool Extend(const char* text, size_t n) { return n <= agreed || ExtendFurther(text, n); }

    private:
        bool ExtendFurther(const char* text, size_t n);
    };
    // A kept table that agrees with the text on the bytes deciding its
    // characters 0 to index + reach (reach >= 0: what the caller goes on to
    // read past index); the text measured whole (and kept) when no kept
    // table does or index lies outside them.
    static Agreement Agree(const UFontDescriptor* font, const char* text, int index, int reach = 0);
    // The text measured whole (and kept).
    static Agreement Exact(const UFontDescriptor* font, const char* text);

protected:
    // The codec that measures text in the font: its own, else the
    // process's (null without either).
    static const UCharsetCodec* CodecFor(const UFontDescriptor* font);
    // Whether the table was measured by the font's codec (CodecFor, not
    // null), known by its address and class.
    static bool MeasuredFor(const CharTable& t, const UFontDescriptor* font);
    // The kept table's owner, null when it is no longer kept.
    static std::shared_ptr<const CharTable> KeptTable(const CharTable* table);
    // GetBeginIndex and GetEndIndex on a measured text.
    int BeginIn(const CharTable& t, int index);
    int EndIn(const CharTable& t, int index);

private:
    static std::vector<std::shared_ptr<const CharTable>>& Kept();
};
