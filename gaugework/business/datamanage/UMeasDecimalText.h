#pragma once

#include "GaugeworkExport.h"

// Reads stored value texts as numbers the way the stores always have: the
// longest leading decimal number of the text (sign, digits, a fraction and
// an exponent), 0 for a text that does not start with one and for a number
// beyond the range of a double. Hexadecimal, "inf" and "nan" spellings are
// not numbers here.
class GAUGEWORK_EXPORT UMeasDecimalText
{
public:
    static double Read(const char* sz_text);
};
