#pragma once

#include "ZufBaseExport.h"

#include <cstdint>
#include <string>

// One font the RTF writer knows: the number written after "\f", the
// character set after "\fcharset", the family (an index into the family
// words "\fnil" ... "\fbidi") and the pitch after "\fprq" (1 fixed,
// 2 variable). Chinese names are held as their GBK bytes.
struct ZUF_BASE_EXPORT RtfFontInfo
{
    uint16_t number;
    uint16_t charset;
    int32_t family;
    int32_t pitch;
    std::string name;

    // The family word for the family index; "\fnil" for an index out of range.
    const char* FamilyWord() const;

    // The built-in row of that exact name (bytes compared); null when the
    // table lacks it. The table is built on first use and never changes.
    static const RtfFontInfo* Find(const std::string& name);
    // The built-in row with that number; null when there is none.
    static const RtfFontInfo* FindNumber(uint16_t number);
    // How many rows the built-in table has.
    static size_t BuiltInCount();
};
