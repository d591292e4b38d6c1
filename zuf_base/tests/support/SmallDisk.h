#pragma once

// A memory file system of a few megabytes mounted over a folder of a test,
// in the test program's own mount namespace, so that a test can fill it
// (its bytes, its files too) and see what a full disk does to a program's
// windows and to the programs it starts (which share the namespace), while
// neither the machine nor another program sees the mount: the in-process
// counterpart of StoreSvc/tests/support/SmallFileSystemChild.h, whose
// fill helpers it uses (a program that includes it has that folder on its
// include path). The namespace is taken as the program starts
// (TakeMountNamespace from a file's static initialiser), before it has a
// second thread: a thread that took one alone would leave the others
// outside it. Where namespaces are not permitted, Problem() says why and the
// tests skip.

#include "SmallFileSystemChild.h"

#include <sched.h>
#include <sys/mount.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <string>

namespace small_disk
{
inline std::string& NamespaceProblem()
{
    static std::string problem = "the mount namespace was not taken";
    return problem;
}

// The program's own mount namespace, its mounts private to it.
inline bool TakeMountNamespace()
{
    if (::unshare(CLONE_NEWNS) != 0)
    {
        NamespaceProblem() = std::string("a mount namespace of its own is not permitted here: ") + std::strerror(errno);
        return false;
    }
    if (::mount("none", "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0)
    {
        NamespaceProblem() = std::string("the mounts could not be made private: ") + std::strerror(errno);
        return false;
    }
    NamespaceProblem().clear();
    return true;
}

inline bool Permitted()
{
    return NamespaceProblem().empty();
}

// Mounts a memory file system of `bytes` over `folder` (made when missing)
// for the life of the object.
class ScopedSmallDisk
{
public:
    ScopedSmallDisk(const std::string& folder, std::size_t bytes, std::size_t inodes = 0) : m_strFolder(folder)
    {
        std::error_code ignored;
        std::filesystem::create_directories(folder, ignored);
        if (!Permitted())
        {
            m_strProblem = NamespaceProblem();
            return;
        }
        const std::string options = "size=" + std::to_string(bytes) + ",mode=0700" +
                                    (inodes > 0 ? ",nr_inodes=" + std::to_string(inodes) : std::string());
        if (::mount("tmpfs", folder.c_str(), "tmpfs", MS_NOSUID | MS_NODEV, options.c_str()) != 0)
            m_strProblem = std::string("no memory file system could be mounted: ") + std::strerror(errno);
    }
    ~ScopedSmallDisk()
    {
        if (m_strProblem.empty())
            ::umount2(m_strFolder.c_str(), MNT_DETACH);
    }
    ScopedSmallDisk(const ScopedSmallDisk&) = delete;
    ScopedSmallDisk& operator=(const ScopedSmallDisk&) = delete;

    // Empty when the disk is mounted.
    const std::string& Problem() const { return m_strProblem; }
    const std::string& Folder() const { return m_strFolder; }
    // The disk's room taken, all but `pages` of it; given back.
    bool Fill(std::size_t pages = 0) const
    {
        return pages == 0 ? small_fs::Fill(m_strFolder) : small_fs::FillLeaving(m_strFolder, pages);
    }
    bool Unfill() const { return small_fs::Unfill(m_strFolder); }
    // Every inode of the disk taken by empty files "inode-<n>" in a folder
    // "inodes"; the number of files made.
    int FillInodes() const
    {
        const std::string below = m_strFolder + "/inodes";
        ::mkdir(below.c_str(), 0700);
        int made = 0;
        for (;; ++made)
        {
            const int fd = ::open((below + "/inode-" + std::to_string(made)).c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
            if (fd < 0)
                break;
            ::close(fd);
        }
        return made;
    }

private:
    std::string m_strFolder;
    std::string m_strProblem;
};
} // namespace small_disk
