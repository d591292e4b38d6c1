#include "UBitPatternExport.h"

#include "UException.h"

#include <algorithm>

UBitPatternExport::UBitPatternExport(UBitPattern* pattern)
    : m_pBuf(new short[static_cast<size_t>(TwoBit) * m_nBufNum]), m_pBitPattern(pattern)
{
    ZUF_ASSERT(m_pBitPattern);
    ZUF_ASSERT(m_pBuf);
}

UBitPatternExport::~UBitPatternExport()
{
    delete[] m_pBuf;
}

void UBitPatternExport::SelfHandleDataAndAdjustBuffer(BitPatternBitValueType type)
{
    if (type == m_nBufBitSize)
        return;
    Finish();
    m_nBufBitSize = type;
    delete[] m_pBuf;
    m_pBuf = new short[static_cast<size_t>(type) * m_nBufNum];
}

void UBitPatternExport::Store(const short* values, BitPatternBitValueType type)
{
    if (m_nCount == m_nBufNum)
    {
        if (m_pBitPattern != nullptr)
            m_pBitPattern->PushBack(m_pBuf, m_nCount, m_nBufBitSize);
        m_nCount = 0;
    }
    // Two or four values: copied as such, not through a copy of a length
    // known only at run time (a library call per dot).
    short* slot = m_pBuf + static_cast<long>(m_nCount) * m_nBufBitSize;
    slot[0] = values[0];
    slot[1] = values[1];
    if (type == FourBit)
    {
        slot[2] = values[2];
        slot[3] = values[3];
    }
    ++m_nCount;
}

void UBitPatternExport::Accept(int16_t x, int16_t y, bool)
{
    // The common case, a plain point while the buffer holds plain points
    // and has room, straight in.
    if (m_nBufBitSize == TwoBit && m_nCount < m_nBufNum)
    {
        m_pBuf[2L * m_nCount] = x;
        m_pBuf[2L * m_nCount + 1] = y;
        ++m_nCount;
        return;
    }
    SelfHandleDataAndAdjustBuffer(TwoBit);
    ZUF_ASSERT(TwoBit == m_nBufBitSize);
    const short values[2] = {x, y};
    Store(values, TwoBit);
}

void UBitPatternExport::AcceptPoints(const int16_t* xy, int count, bool clip)
{
    // As many plain Accept calls: the same batches of at most m_nBufNum
    // reach the pattern, filled a run at a time.
    int i = 0;
    while (i < count)
    {
        if (m_nBufBitSize != TwoBit || m_nCount == m_nBufNum)
        {
            Accept(xy[2 * i], xy[2 * i + 1], clip);
            ++i;
            continue;
        }
        const int room = std::min(count - i, m_nBufNum - m_nCount);
        std::copy(xy + 2 * i, xy + 2 * (i + room), m_pBuf + 2L * m_nCount);
        m_nCount += room;
        i += room;
    }
}

void UBitPatternExport::Accept(int16_t x, int16_t y, int alpha, bool)
{
    SelfHandleDataAndAdjustBuffer(FourBit);
    ZUF_ASSERT(FourBit == m_nBufBitSize);
    const unsigned int pen = m_pBitPattern != nullptr ? m_pBitPattern->PenColor() : 0xFF000000u;
    const short values[4] = {x, y, static_cast<short>(pen & 0xFFFF),
                             static_cast<short>(((alpha & 0xFF) << 8) | ((pen >> 16) & 0xFF))};
    Store(values, FourBit);
}

void UBitPatternExport::Finish()
{
    if (m_nCount == 0)
        return;
    if (m_pBitPattern != nullptr)
        m_pBitPattern->PushBack(m_pBuf, m_nCount, m_nBufBitSize);
    m_nCount = 0;
}

void UBitPatternExport::Clear()
{
    if (m_pBitPattern != nullptr)
        m_pBitPattern->Clear();
    m_nCount = 0;
}

void UBitPatternExport::PopBack(int n)
{
    if (m_pBitPattern != nullptr)
        m_pBitPattern->PopBack(n);
}
