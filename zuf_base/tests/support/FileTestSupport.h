#pragma once

// Small helpers for tests that work on real files: a temporary folder that
// removes itself, whole-file reads and writes, a drive table put back after
// the test, and a way to run a step without root's right to write everywhere.

#include "UDrvSymbol.h"
#include "UWinFile.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <grp.h>
#include <iterator>
#include <string>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

class ScopedTempDir
{
public:
    ScopedTempDir()
    {
        char pattern[] = "/tmp/zuf_test_XXXXXX";
        const char* made = ::mkdtemp(pattern);
        EXPECT_NE(made, nullptr);
        if (made != nullptr)
        {
            m_Path = made;
            // Readable by everyone so that an unprivileged child can work in it.
            ::chmod(made, 0755);
        }
    }
    ~ScopedTempDir()
    {
        std::error_code ec;
        if (!m_Path.empty())
        {
            // A test may have left a folder without write permission behind.
            for (auto& e : std::filesystem::recursive_directory_iterator(m_Path, ec))
                if (e.is_directory(ec))
                    ::chmod(e.path().c_str(), 0755);
            std::filesystem::remove_all(m_Path, ec);
        }
    }
    ScopedTempDir(const ScopedTempDir&) = delete;
    ScopedTempDir& operator=(const ScopedTempDir&) = delete;

    const std::string& Path() const { return m_Path; }
    std::string operator/(const std::string& name) const { return m_Path + "/" + name; }

private:
    std::string m_Path;
};

// The drive table and the folders that drive letters stand for are
// process-wide: a test that maps a letter, changes an entry or registers a
// creator holds one of these. It puts the table back as it found it and
// drops the folder of every letter, since no letter stands for a folder in a
// new process and no test leaves one mapped.
class ScopedDriveTable
{
public:
    ScopedDriveTable() : m_Saved(*UDrvSymbol::Instance()) {}
    ~ScopedDriveTable()
    {
        for (char letter = 'A'; letter <= 'Z'; ++letter)
            UWinFile::SetDriveRoot(letter, nullptr);
        *UDrvSymbol::Instance() = m_Saved;
    }
    ScopedDriveTable(const ScopedDriveTable&) = delete;
    ScopedDriveTable& operator=(const ScopedDriveTable&) = delete;

private:
    UDrvSymbol m_Saved;
};

// The umask is the process's: a test that sets one puts the old one back.
class ScopedUmask
{
public:
    explicit ScopedUmask(mode_t mask) : m_Saved(::umask(mask)) {}
    ~ScopedUmask() { ::umask(m_Saved); }
    ScopedUmask(const ScopedUmask&) = delete;
    ScopedUmask& operator=(const ScopedUmask&) = delete;

private:
    mode_t m_Saved;
};

// Permission bits in octal, as people read them ("0600").
inline std::string Octal(unsigned mode)
{
    char text[8];
    std::snprintf(text, sizeof(text), "%04o", mode & 07777);
    return text;
}

// The permission bits of a file in octal; "missing" when it is not there.
inline std::string ModeOf(const std::string& path)
{
    struct stat st;
    return ::stat(path.c_str(), &st) == 0 ? Octal(st.st_mode) : "missing";
}

inline std::string ReadWholeFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

inline void WriteWholeFile(const std::string& path, const std::string& bytes)
{
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    ASSERT_TRUE(out.good()) << path;
}

inline bool FileExists(const std::string& path)
{
    struct stat st;
    return ::lstat(path.c_str(), &st) == 0;
}

inline int FileCountIn(const std::string& folder)
{
    int n = 0;
    for (auto& e : std::filesystem::directory_iterator(folder))
    {
        (void)e;
        ++n;
    }
    return n;
}

// Runs `step` in a child process, so that limits it sets stay there. With
// `dropRoot` the child first gives up root (when the tests run as root), so
// that file permissions apply. The step's answer (0 to 255) comes back as
// the result; -1 when the child did not end normally.
inline int RunInChild(const std::function<int()>& step, bool dropRoot)
{
    pid_t pid = ::fork();
    if (pid == 0)
    {
        if (dropRoot && ::geteuid() == 0)
        {
            if (::setgroups(0, nullptr) != 0 || ::setgid(65534) != 0 || ::setuid(65534) != 0)
                ::_exit(254);
        }
        ::_exit(step() & 0xFF);
    }
    int status = 0;
    if (pid < 0 || ::waitpid(pid, &status, 0) != pid || !WIFEXITED(status))
        return -1;
    return WEXITSTATUS(status);
}

inline int RunUnprivileged(const std::function<int()>& step)
{
    return RunInChild(step, true);
}
