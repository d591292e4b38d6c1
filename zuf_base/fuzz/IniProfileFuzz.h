#pragma once

// One fuzz input for the INI profiles: the bytes as an INI file, read by
// both loaders, queried, written and read again; the texts after its first
// zero byte are then set as section, key and value. Shared by the fuzz
// program and the regression test that replays the inputs it found.

#include "UIniProfile.h"
#include "UIniProfile_Std.h"
#include "UStrStrMap.h"
#include "UString.h"
#include "UStringArray.h"

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace ini_fuzz
{
inline bool WriteBytes(const std::string& path, const uint8_t* data, size_t size)
{
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    return out.good();
}

inline std::string ReadBytes(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// The written form of a profile, through the given writer.
template <typename Save>
inline std::string Written(const std::string& path, Save save)
{
    if (!save(path.c_str()))
        return "<not saved>";
    return ReadBytes(path);
}

// Every query over what was loaded; false when two of them disagree.
inline bool QueriesAgree(const UIniProfile& profile)
{
    UStringArray names;
    profile.EnumSections(names);
    for (int i = 0; i < names.size(); ++i)
    {
        const char* name = names[i];
        UStringArray keys;
        UStringArray values;
        profile.EnumSectionKeys(name, keys);
        UStringArray keysAgain;
        profile.EnumSectionKeys(name, keysAgain, values);
        if (keys.size() != keysAgain.size() || keys.size() != values.size())
            return false;
        std::vector<std::string> all;
        profile.GetValue(name, "", all);
        if (all.size() != static_cast<size_t>(values.size()))
            return false;
        UStrStrMap map;
        profile.GetSectionEntries(name, map);
        if (map.Size() > keys.size())
            return false;
        for (int k = 0; k < keys.size(); ++k)
        {
            if (profile.GetValue(name, keys[k]) == nullptr)
                return false;
            int number = 0;
            profile.GetValue(name, keys[k], number);
        }
    }
    return true;
}

// The input after the INI text's terminating zero byte: up to three texts
// separated by zero bytes, set as section, key and value after loading.
struct Setting
{
    std::string section;
    std::string key;
    std::string value;
};

inline bool SplitSetting(const uint8_t* data, size_t size, Setting& setting)
{
    const char* text = reinterpret_cast<const char*>(data);
    const char* end = text + size;
    const char* zero = static_cast<const char*>(std::memchr(text, '\0', size));
    if (zero == nullptr)
        return false;
    std::string* parts[] = {&setting.section, &setting.key, &setting.value};
    const char* p = zero + 1;
    for (std::string* part : parts)
    {
        const char* stop = static_cast<const char*>(std::memchr(p, '\0', static_cast<size_t>(end - p)));
        if (stop == nullptr)
            stop = end;
        part->assign(p, stop);
        p = stop < end ? stop + 1 : end;
    }
    return true;
}

inline bool HasLineBreak(const std::string& text)
{
    return text.find_first_of("\r\n") != std::string::npos;
}

// A setting with a line break is refused and changes nothing (written, it
// would read back as further entries); any other is taken as given.
inline bool SettingHolds(const std::string& folder, UIniProfile& profile, const Setting& setting,
                         const std::string& writtenBefore)
{
    const bool lineBreak = HasLineBreak(setting.section) || HasLineBreak(setting.key) || HasLineBreak(setting.value);
    const bool set = profile.SetValue(setting.section.c_str(), setting.key.c_str(), setting.value.c_str());
    if (set == lineBreak)
        return false;
    if (!set)
        return Written(folder + "/refused.ini", [&](const char* path) { return profile.SaveFileWithFlush(path); }) ==
               writtenBefore;
    const char* value = profile.GetValue(setting.section.c_str(), setting.key.c_str());
    return value != nullptr && setting.value == value;
}

// Runs one input in `folder` (a folder of the caller's that the call may
// fill with files). False when the loaders disagree, a query contradicts
// another, the written form does not read back as itself, or a setting
// taken from the input is stored when it must be refused, or the reverse.
inline bool RunOne(const std::string& folder, const uint8_t* data, size_t size)
{
    const std::string input = folder + "/input.ini";
    if (!WriteBytes(input, data, size))
        return true; // nothing to read: no finding

    UIniProfile plain;
    if (!plain.LoadFile(input.c_str()) || !QueriesAgree(plain))
        return false;
    UIniProfile_Std std;
    // The stream loader refuses only an empty file.
    if (std.LoadFile(input.c_str(), true) != (size > 0))
        return false;
    if (!QueriesAgree(std))
        return false;

    const std::string plainText =
        Written(folder + "/plain.ini", [&](const char* path) { return plain.SaveFileWithFlush(path); });
    if (size > 0)
    {
        // Both loaders read the same text the same way, and every writer
        // writes it the same way.
        const std::string stdText = Written(folder + "/std.ini", [&](const char* path) { return std.SaveFile(path); });
        if (stdText != plainText)
            return false;
    }

    // What was written reads back as the same profile.
    UIniProfile again;
    if (!again.LoadFile((folder + "/plain.ini").c_str()))
        return false;
    const std::string againText =
        Written(folder + "/again.ini", [&](const char* path) { return again.SaveFileWithoutFlush(path); });
    if (againText != plainText)
        return false;

    // Loading on top keeps what was there in front of what is read.
    if (size > 0)
    {
        UStringArray before;
        std.EnumSections(before);
        if (!std.LoadFile(input.c_str(), false))
            return false;
        UStringArray after;
        std.EnumSections(after);
        if (after.size() != 2 * before.size())
            return false;
    }

    Setting setting;
    if (SplitSetting(data, size, setting) && !SettingHolds(folder, plain, setting, plainText))
        return false;
    return true;
}
} // namespace ini_fuzz
