#pragma once

#include "ZufBaseExport.h"

#include <string>
#include <vector>

// One line of "fontconfig.txt": the fonts whose file names begin with
// `prefix` (the part before the first '_') belong to `family`, which callers
// may also ask for as `alias`. Nothing is trimmed: spaces belong to the names.
struct FontConfigEntry
{
    std::string prefix;
    std::string family;
    std::string alias;
};

// The font folder's "fontconfig.txt": lines up to and including the first one
// that holds "FontConfig" are a header; every later line holding both '{'
// and '}' is an entry "{prefix,family,alias}". Lines of any line end are
// read; a UTF-8 byte-order mark is skipped.
class ZUF_BASE_EXPORT UFontConfig
{
public:
    // Room of the name buffers that GetFamilyName and GetAlias fill, and of
    // one configuration line, terminator included: longer lines and names
    // are cut to 255 bytes.
    static constexpr size_t kNameBufferSize = 256;

    UFontConfig() = default;
    UFontConfig(const UFontConfig& other) = default;
    UFontConfig& operator=(const UFontConfig& other) = default;

    // Appends the entries of the folder's "fontconfig.txt"; nothing for a
    // null or empty folder or a missing file.
    void ReadFontConfig(const char* folder);

    // `out` (kNameBufferSize bytes) receives the family of the first entry
    // whose prefix equals the name ignoring case, else the name itself.
    void GetFamilyName(const char* name, char* out) const;
    // `out` (kNameBufferSize bytes) receives the alias of the first entry
    // whose family equals the name ignoring case, else the name itself.
    void GetAlias(const char* name, char* out) const;

private:
    // The answer field of the first entry whose key field equals the name
    // ignoring case, else the name; cut to fit kNameBufferSize.
    void Lookup(const char* name, std::string FontConfigEntry::*key, std::string FontConfigEntry::*answer,
                char* out) const;
    // Takes one line (line end included) as the reading has got so far.
    void TakeLine(const std::string& line, bool& markerSeen, const char* path, int lineNumber);

    std::vector<FontConfigEntry> mEntries;
};
