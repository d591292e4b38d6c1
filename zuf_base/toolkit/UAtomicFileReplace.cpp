#include "UAtomicFileReplace.h"

#include "UFile.h"
#include "UFsObj.h"
#include "UMediumFile.h"

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <sys/random.h>
#include <sys/stat.h>
#include <unistd.h>

namespace
{
std::string FolderOf(const std::string& path)
{
    size_t slash = path.rfind('/');
    if (slash == std::string::npos)
        return ".";
    return slash == 0 ? std::string("/") : path.substr(0, slash);
}

std::string RandomSuffix()
{
    unsigned int value = 0;
    if (::getrandom(&value, sizeof(value), 0) != static_cast<ssize_t>(sizeof(value)))
        value = static_cast<unsigned int>(::getpid()) * 2654435761u ^ static_cast<unsigned int>(reinterpret_cast<uintptr_t>(&value));
    char text[16];
    std::snprintf(text, sizeof(text), "%08x", value);
    return text;
}

bool WriteAll(int fd, const char* data, size_t size)
{
    while (size > 0)
    {
        ssize_t written = ::write(fd, data, size);
        if (written < 0 && errno == EINTR)
            continue;
        if (written <= 0)
            return false;
        data += written;
        size -= static_cast<size_t>(written);
    }
    return true;
}
} // namespace

UAtomicFileReplace::~UAtomicFileReplace()
{
    if (!m_bDone && !m_Temp.empty())
        ::unlink(m_Temp.c_str());
}

bool UAtomicFileReplace::Replace(const char* target, const std::string& content)
{
    UAtomicFileReplace replace;
    if (!replace.Prepare(target))
        return false;
    int fd = ::open(replace.TempPath(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd < 0)
    {
        // The name may have been taken since Prepare: that file is not ours.
        replace.m_Temp.clear();
        return false;
    }
    // Without the sync the rename could reach the disk before the data, and
    // a crash would leave an empty file in place of the old one.
    bool written = WriteAll(fd, content.data(), content.size()) && ::fsync(fd) == 0;
    if (::close(fd) != 0)
        written = false;
    return written && replace.Commit();
}

bool UAtomicFileReplace::Prepare(const char* target)
{
    if (target == nullptr || target[0] == '\0')
        return false;
    m_Target = target;

    struct stat st;
    if (::lstat(target, &st) == 0)
    {
        // The full real path: replacing a link would cut it, so the new file
        // goes where the link points; and the file layer below answers for
        // full paths only.
        char resolved[PATH_MAX];
        if (::realpath(target, resolved) == nullptr)
            return false;
        m_Target = resolved;
        if (::stat(resolved, &st) != 0 || !S_ISREG(st.st_mode))
            return false;
        // A read-only file is not replaced, even by root, for whom access()
        // always succeeds: the file layer tells read-only from the mode bits.
        uint32_t attributes = 0;
        UFsObj fs;
        if (!fs.GetAttributes(m_Target.c_str(), attributes) || (attributes & FS_ATTR_READONLY) != 0)
            return false;
        // Nor is a file that another user keeps from this one.
        if (::access(m_Target.c_str(), W_OK) != 0)
            return false;
        m_bHadTarget = true;
        m_nTargetMode = st.st_mode & 07777;
    }

    // The temporary name keeps within the path limit of the file layer:
    // target + "~" + 8 hex digits, or the folder + "/~" + 8 hex digits.
    for (int attempt = 0; attempt < 8; ++attempt)
    {
        std::string suffix = RandomSuffix();
        std::string candidate = m_Target + "~" + suffix;
        if (candidate.size() >= static_cast<size_t>(UFile::kMaxPath))
            candidate = FolderOf(m_Target) + "/~" + suffix;
        if (candidate.size() >= static_cast<size_t>(UFile::kMaxPath))
            return false;
        struct stat probe;
        if (::lstat(candidate.c_str(), &probe) != 0 && errno == ENOENT)
        {
            m_Temp = candidate;
            return true;
        }
    }
    return false;
}

bool UAtomicFileReplace::Commit()
{
    if (m_Temp.empty() || m_bDone)
        return false;
    if (m_bHadTarget)
        ::chmod(m_Temp.c_str(), m_nTargetMode);
    if (::rename(m_Temp.c_str(), m_Target.c_str()) != 0)
    {
        ::unlink(m_Temp.c_str());
        m_bDone = true;
        return false;
    }
    m_bDone = true;
    // Make the new directory entry itself durable. Some file systems refuse
    // to sync a folder; the file is in place either way.
    int dir = ::open(FolderOf(m_Target).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dir >= 0)
    {
        ::fsync(dir);
        ::close(dir);
    }
    return true;
}
