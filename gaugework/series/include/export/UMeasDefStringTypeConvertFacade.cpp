#include "UMeasDefStringTypeConvertFacade.h"

#include "UGlobalCharsetCodec.h"
#include "UPerThread.h"
#include "UXmlParserCoder.h"

#include <clocale>
#include <cstdlib>
#include <cstring>
#include <cstdint>
#include <cwchar>
#include <locale.h>
#include <unistd.h>
#include <memory>
#include <stdexcept>
#include <string_view>
#include <vector>

namespace
{
[[noreturn]] void BadConversion() { throw std::range_error("bad conversion"); }

bool IsSurrogate(char32_t c) { return c >= 0xD800 && c <= 0xDFFF; }

// The character-type locale the environment names for the user (LC_ALL,
// LC_CTYPE, LANG; LOCPATH where it was compiled to), made once per thread
// for each setting it meets: making one reads its files, which would cost
// more than the conversions it serves.
class UserLocaleCache
{
public:
    UserLocaleCache() = default;
    ~UserLocaleCache() { Drop(); }
    UserLocaleCache(const UserLocaleCache&) = delete;
    UserLocaleCache& operator=(const UserLocaleCache&) = delete;

    // Null when the environment names no locale this system has.
    locale_t Get()
    {
        if (m_bMade && Unchanged())
            return m_Locale;
        // One pass over the environment for the four settings.
        std::string_view values[kVariables];
        const char* entries[kVariables] = {};
        for (char** p_entry = environ; p_entry != nullptr && *p_entry != nullptr; ++p_entry)
        {
            const char* sz_entry = *p_entry;
            if (sz_entry[0] != 'L')
                continue;
            for (std::size_t i = 0; i < kVariables; ++i)
            {
                const std::size_t n_len = kNames[i].size();
                if (std::strncmp(sz_entry, kNames[i].data(), n_len) == 0 && sz_entry[n_len] == '=')
                {
                    values[i] = sz_entry + n_len + 1;
                    entries[i] = sz_entry;
                    break;
                }
            }
        }
        m_vecEntries.clear();
        for (char** p_entry = environ; p_entry != nullptr && *p_entry != nullptr; ++p_entry)
            m_vecEntries.push_back(*p_entry);
        for (std::size_t i = 0; i < kVariables; ++i)
        {
            m_szEntries[i] = entries[i];
            m_strEntryTexts[i] = entries[i] != nullptr ? entries[i] : "";
        }
        bool b_same = m_bMade;
        for (std::size_t i = 0; i < kVariables; ++i)
        {
            if (!b_same || values[i] != m_strValues[i])
            {
                b_same = false;
                m_strValues[i] = values[i];
            }
        }
        if (b_same)
            return m_Locale;
        Drop();
        m_Locale = newlocale(LC_CTYPE_MASK, "", static_cast<locale_t>(nullptr));
        m_bMade = true;
        return m_Locale;
    }

private:
    // Whether the environment is the one last read: the same entries in the
    // same order (setting, adding or taking away a variable changes them),
    // and the four settings' texts as they were (an entry may be changed in
    // place).
    bool Unchanged() const
    {
        char** p_entry = environ;
        if (p_entry == nullptr)
            return m_vecEntries.empty();
        for (const char* sz_entry : m_vecEntries)
        {
            if (*p_entry != sz_entry)
                return false;
            ++p_entry;
        }
        if (*p_entry != nullptr)
            return false;
        for (std::size_t i = 0; i < kVariables; ++i)
            if (m_szEntries[i] != nullptr && std::strcmp(m_szEntries[i], m_strEntryTexts[i].c_str()) != 0)
                return false;
        return true;
    }

    void Drop()
    {
        if (m_Locale != static_cast<locale_t>(nullptr))
            freelocale(m_Locale);
        m_Locale = static_cast<locale_t>(nullptr);
        m_bMade = false;
    }

    static constexpr std::size_t kVariables = 4;
    static constexpr std::string_view kNames[kVariables] = {"LOCPATH", "LC_ALL", "LC_CTYPE", "LANG"};
    std::string m_strValues[kVariables];
    // The environment's entries when it was last read, and the entries of
    // the four settings among them (null: not set) with their texts.
    std::vector<const char*> m_vecEntries;
    const char* m_szEntries[kVariables] = {};
    std::string m_strEntryTexts[kVariables];
    locale_t m_Locale = static_cast<locale_t>(nullptr);
    bool m_bMade = false;
};

// What a thread keeps between conversions, in one place: the lists are
// converted line by line, and every thread-local costs a lookup.
struct ThreadConversionState
{
    UserLocaleCache locale;
    std::wstring chars;
    std::string bytes;
};

// Out of line: inlined, the compiler asks the loader for the thread's
// block again at every use of the state rather than keep its address, a
// library call each time. Hundreds of bytes: behind the thread's pointer.
[[gnu::noinline]] ThreadConversionState& ConversionState()
{
    return UPerThread::Get<ThreadConversionState>();
}

// The user's default locale on the calling thread for the life of the
// object; the thread's own locale comes back afterwards. When the
// environment names no locale this system has, the thread's locale stays.
class ScopedUserLocale
{
public:
    explicit ScopedUserLocale(UserLocaleCache& cache)
    {
        m_Locale = cache.Get();
        if (m_Locale != static_cast<locale_t>(nullptr))
            m_Previous = uselocale(m_Locale);
    }
    ~ScopedUserLocale()
    {
        if (m_Locale != static_cast<locale_t>(nullptr))
            uselocale(m_Previous);
    }
    ScopedUserLocale(const ScopedUserLocale&) = delete;
    ScopedUserLocale& operator=(const ScopedUserLocale&) = delete;

private:
    locale_t m_Locale = static_cast<locale_t>(nullptr);
    locale_t m_Previous = static_cast<locale_t>(nullptr);
};

void AppendUtf16(char32_t c, std::u16string& out)
{
    if (c < 0x10000)
    {
        out.push_back(static_cast<char16_t>(c));
        return;
    }
    c -= 0x10000;
    out.push_back(static_cast<char16_t>(0xD800 + (c >> 10)));
    out.push_back(static_cast<char16_t>(0xDC00 + (c & 0x3FF)));
}

// The multi-byte text of the wide text under the thread's locale; false
// when a character has no form there (a lone surrogate has none).
bool WideToMultiByte(const std::u16string& str_wide, std::string& out, ThreadConversionState& scratch)
{
    std::string& t_bytes = scratch.bytes;
    std::wstring& str_chars = scratch.chars;
    str_chars.clear();
    for (std::size_t i = 0; i < str_wide.size(); ++i)
    {
        char32_t c = str_wide[i];
        if (c >= 0xD800 && c <= 0xDBFF && i + 1 < str_wide.size() && str_wide[i + 1] >= 0xDC00 &&
            str_wide[i + 1] <= 0xDFFF)
        {
            c = 0x10000 + ((c - 0xD800) << 10) + (str_wide[i + 1] - 0xDC00);
            ++i;
        }
        else if (IsSurrogate(c))
        {
            return false;
        }
        // The text ends at its first zero, as a C text does.
        if (c == 0)
            break;
        str_chars.push_back(static_cast<wchar_t>(c));
    }
    // One pass into room for the longest form of every character.
    t_bytes.resize(str_chars.size() * MB_CUR_MAX + 1);
    const wchar_t* p_next = str_chars.c_str();
    std::mbstate_t state{};
    const std::size_t n = std::wcsrtombs(t_bytes.data(), &p_next, t_bytes.size(), &state);
    if (n == static_cast<std::size_t>(-1) || p_next != nullptr)
        return false;
    out.assign(t_bytes.data(), n);
    return true;
}
// Whether the framework's code page is UTF-8 and the text holds no byte
// the coder maps to another character (control bytes, U+0080).
bool IsCoderIdentity(const std::string& str_text)
{
    const char* sz_code = UGlobalCharsetCodec::Instance()->CurrentCode();
    if (sz_code == nullptr || std::strcmp(sz_code, "UTF-8") != 0)
        return false;
    for (std::size_t i = 0; i < str_text.size(); ++i)
    {
        const auto c = static_cast<unsigned char>(str_text[i]);
        if (c < 0x20 || (c == 0xC2 && i + 1 < str_text.size() && static_cast<unsigned char>(str_text[i + 1]) == 0x80))
            return false;
    }
    return true;
}
} // namespace

std::u16string UMeasDefStringTypeConvertFacade::AnsiToUnicode(const std::string& str_ansi)
{
    std::u16string out;
    std::mbstate_t state{};
    const char* p = str_ansi.data();
    std::size_t n_left = str_ansi.size();
    while (n_left > 0)
    {
        wchar_t c = 0;
        const std::size_t n = std::mbrtowc(&c, p, n_left, &state);
        // An invalid or cut-off sequence: the text cannot be converted.
        if (n == static_cast<std::size_t>(-1) || n == static_cast<std::size_t>(-2))
            return std::u16string();
        // The text ends at its first zero, as a C text does.
        if (n == 0)
            break;
        const std::size_t n_used = n;
        if (static_cast<char32_t>(c) > 0x10FFFF || IsSurrogate(static_cast<char32_t>(c)))
            return std::u16string();
        AppendUtf16(static_cast<char32_t>(c), out);
        p += n_used;
        n_left -= n_used;
    }
    return out;
}

std::string UMeasDefStringTypeConvertFacade::UnicodeToAnsi(const std::u16string& str_wide)
{
    std::string out;
    if (str_wide.empty())
        return out;
    ThreadConversionState& scratch = ConversionState();
    const ScopedUserLocale user_locale(scratch.locale);
    if (!WideToMultiByte(str_wide, out, scratch))
        out.clear();
    return out;
}

std::string UMeasDefStringTypeConvertFacade::UnicodeToUTF8(const std::u16string& str_wide)
{
    std::string out;
    out.reserve(str_wide.size());
    for (char16_t unit : str_wide)
    {
        const char32_t c = unit;
        if (IsSurrogate(c))
            BadConversion();
        if (c < 0x80)
        {
            out.push_back(static_cast<char>(c));
        }
        else if (c < 0x800)
        {
            out.push_back(static_cast<char>(0xC0 | (c >> 6)));
            out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
        }
        else
        {
            out.push_back(static_cast<char>(0xE0 | (c >> 12)));
            out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
            out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
        }
    }
    return out;
}

std::u16string UMeasDefStringTypeConvertFacade::UTF8ToUnicode(const std::string& str_utf8)
{
    std::u16string out;
    out.reserve(str_utf8.size());
    const auto* p = reinterpret_cast<const unsigned char*>(str_utf8.data());
    const auto* const p_end = p + str_utf8.size();
    while (p < p_end)
    {
        const unsigned char lead = *p;
        if (lead < 0x80)
        {
            out.push_back(static_cast<char16_t>(lead));
            ++p;
            continue;
        }
        // Two or three bytes: four would carry a character beyond the
        // 16-bit range.
        std::size_t n_len = 0;
        char32_t c = 0;
        if (lead >= 0xC2 && lead <= 0xDF)
        {
            n_len = 2;
            c = lead & 0x1F;
        }
        else if (lead >= 0xE0 && lead <= 0xEF)
        {
            n_len = 3;
            c = lead & 0x0F;
        }
        else
        {
            BadConversion();
        }
        if (static_cast<std::size_t>(p_end - p) < n_len)
            BadConversion();
        for (std::size_t i = 1; i < n_len; ++i)
        {
            if ((p[i] & 0xC0) != 0x80)
                BadConversion();
            c = (c << 6) | (p[i] & 0x3F);
        }
        // Overlong forms and encoded surrogates are no UTF-8.
        if ((n_len == 3 && c < 0x800) || IsSurrogate(c))
            BadConversion();
        out.push_back(static_cast<char16_t>(c));
        p += n_len;
    }
    return out;
}

std::string UMeasDefStringTypeConvertFacade::GetUTF8FullName(const std::string& str_ansi)
{
    // A definition list is written line by line: one name that cannot be
    // converted leaves its line empty instead of ending the list.
    try
    {
        return UnicodeToUTF8(AnsiToUnicode(str_ansi));
    }
    catch (const std::range_error&)
    {
        return std::string();
    }
}

std::string UMeasDefStringTypeConvertFacade::GetAnsiFullName(const std::string& str_local)
{
    if (str_local.empty())
        return std::string();
    // In a UTF-8 code page the framework's coder keeps every character of
    // valid UTF-8 as it is, except control bytes and U+0080, which stand for
    // the framework's symbol codes: such a text is its own UTF-8, and the
    // coder's copy is skipped.
    if (IsCoderIdentity(str_local))
    {
        try
        {
            return UnicodeToAnsi(UTF8ToUnicode(str_local));
        }
        catch (const std::range_error&)
        {
            // Not valid UTF-8 of the basic plane: the coder's way below.
        }
    }
    char* p_utf8 = nullptr;
    if (!UXmlParserCoder::LocalToUtf8(str_local.c_str(), static_cast<int32_t>(str_local.size()), &p_utf8))
        return std::string();
    const std::unique_ptr<char[]> utf8(p_utf8);
    try
    {
        return UnicodeToAnsi(UTF8ToUnicode(utf8.get()));
    }
    catch (const std::range_error&)
    {
        return std::string();
    }
}
