/*
 * Turns a packed fraction into text: Execute cuts two 16-bit fields from the value, prints each in
 * decimal and joins them with a slash. No division takes place, so a zero denominator is printed
 * like any other number.
 */
#include "UFractionToStrEx.h"

#include "CStringFunctions.h"
#include "UException.h"

#include <stdio.h>
#include <string.h>

UFractionToStrEx::UFractionToStrEx() = default;
UFractionToStrEx::UFractionToStrEx(const UFractionToStrEx& other) = default;
UFractionToStrEx& UFractionToStrEx::operator=(const UFractionToStrEx& other) = default;
UFractionToStrEx::~UFractionToStrEx() = default;

char* UFractionToStrEx::Execute(long long value) const
{
    // Bits 32 and up are ignored: 0x00040003 gives numerator 3 and denominator 4, hence "3/4".
    const unsigned long long bits = static_cast<unsigned long long>(value);
    const unsigned numerator = static_cast<unsigned>(bits & 0xFFFF);
    const unsigned denominator = static_cast<unsigned>((bits >> 16) & 0xFFFF);

    char strNumerator[16];
    char strDenominator[16];
    char strRes[32];
    snprintf(strNumerator, sizeof(strNumerator), "%u", numerator);
    ZUF_ASSERT(strlen(strNumerator) < 14);
    snprintf(strDenominator, sizeof(strDenominator), "%u", denominator);
    ZUF_ASSERT(strlen(strDenominator) < 14);
    snprintf(strRes, sizeof(strRes), "%s/%s", strNumerator, strDenominator);
    // The longest text is "65535/65535", 11 characters.
    ZUF_ASSERT(strlen(strRes) < 29);
    return Strdup(strRes);
}
