#pragma once

#include "ZufGuiExport.h"

class UFontDescriptor;

// The order in which list rows and cells sort their texts: character by
// character in the character set of the font's codec (the process codec
// without a font), ASCII letters without regard to case, one-byte characters
// before multi-byte ones, two-byte (Chinese) characters by the pinyin of the
// text from there on. Under interface language 13 texts of another code page
// are first brought into GBK.
//
// Negative when first sorts before second, 0 when they are equal, positive
// when it sorts after; only the sign counts. A null text sorts before every
// other text. A character that the end of the text cuts short counts as one
// byte, so texts from outside files are never read past their end.
ZUF_GUI_EXPORT int StringCompare(const char* first, const char* second, UFontDescriptor* font);
