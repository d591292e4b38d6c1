/*
 * Reads or writes one INI entry per call through a UIniProfile that lives only for that call. Both
 * directions first look up how the file itself spells the section and the key, ignoring case and
 * outer blanks, and then use that spelling. Reading falls back to the default when any step fails;
 * writing falls back to the caller's trimmed names, which adds a new entry.
 */
#include "UPrivateProfile.h"

#include "UIniProfile.h"
#include "UStringArray.h"

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <strings.h>
#include <unistd.h>

namespace
{
// The file layer takes full paths; a relative one is taken from the current folder.
std::string FullPath(const char* file)
{
    // The error_code overload reports failure without throwing; the path is then used as it was
    // given.
    std::error_code ec;
    const std::filesystem::path full = std::filesystem::absolute(file, ec);
    return ec ? std::string(file) : full.string();
}

std::string Trimmed(const char* text)
{
    std::string s = text ? text : "";
    const size_t first = s.find_first_not_of(" \t");
    if (first == std::string::npos)
        return std::string();
    const size_t last = s.find_last_not_of(" \t");
    return s.substr(first, last - first + 1);
}

bool SameName(const char* a, const std::string& b)
{
    // Only a is trimmed here, so callers pass b already trimmed.
    return a != nullptr && ::strcasecmp(Trimmed(a).c_str(), b.c_str()) == 0;
}

// The spelling the file uses for `section`, or empty when it has none.
std::string FindSection(const UIniProfile& profile, const std::string& section)
{
    UStringArray names;
    profile.EnumSections(names);
    for (int i = 0; i < names.size(); ++i)
        if (SameName(names[i], section))
            return names[i];
    return std::string();
}

// The file's spelling of the key in that section and its value.
bool FindKey(const UIniProfile& profile, const std::string& section, const std::string& key, std::string& spelling,
             std::string& value)
{
    UStringArray keys;
    UStringArray values;
    profile.EnumSectionKeys(section.c_str(), keys, values);
    // keys and values run in parallel. The first match wins, and without one both output strings
    // stay untouched.
    for (int i = 0; i < keys.size(); ++i)
    {
        if (SameName(keys[i], key))
        {
            spelling = keys[i];
            value = values[i] ? values[i] : "";
            return true;
        }
    }
    return false;
}
} // namespace

size_t UPrivateProfile::GetString(const char* file, const char* section, const char* key, const char* defaultValue,
                                  char* out, size_t size)
{
    if (out == nullptr || size == 0)
        return 0;
    std::string result = defaultValue ? defaultValue : "";
    UIniProfile profile;
    if (file && section && key && profile.LoadFile(FullPath(file).c_str()))
    {
        const std::string spelling = FindSection(profile, Trimmed(section));
        std::string keySpelling;
        std::string value;
        if (!spelling.empty() && FindKey(profile, spelling, Trimmed(key), keySpelling, value))
        {
            // The size test keeps a lone quote character from counting as a pair. One pair is
            // removed at most: "a b" in double quotes gives a b, while a value with different
            // quotes at its ends stays whole.
            if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') && value.back() == value.front())
                value = value.substr(1, value.size() - 2);
            // An entry that is present but empty replaces the default too.
            result = value;
        }
    }
    // One byte is kept for the terminator: with size 4, "hello" becomes "hel" and 3 is returned. A
    // result of size - 1 can therefore mean that the value was cut.
    const size_t n = result.size() < size - 1 ? result.size() : size - 1;
    std::memcpy(out, result.data(), n);
    out[n] = '\0';
    return n;
}

bool UPrivateProfile::WriteString(const char* file, const char* section, const char* key, const char* value)
{
    if (!file || !section || !key || !value)
        return false;
    const std::string path = FullPath(file);
    UIniProfile profile;
    // A missing file is written new; a file that exists but cannot be read
    // is left alone rather than replaced by the one entry.
    if (!profile.LoadFile(path.c_str()) && ::access(path.c_str(), F_OK) == 0)
        return false;
    // Keeping the file's spelling makes a write to "port" address an existing "Port" instead of a
    // second name for it.
    std::string sectionName = FindSection(profile, Trimmed(section));
    if (sectionName.empty())
        sectionName = Trimmed(section);
    std::string keyName;
    std::string old;
    if (!FindKey(profile, sectionName, Trimmed(key), keyName, old))
        keyName = Trimmed(key);
    return profile.SetValue(sectionName.c_str(), keyName.c_str(), value) && profile.SaveFile(path.c_str());
}

bool UPrivateProfile::IsSwitchOn(const char* text)
{
    if (text == nullptr)
        return false;
    // The words must match whole, so " yes" is off. atoi skips leading white space and stops at
    // the first non-digit: "01" and "1x" are on, "10" and "" are off.
    return ::strcasecmp(text, "true") == 0 || ::strcasecmp(text, "yes") == 0 || ::strcasecmp(text, "on") == 0 ||
           std::atoi(text) == 1;
}
