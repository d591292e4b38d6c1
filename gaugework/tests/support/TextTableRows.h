#pragma once

// The rows of a tab-separated table that a script of the test data folder
// writes: blank lines and lines starting with '#' are skipped; a row one
// field short ends in an empty text (the script writes no trailing tab
// after an empty last field); a row of any other width is reported as a
// failure and left out. The numbers of a field are read whole: a token
// that is no number (a "nan" the script let through, a stray letter) is a
// failure, not the silent end of the list.

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace text_table
{
struct Row
{
    std::vector<std::string> vecFields;
    std::string strLine;
};

inline std::vector<Row> ReadRows(const std::string& str_path, size_t n_fields)
{
    std::ifstream in(str_path);
    EXPECT_TRUE(in.is_open()) << str_path;
    std::vector<Row> rows;
    std::string str_line;
    while (std::getline(in, str_line))
    {
        if (str_line.empty() || str_line[0] == '#')
            continue;
        Row row;
        row.strLine = str_line;
        std::stringstream ss(str_line);
        std::string field;
        while (std::getline(ss, field, '\t'))
            row.vecFields.push_back(field);
        if (row.vecFields.size() + 1 == n_fields)
            row.vecFields.emplace_back();
        if (row.vecFields.size() != n_fields)
        {
            ADD_FAILURE() << "bad table line: " << str_line;
            continue;
        }
        rows.push_back(std::move(row));
    }
    return rows;
}

template <class T>
inline std::vector<T> Numbers(const std::string& str_text)
{
    std::istringstream in(str_text);
    std::vector<T> values;
    T value{};
    while (in >> value)
        values.push_back(value);
    if (!in.eof())
        ADD_FAILURE() << "not a number list: " << str_text;
    return values;
}
} // namespace text_table
