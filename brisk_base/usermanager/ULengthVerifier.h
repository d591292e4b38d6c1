#pragma once

#include "BriskBaseExport.h"

#include <cstdint>

// Checks typed texts (user names, passwords) against a length range in
// bytes, and the characters typed into them.
class BRISK_BASE_EXPORT ULengthVerifier
{
public:
    ULengthVerifier(std::int32_t min_length, std::int32_t max_length);

    // Printable ASCII only: control characters and bytes 0x80 to 0xFF are
    // refused.
    static bool IsValid(char c);
    // False, after an error box "<label> <reason>", when the text is empty,
    // too short or too long.
    bool IsValid(const char* text, const char* label) const;

private:
    std::int32_t mMinLength;
    std::int32_t mMaxLength;
};
