/*
 * Gives one forward-reading interface over a regular file, a block of memory or a deflated stream.
 * Files and memory have a known size and share position arithmetic that refuses to move past the
 * end; files are read through a window refilled on demand. The inflating source pulls compressed
 * bytes from another source and hands out the inflated ones, up to a limit. Reads return false for
 * an end, damage and a machine failure alike, so a caller asks Failure, and PastLimit when
 * inflating, to tell them apart.
 */
#include "DcmByteSource.h"

#include <zlib.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

namespace
{
constexpr size_t kWindow = 64 * 1024;

// A source of known size, read by position.
class SizedSource : public DcmByteSource
{
public:
    explicit SizedSource(uint64_t size) : m_nSize(size) {}

    bool Skip(uint64_t size) override
    {
        // Compared with what remains, since adding a huge size to m_nPos could wrap. Skip and Seek
        // keep m_nPos <= m_nSize, so the subtraction in Remaining cannot go below zero.
        if (size > Remaining())
            return false;
        m_nPos += size;
        return true;
    }
    uint64_t Position() const override { return m_nPos; }
    uint64_t Remaining() const override { return m_nSize - m_nPos; }
    bool AtEnd() override { return m_nPos >= m_nSize; }
    bool Seek(uint64_t position) override
    {
        if (position > m_nSize)
            return false;
        m_nPos = position;
        return true;
    }

protected:
    uint64_t m_nSize;
    uint64_t m_nPos = 0;
};

class FileSource : public SizedSource
{
public:
    // The window is no larger than the file: a 10-byte file gets 10 bytes, an empty one none.
    FileSource(int fd, uint64_t size, bool owned) : SizedSource(size), m_nFd(fd), m_bOwned(owned), m_Buffer(static_cast<size_t>(std::min<uint64_t>(kWindow, size))) {}
    ~FileSource() override
    {
        if (m_bOwned)
            ::close(m_nFd);
    }

    // A size beyond the end is refused before anything moves. A failure during a refill can leave
    // part of the buffer written and the position advanced.
    bool Read(void* buffer, size_t size) override
    {
        if (size > Remaining())
            return false;
        auto* out = static_cast<uint8_t*>(buffer);
        while (size > 0)
        {
            // The window is known by its file position, so Skip and Seek only move m_nPos. With
            // bytes 0 to 65535 held, a seek to 70000 refills from 70000, while one back to 100 is
            // served from memory.
            if (m_nPos < m_nWindowStart || m_nPos >= m_nWindowStart + m_nWindowFill)
            {
                if (!Fill())
                    return false;
            }
            const uint64_t inWindow = m_nWindowStart + m_nWindowFill - m_nPos;
            const size_t take = static_cast<size_t>(std::min<uint64_t>(inWindow, size));
            std::memcpy(out, m_Buffer.data() + (m_nPos - m_nWindowStart), take);
            out += take;
            size -= take;
            m_nPos += take;
        }
        return true;
    }

private:
    bool Fill()
    {
        m_nWindowStart = m_nPos;
        m_nWindowFill = 0;
        while (m_nWindowFill < m_Buffer.size() && m_nWindowStart + m_nWindowFill < m_nSize)
        {
            // pread leaves the descriptor's own offset alone, so a borrowed descriptor is not
            // disturbed.
            const ssize_t got = ::pread(m_nFd, m_Buffer.data() + m_nWindowFill, m_Buffer.size() - m_nWindowFill,
                                        static_cast<off_t>(m_nWindowStart + m_nWindowFill));
            if (got < 0 && errno == EINTR)
                continue;
            if (got < 0)
            {
                // Never taken for the file's end: the bytes are there, the
                // machine did not give them.
                m_Failure.Note("pread", errno);
                // Bytes already gathered for this window are dropped too, so the next read tries
                // the file again.
                m_nWindowFill = 0;
                return false;
            }
            // The file is now shorter than when its size was taken; what was read before this
            // point still counts.
            if (got == 0)
                break;
            m_nWindowFill += static_cast<size_t>(got);
        }
        return m_nWindowFill > 0;
    }

public:
    DcmCallFailure Failure() const override { return m_Failure; }

private:
    DcmCallFailure m_Failure;

    int m_nFd;
    bool m_bOwned;
    std::vector<uint8_t> m_Buffer;
    uint64_t m_nWindowStart = 0;
    size_t m_nWindowFill = 0;
};

class MemorySource : public SizedSource
{
public:
    MemorySource(const uint8_t* data, size_t size) : SizedSource(size), m_pData(data) {}

    bool Read(void* buffer, size_t size) override
    {
        if (size > Remaining())
            return false;
        // memcpy must not be given a null pointer even for zero bytes, and an empty source may
        // have one.
        if (size > 0)
            std::memcpy(buffer, m_pData + m_nPos, size);
        m_nPos += size;
        return true;
    }

private:
    // Borrowed: the memory must outlive the source.
    const uint8_t* m_pData;
};

class InflatingSource : public DcmByteSource
{
public:
    InflatingSource(DcmByteSource& raw, uint64_t limit) : m_Raw(raw), m_nLimit(limit), m_In(kWindow), m_Out(kWindow)
    {
        // Null allocator fields make zlib use its default allocation.
        std::memset(&m_Stream, 0, sizeof(m_Stream));
        // Negative window bits select raw deflate data, without a zlib header or checksum.
        const int rc = ::inflateInit2(&m_Stream, -MAX_WBITS);
        m_bReady = rc == Z_OK;
        if (rc == Z_MEM_ERROR)
            m_Failure.Note("inflateInit2", ENOMEM);
    }
    ~InflatingSource() override
    {
        if (m_bReady)
            ::inflateEnd(&m_Stream);
    }

    bool Read(void* buffer, size_t size) override
    {
        auto* out = static_cast<uint8_t*>(buffer);
        while (size > 0)
        {
            if (m_nOutPos == m_nOutFill && !Produce())
                return false;
            const size_t take = std::min(size, m_nOutFill - m_nOutPos);
            std::memcpy(out, m_Out.data() + m_nOutPos, take);
            out += take;
            size -= take;
            m_nOutPos += take;
            m_nPos += take;
        }
        return true;
    }

    // Inflated data can only be passed over by producing it. When the stream ends early, the
    // position stays where it ended.
    bool Skip(uint64_t size) override
    {
        while (size > 0)
        {
            if (m_nOutPos == m_nOutFill && !Produce())
                return false;
            const size_t take = static_cast<size_t>(std::min<uint64_t>(size, m_nOutFill - m_nOutPos));
            size -= take;
            m_nOutPos += take;
            m_nPos += take;
        }
        return true;
    }

    uint64_t Position() const override { return m_nPos; }
    uint64_t Remaining() const override { return kUnknown; }
    // May inflate a block to find out. Also true after damage or at the limit.
    bool AtEnd() override { return m_nOutPos == m_nOutFill && !Produce(); }
    bool Seek(uint64_t) override { return false; }
    bool PastLimit() const override { return m_bPastLimit; }
    DcmCallFailure Failure() const override
    {
        // A failed read of the raw source looks like an end of input here, so its failure is
        // reported first.
        const DcmCallFailure raw = m_Raw.Failure();
        return raw.Failed() ? raw : m_Failure;
    }

private:
    // Inflates the next block into the output window; false at the end of
    // the stream, on damaged data or once the limit is reached.
    bool Produce()
    {
        if (!m_bReady || m_bFinished)
            return false;
        // Never more than the limit comes out: a few kilobytes of runs
        // inflate to gigabytes. At the limit the window takes one byte
        // more, which only a stream that goes on past it fills.
        const bool atLimit = m_nPos >= m_nLimit;
        // Called only with an empty window, so m_nPos equals the bytes inflated so far. With a
        // limit of 100000 and full blocks, the rooms are 65536, then 34464, then the one-byte
        // probe.
        const size_t room = atLimit ? 1 : static_cast<size_t>(std::min<uint64_t>(m_Out.size(), m_nLimit - m_nPos));
        m_nOutPos = 0;
        m_nOutFill = 0;
        // inflate may consume input without yielding a byte, so it is called until one comes out
        // or the stream stops.
        while (m_nOutFill == 0)
        {
            if (m_Stream.avail_in == 0)
            {
                const uint64_t left = m_Raw.Remaining();
                // Read gives the full amount or fails, so the last block is cut to what the raw
                // source has left.
                const size_t take = static_cast<size_t>(std::min<uint64_t>(left, m_In.size()));
                if (take == 0 || !m_Raw.Read(m_In.data(), take))
                {
                    m_bFinished = true;
                    return false;
                }
                m_Stream.next_in = m_In.data();
                m_Stream.avail_in = static_cast<uInt>(take);
            }
            m_Stream.next_out = m_Out.data();
            m_Stream.avail_out = static_cast<uInt>(room);
            const int rc = ::inflate(&m_Stream, Z_NO_FLUSH);
            m_nOutFill = room - m_Stream.avail_out;
            if (atLimit && m_nOutFill > 0)
            {
                // The probe byte is discarded, so no reader receives data beyond the limit.
                m_nOutFill = 0;
                m_bFinished = true;
                m_bPastLimit = true;
                return false;
            }
            if (rc == Z_STREAM_END)
            {
                m_bFinished = true;
                // Bytes that came with the stream's end are still delivered; the next call reports
                // the end.
                return m_nOutFill > 0;
            }
            if (rc != Z_OK && rc != Z_BUF_ERROR)
            {
                // Memory zlib could not have says nothing of the stream.
                if (rc == Z_MEM_ERROR)
                    m_Failure.Note("inflate", ENOMEM);
                m_bFinished = true;
                return false;
            }
            // Z_BUF_ERROR means no progress was possible. With raw input left the loop fetches
            // more; with none the stream is cut short.
            if (rc == Z_BUF_ERROR && m_nOutFill == 0 && m_Raw.Remaining() == 0)
            {
                m_bFinished = true;
                return false;
            }
        }
        return true;
    }

    DcmByteSource& m_Raw;
    const uint64_t m_nLimit;
    bool m_bPastLimit = false;
    DcmCallFailure m_Failure;
    z_stream m_Stream;
    bool m_bReady = false;
    // Once set, Produce never touches the stream again.
    bool m_bFinished = false;
    std::vector<uint8_t> m_In;
    std::vector<uint8_t> m_Out;
    size_t m_nOutPos = 0;
    size_t m_nOutFill = 0;
    uint64_t m_nPos = 0;
};
} // namespace

std::unique_ptr<DcmByteSource> DcmByteSource::OpenFile(const char* path)
{
    if (path == nullptr || path[0] == '\0')
        return nullptr;
    const int fd = ::open(path, O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return nullptr;
    struct stat st;
    // Only a regular file has a size that reads can be bounded by.
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode))
    {
        ::close(fd);
        return nullptr;
    }
    return std::make_unique<FileSource>(fd, static_cast<uint64_t>(st.st_size), true);
}

// The descriptor stays the caller's and must remain open while the source is used. Reading starts
// at byte 0, whatever the descriptor's offset.
std::unique_ptr<DcmByteSource> DcmByteSource::OverDescriptor(int fd)
{
    struct stat st;
    if (fd < 0 || ::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode))
        return nullptr;
    return std::make_unique<FileSource>(fd, static_cast<uint64_t>(st.st_size), false);
}

std::unique_ptr<DcmByteSource> DcmByteSource::FromMemory(const uint8_t* data, size_t size)
{
    return std::make_unique<MemorySource>(data, data == nullptr ? 0 : size);
}

// The raw source must outlive this one and is read from its current position. It is read ahead in
// blocks, so its position does not show how far inflation has come.
std::unique_ptr<DcmByteSource> DcmByteSource::Inflating(DcmByteSource& raw, uint64_t limit)
{
    return std::make_unique<InflatingSource>(raw, limit);
}
