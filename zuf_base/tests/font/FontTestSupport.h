#pragma once

// Helpers of the font tests: font folders in a temporary folder and the
// fixtures of tests/data/font.

#include "FileTestSupport.h"
#include "RunProgram.h"

#include <filesystem>
#include <string>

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
