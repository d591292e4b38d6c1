/*
 * Collects a coder's output in fixed blocks of 16384 bytes and copies it out as one run. Input
 * makes the blocks a write needs, fills them in order and moves on through NextChunk; Output walks
 * the same list from the front. Between calls m_nTotal plus m_nRoomAll equals the size of all
 * blocks. Reset keeps the blocks and rewinds, while Clear frees them.
 */
#include "UUltraCoderMemMng.h"

#include <cstdlib>
#include <cstring>
#include <limits>

namespace
{
constexpr int32_t kChunkSize = 16384;
}

UUltraCoderMemMng::UUltraCoderMemMng()
    : m_nCurChunk(0), m_pWrite(nullptr), m_nChunkSize(kChunkSize), m_nTotal(0), m_nRoomAll(0), m_nRoomCur(0)
{
}

UUltraCoderMemMng::~UUltraCoderMemMng()
{
    Clear();
}

bool UUltraCoderMemMng::NextChunk()
{
    // A null m_pWrite means no chunk is current yet, so the first one is taken instead of being
    // skipped.
    const size_t next = m_pWrite ? static_cast<size_t>(m_nCurChunk) + 1 : 0;
    if (next >= m_lstChunks.size())
    {
        auto* chunk = static_cast<unsigned char*>(std::malloc(static_cast<size_t>(m_nChunkSize)));
        if (!chunk)
            return false;
        m_lstChunks.push_back(chunk);
        m_nRoomAll += m_nChunkSize;
    }
    m_nCurChunk = static_cast<int32_t>(next);
    m_pWrite = m_lstChunks[next];
    m_nRoomCur = m_nChunkSize;
    return true;
}

bool UUltraCoderMemMng::Input(const void* data, int32_t len)
{
    if (len == 0)
        return true;
    // Subtracting from the maximum tests the new total without overflowing int32_t.
    if (len < 0 || !data || len > std::numeric_limits<int32_t>::max() - m_nTotal)
        return false;
    // Make sure all the room is there first, so a failed allocation adds nothing.
    const size_t needChunks = (static_cast<size_t>(m_nTotal) + static_cast<size_t>(len) + m_nChunkSize - 1) / m_nChunkSize;
    // With 16000 bytes stored and 1000 to come, (17000 + 16383) / 16384 gives 2 chunks.
    if (needChunks > m_lstChunks.size())
    {
        // Reserving first means push_back cannot throw while a fresh chunk is held only by a raw
        // pointer.
        m_lstChunks.reserve(needChunks);
        while (m_lstChunks.size() < needChunks)
        {
            auto* chunk = static_cast<unsigned char*>(std::malloc(static_cast<size_t>(m_nChunkSize)));
            if (!chunk)
                return false;
            m_lstChunks.push_back(chunk);
            m_nRoomAll += m_nChunkSize;
        }
    }
    const auto* src = static_cast<const unsigned char*>(data);
    int32_t rest = len;
    if (!m_pWrite && !NextChunk())
        return false;
    // In that example 384 bytes fill the first chunk and 616 go into the second. An exact fit
    // stays here, leaving a full chunk that the next write steps past.
    while (rest > m_nRoomCur)
    {
        std::memcpy(m_pWrite, src, static_cast<size_t>(m_nRoomCur));
        src += m_nRoomCur;
        rest -= m_nRoomCur;
        m_nRoomAll -= m_nRoomCur;
        m_nRoomCur = 0;
        if (!NextChunk())
            return false; // cannot happen: the chunks were made above
    }
    std::memcpy(m_pWrite, src, static_cast<size_t>(rest));
    m_pWrite += rest;
    m_nRoomCur -= rest;
    m_nRoomAll -= rest;
    m_nTotal += len;
    return true;
}

void UUltraCoderMemMng::Output(void* dest)
{
    if (!dest || m_nTotal == 0)
        return;
    auto* out = static_cast<unsigned char*>(dest);
    int32_t rest = m_nTotal;
    for (size_t i = 0; rest > 0 && i < m_lstChunks.size(); ++i)
    {
        // Only the last chunk in use can be partly filled: 40000 bytes come out as 16384, 16384
        // and 7232. The destination must hold Total() bytes.
        const int32_t n = rest < m_nChunkSize ? rest : m_nChunkSize;
        std::memcpy(out, m_lstChunks[i], static_cast<size_t>(n));
        out += n;
        rest -= n;
    }
}

void UUltraCoderMemMng::Reset()
{
    m_nTotal = 0;
    m_nCurChunk = 0;
    if (m_lstChunks.empty())
    {
        m_pWrite = nullptr;
        m_nRoomCur = 0;
        m_nRoomAll = 0;
        return;
    }
    m_pWrite = m_lstChunks.front();
    m_nRoomCur = m_nChunkSize;
    m_nRoomAll = static_cast<int32_t>(m_lstChunks.size()) * m_nChunkSize;
}

void UUltraCoderMemMng::Clear()
{
    for (unsigned char* chunk : m_lstChunks)
        std::free(chunk);
    m_lstChunks.clear();
    m_nCurChunk = 0;
    m_pWrite = nullptr;
    m_nTotal = 0;
    m_nRoomAll = 0;
    m_nRoomCur = 0;
}
