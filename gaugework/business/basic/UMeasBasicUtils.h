#pragma once

// Small text and value helpers shared across the measurement package.

#include "GaugeworkExport.h"

#include <cstdint>
#include <string>
#include <vector>

class GAUGEWORK_EXPORT UMeasBasicUtils
{
public:
    // Reads the array text form ("<count>:<v1>,<v2>,...,") into values,
    // which is emptied first. The count is never trusted beyond the values
    // the text holds: a larger count gives the values present, a smaller
    // one the first count values. A text without a leading decimal count
    // and ":", or whose first count values are not all numbers, gives the
    // empty list and false. Nothing past the end of the text is read.
    static bool GetFloatArrFromStr(const std::string& text, std::vector<float>& values);
    static bool GetFloatArrFromStr(const char* text, std::vector<float>& values);
    // The array text form: the count, ":", then each value with seven
    // decimals followed by ","; the empty array gives "0:".
    static void ConvertFloatArrToString(const std::vector<float>& values, std::string& text);

    // The name without the final "*" that marks a user-defined item, when
    // it is longer than one character. A null name is reported
    // ("p_item_name") and gives the empty text.
    static std::string TrimCustomMark(const char* p_item_name);
    // A copy without white space (blank, tab, LF, VT, FF, CR) at both ends.
    static std::string GetTrimedString(const std::string& text);
    // Converts a text in the process code page to UTF-8 in place.
    static void ConvertToUTF8Str(std::string& text);
    // Graf's hip type name of 1 to 9; the empty text otherwise.
    static std::string GetHipTypeString(int hipType);
    // The date of a date-time in milliseconds (day number x 86400000 plus
    // the milliseconds of the day) as "%Y%m%d"; the empty text for a
    // negative value or a day outside the calendar.
    static void GetDateStrByInt64(std::string& text, int64_t milliseconds);
    // The scan mode of a value calculated from values of the listed scan
    // modes: the mode they share, ignoring unknown ones (-1); -1 when there
    // is none or they differ.
    static int GetFinalCalcScanMode_V2(const std::vector<int>& scanModes);
};
