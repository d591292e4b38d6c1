#pragma once

#include "UFontManager.h"
#include "ZufBaseExport.h"

#include <cstdint>
#include <list>
#include <string>

class UFontConfig;

// Fills the font manager's library from the font folder: the built-in grid
// fonts, every TrueType, OpenType, BDF and PCF file of the folder and every
// entry of its "pfb/" subfolder (a split Type 1 font is a folder of files).
// A font file name reads "<prefix>_<style>.<extension>": the prefix gives the
// family through "fontconfig.txt", the style ("BOLD", "ITALIC",
// "BOLDITALIC", any case) gives bold and italic. It runs once on the thread
// that makes the font manager, before the manager is used, and takes no lock.
class ZUF_BASE_EXPORT UFontEnumerator
{
public:
    explicit UFontEnumerator(UFontManager::FontLibMap& fontLib);
    // The copy fills the same library and owns a configuration of its own
    // with the same entries.
    UFontEnumerator(const UFontEnumerator& other);
    UFontEnumerator& operator=(const UFontEnumerator&) = delete;
    ~UFontEnumerator();

    // Reads the folder's configuration and fills the library. False for a
    // null folder or one longer than 256 characters (the grid fonts are
    // registered all the same).
    bool EnumFont(const char* folder);
    // Inserts the face with the library's size as its id, or finds the entry
    // of the same key (which keeps its size and id); either way the entry
    // takes the path.
    void AddSupportedFont(UFontManager::FontLibParam& param, const std::string& path);
    void AddFontName(const std::string& name);
    // Index of the first name equal to `name` (case-sensitive), -1 when absent.
    int CheckFontName(const char* name) const;
    // The configured alias of a family (the family itself when it has none)
    // into `out` of UFontConfig::kNameBufferSize bytes; always true.
    bool GetAlias(const char* name, char* out) const;

private:
    // The configuration, or an empty one when it could not be made.
    const UFontConfig& Config() const;
    // The family of a font file name; false when the name has no '_'.
    bool GetFamilyName(const char* name, char* out) const;
    static bool GetBoldAttr(const char* name);
    static bool GetItalicAttr(const char* name);
    void DisposeOneFont(const char* name, const char* folder, const std::string& pathPrefix);
    // The platform offers no font enumeration of its own here.
    void EnumOSSupportedFont() {}

    // Names of fonts the platform offers; only AddFontName and EnumFontProc
    // fill it.
    std::list<std::string> mFontNames;
    UFontConfig* mFontConfig; // owned
    UFontManager::FontLibMap& mFontLib;
};

// The logical-font record a platform font-family enumeration hands its
// callback; only the face name is read.
struct UEnumLogFont
{
    static constexpr size_t kFaceNameSize = 32;
    char faceName[kFaceNameSize]; // terminated, or cut at the end of the field
};

// Callback of a platform font-family enumeration, with the enumerator as the
// user value: appends the face name unless it names a vertical font (a
// leading '@') or is known already. 0 for a null enumerator or record, else 1
// to go on. Nothing on this platform starts such an enumeration.
extern "C" ZUF_BASE_EXPORT int EnumFontProc(const UEnumLogFont* logFont, const void* textMetric, uint32_t fontType,
                                            intptr_t enumerator);
