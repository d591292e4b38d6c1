#pragma once

// Helpers of the font tests: font folders in a temporary folder and the
// fixtures of tests/data/font.

#include "FileTestSupport.h"
#include "RunProgram.h"

#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

inline std::string FontFixture(const std::string& name)
{
    return std::string(TEST_DATA_DIR) + "/font/" + name;
}

// Writes the bytes, making the folders on the way.
inline void WriteFileIn(const std::string& path, const std::string& bytes)
{
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    WriteWholeFile(path, bytes);
}

// xmllint's verdict: true when the file is well-formed XML.
inline bool XmlWellFormed(const std::string& path)
{
    return RunProgram({"xmllint", "--noout", "--nonet", path}) == 0;
}

// Debian's python, which has the fontTools package (the python first on PATH
// may be another one).
inline const char* DebianPython()
{
    return "/usr/bin/python3";
}

// Runs a script of tests/data/font with Debian's python; its standard output,
// or an empty text when it failed.
inline std::string RunFontScript(const std::string& script, const std::vector<std::string>& args)
{
    std::vector<std::string> argv = {DebianPython(), FontFixture(script)};
    argv.insert(argv.end(), args.begin(), args.end());
    std::string output;
    return RunProgram(argv, output) == 0 ? output : std::string();
}

// The lines of a text split into whitespace-separated integers.
inline std::vector<std::vector<int>> IntegerLines(const std::string& text)
{
    std::vector<std::vector<int>> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);)
    {
        std::istringstream fields(line);
        lines.emplace_back();
        for (int value = 0; fields >> value;)
            lines.back().push_back(value);
    }
    return lines;
}

inline const std::string kDejaVuFolder = "/usr/share/fonts/truetype/dejavu/";
inline const std::string kType1Folder = "/usr/share/fonts/X11/Type1/";
