#pragma once

// Number texts of parameter-tree leaves. Trees are saved to files and read
// on other machines, so the texts never depend on the process locale: a
// decimal point is always ".".

#include <cstdint>
#include <string>

namespace para_number
{
// printf's "%f" (six decimals) in the "C" locale, however long the text.
std::string FixedText(double value);
// The leading floating-point number of the text as strtod reads it in the
// "C" locale; 0 when there is none.
double LeadingDouble(const std::string& text);
// The leading decimal integer, as atoi reads it (the low 32 bits).
int32_t LeadingInt(const std::string& text);
} // namespace para_number
