#pragma once

// Pictures compared with reference renders made independently by the
// Python scripts of tests/data/<area>: raw files of 0xAARRGGBB words
// (little-endian, rows top-down). On a mismatch the actual, expected and
// difference pictures are written as PNGs into the test's build folder.

#include "FileTestSupport.h"
#include "RunProgram.h"

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

inline std::string GuiFixture(const std::string& relative)
{
    return std::string(TEST_DATA_DIR) + "/" + relative;
}

inline std::vector<uint32_t> ReadArgb(const std::string& path)
{
    const std::string bytes = ReadWholeFile(path);
    std::vector<uint32_t> words(bytes.size() / 4);
    for (size_t i = 0; i < words.size(); ++i)
        words[i] = static_cast<uint32_t>(static_cast<unsigned char>(bytes[4 * i])) |
                   static_cast<uint32_t>(static_cast<unsigned char>(bytes[4 * i + 1])) << 8 |
                   static_cast<uint32_t>(static_cast<unsigned char>(bytes[4 * i + 2])) << 16 |
                   static_cast<uint32_t>(static_cast<unsigned char>(bytes[4 * i + 3])) << 24;
    return words;
}

inline void WriteArgb(const std::string& path, const std::vector<uint32_t>& words)
{
    std::string bytes(words.size() * 4, '\0');
    for (size_t i = 0; i < words.size(); ++i)
        for (int b = 0; b < 4; ++b)
            bytes[4 * i + b] = static_cast<char>((words[i] >> (8 * b)) & 0xFFu);
    WriteWholeFile(path, bytes);
}

// The number of pixels of `actual` that differ from `expected` (all of them
// when the sizes differ). On a mismatch the actual, expected and difference
// pictures go into the test's build folder as <name>.{actual,expected,diff}
// .argb and, through <area>/<script> --png, as PNGs.
inline int DiffPictures(const std::string& area, const std::string& script, const std::string& name,
                        const std::vector<uint32_t>& actual, const std::vector<uint32_t>& expected, int width,
                        int height)
{
    if (expected == actual)
        return 0;
    int differing = static_cast<int>(actual.size());
    std::vector<uint32_t> diff(actual.size(), 0xFF000000u);
    if (expected.size() == actual.size())
    {
        differing = 0;
        for (size_t i = 0; i < actual.size(); ++i)
            if (actual[i] != expected[i])
            {
                ++differing;
                diff[i] = 0xFFFF0000u;
            }
    }
    const std::string base = std::string(TEST_BINARY_DIR) + "/" + name;
    const std::pair<const char*, const std::vector<uint32_t>*> outputs[] = {
        {".actual", &actual}, {".expected", &expected}, {".diff", &diff}};
    for (const auto& [suffix, words] : outputs)
    {
        if (words->size() != actual.size())
            continue;
        WriteArgb(base + suffix + ".argb", *words);
        RunProgram({"/usr/bin/python3", GuiFixture(area + "/" + script), "--png", base + suffix + ".argb",
                    base + suffix + ".png", std::to_string(width), std::to_string(height)});
    }
    return differing;
}

// The number of pixels that differ from the reference <area>/<name>.argb
// (all of them when the reference is missing or of another size). The
// script converts the pictures of a mismatch to PNG.
inline int DiffWithReference(const std::string& area, const std::string& script, const std::string& name,
                             const uint32_t* pixels, int width, int height)
{
    const std::vector<uint32_t> actual(pixels, pixels + static_cast<size_t>(width) * height);
    return DiffPictures(area, script, name, actual, ReadArgb(GuiFixture(area + "/" + name + ".argb")), width, height);
}
