#pragma once

// The folder the analysis manager unpacks its exams into, the same for every
// test of a process. The process's manager is made on first use and keeps
// the folder it read then: a folder of one test's own would be gone for the
// next test, which would unpack into it anew and leave it behind. Tests name
// this folder as "ExamFileTempDir", and empty it at their end; it goes with
// the process.

#include "FileTestSupport.h"

#include <filesystem>
#include <string>
#include <system_error>

inline const std::string& ExamTempFolder()
{
    static const ScopedTempDir folder;
    return folder.Path();
}

// What the test unpacked goes; the folder stays for the next test.
inline void EmptyExamTempFolder()
{
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(ExamTempFolder(), error))
        std::filesystem::remove_all(entry.path(), error);
}
