#pragma once

// Where the tests look for received files: the received folder that serves
// a landing folder in the archive folder (UReceivedFolder), where the
// service and the launcher keep every object they answered stored until it
// is filed. The one place the tests name it.

#include "UReceivedFolder.h"

#include <algorithm>
#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

namespace received_folder
{
// The received folder of the landing folder `landing` in the archive
// folder `db`.
inline std::string Of(const std::string& landing, const std::string& db)
{
    return UReceivedFolder::For(landing, db);
}

// Its ".filing", where received files are filed from and wait.
inline std::string FilingOf(const std::string& landing, const std::string& db)
{
    return Of(landing, db) + "/.filing";
}

// The regular files below `folder`, as paths relative to it, sorted. Read
// while a worker files: a file gone between the listing and its look is
// none, and the paths are made from the names alone (a relative path that
// looked at the file system again would throw for it).
inline std::vector<std::string> RegularFilesBelow(const std::string& folder)
{
    std::vector<std::string> files;
    std::error_code error;
    const std::filesystem::path top(folder);
    for (std::filesystem::recursive_directory_iterator it(folder, error), end; !error && it != end; it.increment(error))
        if (std::error_code gone; it->is_regular_file(gone))
            files.push_back(it->path().lexically_relative(top).string());
    std::sort(files.begin(), files.end());
    return files;
}

// The received files below the received folder `received` (waiting, being
// received, being filed), as paths relative to it: none once everything is
// filed.
inline std::vector<std::string> ReceivedFilesBelow(const std::string& received)
{
    std::vector<std::string> files = RegularFilesBelow(received);
    std::erase(files, std::string(UReceivedFolder::kNoteName));
    return files;
}

// The same, of the received folder of `landing` in `db`.
inline std::vector<std::string> FilesBelow(const std::string& landing, const std::string& db)
{
    return ReceivedFilesBelow(Of(landing, db));
}

// The received files that wait in the received folder `received` to be
// filed (not those in its subfolders), as full paths, sorted: what a start
// announces.
inline std::vector<std::string> WaitingInFolder(const std::string& received)
{
    std::vector<std::string> files;
    std::error_code error;
    for (std::filesystem::directory_iterator it(received, error), end; !error && it != end; it.increment(error))
    {
        const std::string name = it->path().filename().string();
        if (std::error_code gone; name[0] != '.' && it->is_regular_file(gone))
            files.push_back(received + "/" + name);
    }
    std::sort(files.begin(), files.end());
    return files;
}

// The same, of the received folder of `landing` in `db`.
inline std::vector<std::string> WaitingIn(const std::string& landing, const std::string& db)
{
    return WaitingInFolder(Of(landing, db));
}

// The received folder of `landing` in `db` made, with its note, as a
// program's start makes it; its path.
inline std::string Made(const std::string& landing, const std::string& db)
{
    const std::string folder = Of(landing, db);
    std::filesystem::create_directories(folder);
    std::filesystem::create_directories(landing);
    UReceivedFolder::Note(folder, landing);
    return folder;
}
} // namespace received_folder
