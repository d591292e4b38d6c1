/*
 * Gives a file object whose reads, writes and seeks go to a medium file that it owns. Open and the
 * OpenIn calls create that from the drive table and keep it only on success; Close or the
 * destructor deletes it, and in between the pointer itself tells that the file is open. Operations
 * on an open file check this first and leave their outcome in m_nError, which GetErrorInfo returns
 * unchanged. CopyFrom and the Link calls go past the medium file's read and write methods and use
 * its descriptor directly.
 */
#include "UFile.h"

#include "FsErrorCode.h"
#include "FsPosix.h"
#include "UDrvSymbol.h"
#include "UGlobalCharsetCodec.h"
#include "ULocalFolder.h"
#include "UMediumFile.h"
#include "UWinFile.h"
#include "UString.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>

namespace
{
// The last element of a path: the text after its last separator, '/' for a
// path that starts with '/', the backslash otherwise. The walk steps over
// whole characters of the process code page, so a trailing byte 0x5C of a
// two-byte character is never taken for a separator.
const char* LastElement(const char* path)
{
    // "/a/b.txt" gives "b.txt"; a path without its separator is returned whole, and one that ends
    // in it gives an empty string.
    const char sep = path[0] == '/' ? '/' : '\\';
    const UGlobalCharsetCodec* codec = UGlobalCharsetCodec::Instance();
    const char* last = path;
    for (const char* p = path; *p != '\0';)
    {
        int len = static_cast<unsigned char>(*p) < 0x80 ? 1 : codec->CharSize(p);
        // A size of 0 or less counts as one byte, so the walk always moves on.
        if (len <= 1)
        {
            if (*p == sep)
                last = p + 1;
            ++p;
            continue;
        }
        // Stops at the terminator, so a character cut off at the end of the path can't lead past
        // it.
        for (int i = 0; i < len && *p != '\0'; ++i)
            ++p;
    }
    return last;
}
} // namespace

UFile::UFile() : m_pMediumFile(nullptr), m_nError(FS_ERR_NONE)
{
}

UFile::UFile(int, int) : UFile()
{
}

UFile::UFile(const UFile& other) : UFile()
{
    // Only the code is copied: the medium file has one owner, and a second pointer to it would be
    // deleted twice.
    m_nError = other.m_nError;
}

UFile& UFile::operator=(const UFile& other)
{
    if (this != &other)
        m_nError = other.m_nError;
    return *this;
}

UFile::~UFile()
{
    ReleaseMediumFile();
}

void UFile::ReleaseMediumFile()
{
    delete m_pMediumFile; // closes a file still open
    m_pMediumFile = nullptr;
}

bool UFile::CheckOpen()
{
    if (m_pMediumFile != nullptr)
        return true;
    m_nError = FS_ERR_NOT_OPEN;
    return false;
}

bool UFile::Open(const UString& path, unsigned short mode)
{
    return Open(path.CStr(), mode);
}

bool UFile::Open(const char* path, unsigned short mode)
{
    // An open file has to be closed first; this refusal leaves it open and usable.
    if (m_pMediumFile != nullptr)
    {
        m_nError = FS_ERR_FAILED;
        return false;
    }
    if (path == nullptr)
    {
        m_nError = FS_ERR_BAD_ARGUMENT;
        return false;
    }
    // An empty path gives the key 0, which names no drive, and so ends as FS_ERR_NO_MEDIUM.
    m_pMediumFile = UDrvSymbol::Instance()->CreateMediumFile(path[0]);
    if (m_pMediumFile == nullptr)
    {
        m_nError = FS_ERR_NO_MEDIUM;
        return false;
    }
    // The length limit counts the terminator: a path may have at most kMaxPath - 1 bytes. Only the
    // last element goes to PathValid, so the separators before it aren't judged as part of a name.
    if (std::strlen(path) >= static_cast<size_t>(kMaxPath) || !m_pMediumFile->PathValid(LastElement(path)))
        m_nError = FS_ERR_INVALID_PATH;
    else if (m_pMediumFile->Open(path, mode))
        m_nError = FS_ERR_NONE;
    else
        m_nError = m_pMediumFile->GetErrorInfo();
    if (m_nError == FS_ERR_NONE)
        return true;
    // A failed open never leaves a half-open file behind.
    ReleaseMediumFile();
    return false;
}

bool UFile::Close()
{
    if (!CheckOpen())
        return false;
    bool ok = m_pMediumFile->Close();
    m_nError = ok ? FS_ERR_NONE : m_pMediumFile->GetErrorInfo();
    // Deleted after its code has been read, and even when Close failed, so the object can open
    // another file and a second Close reports FS_ERR_NOT_OPEN.
    ReleaseMediumFile();
    return ok;
}

int64_t UFile::GetLength()
{
    if (!CheckOpen())
        return -1;
    int64_t length = m_pMediumFile->GetLength();
    // The medium file leaves its code alone when it succeeds.
    m_nError = length >= 0 ? FS_ERR_NONE : m_pMediumFile->GetErrorInfo();
    return length;
}

const char* UFile::GetFileName()
{
    if (!CheckOpen())
        return nullptr;
    m_nError = FS_ERR_NONE;
    // The text comes from the medium file, so use it before Close deletes that.
    return m_pMediumFile->GetFileName();
}

int32_t UFile::Read(unsigned char* buffer, int32_t count)
{
    if (!CheckOpen())
        return -1;
    if (buffer == nullptr || count < 0)
    {
        m_nError = FS_ERR_BAD_ARGUMENT;
        return -1;
    }
    int32_t n = m_pMediumFile->Read(buffer, count);
    m_nError = m_pMediumFile->GetErrorInfo();
    return n;
}

int32_t UFile::Write(unsigned char* buffer, int32_t count)
{
    if (!CheckOpen())
        return -1;
    if (buffer == nullptr || count < 0)
    {
        m_nError = FS_ERR_BAD_ARGUMENT;
        return -1;
    }
    int32_t n = m_pMediumFile->Write(buffer, count);
    m_nError = m_pMediumFile->GetErrorInfo();
    return n;
}

int64_t UFile::Seek(int64_t offset, int16_t origin)
{
    if (!CheckOpen())
        return -1;
    int64_t pos = m_pMediumFile->Seek(offset, origin);
    m_nError = m_pMediumFile->GetErrorInfo();
    return pos;
}

int64_t UFile::SeekToBegin()
{
    if (!CheckOpen())
        return -1;
    int64_t pos = m_pMediumFile->SeekToBegin();
    m_nError = m_pMediumFile->GetErrorInfo();
    return pos;
}

int64_t UFile::SeekToEnd()
{
    if (!CheckOpen())
        return -1;
    int64_t pos = m_pMediumFile->SeekToEnd();
    m_nError = m_pMediumFile->GetErrorInfo();
    return pos;
}

bool UFile::Truncate(int64_t length)
{
    if (!CheckOpen())
        return false;
    bool ok = m_pMediumFile->Truncate(length);
    m_nError = m_pMediumFile->GetErrorInfo();
    return ok;
}

bool UFile::Flush()
{
    if (!CheckOpen())
        return false;
    bool ok = m_pMediumFile->Flush();
    m_nError = m_pMediumFile->GetErrorInfo();
    return ok;
}

// Lets the kernel move up to count bytes from the source's position to this file's, advancing
// both. A result below count, 0 included, is no error: the caller goes on with the rest by reading
// and writing. With count 10, a first round that moves 6 asks for 4 next; if that gives 0, the
// result is 6.
int64_t UFile::CopyFrom(UFile& source, int64_t count)
{
    if (!CheckOpen())
        return -1;
    if (source.m_pMediumFile == nullptr || count < 0)
    {
        m_nError = source.m_pMediumFile == nullptr ? FS_ERR_NOT_OPEN : FS_ERR_BAD_ARGUMENT;
        return -1;
    }
    m_nError = FS_ERR_NONE;
    const int in = source.m_pMediumFile->m_hFile;
    const int out = m_pMediumFile->m_hFile;
    // A medium file without a descriptor leaves the whole copy to the caller.
    if (in < 0 || out < 0)
        return 0;
    int64_t done = 0;
    while (done < count)
    {
        const ssize_t n = ::copy_file_range(in, nullptr, out, nullptr, static_cast<size_t>(count - done), 0);
        if (n > 0)
        {
            done += n;
            continue;
        }
        if (n == 0)
            break; // the end of the source, or a pseudo file the kernel sees as empty
        if (errno == EINTR)
            continue;
        // The kernel cannot copy between these two: the caller's read and
        // write take over and report any real fault themselves.
        if (errno == EXDEV || errno == ENOSYS || errno == EOPNOTSUPP || errno == EINVAL || errno == EBADF)
            break;
        m_nError = fsposix::ErrorFromErrno(errno);
        return -1;
    }
    return done;
}

bool UFile::Link(const char* path)
{
    if (!CheckOpen())
        return false;
    if (path == nullptr || path[0] != '/')
    {
        m_nError = FS_ERR_BAD_ARGUMENT;
        return false;
    }
    if (std::strlen(path) >= static_cast<size_t>(kMaxPath) || !m_pMediumFile->PathValid(LastElement(path)))
    {
        m_nError = FS_ERR_INVALID_PATH;
        return false;
    }
    return LinkAt(AT_FDCWD, path);
}

bool UFile::LinkIn(const ULocalFolder& folder, const char* name)
{
    if (!CheckOpen())
        return false;
    if (!folder.IsOpen() || name == nullptr)
    {
        m_nError = FS_ERR_BAD_ARGUMENT;
        return false;
    }
    // The 1 is for the slash between folder and name: 10 and 5 characters make 16.
    if (folder.Path().size() + 1 + std::strlen(name) >= static_cast<size_t>(kMaxPath) ||
        !m_pMediumFile->PathValid(name))
    {
        m_nError = FS_ERR_INVALID_PATH;
        return false;
    }
    return LinkAt(folder.Handle(), name);
}

// Gives the open file a further name; linkat never replaces an existing one but fails with EEXIST.
bool UFile::LinkAt(int folder, const char* at)
{
    const int fd = m_pMediumFile->m_hFile;
    if (fd < 0)
    {
        m_nError = FS_ERR_BAD_ARGUMENT;
        return false;
    }
    int rc = ::linkat(fd, "", folder, at, AT_EMPTY_PATH);
    if (rc != 0 && errno == ENOENT)
    {
        // Naming a file by its descriptor alone takes a privilege; the
        // descriptor's entry of the process file system needs none.
        char self[48];
        std::snprintf(self, sizeof(self), "/proc/self/fd/%d", fd);
        // The entry is a symbolic link, and without AT_SYMLINK_FOLLOW linkat would try to link
        // that instead of the file. If the target's folder is what is missing, this call fails as
        // well and its errno is the one reported.
        rc = ::linkat(AT_FDCWD, self, folder, at, AT_SYMLINK_FOLLOW);
    }
    m_nError = rc == 0 ? FS_ERR_NONE : fsposix::ErrorFromErrno(errno);
    return rc == 0;
}

bool UFile::OpenIn(const ULocalFolder& folder, const char* name, unsigned short mode)
{
    return OpenInLocal(folder, name, mode, nullptr, nullptr);
}

bool UFile::OpenIn(const ULocalFolder& folder, const char* name, unsigned short mode, int64_t& length,
                   uint32_t* attributes)
{
    if ((mode & 0x0800) != 0)
    {
        // Refuses the mode bit that OpenInLocal reads as unnamed, yet reports an already open file
        // first, in the same order as OpenInLocal.
        m_nError = m_pMediumFile != nullptr ? FS_ERR_FAILED : FS_ERR_BAD_ARGUMENT;
        return false;
    }
    return OpenInLocal(folder, name, mode, &length, attributes);
}

bool UFile::OpenInLocal(const ULocalFolder& folder, const char* name, unsigned short mode, int64_t* length,
                        uint32_t* attributes)
{
    if (m_pMediumFile != nullptr)
    {
        m_nError = FS_ERR_FAILED;
        return false;
    }
    // An unnamed file has no name to check, so name may be null and the strlen below must be
    // skipped.
    const bool unnamed = (mode & 0x0800) != 0;
    if (!folder.IsOpen() || (!unnamed && name == nullptr))
    {
        m_nError = FS_ERR_BAD_ARGUMENT;
        return false;
    }
    m_pMediumFile = UDrvSymbol::Instance()->CreateMediumFile('/');
    // The cast gives null both when no medium file was made and when it is of another class;
    // either ends as FS_ERR_NO_MEDIUM.
    UWinFile* local = dynamic_cast<UWinFile*>(m_pMediumFile);
    if (local == nullptr)
        m_nError = FS_ERR_NO_MEDIUM;
    else if (!unnamed && (folder.Path().size() + 1 + std::strlen(name) >= static_cast<size_t>(kMaxPath) ||
                          !local->PathValid(name)))
        m_nError = FS_ERR_INVALID_PATH;
    else if (length != nullptr ? local->OpenIn(folder, name, mode, *length, attributes)
                               : local->OpenIn(folder, name, mode))
        m_nError = FS_ERR_NONE;
    else
        m_nError = local->GetErrorInfo();
    if (m_nError == FS_ERR_NONE)
        return true;
    ReleaseMediumFile();
    return false;
}

int32_t UFile::GetErrorInfo()
{
    return m_nError;
}
