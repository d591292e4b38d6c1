#pragma once

#include "ZufBaseExport.h"

#include <string>

// Conversion of SQL texts and text values between the process code page and
// the UTF-8 that SQLite stores.
//
// A UTF-8 text with no form in the code page comes back from
// ConvertFromUTF8 as the UTF-8 byte-order mark followed by its UTF-8 bytes;
// ConvertToUTF8 strips the mark again, so a text read from the database and
// written back arrives unchanged either way.

// From the current code page to UTF-8; the text unchanged when it cannot be
// converted.
ZUF_BASE_EXPORT std::string ConvertToUTF8(const std::string& text);

// From UTF-8 to the current code page; the mark and the text unchanged when
// it cannot be converted.
ZUF_BASE_EXPORT std::string ConvertFromUTF8(const std::string& text);
