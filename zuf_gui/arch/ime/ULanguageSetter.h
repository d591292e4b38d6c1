#pragma once

#include "ZufGuiExport.h"

#include <string>

// Switches the user-interface language: records it and loads its string
// file from the "NLS_DIR" location. Opening the language's input methods
// (0x1000019 to the manager) is the caller's.
class ZUF_GUI_EXPORT ULanguageSetter
{
public:
    static ULanguageSetter* Instance();

    ULanguageSetter(const ULanguageSetter&) = delete;
    ULanguageSetter& operator=(const ULanguageSetter&) = delete;

    void SetLanguage(int language);
    // The string file of a language ("ustrlib_english.nls" for others).
    static const char* FileOf(int language);
    // The location and the file joined with the location's own separator.
    static std::string PathOf(const char* location, const char* file);

private:
    ULanguageSetter() = default;
};
