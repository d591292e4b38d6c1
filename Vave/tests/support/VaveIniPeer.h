#pragma once

// Settings files read back by Python's configparser (keys kept as written,
// no interpolation, a byte-order mark allowed), so that what the program
// writes is checked by a reader it does not share code with.

#include "RunProgram.h"

#include <gtest/gtest.h>

#include <string>

namespace vave_test
{
// Every key of every section, one "section<separator>key=value" a line.
inline std::string ReadIniWithPython(const std::string& path, char separator)
{
    static const char* const kReader = R"(
import sys, configparser
config = configparser.ConfigParser(interpolation=None)
config.optionxform = str
config.read(sys.argv[1], encoding="utf-8-sig")
for section in config.sections():
    for key, value in config.items(section):
        print(section + sys.argv[2] + key + "=" + value)
)";
    std::string output;
    EXPECT_EQ(RunProgram({"/usr/bin/python3", "-c", kReader, path, std::string(1, separator)}, output), 0)
        << output;
    return output;
}
} // namespace vave_test
