#include "UDBUserDefineFunc.h"

#include "DBUtf8Convert.h"
#include "UDBSession.h"

#include <sqlite3.h>

namespace
{
constexpr unsigned char kEscape = '!';

sqlite3_value* Value(void* value)
{
    return static_cast<sqlite3_value*>(value);
}

sqlite3_context* Context(void* context)
{
    return static_cast<sqlite3_context*>(context);
}

constexpr unsigned char FoldedByte(int byte)
{
    return static_cast<unsigned char>((byte >= 'A' && byte <= 'Z') ? byte - 'A' + 'a' : byte);
}
} // namespace

const unsigned char UDBUserDefineFunc::DBUpperToLower[256] = {
#define ZUF_FOLD_ROW(r)                                                                                             \
    FoldedByte(r + 0), FoldedByte(r + 1), FoldedByte(r + 2), FoldedByte(r + 3), FoldedByte(r + 4),                \
        FoldedByte(r + 5), FoldedByte(r + 6), FoldedByte(r + 7), FoldedByte(r + 8), FoldedByte(r + 9),            \
        FoldedByte(r + 10), FoldedByte(r + 11), FoldedByte(r + 12), FoldedByte(r + 13), FoldedByte(r + 14),       \
        FoldedByte(r + 15)
    ZUF_FOLD_ROW(0x00), ZUF_FOLD_ROW(0x10), ZUF_FOLD_ROW(0x20), ZUF_FOLD_ROW(0x30),
    ZUF_FOLD_ROW(0x40), ZUF_FOLD_ROW(0x50), ZUF_FOLD_ROW(0x60), ZUF_FOLD_ROW(0x70),
    ZUF_FOLD_ROW(0x80), ZUF_FOLD_ROW(0x90), ZUF_FOLD_ROW(0xA0), ZUF_FOLD_ROW(0xB0),
    ZUF_FOLD_ROW(0xC0), ZUF_FOLD_ROW(0xD0), ZUF_FOLD_ROW(0xE0), ZUF_FOLD_ROW(0xF0),
#undef ZUF_FOLD_ROW
};

std::int32_t UDBUserDefineFunc::GetDBIntValue(void* value)
{
    return static_cast<std::int32_t>(GetDBInt64Value(value));
}

std::int64_t UDBUserDefineFunc::GetDBInt64Value(void* value)
{
    return sqlite3_value_int64(Value(value));
}

std::string UDBUserDefineFunc::GetDBTextValue(void* value)
{
    const unsigned char* text = sqlite3_value_text(Value(value));
    if (text == nullptr)
        return std::string();
    std::string result(reinterpret_cast<const char*>(text));
    return UDBSession::m_bToUTF8 ? ConvertFromUTF8(result) : result;
}

const void* UDBUserDefineFunc::GetDBBlobValue(void* value)
{
    return sqlite3_value_blob(Value(value));
}

void UDBUserDefineFunc::ReturnDBIntValue(void* context, std::int32_t value)
{
    sqlite3_result_int(Context(context), value);
}

void UDBUserDefineFunc::ReturnDBInt64Value(void* context, std::int64_t value)
{
    sqlite3_result_int64(Context(context), value);
}

std::uint32_t UDBUserDefineFunc::DBGbkRead(const unsigned char* p, unsigned char stop, const unsigned char*& next)
{
    next = p;
    if (p == nullptr || *p == 0 || *p == stop)
        return 0;
    // A lead byte right before the terminator has no trail byte: it stands
    // alone, so the reader never steps over the end of the text.
    if (*p > 0x80 && p[1] != 0)
    {
        next = p + 2;
        return (static_cast<std::uint32_t>(p[0]) << 8) | p[1];
    }
    next = p + 1;
    return FoldedByte(*p);
}

bool UDBUserDefineFunc::DBIsLike(const unsigned char* pattern, const unsigned char* text, bool b_case_folded)
{
    static const unsigned char kEmpty[] = "";
    const unsigned char* p = pattern != nullptr ? pattern : kEmpty;
    const unsigned char* t = text != nullptr ? text : kEmpty;
    // The stop byte is the terminator itself: only the end of a text stops.
    auto read = [](const unsigned char*& at) -> std::uint32_t
    {
        const unsigned char* next = at;
        const std::uint32_t c = DBGbkRead(at, 0, next);
        at = next;
        return c;
    };
    auto same = [b_case_folded](std::uint32_t a, std::uint32_t b)
    {
        if (!b_case_folded)
        {
            a = a < 0x80 ? DBUpperToLower[a] : a;
            b = b < 0x80 ? DBUpperToLower[b] : b;
        }
        return a == b;
    };

    bool escaped = false;
    for (;;)
    {
        std::uint32_t c = read(p);
        if (c == 0)
            return *t == 0;
        if (!escaped)
        {
            if (c == '%')
            {
                while ((c = read(p)) == '%' || c == '_')
                    if (c == '_' && read(t) == 0)
                        return false;
                if (c == 0)
                    return true;
                if (c == kEscape && (c = read(p)) == 0)
                    return false;
                // Try the rest of the pattern after every place where the
                // character after the run of wildcards occurs in the text.
                for (std::uint32_t tc = read(t); tc != 0; tc = read(t))
                    if (same(c, tc) && DBIsLike(p, t, b_case_folded))
                        return true;
                return false;
            }
            if (c == '_')
            {
                if (read(t) == 0)
                    return false;
                continue;
            }
            if (c == kEscape)
            {
                escaped = true;
                continue;
            }
        }
        escaped = false;
        if (!same(c, read(t)))
            return false;
    }
}
