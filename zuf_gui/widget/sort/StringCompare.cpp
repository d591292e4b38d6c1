#include "StringCompare.h"

#include "CStringFunctions.h"
#include "RudevUrudev.h"
#include "UCharsetCodec.h"
#include "UFontDescriptor.h"
#include "UGlobalCharsetCodec.h"
#include "UPinYinTool.h"

#include <cstring>
#include <memory>
#include <string>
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
std::string LastPinyin(const char* p)
{
    std::vector<std::string> readings;
    UPinYinTool::Instance()->ConvertHzToPy(p, readings, std::string());
    return readings.empty() ? std::string() : readings.back();
}

int Walk(const UCharsetCodec& codec, const char* p, const char* q)
{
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
            difference = Stricmp(LastPinyin(p).c_str(), LastPinyin(q).c_str());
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
