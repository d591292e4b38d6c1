/*
 * Splits a text into characters with the font's codec and finds the word around a character index.
 * Table measures a text once into character start offsets and keeps the result; Agree reuses a
 * kept table after comparing only the leading bytes that matter. BeginIn and EndIn walk the table
 * and ask the virtual IsSeparator where words break. The kept list is shared by every finder,
 * ordered by last use and reordered even by lookups.
 */
#include "UVocabularyFindStrategy.h"

#include "UCharsetCodec.h"
#include "UFontDescriptor.h"
#include "UGlobalCharsetCodec.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <vector>

namespace
{
constexpr unsigned kBlank = 32;

const UCharsetCodec* CodecOf(const UFontDescriptor* font)
{
    if (font != nullptr && font->CharsetCodec() != nullptr)
        return font->CharsetCodec();
    static const UGlobalCharsetCodec* const s_global = UGlobalCharsetCodec::Instance();
    return s_global->CharsetCodec();
}

// Whether the table was measured by this codec (null for none): the same
// object, or one of the same class made at its address.
bool MeasuredBy(const UVocabularyFindStrategy::CharTable& t, const UCharsetCodec* codec)
{
    // Only the address of the kept codec is compared, as its object may be gone; typeid reads the
    // caller's codec instead.
    if (t.codec != codec)
        return false;
    return codec == nullptr ? t.codecClass == nullptr : t.codecClass != nullptr && typeid(*codec) == *t.codecClass;
}

// Byte offsets of every character start, and one past the last.
std::vector<int> Starts(const UCharsetCodec* codec, const char* text, int size)
{
    std::vector<int> starts{0};
    starts.reserve(static_cast<size_t>(size) + 1);
    int at = 0;
    while (at < size)
    {
        const int step = codec != nullptr ? codec->CharSize(text + at) : 1;
        // The clamp moves on by at least one byte and never past size, so a codec answering 0
        // cannot stall the loop. Single-byte "abc" gives 0, 1, 2, 3; an empty text gives just 0.
        at += std::clamp(step, 1, size - at);
        starts.push_back(at);
    }
    return starts;
}
} // namespace

void UVocabularyFindStrategy::CharTable::Bytes::assign(const char* text, size_t n)
{
    constexpr uintptr_t kAlign = 64;
    mStorage = std::make_unique_for_overwrite<char[]>(n + kAlign);
    // Gives the copy the same offset within a 64-byte block as the source: text at 1000 and
    // storage at 2064 give a shift of 24, and 2088 % 64 equals 1000 % 64, which is 40. The shift
    // is at most 63, so n bytes and the terminator fit in n + 64.
    const uintptr_t shift =
        (reinterpret_cast<uintptr_t>(text) - reinterpret_cast<uintptr_t>(mStorage.get())) % kAlign;
    char* at = mStorage.get() + shift;
    std::memcpy(at, text, n);
    at[n] = '\0';
    mData = at;
    mSize = n;
}

std::vector<std::shared_ptr<const UVocabularyFindStrategy::CharTable>>& UVocabularyFindStrategy::Kept()
{
    // Most recently used first; GUI thread only, like the whole finder.
    static std::vector<std::shared_ptr<const CharTable>> s_kept;
    return s_kept;
}

std::shared_ptr<const UVocabularyFindStrategy::CharTable> UVocabularyFindStrategy::Table(const UFontDescriptor* font,
                                                                                       const char* text)
{
    std::vector<std::shared_ptr<const CharTable>>& s_kept = Kept();
    if (text == nullptr)
        text = "";
    const UCharsetCodec* codec = CodecOf(font);
    const size_t size = std::strlen(text);
    for (size_t i = 0; i < s_kept.size(); ++i)
    {
        const CharTable& kept = *s_kept[i];
        if (MeasuredBy(kept, codec) && kept.bytes.size() == size && std::memcmp(kept.bytes.data(), text, size) == 0)
        {
            // Moves the hit to the front and keeps the order of the rest: a hit at index 2 turns
            // 0, 1, 2, 3 into 2, 0, 1, 3.
            std::rotate(s_kept.begin(), s_kept.begin() + static_cast<std::ptrdiff_t>(i),
                        s_kept.begin() + static_cast<std::ptrdiff_t>(i) + 1);
            return s_kept.front();
        }
    }
    auto table = std::make_shared<CharTable>();
    table->bytes.assign(text, size);
    table->codec = codec;
    table->codecClass = codec != nullptr ? &typeid(*codec) : nullptr;
    table->starts = Starts(codec, text, static_cast<int>(size));
    // Drops the table unused for longest; a shared_ptr keeps it alive, but a bare pointer, as in
    // an Agreement, is no longer good.
    if (s_kept.size() == KeptTables)
        s_kept.pop_back();
    s_kept.insert(s_kept.begin(), table);
    return table;
}

// Compares addresses without reading through the argument, and gives null when no kept table has
// that address.
std::shared_ptr<const UVocabularyFindStrategy::CharTable> UVocabularyFindStrategy::KeptTable(const CharTable* table)
{
    for (const std::shared_ptr<const CharTable>& kept : Kept())
    {
        if (kept.get() == table)
            return kept;
    }
    return nullptr;
}

const UCharsetCodec* UVocabularyFindStrategy::CodecFor(const UFontDescriptor* font)
{
    return CodecOf(font);
}

bool UVocabularyFindStrategy::MeasuredFor(const CharTable& t, const UFontDescriptor* font)
{
    const UCharsetCodec* codec = CodecOf(font);
    return codec != nullptr && MeasuredBy(t, codec);
}

// n must not be less than agreed, or the unsigned difference wraps. After a mismatch agreed keeps
// its value, so the earlier agreement still holds.
bool UVocabularyFindStrategy::Agreement::ExtendFurther(const char* text, size_t n)
{
    // The first `agreed` bytes hold no zero, so the text goes on at least
    // that far; strncmp stops at the text's end.
    if (std::strncmp(text + agreed, table->bytes.c_str() + agreed, n - agreed) != 0)
        return false;
    agreed = n;
    return true;
}

// The table returned may come from another text that shares only the first n bytes, so characters
// beyond them need ExtendFurther first. A null text or codec, or a negative index, goes straight
// to the full comparison in Exact.
UVocabularyFindStrategy::Agreement UVocabularyFindStrategy::Agree(const UFontDescriptor* font, const char* text,
                                                                  int index, int reach)
{
    std::vector<std::shared_ptr<const CharTable>>& kept = Kept();
    const UCharsetCodec* codec = CodecOf(font);
    if (text != nullptr && codec != nullptr && index >= 0)
    {
        for (size_t i = 0; i < kept.size(); ++i)
        {
            const CharTable& t = *kept[i];
            if (index >= t.Count() || !MeasuredBy(t, codec))
                continue;
            const size_t n = DecidingBytes(t, index + std::max(reach, 0));
            if (std::strncmp(text, t.bytes.c_str(), n) == 0)
            {
                if (i != 0)
                    std::rotate(kept.begin(), kept.begin() + static_cast<std::ptrdiff_t>(i),
                                kept.begin() + static_cast<std::ptrdiff_t>(i) + 1);
                return {kept.front().get(), n};
            }
        }
    }
    return Exact(font, text);
}

UVocabularyFindStrategy::Agreement UVocabularyFindStrategy::Exact(const UFontDescriptor* font, const char* text)
{
    // The kept list holds the table.
    const CharTable* table = Table(font, text).get();
    return {table, table->bytes.size() + 1};
}

std::vector<int> UVocabularyFindStrategy::CharStarts(const UFontDescriptor* font, const char* text)
{
    return Table(font, text)->starts;
}

int UVocabularyFindStrategy::CharCount(const UFontDescriptor* font, const char* text)
{
    return Table(font, text)->Count();
}

int UVocabularyFindStrategy::CharWidth(const UFontDescriptor* font, const char* text, int index)
{
    return Table(font, text)->Width(index);
}

unsigned UVocabularyFindStrategy::CharCode(const UFontDescriptor* font, const char* text, int index)
{
    return Table(font, text)->Code(index);
}

int UVocabularyFindStrategy::GetBeginIndex(const UFontDescriptor* font, const char* text, int index)
{
    return BeginIn(*Table(font, text), index);
}

int UVocabularyFindStrategy::GetEndIndex(const UFontDescriptor* font, const char* text, int index)
{
    return EndIn(*Table(font, text), index);
}

int UVocabularyFindStrategy::BeginIn(const CharTable& t, int index)
{
    const int n = t.Count();
    if (index >= n || index < 0)
        return 0;
    const int w = t.Width(index);
    // A change of width ends a word just as a blank or separator does.
    auto word = [&](int i) {
        const unsigned code = t.Code(i);
        return t.Width(i) == w && code != kBlank && !IsSeparator(code);
    };
    const unsigned code = t.Code(index);
    // Blanks are sorted out before IsSeparator is asked, because a finder such as UNumFindStrategy
    // counts them as separators too.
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
    // In "ab  cd", index 3 steps back to 2, then the word walk below goes from 1 to 0.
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

// Returns one past the word's last character, trailing blanks included: "ab  cd" gives 4 for index
// 0 and for index 3. An index at or past the count yields n, which with BeginIn's 0 spans the
// whole text.
int UVocabularyFindStrategy::EndIn(const CharTable& t, int index)
{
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
