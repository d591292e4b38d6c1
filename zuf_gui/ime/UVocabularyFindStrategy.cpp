#include "UVocabularyFindStrategy.h"

#include "UCharsetCodec.h"
#include "UFontDescriptor.h"
#include "UGlobalCharsetCodec.h"

#include <algorithm>
#include <cstring>
#include <vector>

namespace
{
constexpr unsigned kBlank = 32;

const UCharsetCodec* CodecOf(const UFontDescriptor* font)
{
    if (font != nullptr && font->CharsetCodec() != nullptr)
        return font->CharsetCodec();
    return UGlobalCharsetCodec::Instance()->CharsetCodec();
}

// Byte offsets of every character start, and one past the last.
std::vector<int> Starts(const UFontDescriptor* font, const char* text)
{
    std::vector<int> starts{0};
    if (text == nullptr)
        return starts;
    const UCharsetCodec* codec = CodecOf(font);
    const int size = static_cast<int>(std::strlen(text));
    int at = 0;
    while (at < size)
    {
        const int step = codec != nullptr ? codec->CharSize(text + at) : 1;
        at += std::clamp(step, 1, size - at);
        starts.push_back(at);
    }
    return starts;
}
} // namespace

std::vector<int> UVocabularyFindStrategy::CharStarts(const UFontDescriptor* font, const char* text)
{
    return Starts(font, text);
}

int UVocabularyFindStrategy::CharCount(const UFontDescriptor* font, const char* text)
{
    return static_cast<int>(Starts(font, text).size()) - 1;
}

int UVocabularyFindStrategy::CharWidth(const UFontDescriptor* font, const char* text, int index)
{
    const std::vector<int> starts = Starts(font, text);
    if (index < 0 || index + 1 >= static_cast<int>(starts.size()))
        return 0;
    return starts[static_cast<size_t>(index) + 1] - starts[static_cast<size_t>(index)];
}

unsigned UVocabularyFindStrategy::CharCode(const UFontDescriptor* font, const char* text, int index)
{
    const std::vector<int> starts = Starts(font, text);
    if (index < 0 || index + 1 >= static_cast<int>(starts.size()))
        return 0;
    const auto* p = reinterpret_cast<const unsigned char*>(text + starts[static_cast<size_t>(index)]);
    const int width = starts[static_cast<size_t>(index) + 1] - starts[static_cast<size_t>(index)];
    if (width == 1)
        return p[0];
    return p[0] * 256u + p[1];
}

namespace
{
// The width and code of character i from the character starts, measured
// once per call so that a scan costs the word's length, not the text's.
struct CharTable
{
    const char* text;
    std::vector<int> starts;

    int Count() const { return static_cast<int>(starts.size()) - 1; }
    int Width(int i) const
    {
        return i < 0 || i >= Count() ? 0 : starts[static_cast<size_t>(i) + 1] - starts[static_cast<size_t>(i)];
    }
    unsigned Code(int i) const
    {
        const int width = Width(i);
        if (width == 0)
            return 0;
        const auto* p = reinterpret_cast<const unsigned char*>(text + starts[static_cast<size_t>(i)]);
        return width == 1 ? p[0] : p[0] * 256u + p[1];
    }
};
} // namespace

int UVocabularyFindStrategy::GetBeginIndex(const UFontDescriptor* font, const char* text, int index)
{
    const CharTable t{text, Starts(font, text)};
    const int n = t.Count();
    if (index >= n || index < 0)
        return 0;
    const int w = t.Width(index);
    auto word = [&](int i) {
        const unsigned code = t.Code(i);
        return t.Width(i) == w && code != kBlank && !IsSeparator(code);
    };
    const unsigned code = t.Code(index);
    if (code != kBlank)
    {
        if (IsSeparator(code))
            return index;
        int i = index;
        while (i > 0 && word(i - 1))
            --i;
        return i;
    }
    // On a blank: the word left of the blanks.
    int i = index;
    while (i > 0 && t.Code(i - 1) == kBlank)
    {
        if (t.Width(i - 1) != w)
            return i;
        --i;
    }
    if (i == 0)
        return 0;
    const int left = i - 1;
    const unsigned leftCode = t.Code(left);
    if (t.Width(left) != w)
        return i;
    if (IsSeparator(leftCode))
        return left;
    i = left;
    while (i > 0 && word(i - 1))
        --i;
    return i;
}

int UVocabularyFindStrategy::GetEndIndex(const UFontDescriptor* font, const char* text, int index)
{
    const CharTable t{text, Starts(font, text)};
    const int n = t.Count();
    if (index >= n)
        return n;
    if (index < 0)
        return 0;
    const int w = t.Width(index);
    auto blank = [&](int i) { return t.Width(i) == w && t.Code(i) == kBlank; };
    const unsigned code = t.Code(index);
    int i = index;
    if (code == kBlank)
    {
        while (i < n && blank(i))
            ++i;
        return i;
    }
    if (IsSeparator(code))
        return index + 1;
    while (i < n && t.Width(i) == w && t.Code(i) != kBlank && !IsSeparator(t.Code(i)))
        ++i;
    // Trailing blanks of the same width belong to the word.
    while (i < n && blank(i))
        ++i;
    return i;
}
