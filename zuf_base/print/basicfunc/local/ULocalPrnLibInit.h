#pragma once

#include "ULocale.h"
#include "ZufBaseExport.h"

class ULocalPrintDCCreator;

// Registers the local printer creator with the print factory; a program
// that prints calls Init once at start-up.
class ZUF_BASE_EXPORT ULocalPrnLibInit
{
public:
    // The given creator, or the library's own when null, for type 0.
    static void Init(ULocalPrintDCCreator* creator = nullptr);
    static void Deinit() {}

    // Kept for callers; nothing reads it.
    static void SetLanguage(ULocale::LANGUAGE language) { s_Language = language; }
    static ULocale::LANGUAGE GetLanguage() { return s_Language; }

    // Fonts come from fontconfig and jobs go to the spooler as PDF: there
    // is no font file path or temporary PostScript file to set.
    static void SetFontFilePath(const char*) {}
    static void SetTempPSFilePath(const char*) {}
    static const char* GetFontFilePath() { return nullptr; }
    static const char* GetTempPSFilePath() { return nullptr; }

    ULocalPrnLibInit() = delete;

private:
    static ULocale::LANGUAGE s_Language;
};
