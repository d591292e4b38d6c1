/*
 * Gives the DICOM library file objects that work on POSIX descriptors and sockets that just
 * remember their settings. A file object owns the handles it opens and keeps them in a set under a
 * mutex; its other operations look a handle up there before they touch a descriptor. The factory
 * tracks objects made and given back in atomic counters, so the counts can be read from another
 * thread.
 */
#include "MyDcmPALFactory.h"

#include "IDcmFile.h"
#include "IDcmSocket.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <mutex>
#include <unordered_set>

namespace
{
// What a DcmFileHandle points to. The file object owns it from Open until Close or its own
// destruction.
struct PosixHandle
{
    int fd;
};

// C library modes ("rb", "w+b", "ab", "wx"...) as open flags; -1 for a mode
// that names no access.
int OpenFlags(const char* mode)
{
    if (mode == nullptr)
        return -1;
    int flags = 0;
    switch (mode[0])
    {
    case 'r': flags = O_RDONLY; break;
    case 'w': flags = O_WRONLY | O_CREAT | O_TRUNC; break;
    case 'a': flags = O_WRONLY | O_CREAT | O_APPEND; break;
    default: return -1;
    }
    // For "w+b", 'w' sets O_WRONLY, O_CREAT and O_TRUNC; '+' then swaps the access for O_RDWR and
    // keeps the other two, and 'b' changes nothing.
    for (const char* p = mode + 1; *p != '\0'; ++p)
    {
        if (*p == '+')
            flags = (flags & ~(O_RDONLY | O_WRONLY)) | O_RDWR;
        else if (*p == 'x')
            flags |= O_EXCL;
        else if (*p != 'b')
            return -1;
    }
    // O_CLOEXEC keeps the descriptor from leaking into programs this process starts.
    return flags | O_CLOEXEC;
}

// A file object over POSIX descriptors. Handles are checked against the ones
// this object gave out, so a stale or foreign handle is refused, not used.
class PosixDcmFile : public IDcmFile
{
public:
    // Closes whatever the user left open. It takes no lock, so no other call on this object may
    // still be running.
    ~PosixDcmFile() override
    {
        for (PosixHandle* handle : m_Handles)
        {
            ::close(handle->fd);
            delete handle;
        }
    }

    DcmFileHandle Open(const char* path, const char* mode) override
    {
        const int flags = OpenFlags(mode);
        if (path == nullptr || path[0] == '\0' || flags < 0)
            return nullptr;
        // A signal can interrupt open before it finishes, hence the retry on EINTR. A newly
        // created file gets mode 0666 less the umask.
        int fd = -1;
        do
            fd = ::open(path, flags, 0666);
        while (fd < 0 && errno == EINTR);
        if (fd < 0)
            return nullptr;
        struct stat st;
        // A directory can be opened for reading, so success of open does not prove a file.
        // Checking the descriptor, not the path, tests the very thing that was opened.
        if (::fstat(fd, &st) != 0 || S_ISDIR(st.st_mode))
        {
            ::close(fd);
            return nullptr;
        }
        auto* handle = new PosixHandle{fd};
        std::lock_guard<std::mutex> lock(m_Lock);
        m_Handles.insert(handle);
        return handle;
    }

    bool Close(DcmFileHandle handle) override
    {
        // Leaves the set before it is closed, so of two threads closing the same handle one gets
        // it and the other gets false.
        PosixHandle* own = Take(handle);
        if (own == nullptr)
            return false;
        // Not repeated on EINTR: Linux has freed the number by then, and a second close could hit
        // a file opened meanwhile. The handle is gone even when this returns false.
        const bool closed = ::close(own->fd) == 0;
        delete own;
        return closed;
    }

    uint64_t GetSize(DcmFileHandle handle) override
    {
        struct stat st;
        const int fd = Fd(handle);
        // A result of 0 can mean an empty file, an unknown handle or a failed fstat.
        if (fd < 0 || ::fstat(fd, &st) != 0)
            return 0;
        return static_cast<uint64_t>(st.st_size);
    }

    size_t Read(DcmFileHandle handle, void* buffer, size_t size) override
    {
        const int fd = Fd(handle);
        if (fd < 0 || buffer == nullptr)
            return 0;
        size_t done = 0;
        while (done < size)
        {
            // One read may deliver less than asked, so it goes on until the buffer is full, the
            // file ends or an error comes. Asked for 10 bytes with 6 left, it returns 6; a short
            // count does not tell the end from an error.
            const ssize_t got = ::read(fd, static_cast<char*>(buffer) + done, size - done);
            if (got < 0 && errno == EINTR)
                continue;
            if (got <= 0)
                break;
            done += static_cast<size_t>(got);
        }
        return done;
    }

    size_t Write(DcmFileHandle handle, const void* buffer, size_t size) override
    {
        const int fd = Fd(handle);
        if (fd < 0 || buffer == nullptr)
            return 0;
        size_t done = 0;
        while (done < size)
        {
            // Continues after a partial write. If the disk fills after 4096 of 8192 bytes, the
            // result is 4096, so callers compare it with size.
            const ssize_t put = ::write(fd, static_cast<const char*>(buffer) + done, size - done);
            if (put < 0 && errno == EINTR)
                continue;
            if (put <= 0)
                break;
            done += static_cast<size_t>(put);
        }
        return done;
    }

    bool Seek(DcmFileHandle handle, int64_t offset, int whence) override
    {
        const int fd = Fd(handle);
        return fd >= 0 && ::lseek(fd, static_cast<off_t>(offset), whence) >= 0;
    }

    int64_t Tell(DcmFileHandle handle) override
    {
        const int fd = Fd(handle);
        // Moving by 0 from the current place changes nothing and yields the offset, or -1 where
        // the descriptor cannot seek, such as a pipe.
        return fd < 0 ? -1 : static_cast<int64_t>(::lseek(fd, 0, SEEK_CUR));
    }

    bool Flush(DcmFileHandle handle) override
    {
        const int fd = Fd(handle);
        // Write keeps no buffer of its own, so what remains is to have the kernel push its cached
        // data to the device.
        return fd >= 0 && ::fsync(fd) == 0;
    }

private:
    int Fd(DcmFileHandle handle)
    {
        std::lock_guard<std::mutex> lock(m_Lock);
        // Compares the pointer value alone; the handle is not dereferenced unless it is in the
        // set. The lock covers this lookup, not the later use of the descriptor.
        auto found = m_Handles.find(static_cast<PosixHandle*>(handle));
        return found == m_Handles.end() ? -1 : (*found)->fd;
    }

    // Ownership passes to the caller, which must close the descriptor and delete the handle.
    PosixHandle* Take(DcmFileHandle handle)
    {
        std::lock_guard<std::mutex> lock(m_Lock);
        auto found = m_Handles.find(static_cast<PosixHandle*>(handle));
        if (found == m_Handles.end())
            return nullptr;
        PosixHandle* own = *found;
        m_Handles.erase(found);
        return own;
    }

    std::mutex m_Lock;
    std::unordered_set<PosixHandle*> m_Handles;
};

// A plain socket: it keeps its set-up and opens no connection.
class PlainDcmSocket : public IDcmSocket
{
public:
    bool IsSecure() const override { return false; }
    void SetUp(int mode, int port) override
    {
        m_nMode = mode;
        m_nPort = port;
    }
    int GetMode() const override { return m_nMode; }
    int GetPort() const override { return m_nPort; }
    bool IsOpen() const override { return false; }
    std::string GetPeerAddress() const override { return {}; }
    void Close() override {}

private:
    int m_nMode = 0;
    int m_nPort = 0;
};
} // namespace

MyDcmPALFactory::MyDcmPALFactory() = default;

MyDcmPALFactory::~MyDcmPALFactory() = default;

int MyDcmPALFactory::GetLiveFileCount() const
{
    return m_nLiveFiles.load();
}

IDcmFile* MyDcmPALFactory::NewPALFile()
{
    ++m_nLiveFiles;
    return new PosixDcmFile();
}

void MyDcmPALFactory::DeletePALFile(IDcmFile* file)
{
    --m_nLiveFiles;
    // The destructor is virtual, so this also closes the handles the file object still holds.
    delete file;
}

int MyDcmPALFactory::GetLiveSocketCount() const
{
    return m_nLiveSockets.load();
}

IDcmSocket* MyDcmPALFactory::NewPALSocket(bool secure)
{
    // A refused request leaves the count alone, and the caller must be ready for null.
    if (secure)
        return nullptr;
    ++m_nLiveSockets;
    return new PlainDcmSocket();
}

void MyDcmPALFactory::DeletePALSocket(IDcmSocket* socket)
{
    --m_nLiveSockets;
    delete socket;
}
