#pragma once

#include "NLSTranslate.h"

#include <string>

// The translation of a caption text id; the text itself when the table has
// none. The table's lookup wants a writable text, so it gets a copy.
inline std::string TranslateExamModeText(const std::string& str_text)
{
    std::string str_copy = str_text;
    const char* sz_translated = NLSTranslate(str_copy.data());
    return sz_translated != nullptr ? std::string(sz_translated) : str_text;
}
