#pragma once

// A benchmark's temporary folder, removed with everything in it at the end
// of the scope.

#include <filesystem>
#include <string>
#include <system_error>

#include <stdlib.h>

// A temporary folder that removes itself.
class BenchDir {
public:
    BenchDir()
    {
        char pattern[] = "/tmp/finegrain_bench_XXXXXX";
        const char* made = ::mkdtemp(pattern);
        // Without a folder of its own there is nothing to write into and
        // nothing to remove: never a shared folder.
        m_Path = made != nullptr ? made : "";
    }
    ~BenchDir()
    {
        std::error_code ec;
        if (!m_Path.empty())
            std::filesystem::remove_all(m_Path, ec);
    }
    BenchDir(const BenchDir&) = delete;
    BenchDir& operator=(const BenchDir&) = delete;
    bool IsMade() const { return !m_Path.empty(); }
    const std::string& Path() const { return m_Path; }
    std::string operator/(const std::string& name) const { return m_Path + "/" + name; }

private:
    std::string m_Path;
};
