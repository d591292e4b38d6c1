/*
 * Holds what the frame codecs share: the choice of a codec by FOURCC, refusing defaults for
 * decoding, and one output buffer reused from frame to frame.
 */
#include "UAviCodec.h"

#include "LargeBufPool.h"
#include "UException.h"
#include "UH264Compression.h"
#include "UMJPEGCompression.h"
#include "UUncompression.h"

UAviCodec::UAviCodec() : m_nParam(0), m_nBufferBytes(0) {}

UAviCodec::~UAviCodec()
{
    m_BufferHandle.Free();
}

void UAviCodec::Setup() {}

void UAviCodec::SetParam(int param)
{
    m_nParam = param;
}

int UAviCodec::BytesPerPixel()
{
    return 4;
}

bool UAviCodec::IsStreamDecoder()
{
    return false;
}

bool UAviCodec::Decompress(int, int, int, const void*, int, void*, int, int*)
{
    return false;
}

int UAviCodec::DecodeStream(const void*, void*, int, int*)
{
    return -1;
}

uint32_t UAviCodec::FourCC(const char* text)
{
    if (!text)
        return 0;
    // Reads four bytes whatever they are, so the text needs no NUL but must be that long. Unsigned
    // bytes keep values above 127 from spreading their sign: "MJPG" gives 0x47504A4D.
    const auto* b = reinterpret_cast<const unsigned char*>(text);
    return uint32_t{b[0]} | uint32_t{b[1]} << 8 | uint32_t{b[2]} << 16 | uint32_t{b[3]} << 24;
}

UAviCodec* UAviCodec::Create(uint32_t fourcc, int, int, int)
{
    if (fourcc == 0)
        return new UUncompression;
    if (fourcc == FourCC("H264") || fourcc == FourCC("mpg2"))
        return new UH264Compression;
    if (fourcc == FourCC("MJPG"))
        return new UMJPEGCompression;
    return nullptr;
}

unsigned char* UAviCodec::OutputBuffer(size_t size)
{
    if (!m_BufferHandle.Allocated() || m_nBufferBytes < size)
    {
        // Growing drops the old contents and ends pointers handed out before. The size goes to 0
        // first, so a failed allocation leaves no stale capacity behind.
        m_BufferHandle.Free();
        m_nBufferBytes = 0;
        Lalloc(&m_BufferHandle, size, 1, __FILE__, __LINE__);
        ZUF_ASSERT(m_BufferHandle.Allocated());
        if (!m_BufferHandle.Allocated())
            return nullptr;
        m_nBufferBytes = size;
    }
    return static_cast<unsigned char*>(m_BufferHandle.GetPtr());
}
