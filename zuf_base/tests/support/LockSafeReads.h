#pragma once

// Reads the bytes of files that a database connection of this process may
// hold open (a database file, its -wal and -shm) without touching the locks
// the connection holds on them. A process's POSIX record locks on a file all
// go when it closes any descriptor of that file, whichever it was: a test
// that opened and closed such a file itself would take the locks from under
// its own open connections, and a sqlite3 run or another connection after it
// could take itself for the only one (and check the journal into the
// database and delete it, or set the shared memory up anew). So every file
// is read by a `cat` of its own through a pipe; this process opens only the
// folders.

#include "RunProgram.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

namespace lock_safe_reads
{
// The bytes of the file, read by another process; false when it could not
// read them.
inline bool ReadFromAnotherProcess(const std::string& path, std::string& bytes)
{
    return RunProgram({"cat", "--", path}, bytes) == 0;
}

struct FileBytes
{
    // Relative to the folder searched.
    std::string name;
    std::string bytes;
};

// Every regular file below the folder with its bytes, sorted by name. A file
// that goes between the listing and its read is left out; one that stays and
// cannot be read fails the test.
inline std::vector<FileBytes> FilesBelow(const std::string& folder)
{
    std::vector<FileBytes> files;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(folder))
    {
        if (!entry.is_regular_file())
            continue;
        FileBytes file{std::filesystem::relative(entry.path(), folder).string(), {}};
        if (!ReadFromAnotherProcess(entry.path().string(), file.bytes))
        {
            std::error_code ec;
            EXPECT_FALSE(std::filesystem::exists(entry.path(), ec)) << "cannot read " << entry.path();
            continue;
        }
        files.push_back(std::move(file));
    }
    std::sort(files.begin(), files.end(), [](const FileBytes& a, const FileBytes& b) { return a.name < b.name; });
    return files;
}

// The names of the files whose bytes hold the text, sorted.
inline std::vector<std::string> Holding(const std::vector<FileBytes>& files, const std::string& text)
{
    std::vector<std::string> holding;
    for (const FileBytes& file : files)
        if (file.bytes.find(text) != std::string::npos)
            holding.push_back(file.name);
    return holding;
}

// The files below the folder whose bytes hold the text, by their names
// relative to the folder, sorted.
inline std::vector<std::string> FilesHolding(const std::string& folder, const std::string& text)
{
    return Holding(FilesBelow(folder), text);
}
} // namespace lock_safe_reads
