#pragma once

#include "GaugeworkExport.h"

#include <cstdint>
#include <map>
#include <string>

class UFile;

// The line functions of the comma-separated table files. Columns are
// numbered from 0; values carry no quotes or escapes, so a value can never
// hold a comma. Lines end with a single LF; a CR anywhere is dropped on
// reading, so files with CR LF line ends read alike.
class GAUGEWORK_EXPORT UMeasCSVToolKit
{
public:
    using ColumnMap = std::map<int32_t, std::string>;

    // The bytes up to the next LF (or the end of the file) without the CRs;
    // false when not a single byte was left to read.
    static bool ReadOneLine(UFile& file, std::string& str_line);
    // The texts of columns 0 to count - 1 (empty where the map has none),
    // joined by ",", then LF; true when the write wrote.
    static bool WriteOneLine(UFile& file, const ColumnMap& map_columns, int32_t n_columns);
    // Splits at every ",", trims spaces from each value. A line that ends
    // with "," has no last column; an empty line has no column at all.
    static void ResolveLineData(const std::string& str_line, ColumnMap& map_columns);
    // True when every text is empty, also for an empty map.
    static bool IsAllMapStringBlank(const ColumnMap& map_columns);
    // That many lines of empty columns; false as soon as one write fails.
    static bool WriteEmptyLine(UFile& file, int32_t n_columns, int32_t n_lines);
    // Removes spaces (nothing else) at both ends.
    static void TrimSpace(std::string& str_text);

    // The number at the start of a field: blanks skipped, an optional sign,
    // digits, for a fraction a point with digits and an exponent; the rest
    // is ignored and a field that starts with no number reads 0. Words such
    // as "inf" or "nan" are no numbers.
    static double ReadFraction(const std::string& str_field);
    // As ReadFraction for whole numbers, kept within the 32-bit range.
    static int32_t ReadInteger(const std::string& str_field);
};
