#pragma once

#include "ZufBaseExport.h"

#include <string>

// Texts coming out of the XML library (UTF-16) as UTF-8.
class ZUF_BASE_EXPORT UXMLCHStringTransducer
{
public:
    // The UTF-8 form of a zero-terminated UTF-16 text; empty for null.
    // Characters that cannot be represented become the library's replacement
    // character.
    static std::string XMLChToString(const char16_t* text);
};
