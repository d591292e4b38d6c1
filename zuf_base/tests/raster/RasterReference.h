#pragma once

// Runs the reference rasteriser tests/data/raster/raster_ref.py (cairo from
// Python) in one of its modes ("coverage" of anti-aliased outlines, or the
// "interior" of closed shapes) over a list of shapes, one line each, and
// gives one map of width x height bytes per shape, rows top down.

#include "FileTestSupport.h"
#include "RunProgram.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <initializer_list>
#include <sstream>
#include <string>
#include <vector>

inline std::vector<std::vector<int>> RasterReference(const std::string& mode, int width, int height,
                                                     const std::vector<std::string>& shapes)
{
    ScopedTempDir dir;
    std::ostringstream text;
    text << width << " " << height << "\n";
    for (const std::string& s : shapes)
        text << s << "\n";
    WriteWholeFile(dir / "shapes.txt", text.str());
    const int rc = RunProgram({"/usr/bin/python3", std::string(TEST_DATA_DIR) + "/raster/raster_ref.py", mode,
                               dir / "shapes.txt", dir / "maps.bin"});
    EXPECT_EQ(rc, 0) << "the reference rasteriser failed in mode " << mode;
    const std::string bytes = rc == 0 ? ReadWholeFile(dir / "maps.bin") : std::string();
    const size_t size = size_t(width) * size_t(height);
    EXPECT_EQ(bytes.size(), shapes.size() * size) << mode;
    std::vector<std::vector<int>> maps(shapes.size(), std::vector<int>(size, 0));
    for (size_t i = 0; i < shapes.size(); ++i)
        for (size_t p = 0; p < size && i * size + p < bytes.size(); ++p)
            maps[i][p] = static_cast<unsigned char>(bytes[i * size + p]);
    return maps;
}

// The reference maps of cases that each hold their shape's line.
template <typename Case>
std::vector<std::vector<int>> RasterReferenceOf(const std::string& mode, int width, int height,
                                                const std::vector<Case>& cases)
{
    std::vector<std::string> shapes;
    for (const Case& c : cases)
        shapes.push_back(c.reference);
    auto maps = RasterReference(mode, width, height, shapes);
    EXPECT_EQ(maps.size(), cases.size());
    maps.resize(cases.size(), std::vector<int>(size_t(width) * size_t(height), 0));
    return maps;
}

// Numbers as the reference rasteriser reads them: enough digits for a float.
inline std::string RefNumber(double v)
{
    char text[32];
    std::snprintf(text, sizeof(text), "%.9g", v);
    return text;
}

inline std::string RefNumbers(std::initializer_list<double> values)
{
    std::string out;
    for (double v : values)
        out += " " + RefNumber(v);
    return out;
}
