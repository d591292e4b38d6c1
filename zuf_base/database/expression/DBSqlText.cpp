#include "DBSqlText.h"

#include "DBUtf8Convert.h"
#include "UException.h"

#include <charconv>
#include <cstring>

bool IsSafeSQLName(const char* name)
{
    if (name == nullptr)
        return true;
    for (const char* p = name; *p != '\0'; ++p)
    {
        switch (*p)
        {
        case '\'':
        case '"':
        case '`':
        case ';':
            return false;
        case '-':
            if (p[1] == '-')
                return false;
            break;
        case '/':
            if (p[1] == '*')
                return false;
            break;
        default:
            break;
        }
    }
    return true;
}

bool CheckSQLName(const char* name, const char* file, int line)
{
    if (IsSafeSQLName(name))
        return true;
    const std::string comment = std::string("refused SQL name: ") + name;
    UException::Assert("IsSafeSQLName(name)", comment.c_str(), file, line);
    return false;
}

void AppendSQLEscaped(std::string& out, const char* text)
{
    if (text == nullptr)
        return;
    for (const char* p = text; *p != '\0'; ++p)
    {
        out += *p;
        if (*p == '\'')
            out += '\'';
    }
}

std::string SQLTextLiteral(const char* text, bool utf8)
{
    std::string body;
    AppendSQLEscaped(body, text);
    if (utf8)
        body = ConvertToUTF8(body);
    std::string out;
    out.reserve(body.size() + 2);
    out += '\'';
    out += body;
    out += '\'';
    return out;
}

std::string SQLFloatText(float value)
{
    // A float widened to double has at most 39 digits before the point.
    char buffer[64];
    const auto res =
        std::to_chars(buffer, buffer + sizeof(buffer), static_cast<double>(value), std::chars_format::fixed, 6);
    return std::string(buffer, res.ptr);
}

std::string TranslateLikePattern(const char* pattern)
{
    // The six steps each replace one character and never produce the
    // characters of a later step's input that an earlier step has handled,
    // so one pass over the text gives the same result as six.
    std::string out;
    if (pattern == nullptr)
        return out;
    for (const char* p = pattern; *p != '\0'; ++p)
    {
        switch (*p)
        {
        case '!': out += "!!"; break;
        case '_': out += "!_"; break;
        case '%': out += "!%"; break;
        case '*': out += '%'; break;
        case '?': out += '_'; break;
        case '\'': out += "''"; break;
        default: out += *p; break;
        }
    }
    return out;
}

namespace
{
bool IsBlank(char c)
{
    return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

bool IsDigit(char c)
{
    return c >= '0' && c <= '9';
}

// Length of the numeric literal at the start of [p, end): an optional sign,
// digits with an optional fraction (or a fraction alone) and an optional
// exponent; 0 when there is none.
std::size_t NumberLength(const char* p, const char* end)
{
    const char* q = p;
    if (q < end && (*q == '+' || *q == '-'))
        ++q;
    const char* digits = q;
    while (q < end && IsDigit(*q))
        ++q;
    bool any = q > digits;
    if (q < end && *q == '.')
    {
        const char* frac = ++q;
        while (q < end && IsDigit(*q))
            ++q;
        any = any || q > frac;
    }
    if (!any)
        return 0;
    if (q < end && (*q == 'e' || *q == 'E'))
    {
        const char* e = q + 1;
        if (e < end && (*e == '+' || *e == '-'))
            ++e;
        const char* ed = e;
        while (e < end && IsDigit(*e))
            ++e;
        if (e > ed)
            q = e;
    }
    return static_cast<std::size_t>(q - p);
}

// Length of the quoted literal at the start of [p, end), its doubled quotes
// included; 0 when p does not start one that ends before `end`.
std::size_t LiteralLength(const char* p, const char* end)
{
    if (p >= end || *p != '\'')
        return 0;
    for (const char* q = p + 1; q < end; ++q)
    {
        if (*q != '\'')
            continue;
        if (q + 1 < end && q[1] == '\'')
        {
            ++q;
            continue;
        }
        return static_cast<std::size_t>(q + 1 - p);
    }
    return 0;
}

bool IsWellFormedList(const char* p, const char* end)
{
    while (p < end && IsBlank(*p))
        ++p;
    if (p == end)
        return true; // the empty list
    for (;;)
    {
        while (p < end && IsBlank(*p))
            ++p;
        std::size_t n = LiteralLength(p, end);
        if (n == 0)
            n = NumberLength(p, end);
        if (n == 0)
            return false;
        p += n;
        while (p < end && IsBlank(*p))
            ++p;
        if (p == end)
            return true;
        if (*p != ',')
            return false;
        ++p;
    }
}

// A body whose every quote is one of a doubled pair.
bool QuotesAllDoubled(const std::string& body)
{
    for (std::size_t i = 0; i < body.size(); ++i)
    {
        if (body[i] != '\'')
            continue;
        if (i + 1 < body.size() && body[i + 1] == '\'')
            ++i;
        else
            return false;
    }
    return true;
}

std::string SafeItem(const std::string& item)
{
    std::size_t b = 0;
    std::size_t e = item.size();
    while (b < e && IsBlank(item[b]))
        ++b;
    while (e > b && IsBlank(item[e - 1]))
        --e;
    const std::string core = item.substr(b, e - b);
    if (core.empty() || NumberLength(core.data(), core.data() + core.size()) == core.size())
        return item;

    // An item in quotes was meant as a literal: its body stands when its
    // quotes are already doubled. Any other item is the value itself.
    const bool enclosed = core.size() >= 2 && core.front() == '\'' && core.back() == '\'';
    const std::string body = enclosed ? core.substr(1, core.size() - 2) : core;
    std::string out = item.substr(0, b);
    out += '\'';
    if (enclosed && QuotesAllDoubled(body))
        out += body;
    else
        AppendSQLEscaped(out, body.c_str());
    out += '\'';
    out += item.substr(e);
    return out;
}
} // namespace

std::string SafeSQLListText(const char* list)
{
    if (list == nullptr)
        return std::string();
    const char* end = list + std::strlen(list);
    if (IsWellFormedList(list, end))
        return std::string(list, end);

    std::string out;
    const char* start = list;
    for (const char* p = list;; ++p)
    {
        if (p == end || *p == ',')
        {
            out += SafeItem(std::string(start, p));
            if (p == end)
                break;
            out += ',';
            start = p + 1;
        }
    }
    return out;
}

bool IsPlainSQLName(const char* name)
{
    if (name == nullptr || *name == '\0')
        return false;
    auto alpha = [](char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_'; };
    if (!alpha(*name))
        return false;
    for (const char* p = name + 1; *p != '\0'; ++p)
        if (!alpha(*p) && !(*p >= '0' && *p <= '9'))
            return false;
    return true;
}

std::string SQLQuotedName(const char* name)
{
    std::string out("\"");
    for (const char* p = name != nullptr ? name : ""; *p != '\0'; ++p)
    {
        out += *p;
        if (*p == '"')
            out += '"';
    }
    out += '"';
    return out;
}
