#pragma once

// Widths of texts in a face at a size, from FreeType in Python
// (data/imebar/text_widths.py), at the display's horizontal resolution.

#include "ReferenceImage.h"
#include "RudevUrudev.h"
#include "RunProgram.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

inline std::vector<int> FreeTypeTextWidths(const std::string& fontFile, int points,
                                           const std::vector<std::string>& texts)
{
    std::vector<std::string> args = {"/usr/bin/python3", GuiFixture("imebar/text_widths.py"), fontFile,
                                     std::to_string(points), std::to_string(RudevUrudev::GetDisplayHorizontalDPI())};
    args.insert(args.end(), texts.begin(), texts.end());
    std::string output;
    EXPECT_EQ(RunProgram(args, output), 0);
    std::istringstream in(output);
    std::vector<int> widths;
    int w = 0;
    while (in >> w)
        widths.push_back(w);
    return widths;
}
