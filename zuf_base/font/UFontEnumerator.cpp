/*
 * Scans a font folder and records each usable file in the library that the font manager later
 * searches. EnumFont reads the configuration first, because DisposeOneFont needs it to turn a file
 * name into a family and an alias; it then registers the grid fonts and walks the two folders.
 * Every face passes through AddSupportedFont, which numbers it by the library's size. The
 * enumerator writes into the caller's map, so that map must outlive it.
 */
#include "UFontEnumerator.h"

#include "UException.h"
#include "UFileFind.h"
#include "UFontConfig.h"
#include "UFsObj.h"
#include "UPartContainer.h"
#include "UPathTool.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <new>
#include <strings.h>

namespace
{
constexpr size_t kMaxFolder = 256;
constexpr const char* kType1Folder = "pfb/";
constexpr const char* kEveryEntry = "*.*";
constexpr uint8_t kVolumeLabel = 0x08;

struct GridFont
{
    const char* name;
    int32_t size;
    bool bold;
};

// The built-in grid fonts. GRID_ENGLISH 32 only sets the path of the
// GRID_ENGLISH 16 entry again: size is not part of the key.
constexpr GridFont kGridFonts[] = {
    {"GRID_ENGLISH", 14, true},  {"GRID_ENGLISH", 16, false}, {"GRID_ENGLISH", 32, false},
    {"GRID_RUSSIAN", 14, false}, {"GRID_POLAND", 14, true},   {"GRID_SIM_CHINESE", 14, false},
};

// The extension must come without its dot: "TTF" matches, ".ttf" does not.
bool IsFontExtension(const char* extension)
{
    for (const char* known : {"ttf", "bdf", "pcf", "otf"})
        if (strcasecmp(extension, known) == 0)
            return true;
    return false;
}

// The style part of a font file name: between its first '_' (not the first
// character) and the first '.' after it; empty when there is none.
std::string StylePart(const char* name)
{
    // "song_Bold.ttf" gives "Bold"; "a_b_BOLD.ttf" gives "b_BOLD", which matches no known style
    // and so counts as plain.
    if (name == nullptr)
        return std::string();
    const char* underscore = std::strchr(name, '_');
    if (underscore == nullptr || underscore == name)
        return std::string();
    const char* dot = std::strchr(underscore + 1, '.');
    if (dot == nullptr)
        return std::string();
    return std::string(underscore + 1, dot);
}

bool StyleIs(const char* name, std::initializer_list<const char*> styles)
{
    const std::string style = StylePart(name);
    return std::any_of(styles.begin(), styles.end(),
                       [&](const char* s) { return !style.empty() && strcasecmp(style.c_str(), s) == 0; });
}
} // namespace

// The allocation may leave a null pointer, which EnumFont and Config both allow for.
UFontEnumerator::UFontEnumerator(UFontManager::FontLibMap& fontLib)
    : mFontConfig(new (std::nothrow) UFontConfig), mFontLib(fontLib)
{
    ZUF_ASSERT(mFontConfig);
}

// Each destructor deletes its configuration, so a copy must never share the pointer.
UFontEnumerator::UFontEnumerator(const UFontEnumerator& other)
    : mFontNames(other.mFontNames),
      mFontConfig(other.mFontConfig != nullptr ? new (std::nothrow) UFontConfig(*other.mFontConfig)
                                               : new (std::nothrow) UFontConfig),
      mFontLib(other.mFontLib)
{
    ZUF_ASSERT(mFontConfig);
}

UFontEnumerator::~UFontEnumerator()
{
    mFontNames.clear();
    delete mFontConfig;
}

bool UFontEnumerator::EnumFont(const char* folder)
{
    if (mFontConfig != nullptr)
        mFontConfig->ReadFontConfig(folder);
    EnumOSSupportedFont();

    for (const GridFont& grid : kGridFonts)
    {
        UFontManager::FontLibParam param;
        param.name = grid.name;
        param.size = grid.size;
        param.bold = grid.bold;
        param.grid = true;
        // An empty path marks a face with no file; the manager's font lists leave such entries
        // out.
        AddSupportedFont(param, std::string());
    }

    if (folder == nullptr || std::strlen(folder) > kMaxFolder)
        return false;

    std::string prefix(folder);
    if (prefix.empty() || prefix.back() != '/')
        prefix += '/';

    UFileFind find;
    FS_NODE_DATA node;
    for (bool more = find.GetFirst((prefix + kEveryEntry).c_str(), node); more; more = find.GetNext(node))
    {
        if ((node.attributes & kVolumeLabel) == 0 && IsFontExtension(node.extension))
            DisposeOneFont(node.name, folder, prefix);
    }
    // One search object serves both walks, so the first is closed before the second starts.
    find.GetDone();

    // A split Type 1 font is a folder of files, so every entry of the
    // subfolder is registered by its name, whatever it is.
    const std::string type1Prefix = prefix + kType1Folder;
    // Entries without a '_' in their names still drop out in DisposeOneFont.
    for (bool more = find.GetFirst((type1Prefix + kEveryEntry).c_str(), node); more; more = find.GetNext(node))
        DisposeOneFont(node.name, folder, type1Prefix);
    find.GetDone();
    return true;
}

void UFontEnumerator::AddSupportedFont(UFontManager::FontLibParam& param, const std::string& path)
{
    // The size serves as the next free id: with 5 entries the new one gets 5. This holds only
    // while entries are never removed. When the key exists already, the stored id stays and
    // param.id does not match it, so read the id back from the library.
    param.id = static_cast<int32_t>(mFontLib.size());
    auto entry = mFontLib.find(param);
    if (entry == mFontLib.end())
        entry = mFontLib.emplace(param, std::string()).first;
    // When two files yield one key, the path added last wins.
    entry->second = path;
}

void UFontEnumerator::AddFontName(const std::string& name)
{
    mFontNames.push_back(name);
}

int UFontEnumerator::CheckFontName(const char* name) const
{
    if (name == nullptr)
        return -1;
    int index = 0;
    for (const std::string& known : mFontNames)
    {
        if (known == name)
            return index;
        ++index;
    }
    return -1;
}

const UFontConfig& UFontEnumerator::Config() const
{
    // A static object, so the returned reference stays valid after the call.
    static const UFontConfig empty;
    return mFontConfig != nullptr ? *mFontConfig : empty;
}

bool UFontEnumerator::GetAlias(const char* name, char* out) const
{
    Config().GetAlias(name, out);
    return true;
}

bool UFontEnumerator::GetFamilyName(const char* name, char* out) const
{
    const char* underscore = name != nullptr ? std::strchr(name, '_') : nullptr;
    if (underscore == nullptr)
        return false;
    // "song_BOLD.ttf" looks up "song".
    const std::string filePrefix(name, underscore);
    Config().GetFamilyName(filePrefix.c_str(), out);
    return true;
}

bool UFontEnumerator::GetBoldAttr(const char* name)
{
    return StyleIs(name, {"BOLD", "BOLDITALIC"});
}

bool UFontEnumerator::GetItalicAttr(const char* name)
{
    return StyleIs(name, {"ITALIC", "BOLDITALIC"});
}

void UFontEnumerator::DisposeOneFont(const char* name, const char* folder, const std::string& pathPrefix)
{
    char baseName[UFontConfig::kNameBufferSize] = {};
    if (UPathTool::ParseFileName(name, baseName) < 0 || !UFsObj().PathValid(folder, baseName))
        return;

    // Zeroed, so both names are empty strings if a lookup writes nothing.
    char family[UFontConfig::kNameBufferSize] = {};
    if (!GetFamilyName(name, family))
        return;
    char alias[UFontConfig::kNameBufferSize] = {};
    GetAlias(family, alias);

    UFontManager::FontLibParam param;
    param.name = family;
    param.alias = alias;
    param.bold = GetBoldAttr(name);
    param.italic = GetItalicAttr(name);

    const std::string fullPath = pathPrefix + name;
    char* translated = nullptr;
    // On success the call hands over an array that is freed here; otherwise the untranslated path
    // is registered.
    if (UPartContainer::instance()->TransferPath(fullPath.c_str(), &translated))
    {
        AddSupportedFont(param, translated);
        delete[] translated;
    }
    else
    {
        AddSupportedFont(param, fullPath);
    }
    std::printf("%s%s%s\n", family, param.bold ? "-bold " : "", param.italic ? "-italic" : "");
}

// The enumerator arrives as an integer and must be the address of a live UFontEnumerator.
extern "C" int EnumFontProc(const UEnumLogFont* logFont, const void*, uint32_t, intptr_t enumerator)
{
    if (enumerator == 0 || logFont == nullptr)
        return 0;
    auto* target = reinterpret_cast<UFontEnumerator*>(enumerator);
    // A 32-character name fills the field and has no terminator, hence the bounded length.
    const std::string faceName(logFont->faceName, strnlen(logFont->faceName, UEnumLogFont::kFaceNameSize));
    // A leading '@' names the vertical variant of a face.
    if (faceName.compare(0, 1, "@") != 0 && target->CheckFontName(faceName.c_str()) < 0)
        target->AddFontName(faceName);
    return 1;
}
