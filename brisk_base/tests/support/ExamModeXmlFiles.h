#pragma once

// Writes the XML files of the exam-mode tests into a test's folder and has
// xmllint check that each one is well-formed, so that a parse result never
// stems from a broken test file.

#include "RunProgram.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>

inline std::string WriteCheckedXml(const std::string& path, const std::string& text)
{
    {
        std::ofstream out(path, std::ios::binary | std::ios::trunc);
        out << text;
    }
    std::string output;
    EXPECT_EQ(RunProgram({"xmllint", "--noout", "--nonet", path}, output), 0) << path << "\n" << output;
    return path;
}
