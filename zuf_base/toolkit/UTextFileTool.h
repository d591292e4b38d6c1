#pragma once

#include "ZufBaseExport.h"

#include <cstdint>
#include <string>

class UFile;
class UString;
class UStringArray;

// Plain text files: lines separated by CR LF, recognising UTF-8 files, and
// converting text to UTF-8.
class ZUF_BASE_EXPORT UTextFileTool
{
public:
    // Appends the file's lines to lines (which is not cleared first) and
    // returns how many elements it holds afterwards. Only CR LF separates
    // lines; a leading UTF-8 mark is skipped.
    static int32_t ReadFile(const char* p_file_name, UStringArray& lines);
    static bool WriteLine(UFile& file, const UString& text);
    static bool WriteLines(UFile& file, const UStringArray& lines);
    // A UTF-8 mark, or no mark and well-formed UTF-8 with a byte of 0x80 or
    // above.
    static bool IsUTF8File(const char* p_file_name);
    static bool ToUTF8(std::string& out, const std::string& in, const std::string& encoding);
    // The file's GBK text in UTF-8, up to its first zero byte; a byte the
    // codec cannot map becomes U+FFFD. Empty when the file cannot be read.
    static std::string TransToUTF8(const char* p_file_name, bool with_mark);

    static const char* const m_sReturnSymbol;

private:
    static int32_t DetectEncode(const unsigned char* bytes, int64_t count);
    static bool CheckUnicodeWithoutBom(const unsigned char* bytes, int64_t count);
};

// Replaces each occurrence of pattern in text, searching on after the
// inserted replacement; returns the number of replacements (0 for an empty
// pattern).
ZUF_BASE_EXPORT int32_t replace(std::string& text, const std::string& pattern, const std::string& replacement);
