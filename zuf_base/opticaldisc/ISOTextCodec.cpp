#include "ISOTextCodec.h"

#include "UCharsetCodec.h"
#include "UGlobalCharsetCodec.h"
#include "UPeriPALImp.h"

#include <memory>
#include <vector>

namespace
{
// Well-formed UTF-8: no stray continuation byte, no overlong form, no
// surrogate, nothing beyond U+10FFFF.
bool IsUtf8(const std::string& text)
{
    const auto* p = reinterpret_cast<const unsigned char*>(text.data());
    const size_t n = text.size();
    for (size_t i = 0; i < n;)
    {
        const unsigned char c = p[i];
        size_t extra = 0;
        uint32_t min = 0;
        uint32_t code = 0;
        if (c < 0x80)
        {
            ++i;
            continue;
        }
        if ((c & 0xE0) == 0xC0)
            extra = 1, min = 0x80, code = c & 0x1F;
        else if ((c & 0xF0) == 0xE0)
            extra = 2, min = 0x800, code = c & 0x0F;
        else if ((c & 0xF8) == 0xF0)
            extra = 3, min = 0x10000, code = c & 0x07;
        else
            return false;
        if (n - i <= extra)
            return false;
        for (size_t k = 1; k <= extra; ++k)
        {
            if ((p[i + k] & 0xC0) != 0x80)
                return false;
            code = (code << 6) | (p[i + k] & 0x3F);
        }
        if (code < min || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF))
            return false;
        i += extra + 1;
    }
    return true;
}

void AppendUtf8(std::string& out, char16_t unit)
{
    if (unit < 0x80)
        out.push_back(static_cast<char>(unit));
    else if (unit < 0x800)
    {
        out.push_back(static_cast<char>(0xC0 | (unit >> 6)));
        out.push_back(static_cast<char>(0x80 | (unit & 0x3F)));
    }
    else
    {
        out.push_back(static_cast<char>(0xE0 | (unit >> 12)));
        out.push_back(static_cast<char>(0x80 | ((unit >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (unit & 0x3F)));
    }
}
} // namespace

namespace isoread
{
std::string NameInProcessCodePage(const std::string& name)
{
    if (IsUtf8(name))
        return name;
    const std::unique_ptr<UCharsetCodec> gbk(UGlobalCharsetCodec::CreatCharsetCodec("GBK"));
    if (gbk == nullptr)
        return name;
    std::string out;
    const char* p = name.c_str();
    while (*p != '\0')
    {
        const auto lead = static_cast<unsigned char>(p[0]);
        const int size = gbk->CharSize(p) == 2 && p[1] != '\0' ? 2 : 1;
        char16_t unit = static_cast<char16_t>(lead);
        // A byte of 0x80 and above is no character alone, nor is a code the
        // table does not hold.
        if (size == 2)
            unit = gbk->ToUnicode(lead * 256u + static_cast<unsigned char>(p[1]));
        if (lead >= 0x80 && (size == 1 || unit == 0 || (unit >= 0xD800 && unit <= 0xDFFF)))
            unit = 0xFFFD;
        AppendUtf8(out, unit);
        p += size;
    }
    return out;
}

std::string ToUcs2BE(const std::string& given)
{
    const std::string text = NameInProcessCodePage(given);
    std::string out;
    PeriPAL* pal = GetPeriPAL();
    if (pal->MultiByteToUnicode != nullptr)
    {
        // Each byte gives at most one unit; the converter keeps room for its
        // terminator.
        std::vector<char> buffer(2 * text.size() + 4);
        int32_t bytes = 0;
        pal->MultiByteToUnicode(text.c_str(), buffer.data(), static_cast<int32_t>(buffer.size()), &bytes, true);
        out.assign(buffer.data(), static_cast<size_t>(bytes));
        return out;
    }
    for (unsigned char c : text)
    {
        out.push_back('\0');
        out.push_back(static_cast<char>(c < 0x80 ? c : '_'));
    }
    return out;
}

std::string FromUcs2BE(const uint8_t* units, size_t bytes, size_t maxBytes)
{
    bytes &= ~static_cast<size_t>(1);
    PeriPAL* pal = GetPeriPAL();
    if (pal->UnicodeToMultiByte != nullptr)
    {
        std::vector<char> buffer(maxBytes + 1);
        pal->UnicodeToMultiByte(reinterpret_cast<const char*>(units), static_cast<int32_t>(bytes), buffer.data(),
                                static_cast<int32_t>(buffer.size()), true);
        return std::string(buffer.data());
    }
    std::string out;
    for (size_t i = 0; i + 1 < bytes && out.size() < maxBytes; i += 2)
    {
        const uint16_t unit = static_cast<uint16_t>(units[i] << 8 | units[i + 1]);
        if (unit == 0)
            break;
        out.push_back(static_cast<char>(unit < 0x80 ? unit : '_'));
    }
    return out;
}
} // namespace isoread
