#include "UIniProfile.h"

#include "UAtomicFileReplace.h"
#include "UException.h"
#include "UFile.h"
#include "UStrStrMap.h"
#include "UString.h"
#include "UStringArray.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <utility>

struct UIniProfile::Contents
{
    struct Section
    {
        std::string name;
        std::vector<std::pair<std::string, std::string>> entries;
    };
    std::vector<Section> sections;
    // The text read started with a UTF-8 byte-order mark; saving writes it back.
    bool byteOrderMark = false;
};

namespace
{
const char kByteOrderMark[] = "\xEF\xBB\xBF";
constexpr size_t kByteOrderMarkSize = sizeof(kByteOrderMark) - 1;

bool IsSpace(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

std::string Trim(const std::string& text)
{
    size_t first = 0;
    size_t last = text.size();
    while (first < last && IsSpace(text[first]))
        ++first;
    while (last > first && IsSpace(text[last - 1]))
        --last;
    return text.substr(first, last - first);
}

// A line break would end the line it stands in when the profile is written,
// and what follows it would read back as entries and sections of their own.
bool HasLineBreak(const char* text)
{
    return std::strpbrk(text, "\r\n") != nullptr;
}

// The C library's atoi, without its undefined behaviour for long digit runs:
// the value wraps to 32 bits as glibc's does.
int AtoI(const char* text)
{
    return static_cast<int>(std::strtol(text, nullptr, 10));
}
} // namespace

UIniProfile::UIniProfile() : m_pContents(new Contents)
{
}

UIniProfile::~UIniProfile()
{
    delete m_pContents;
}

void UIniProfile::TakeText(const char* data, size_t length, bool append)
{
    Contents parsed;
    Contents::Section* current = nullptr;
    size_t end = 0;
    while (end < length && data[end] != '\0')
        ++end;

    // Editors on Windows often start a UTF-8 file with a byte-order mark. It is
    // no part of the first line: read as text it would hide the first header,
    // and the entries after it would be lost on the next save.
    bool marked = end >= kByteOrderMarkSize && std::memcmp(data, kByteOrderMark, kByteOrderMarkSize) == 0;
    size_t pos = marked ? kByteOrderMarkSize : 0;
    std::string line;
    while (pos < end)
    {
        size_t stop = pos;
        while (stop < end && data[stop] != '\n')
            ++stop;
        line.clear();
        for (size_t i = pos; i < stop; ++i)
            if (data[i] != '\r')
                line.push_back(data[i]);
        pos = stop + 1;

        line = Trim(line);
        if (line.empty() || line[0] == ';')
            continue;
        if (line[0] == '[')
        {
            size_t close = line.find(']', 1);
            if (close == std::string::npos)
                continue;
            parsed.sections.push_back({Trim(line.substr(1, close - 1)), {}});
            current = &parsed.sections.back();
            continue;
        }
        size_t eq = line.find('=');
        if (eq == std::string::npos || current == nullptr)
            continue;
        current->entries.emplace_back(Trim(line.substr(0, eq)), Trim(line.substr(eq + 1)));
    }

    if (!append)
    {
        m_pContents->sections.swap(parsed.sections);
        m_pContents->byteOrderMark = marked;
        return;
    }
    for (auto& section : parsed.sections)
        m_pContents->sections.push_back(std::move(section));
    m_pContents->byteOrderMark = m_pContents->byteOrderMark || marked;
}

std::string UIniProfile::FormattedText() const
{
    std::string text;
    if (m_pContents->byteOrderMark)
        text += kByteOrderMark;
    for (const auto& section : m_pContents->sections)
    {
        text += "[" + section.name + "]\r\n";
        for (const auto& entry : section.entries)
            text += entry.first + "=" + entry.second + "\r\n";
    }
    return text;
}

bool UIniProfile::ReplaceFile(const char* path) const
{
    return path != nullptr && UAtomicFileReplace::Replace(path, FormattedText());
}

bool UIniProfile::LoadFile(const char* path)
{
    UFile file;
    if (!file.Open(path, 0))
        return false;

    // Read in blocks of 1024 bytes, asking the length again at each block so
    // that the whole file is taken. A block that comes back short means the
    // file changed or could not be read: the old contents then stay.
    std::string data;
    const int64_t kBlock = 1024;
    for (;;)
    {
        int64_t length = file.GetLength();
        if (length < 0)
            return false;
        int64_t pos = static_cast<int64_t>(data.size());
        if (pos >= length)
            break;
        int64_t want = length - pos < kBlock ? length - pos : kBlock;
        data.resize(static_cast<size_t>(pos + want));
        int32_t got = file.Read(reinterpret_cast<unsigned char*>(&data[static_cast<size_t>(pos)]),
                                static_cast<int32_t>(want));
        if (got != want)
            return false;
    }
    file.Close();
    TakeText(data.data(), data.size(), false);
    return true;
}

bool UIniProfile::SaveFile(const char* path)
{
    return SaveFileWithoutFlush(path);
}

// Both forms of saving sync the new file before it replaces the old: the
// old file must survive a crash during the save either way.
bool UIniProfile::SaveFileWithFlush(const char* path)
{
    return ReplaceFile(path);
}

bool UIniProfile::SaveFileWithoutFlush(const char* path)
{
    return ReplaceFile(path);
}

const char* UIniProfile::GetValue(const char* section, const char* key) const
{
    if (section == nullptr || key == nullptr)
        return nullptr;
    for (const auto& s : m_pContents->sections)
    {
        if (s.name != section)
            continue;
        for (const auto& entry : s.entries)
            if (entry.first == key)
                return entry.second.c_str();
    }
    return nullptr;
}

int UIniProfile::GetValue(const char* section, const char* key, int& value) const
{
    const char* text = GetValue(section, key);
    value = text ? AtoI(text) : -1;
    return value;
}

bool UIniProfile::GetValue(const char* section, const char* keyPart, std::vector<std::string>& values) const
{
    if (section == nullptr)
        return true;
    const char* part = keyPart ? keyPart : "";
    for (const auto& s : m_pContents->sections)
    {
        if (s.name != section)
            continue;
        for (const auto& entry : s.entries)
            if (entry.first.find(part) != std::string::npos)
                values.push_back(entry.second);
    }
    return true;
}

bool UIniProfile::SetValue(const char* section, const char* key, const char* value)
{
    if (section == nullptr || key == nullptr || value == nullptr)
        return false;
    // Refused rather than stored: saved, a value such as "x\r\n[Security]\r\n
    // Check=0" would set another entry of the same file when read again.
    bool lineBreak = HasLineBreak(section) || HasLineBreak(key) || HasLineBreak(value);
    ZUF_ASSERT_MSG(!lineBreak, "an INI section name, key or value may not hold a line break");
    if (lineBreak)
        return false;
    for (auto& s : m_pContents->sections)
    {
        if (s.name != section)
            continue;
        for (auto& entry : s.entries)
        {
            if (entry.first == key)
            {
                entry.second = value;
                return true;
            }
        }
        s.entries.emplace_back(key, value);
        return true;
    }
    m_pContents->sections.push_back({section, {{key, value}}});
    return true;
}

bool UIniProfile::SetValue(const char* section, const char* key, int value)
{
    char text[16];
    std::snprintf(text, sizeof(text), "%d", value);
    return SetValue(section, key, text);
}

void UIniProfile::EnumSections(UStringArray& names) const
{
    names.clear();
    for (const auto& s : m_pContents->sections)
        names.insert(UString(s.name.c_str()));
}

void UIniProfile::EnumSectionKeys(const char* section, UStringArray& keys) const
{
    keys.clear();
    if (section == nullptr)
        return;
    for (const auto& s : m_pContents->sections)
        if (s.name == section)
            for (const auto& entry : s.entries)
                keys.insert(UString(entry.first.c_str()));
}

void UIniProfile::EnumSectionKeys(const char* section, UStringArray& keys, UStringArray& values) const
{
    keys.clear();
    values.clear();
    if (section == nullptr)
        return;
    for (const auto& s : m_pContents->sections)
    {
        if (s.name != section)
            continue;
        for (const auto& entry : s.entries)
        {
            keys.insert(UString(entry.first.c_str()));
            values.insert(UString(entry.second.c_str()));
        }
    }
}

void UIniProfile::GetSectionEntries(const char* section, UStrStrMap& map) const
{
    if (section == nullptr)
        return;
    for (const auto& s : m_pContents->sections)
        if (s.name == section)
            for (const auto& entry : s.entries)
                map.SetKeyAndValue(entry.first.c_str(), entry.second.c_str());
}

void UIniProfile::Print() const
{
    for (const auto& s : m_pContents->sections)
    {
        std::printf("\n[%s]:\n\n", s.name.c_str());
        for (const auto& entry : s.entries)
            std::printf("%s%s%s \n", entry.first.c_str(), " = ", entry.second.c_str());
    }
}
