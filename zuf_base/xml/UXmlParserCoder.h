#pragma once

#include "ZufBaseExport.h"

#include <cstddef>
#include <cstdint>

// Whole texts between the process code page and UTF-8, for code outside the
// XML classes. Results are new zero-terminated buffers that the caller frees
// with delete[]; the result pointer is set only on success.
class ZUF_BASE_EXPORT UXmlParserCoder
{
public:
    // A text in the process code page (read up to its terminating zero; len,
    // its length in bytes, sizes the buffers) as UTF-8. A len below 1 is
    // reported as "false".
    static bool LocalToUtf8(const char* text, int32_t len, char** result);
    // A UTF-8 text of len bytes in the process code page. A len below 1 is
    // reported as "false"; invalid UTF-8 gives false.
    static bool Utf8ToLocal(const char* text, int32_t len, char** result);

private:
    // One iconv pass from one encoding to another into a zero-filled output;
    // the number of bytes written, or -1 when the converter cannot be opened
    // or the input cannot be converted whole.
    static int32_t Trans(const char* from, const char* to, char* out, std::size_t outSize, const char* in,
                         std::size_t inSize);
};
