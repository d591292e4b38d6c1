#include "UMeasCSVToolKit.h"

#include "UFile.h"

#include <cctype>
#include <charconv>
#include <cstdlib>
#include <limits>

namespace
{
bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// The length of the digits at pos.
size_t DigitsAt(const std::string& str, size_t pos)
{
    size_t n = 0;
    while (pos + n < str.size() && IsDigit(str[pos + n]))
        ++n;
    return n;
}

// Where the number of a field starts (after blanks and the sign) and
// whether it is negative.
size_t SkipToNumber(const std::string& str, bool& b_negative)
{
    size_t pos = 0;
    while (pos < str.size() && std::isspace(static_cast<unsigned char>(str[pos])))
        ++pos;
    b_negative = false;
    if (pos < str.size() && (str[pos] == '+' || str[pos] == '-'))
    {
        b_negative = str[pos] == '-';
        ++pos;
    }
    return pos;
}
} // namespace

bool UMeasCSVToolKit::ReadOneLine(UFile& file, std::string& str_line)
{
    str_line.clear();
    bool b_read = false;
    unsigned char c = 0;
    while (file.Read(&c, 1) == 1)
    {
        b_read = true;
        if (c == '\n')
            break;
        if (c != '\r')
            str_line.push_back(static_cast<char>(c));
    }
    return b_read;
}

bool UMeasCSVToolKit::WriteOneLine(UFile& file, const ColumnMap& map_columns, int32_t n_columns)
{
    std::string str_line;
    for (int32_t i = 0; i < n_columns; ++i)
    {
        if (i > 0)
            str_line.push_back(',');
        auto it = map_columns.find(i);
        if (it != map_columns.end())
            str_line += it->second;
    }
    str_line.push_back('\n');
    return file.Write(reinterpret_cast<unsigned char*>(str_line.data()), static_cast<int32_t>(str_line.size())) > 0;
}

void UMeasCSVToolKit::ResolveLineData(const std::string& str_line, ColumnMap& map_columns)
{
    map_columns.clear();
    int32_t n_column = 0;
    size_t n_start = 0;
    for (size_t pos = str_line.find(','); pos != std::string::npos; pos = str_line.find(',', n_start))
    {
        std::string str_value = str_line.substr(n_start, pos - n_start);
        TrimSpace(str_value);
        map_columns[n_column++] = std::move(str_value);
        n_start = pos + 1;
    }
    if (n_start < str_line.size())
    {
        std::string str_value = str_line.substr(n_start);
        TrimSpace(str_value);
        map_columns[n_column] = std::move(str_value);
    }
}

bool UMeasCSVToolKit::IsAllMapStringBlank(const ColumnMap& map_columns)
{
    for (const auto& column : map_columns)
    {
        if (!column.second.empty())
            return false;
    }
    return true;
}

bool UMeasCSVToolKit::WriteEmptyLine(UFile& file, int32_t n_columns, int32_t n_lines)
{
    const ColumnMap map_empty;
    for (int32_t i = 0; i < n_lines; ++i)
    {
        if (!WriteOneLine(file, map_empty, n_columns))
            return false;
    }
    return true;
}

void UMeasCSVToolKit::TrimSpace(std::string& str_text)
{
    const size_t n_first = str_text.find_first_not_of(' ');
    if (n_first == std::string::npos)
    {
        str_text.clear();
        return;
    }
    str_text.erase(str_text.find_last_not_of(' ') + 1);
    str_text.erase(0, n_first);
}

double UMeasCSVToolKit::ReadFraction(const std::string& str_field)
{
    bool b_negative = false;
    const size_t n_begin = SkipToNumber(str_field, b_negative);
    size_t n_end = n_begin + DigitsAt(str_field, n_begin);
    size_t n_mantissa = n_end - n_begin;
    if (n_end < str_field.size() && str_field[n_end] == '.')
    {
        const size_t n_fraction = DigitsAt(str_field, n_end + 1);
        n_mantissa += n_fraction;
        n_end += 1 + n_fraction;
    }
    if (n_mantissa == 0)
        return 0.0;
    if (n_end < str_field.size() && (str_field[n_end] == 'e' || str_field[n_end] == 'E'))
    {
        size_t n_exp = n_end + 1;
        if (n_exp < str_field.size() && (str_field[n_exp] == '+' || str_field[n_exp] == '-'))
            ++n_exp;
        const size_t n_exp_digits = DigitsAt(str_field, n_exp);
        if (n_exp_digits > 0)
            n_end = n_exp + n_exp_digits;
    }
    double d_value = 0.0;
    const char* p_begin = str_field.data() + n_begin;
    const auto result = std::from_chars(p_begin, str_field.data() + n_end, d_value);
    if (result.ec == std::errc::result_out_of_range)
        d_value = 0.0;
    return b_negative ? -d_value : d_value;
}

int32_t UMeasCSVToolKit::ReadInteger(const std::string& str_field)
{
    bool b_negative = false;
    const size_t n_begin = SkipToNumber(str_field, b_negative);
    const size_t n_digits = DigitsAt(str_field, n_begin);
    if (n_digits == 0)
        return 0;
    int64_t n_value = 0;
    for (size_t i = n_begin; i < n_begin + n_digits; ++i)
    {
        n_value = n_value * 10 + (str_field[i] - '0');
        if (n_value > std::numeric_limits<int32_t>::max())
        {
            n_value = std::numeric_limits<int32_t>::max();
            break;
        }
    }
    return static_cast<int32_t>(b_negative ? -n_value : n_value);
}
