#pragma once

// The process's working folder moved to another folder for the scope, and
// put back after.

#include <filesystem>
#include <string>
#include <system_error>

class ScopedWorkingDir
{
public:
    explicit ScopedWorkingDir(const std::string& folder) : m_Saved(std::filesystem::current_path())
    {
        std::filesystem::current_path(folder);
    }
    ~ScopedWorkingDir()
    {
        std::error_code ec;
        std::filesystem::current_path(m_Saved, ec);
    }
    ScopedWorkingDir(const ScopedWorkingDir&) = delete;
    ScopedWorkingDir& operator=(const ScopedWorkingDir&) = delete;

private:
    std::filesystem::path m_Saved;
};
