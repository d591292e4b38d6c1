#pragma once

#include "GaugeworkExport.h"

#include <string>

// The three encodings the measurement definitions, report templates and
// their exports mix: the multi-byte code page of the C run-time locale
// ("ANSI"), wide text of UTF-16 units, and UTF-8.
//
// The UTF-8 conversions treat wide text as UCS-2, one unit per character:
// UTF-8 of a character beyond U+FFFF, a surrogate unit and malformed UTF-8
// make them throw std::range_error("bad conversion"). The other conversions
// answer an empty text for what they cannot convert.
//
// No function changes process-wide state: the user's default locale is
// applied to the calling thread only, and only for the length of a call.
class GAUGEWORK_EXPORT UMeasDefStringTypeConvertFacade
{
public:
    // Multi-byte to wide under the calling thread's C run-time locale.
    static std::u16string AnsiToUnicode(const std::string& str_ansi);
    // Wide to multi-byte under the user's default locale (the one the
    // environment names).
    static std::string UnicodeToAnsi(const std::u16string& str_wide);
    static std::string UnicodeToUTF8(const std::u16string& str_wide);
    static std::u16string UTF8ToUnicode(const std::string& str_utf8);
    // AnsiToUnicode, then UnicodeToUTF8; an empty text when a step fails.
    static std::string GetUTF8FullName(const std::string& str_ansi);
    // A text of the framework's code page in the user's code page: the
    // framework's coder to UTF-8, then UTF8ToUnicode, then UnicodeToAnsi;
    // an empty text when a step fails.
    static std::string GetAnsiFullName(const std::string& str_local);
};
