/*
 * Maps a language id to its string file, joins that with the configured directory and has the
 * loader read it. SetLanguage runs the whole path; FileOf and PathOf are static and touch no
 * state.
 */
#include "ULanguageSetter.h"

#include "RudevUrudev.h"
#include "UEnvironmentConfig.h"
#include "UException.h"
#include "UNlsLoader.h"

#include <cstring>

namespace
{
// Indexed by language id, so the order must not change. Entry 0 only fills the place before
// English, which is 1.
const char* const kFiles[] = {
    "ustrlib_english.nls",   "ustrlib_english.nls",   "ustrlib_french.nls",    "ustrlib_german.nls",
    "ustrlib_spanish.nls",   "ustrlib_italian.nls",   "ustrlib_portuguese.nls", "ustrlib_russian.nls",
    "ustrlib_polish.nls",    "ustrlib_czech.nls",     "ustrlib_turkish.nls",   "ustrlib_finnish.nls",
    "ustrlib_danish.nls",    "ustrlib_chinese.nls",   "ustrlib_icelandic.nls", "ustrlib_norwegian.nls",
    "ustrlib_swedish.nls",   "ustrlib_hungarian.nls", "ustrlib_serbian.nls",   "ustrlib_greek.nls",
    "ustrlib_lithuanian.nls", "ustrlib_dutch.nls",    "ustrlib_thai.nls",
};
} // namespace

ULanguageSetter* ULanguageSetter::Instance()
{
    static ULanguageSetter s_setter;
    return &s_setter;
}

const char* ULanguageSetter::FileOf(int language)
{
    // Ids outside 2 to 22 fall back to English: 22 gives the Thai file, 0 and 23 the English one.
    return language >= 2 && language <= 22 ? kFiles[language] : kFiles[1];
}

// For example "C:\nls" gets a back slash before the file, "a/b" a slash, and "a/b/" nothing more.
// A null or empty location yields the file name alone.
std::string ULanguageSetter::PathOf(const char* location, const char* file)
{
    std::string path = location != nullptr ? location : "";
    // A location written with back slashes keeps them; any other gets "/".
    const char separator = path.find('\\') != std::string::npos && path.find('/') == std::string::npos ? '\\' : '/';
    if (!path.empty() && path.back() != separator)
        path += separator;
    return path + file;
}

void ULanguageSetter::SetLanguage(int language)
{
    const char* nlsDir = UEnvironmentConfig::GetInstance()->GetLocation("NLS_DIR", true);
    ZUF_ASSERT(nlsDir && 0<strlen(nlsDir));
    RudevUrudev::s_LocalLanguage = language;
    UNlsLoader::Instance()->LoadNlsFile(PathOf(nlsDir, FileOf(language)).c_str());
}
