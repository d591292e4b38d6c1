#pragma once

// Text extents of DejaVu Sans measured by FreeType through Python, outside
// the framework: the line height, the glyph height (ascender plus
// descender) and the advance widths of texts, in whole pixels at the
// display's resolution.

#include "RudevUrudev.h"

#include "ReferenceImage.h"
#include "RunProgram.h"
#include "ScopedGuiFonts.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

struct TextExtentOracle
{
    int line = 0;
    int glyph = 0;
    std::vector<int> widths;

    static TextExtentOracle Measure(int size, const std::vector<std::string>& texts)
    {
        std::vector<std::string> args = {"/usr/bin/python3", GuiFixture("widgetbase/text_extent.py"),
                                          std::string(ScopedGuiFonts::kFolder) + "DejaVuSans.ttf",
                                          std::to_string(size),
                                          std::to_string(RudevUrudev::GetDisplayHorizontalDPI())};
        args.insert(args.end(), texts.begin(), texts.end());
        std::string out;
        EXPECT_EQ(RunProgram(args, out), 0);
        TextExtentOracle e;
        std::istringstream in(out);
        std::string word;
        int value = 0;
        while (in >> word >> value)
        {
            if (word == "line")
                e.line = value;
            else if (word == "glyph")
                e.glyph = value;
            else if (word == "width")
                e.widths.push_back(value);
        }
        EXPECT_EQ(e.widths.size(), texts.size());
        return e;
    }
};
