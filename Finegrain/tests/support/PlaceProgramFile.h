#pragma once

// Puts the built program into a folder of its own, as the launcher finds it
// installed: a hard link to the built file where the folder is on the same
// device, and a copy (with the file's permissions) where it is not, as when
// /tmp is a file system in memory of its own. Any other failure is answered
// as it is, and no part of a copy is left behind.

#include <filesystem>
#include <system_error>

inline bool PlaceProgramFile(const std::filesystem::path& program, const std::filesystem::path& to,
                             std::error_code& error)
{
    std::filesystem::create_hard_link(program, to, error);
    if (error != std::errc::cross_device_link)
        return !error;
    error.clear();
    if (std::filesystem::copy_file(program, to, std::filesystem::copy_options::none, error) && !error)
        return true;
    // A name that was already there is not this copy's to remove.
    if (error != std::errc::file_exists)
    {
        std::error_code ignored;
        std::filesystem::remove(to, ignored);
    }
    return false;
}
