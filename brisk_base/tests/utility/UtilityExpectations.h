#pragma once

// The tables that make_expectations.py (in the test data) works out apart from the library
// (unit sizes from their definitions, body surface areas from the published
// formulas, obstetric dates with Python's datetime), and the check that the
// committed tables are what the script prints.

#include "RunProgram.h"

#include <fstream>
#include <sstream>
#include <string>

struct ExpectedUnitRow
{
    int code;
    int category;
    const char* name;
    int digits;
    double minValue;
    double maxValue;
};

struct ExpectedConversion
{
    int from;
    int to;
    // The size of one `from` in units of `to`.
    double ratio;
};

struct ExpectedBsa
{
    // 0 and 1 the human formulas, 2 the paediatric cardiac one, 10 + species
    // the veterinary ones.
    int kind;
    double height;
    int heightUnit;
    double weight;
    int weightUnit;
    double squareMetres;
};

struct ExpectedObCase
{
    const char* operation;
    int cycle;
    int first;
    int second;
    int ga;
    int expected;
};

#include "../data/utility/UtilityExpectations.inc"

namespace utility_expectations
{
inline std::string Folder()
{
    return std::string(TEST_DATA_DIR) + "/utility/";
}

inline std::string ReadFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}
} // namespace utility_expectations
