/*
 * Cuts the trailing blanks of a DICOM photometric term and looks the rest up in a small fixed
 * table, case included.
 */
#include "StringToColorType.h"

#include <string_view>

COLOR_TYPE StringToColorType(const char* photometric)
{
    if (photometric == nullptr)
        return COLOR_UNKNOWN;
    std::string_view text(photometric);
    // Values of odd length are padded with a blank in the file.
    while (!text.empty() && text.back() == ' ')
        text.remove_suffix(1);
    struct Name
    {
        std::string_view text;
        COLOR_TYPE color;
    };
    static constexpr Name kNames[] = {
        {"MONOCHROME1", COLOR_MONOCHROME1}, {"MONOCHROME2", COLOR_MONOCHROME2},   {"RGB", COLOR_RGB},
        {"YBR_FULL", COLOR_YBR_FULL},       {"YBR_FULL_422", COLOR_YBR_FULL_422},
    };
    for (const Name& name : kNames)
    {
        // Whole strings are compared, so "YBR_FULL_422" passes over the "YBR_FULL" row and matches
        // its own.
        if (text == name.text)
            return name.color;
    }
    return COLOR_UNKNOWN;
}
