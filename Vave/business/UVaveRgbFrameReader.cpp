/*
 * Finds the chunk that holds a timeline frame, makes its bytes available and returns a pointer
 * into them. ReadFrame keeps the current table entry and its memory until a frame outside that
 * range is asked for, then closes and looks again. The bytes come from a file mapping or from a
 * buffer shared with the conversion, and Close releases each in its own way. IsFrameReady follows
 * the same lookup but neither waits nor changes the current chunk.
 */
#include "UVaveRgbFrameReader.h"

#include "UDcm2RgbUtil.h"
#include "UStrLogItem.h"
#include "USysLog.h"

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace
{
const char* const kLogger = "vave.frames";
} // namespace

UVaveRgbFrameReader::UVaveRgbFrameReader(const std::vector<UVaveRgbChunk>* frameTable, int32_t frameByteSize,
                                         int32_t frameRate, UDcm2RgbUtil* conversion)
    : m_pFrameTable(frameTable), m_nFrameByteSize(frameByteSize), m_nFrameRate(frameRate), m_pConversion(conversion)
{
}

UVaveRgbFrameReader::~UVaveRgbFrameReader()
{
    Close();
}

void UVaveRgbFrameReader::Close()
{
    if (m_pHeld)
    {
        // Held bytes belong to the shared vector, so the pointer is cleared here to keep the
        // munmap below from touching them.
        m_pHeld.reset();
        m_pMapped = nullptr;
    }
    if (m_pMapped)
    {
        ::munmap(m_pMapped, static_cast<size_t>(m_nMappedSize));
        m_pMapped = nullptr;
    }
    m_nMappedSize = 0;
    m_Current = UVaveRgbChunk();
}

void UVaveRgbFrameReader::Refused(const char* call, const std::string& path, int error)
{
    // An error number of 0 is reported as EIO, so the text does not read as success. The failure
    // is kept even when its logging is skipped as a repeat.
    m_strFailure = std::string(call) + " " + path + ": " + std::strerror(error != 0 ? error : EIO);
    if (m_strFailure == m_strLogged)
        return;
    m_strLogged = m_strFailure;
    USysLog::Instance()->Warn(kLogger, UStrLogItem("The frames of a chunk are not served now, and are read again "
                                                   "when next asked for: %s",
                                                   m_strFailure.c_str()));
}

bool UVaveRgbFrameReader::Map(const std::string& path)
{
    m_pHeld = m_pConversion->HeldChunk(path);
    if (m_pHeld)
    {
        // The frames' bytes are never written through.
        m_pMapped = reinterpret_cast<unsigned char*>(const_cast<char*>(m_pHeld->data()));
        m_nMappedSize = static_cast<int64_t>(m_pHeld->size());
        return true;
    }
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
    {
        Refused("open", path, errno);
        return false;
    }
    struct stat st;
    if (::fstat(fd, &st) != 0)
    {
        Refused("fstat", path, errno);
        ::close(fd);
        return false;
    }
    // An empty chunk (a damaged folder) serves nothing, and is no refusal.
    void* mapped = st.st_size > 0 ? ::mmap(nullptr, static_cast<size_t>(st.st_size), PROT_READ, MAP_SHARED, fd, 0)
                                  : MAP_FAILED;
    // Saved now because close may change errno. The mapping itself outlives the descriptor.
    const int error = errno;
    ::close(fd);
    if (mapped == MAP_FAILED)
    {
        if (st.st_size > 0)
            Refused("mmap", path, error);
        // An empty file returns true with nothing mapped, so ReadFrame keeps the entry and answers
        // 0 without trying the file again.
        return st.st_size == 0;
    }
    m_pMapped = static_cast<unsigned char*>(mapped);
    m_nMappedSize = static_cast<int64_t>(st.st_size);
    return true;
}

int64_t UVaveRgbFrameReader::ReadFrame(int32_t i, const unsigned char** data, int64_t* time)
{
    // A gap has an empty path, so its frames are looked up at each read. Moving to another chunk
    // ends the life of pointers handed out earlier.
    if (m_Current.m_strPath.empty() || i < m_Current.m_nFirstFrame || i > m_Current.m_nLastFrame)
    {
        Close();
        m_strFailure.clear();
        const std::vector<UVaveRgbChunk> table = m_pFrameTable ? *m_pFrameTable : std::vector<UVaveRgbChunk>();
        for (const UVaveRgbChunk& entry : table)
        {
            if (i < entry.m_nFirstFrame || i > entry.m_nLastFrame)
                continue;
            m_Current = entry;
            // When the wait reports failure, Map is not called and the entry stays current, so
            // later reads in its range return 0 without waiting again.
            if (!entry.m_bGap && !entry.m_strPath.empty() && m_pConversion &&
                m_pConversion->WaitForConvertedFile(entry.m_strPath) && !Map(entry.m_strPath))
            {
                // Tried again at the next read.
                m_Current = UVaveRgbChunk();
            }
            break;
        }
    }
    // Set for gaps and failed reads too, so the caller still gets a time for a frame without
    // pixels.
    if (time)
        *time = int64_t(i) * m_nFrameRate;
    // Counted from the chunk's first frame: frame 130 of a chunk starting at 100 lies 30 frames
    // in. 64 bits are needed, as 2000 frames of 1440000 bytes pass the 32-bit range.
    const int64_t offset = (int64_t(i) - m_Current.m_nFirstFrame) * m_nFrameByteSize;
    // A chunk shorter than its frames (a damaged folder) serves no frame
    // beyond its end.
    if (m_pMapped && m_nFrameByteSize > 0 && i >= m_Current.m_nFirstFrame && offset + m_nFrameByteSize <= m_nMappedSize)
    {
        if (data)
            *data = m_pMapped + offset;
        return m_nFrameByteSize;
    }
    if (data)
        *data = nullptr;
    return 0;
}

bool UVaveRgbFrameReader::IsFrameReady(int32_t i)
{
    if (!m_Current.m_strPath.empty() && i >= m_Current.m_nFirstFrame && i <= m_Current.m_nLastFrame)
        return true;
    if (!m_pFrameTable)
        return true;
    for (const UVaveRgbChunk& entry : *m_pFrameTable)
    {
        if (i < entry.m_nFirstFrame || i > entry.m_nLastFrame)
            continue;
        if (entry.m_bGap || entry.m_strPath.empty() || !m_pConversion)
            return true;
        // Only a chunk still coming would make ReadFrame wait; any other state counts as ready,
        // even if no frame will be served.
        return m_pConversion->GetChunkState(entry.m_strPath) != UDcm2RgbUtil::ChunkState::kComing;
    }
    return true;
}
