#pragma once

// DICOM files for the window tests, made by the project's fixture generator,
// and what the peers read back: dcmdump for attributes, sqlite3 for the
// patient archive.

#include "RunProgram.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace mate_test
{
// One file to make in a folder: its name and the generator's options.
struct DicomSpec
{
    std::string name;
    std::vector<std::string> options;
};

inline std::string FixtureGenerator()
{
    // The test data folder lies three levels below the source root.
    const std::filesystem::path root = std::filesystem::path(TEST_DATA_DIR).parent_path().parent_path().parent_path();
    return (root / "outside/dicom/tests/data/make_dicom.py").string();
}

// Makes the files with one run of the generator.
inline bool MakeDicomFiles(const std::string& folder, const std::vector<DicomSpec>& specs)
{
    std::string list;
    for (const DicomSpec& spec : specs)
    {
        list += "--out '" + folder + "/" + spec.name + "'";
        for (const std::string& option : spec.options)
            list += " '" + option + "'";
        list += "\n";
    }
    const std::string listFile = folder + "/make_dicom.list";
    {
        std::ofstream out(listFile, std::ios::binary | std::ios::trunc);
        out << list;
    }
    const bool made = RunProgram({"/usr/bin/python3", FixtureGenerator(), "--batch", listFile}) == 0;
    std::filesystem::remove(listFile);
    return made;
}

// The value of one attribute ("0010,0020") as dcmdump prints it, without
// the brackets; empty when the file lacks it.
inline std::string DumpedValue(const std::string& file, const std::string& tag)
{
    std::string output;
    EXPECT_EQ(RunProgram({"dcmdump", "+P", tag, file}, output), 0) << file;
    const size_t open = output.find('[');
    const size_t close = output.find(']', open == std::string::npos ? 0 : open);
    if (open == std::string::npos || close == std::string::npos)
        return std::string();
    return output.substr(open + 1, close - open - 1);
}

inline std::string ReadBytes(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// The rows of a query on the archive as sqlite3 prints them ("a|b" lines).
inline std::string ArchiveRows(const std::string& db_file, const std::string& query)
{
    std::string output;
    EXPECT_EQ(RunProgram({"sqlite3", "-readonly", db_file, query}, output), 0) << query;
    return output;
}
} // namespace mate_test
