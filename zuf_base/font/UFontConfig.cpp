/*
 * Reads the font folder's configuration into a list of entries and answers name lookups from it.
 * ReadFontConfig splits the file into lines and hands them to TakeLine, which skips the header and
 * stores the well-formed entries in file order. Both lookups run through Lookup and differ only in
 * which field is compared and which is returned.
 */
#include "UFontConfig.h"

#include "UFile.h"
#include "UStrLogItem.h"
#include "USysLog.h"

#include <cstring>
#include <strings.h>

namespace
{
constexpr const char* kConfigFile = "/fontconfig.txt";
constexpr const char* kMarker = "FontConfig";
// Shorter lines cannot hold the marker and are not searched for it.
constexpr size_t kMarkerLineMin = 10;
// Longest line kept, line feed included; the rest of a longer line is dropped.
constexpr size_t kMaxLine = UFontConfig::kNameBufferSize - 1;
constexpr const char kUtf8Bom[] = "\xEF\xBB\xBF";
constexpr const char* kLogger = "zuvavir.zuf.base";

// Copies at most kNameBufferSize - 1 bytes of the text and a terminator.
void CopyName(const char* text, char* out)
{
    const size_t len = strnlen(text, UFontConfig::kNameBufferSize - 1);
    std::memcpy(out, text, len);
    out[len] = '\0';
}
} // namespace

void UFontConfig::ReadFontConfig(const char* folder)
{
    if (folder == nullptr || folder[0] == '\0')
        return;
    const std::string path = std::string(folder) + kConfigFile;
    UFile file;
    if (!file.Open(path.c_str(), 0))
        return;

    bool markerSeen = false;
    bool cut = false;
    int lineNumber = 0;
    std::string line;
    auto finishLine = [&]() {
        ++lineNumber;
        if (cut)
            USysLog::Instance()->Warn(kLogger, UStrLogItem("%s: line %d is longer than %d bytes, cut", path.c_str(),
                                                           lineNumber, static_cast<int>(kMaxLine)));
        TakeLine(line, markerSeen, path.c_str(), lineNumber);
        line.clear();
        cut = false;
    };

    unsigned char block[4096];
    bool firstBlock = true;
    int32_t got = 0;
    while ((got = file.Read(block, static_cast<int32_t>(sizeof(block)))) > 0)
    {
        int32_t i = 0;
        // Only the first block can hold the mark. Left in place, its three bytes would count
        // towards the length of the first line.
        if (firstBlock && got >= 3 && std::memcmp(block, kUtf8Bom, 3) == 0)
            i = 3;
        firstBlock = false;
        for (; i < got; ++i)
        {
            const char c = static_cast<char>(block[i]);
            // A full line still consumes input up to its line feed, so the next line starts at the
            // right place. The limit counts the feed: 254 characters and a feed fit, 255 and a
            // feed are cut.
            if (line.size() < kMaxLine)
                line.push_back(c);
            else
                cut = true;
            if (c == '\n')
                finishLine();
        }
    }
    // The last line may end without a line feed and is still taken.
    if (!line.empty())
        finishLine();
    file.Close();
}

void UFontConfig::TakeLine(const std::string& line, bool& markerSeen, const char* path, int lineNumber)
{
    // The marker line itself is consumed here, so entries start on the line after it.
    if (!markerSeen)
    {
        markerSeen = line.size() >= kMarkerLineMin && line.find(kMarker) != std::string::npos;
        return;
    }
    const size_t open = line.find('{');
    if (open == std::string::npos || line.find('}') == std::string::npos)
        return;
    // Each field has at least one character: the search for its closing
    // separator starts at the field's second character.
    const size_t prefixEnd = line.find(',', open + 2);
    const size_t familyEnd = prefixEnd == std::string::npos ? prefixEnd : line.find(',', prefixEnd + 2);
    const size_t aliasEnd = familyEnd == std::string::npos ? familyEnd : line.find('}', familyEnd + 2);
    if (aliasEnd == std::string::npos)
    {
        USysLog::Instance()->Warn(kLogger, UStrLogItem("%s: line %d is not an entry {prefix,family,alias}", path,
                                                       lineNumber));
        return;
    }
    // For "{ab,Cd,E}" the separators are at 0, 3, 6 and 8, which gives "ab", "Cd" and "E".
    mEntries.push_back({line.substr(open + 1, prefixEnd - open - 1), line.substr(prefixEnd + 1, familyEnd - prefixEnd - 1),
                        line.substr(familyEnd + 1, aliasEnd - familyEnd - 1)});
}

void UFontConfig::GetFamilyName(const char* name, char* out) const
{
    Lookup(name, &FontConfigEntry::prefix, &FontConfigEntry::family, out);
}

void UFontConfig::GetAlias(const char* name, char* out) const
{
    Lookup(name, &FontConfigEntry::family, &FontConfigEntry::alias, out);
}

void UFontConfig::Lookup(const char* name, std::string FontConfigEntry::*key, std::string FontConfigEntry::*answer,
                         char* out) const
{
    if (out == nullptr)
        return;
    if (name == nullptr)
    {
        out[0] = '\0';
        return;
    }
    // Entries are searched in file order, so the earliest of several equal keys wins.
    for (const FontConfigEntry& entry : mEntries)
    {
        if (strcasecmp((entry.*key).c_str(), name) == 0)
        {
            CopyName((entry.*answer).c_str(), out);
            return;
        }
    }
    // An unknown name is its own answer, so callers get a usable name without checking for a
    // match.
    CopyName(name, out);
}
