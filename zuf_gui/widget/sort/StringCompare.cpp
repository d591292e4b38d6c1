#include "StringCompare.h"

#include "CStringFunctions.h"
#include "RudevUrudev.h"
#include "UCharsetCodec.h"
#include "UFontDescriptor.h"
#include "UGlobalCharsetCodec.h"
#include "UPerThread.h"
#include "UPinYinTool.h"

#include <cstring>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace
{
// The interface language whose texts are compared in GBK whatever the font.
constexpr int kGbkSortLanguage = 13;

// The byte length of the character at p. A lead byte whose trail bytes the
// terminator cuts off counts as one byte: stepping over its full size would
// pass the end of the text.
int WholeCharSize(const UCharsetCodec& codec, const char* p)
{
    const int size = codec.CharSize(p);
    if (size <= 1)
        return 1;
    for (int i = 1; i < size; ++i)
    {
        if (p[i] == '\0')
            return 1;
    }
    return size;
}

int UpperSignedByte(char c)
{
    if (c >= 'a' && c <= 'z')
        c = static_cast<char>(c - 'a' + 'A');
    return static_cast<signed char>(c);
}

// The last of the pinyin readings of the text from p on; "" when it has none.
std::string ConvertLastPinyin(const char* p)
{
    return UPinYinTool::Instance()->LastHzToPy(p);
}

struct TextHash
{
    using is_transparent = void;
    size_t operator()(std::string_view text) const { return std::hash<std::string_view>()(text); }
};

// The memo's size, in bytes of texts and readings, at which it starts anew.
constexpr size_t kMemoBytes = size_t(4) << 20;

// LastPinyin of each text asked before. A sort compares every caption with
// many others, and turning a text into pinyin costs far more than comparing
// two readings. The readings hold for the pinyin tool that gave them (a new
// tool may read another database). One memo per thread, so that no thread
// reads what another writes.
struct PinyinMemo
{
    std::uint64_t serial = 0;
    size_t bytes = 0;
    std::unordered_map<std::string, std::string, TextHash, std::equal_to<>> readings;
};

// The memo for this thread, started anew for a new pinyin tool or when it
// has grown too big. Taken once per comparison: the readings it hands out
// stay valid until the next time it is taken.
PinyinMemo& TakeMemo()
{
    PinyinMemo& memo = UPerThread::Get<PinyinMemo>();
    const std::uint64_t serial = UPinYinTool::Instance()->GetSerial();
    if (memo.serial != serial || memo.bytes > kMemoBytes)
    {
        memo.readings.clear();
        memo.bytes = 0;
        memo.serial = serial;
    }
    return memo;
}

const std::string& LastPinyin(PinyinMemo& memo, const char* p)
{
    const std::string_view text(p);
    const auto known = memo.readings.find(text);
    if (known != memo.readings.end())
        return known->second;
    std::string reading = ConvertLastPinyin(p);
    memo.bytes += text.size() + reading.size() + 2 * sizeof(std::string);
    return memo.readings.emplace(std::string(text), std::move(reading)).first->second;
}

int Walk(const UCharsetCodec& codec, const char* p, const char* q)
{
    PinyinMemo* memo = nullptr;
    int difference = 0;
    while (*p != '\0' && *q != '\0' && difference == 0)
    {
        const int a = WholeCharSize(codec, p);
        const int b = WholeCharSize(codec, q);
        if (a != b)
            difference = a - b;
        else if (a == 1)
            difference = UpperSignedByte(*p) - UpperSignedByte(*q);
        else if (a == 2)
        {
            if (memo == nullptr)
                memo = &TakeMemo();
            difference = Stricmp(LastPinyin(*memo, p).c_str(), LastPinyin(*memo, q).c_str());
        }
        else
            difference = static_cast<signed char>(*p) - static_cast<signed char>(*q);
        p += a;
        q += b;
    }
    if (difference != 0)
        return difference;
    if (*p != '\0')
        return 1;
    return *q != '\0' ? -1 : 0;
}

// The text in GBK; the text itself when it does not convert, so that no
// text loses its bytes and each one always compares in the same form.
std::string ToGbk(const char* from, const char* text)
{
    std::string out;
    if (!UGlobalCharsetCodec::Convert(from, "GBK", out, text))
        out = text;
    return out;
}
} // namespace

int StringCompare(const char* first, const char* second, UFontDescriptor* font)
{
    if (first == nullptr)
        return second != nullptr ? -1 : 0;
    if (second == nullptr)
        return 1;
    const UCharsetCodec* codec =
        font != nullptr ? font->CharsetCodec() : UGlobalCharsetCodec::Instance()->CharsetCodec();
    if (codec == nullptr)
        return Stricmp(first, second);
    if (RudevUrudev::GetLocalLanguage() == kGbkSortLanguage && std::strcmp(codec->CurrentCode(), "GBK") != 0)
    {
        const std::unique_ptr<UCharsetCodec> gbk(UGlobalCharsetCodec::CreatCharsetCodec("GBK"));
        if (gbk != nullptr)
        {
            const std::string a = ToGbk(codec->CurrentCode(), first);
            const std::string b = ToGbk(codec->CurrentCode(), second);
            return Walk(*gbk, a.c_str(), b.c_str());
        }
    }
    return Walk(*codec, first, second);
}
