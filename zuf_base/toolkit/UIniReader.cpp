/*
 * Flattens the sections of an INI file into one key map and reads texts, integers and floats from
 * it. Section names are dropped, so a key used in two sections ends up with one value. An integer
 * entry may name another key instead of holding a number; such names are followed through the map,
 * and a chain of the names already visited stops loops.
 */
#include "UIniReader.h"

#include "UException.h"
#include "UIniProfile.h"
#include "UStringArray.h"

#include <cstdint>
#include <cstdlib>
#include <cstring>

namespace
{
// The value of a digit byte in either base, or -1 for any other byte.
int DigitValue(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    return -1;
}

// Converts the text when its digits run to its end; false when a byte that
// is no digit stops them, so the text is a key name.
bool ParseInteger(const std::string& text, int& result)
{
    const size_t n = text.size();
    size_t pos = 0;
    const bool negative = n > 0 && text[0] == '-';
    if (negative)
        pos = 1;
    uint32_t base = 10;
    // A bare "0x" is too short to count as a prefix, so its x stops the digits and the text is
    // taken as a key name.
    if (n >= 3 && pos + 1 < n && text[pos] == '0' && (text[pos + 1] == 'x' || text[pos + 1] == 'X'))
    {
        pos += 2;
        base = 16;
    }
    // Empty text has no byte to fail on and converts to 0.
    uint32_t value = 0;
    for (; pos < n; ++pos)
    {
        const int digit = DigitValue(text[pos]);
        if (digit < 0)
            return false;
        // Unsigned arithmetic wraps on overflow where int would be undefined: 4294967297 becomes
        // 1.
        value = value * base + static_cast<uint32_t>(digit);
    }
    if (negative)
        value = 0u - value;
    // The upper half of the range turns negative, so 0xFFFFFFFF gives -1.
    result = static_cast<int32_t>(value);
    return true;
}
}

UIniReader::UIniReader() = default;

UIniReader::~UIniReader() = default;

bool UIniReader::LoadIniFile(const char* path)
{
    if (path == nullptr || std::strlen(path) < 2)
        return false;
    UIniProfile profile;
    if (!profile.LoadFile(path))
        return false;
    UStringArray sections;
    profile.EnumSections(sections);
    // The map is not cleared first, so a second load adds to the entries of the first and replaces
    // those with the same key.
    for (int i = 0; i < sections.size(); ++i)
        profile.GetSectionEntries(sections[i], m_Map);
    return true;
}

UString UIniReader::GetKeyValueStr(const char* key)
{
    // An empty map yields an empty string without a report; a missing key is reported only when
    // the map holds something.
    if (m_Map.Empty())
        return UString();
    std::string value;
    const bool result = m_Map.GetValue(key, value);
    ZUF_ASSERT_MSG(result, key);
    return UString(value.c_str());
}

int UIniReader::GetKeyValue(const char* key)
{
    const UString value = GetKeyValueStr(key);
    if (value.IsEmpty())
        return 0;
    return KeyToInt(key, value.CStr());
}

int UIniReader::GetKeyValue(const char* key, int defaultValue)
{
    // The default covers a key missing from a filled map; an empty map gives 0 instead.
    if (m_Map.Empty())
        return 0;
    std::string value;
    if (!m_Map.GetValue(key, value))
        return defaultValue;
    return KeyToInt(key, value);
}

std::string UIniReader::GetKeyValue(std::string key, std::string defaultValue)
{
    if (m_Map.Empty())
        return std::string();
    std::string value;
    if (!m_Map.GetValue(key.c_str(), value))
        return defaultValue;
    return value;
}

float UIniReader::GetFloatKeyValue(const char* key)
{
    if (m_Map.Empty())
        return 0.0f;
    std::string value;
    const bool result = m_Map.GetValue(key, value);
    ZUF_ASSERT_MSG(result, key);
    if (!result)
        return 0.0f;
    // Unlike the integer getters, this does not follow key names: atof gives 0 for text without a
    // leading number.
    return static_cast<float>(std::atof(value.c_str()));
}

bool UIniReader::InquiryKeyValueIsExist(const char* key, int& value)
{
    // Both false returns leave the caller's value untouched.
    if (m_Map.Empty())
        return false;
    std::string text;
    if (!m_Map.GetValue(key, text))
        return false;
    value = KeyToInt(key, text);
    return true;
}

int UIniReader::StringToInt(const char* char_value)
{
    ZUF_ASSERT(char_value);
    if (char_value == nullptr)
        return 0;
    KeyChain chain;
    return FollowToInt(char_value, chain);
}

UStrStrMap& UIniReader::GetAllValue()
{
    // This is the live map, so changes made through it show in later lookups.
    return m_Map;
}

int UIniReader::KeyToInt(const char* key, const std::string& value)
{
    // The key read first is on the chain, so "A=A" or "A=B, B=A" is caught
    // when the chain comes back to it.
    KeyChain chain;
    if (key != nullptr)
        chain.insert(key);
    return FollowToInt(value, chain);
}

// With Speed=Fast and Fast=0x10, reading Speed starts here with the text "Fast"; it is no number,
// so it joins the chain and is looked up, and "0x10" then gives 16.
int UIniReader::FollowToInt(std::string text, KeyChain& chain)
{
    for (;;)
    {
        int number = 0;
        if (ParseInteger(text, number))
            return number;
        // Insertion fails for a name already visited. With Left=Right and Right=Left, the second
        // arrival at Left is reported and gives 0.
        const bool result = chain.insert(text).second;
        ZUF_ASSERT_MSG(result, text.c_str());
        if (!result)
            return 0;
        const UString value = GetKeyValueStr(text.c_str());
        // A key with an empty value also ends the search with 0.
        if (value.IsEmpty())
            return 0;
        text = value.CStr();
    }
}
