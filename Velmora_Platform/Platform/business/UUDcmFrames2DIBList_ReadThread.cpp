/*
 * Run hands each frame index in order to ReadFrame, which reads straight into a pool block, so
 * only an overlong frame is copied a second time. While the pool stays open, each index ends in
 * exactly one put, filled or empty, so later stages can count on m_nFrameCount frames. PutUnread
 * and PutUnplaced note a reason and then share PutEmpty. A block belongs to this thread until
 * PutImageFrame succeeds; the exits before that give it back.
 */
#include "UUDcmFrames2DIBList_ReadThread.h"

#include "UDcmFrameFailures.h"
#include "UDicomFile.h"
#include "UImageFrameBufferPool.h"

#include <climits>
#include <cstring>
#include <string>

UUDcmFrames2DIBList_ReadThread::UUDcmFrames2DIBList_ReadThread(UDicomFile* file, UImageFrameBufferPool* pool,
                                                               int frameCount, int frameSize, Source source,
                                                               const std::function<void()>* hook,
                                                               UDcmFrameFailures* failures)
    : m_pFile(file), m_pPool(pool), m_nFrameCount(frameCount), m_nFrameSize(frameSize), m_eSource(source),
      m_pHook(hook), m_pFailures(failures)
{
}

UUDcmFrames2DIBList_ReadThread::~UUDcmFrames2DIBList_ReadThread()
{
    // Closing the pool makes a Run that waits in it fail and return; otherwise the join could wait
    // forever.
    JoinBeforeDestruction([this] { m_pPool->Close(); });
}

int UUDcmFrames2DIBList_ReadThread::Run()
{
    for (int i = 0; i < m_nFrameCount; ++i)
    {
        if (m_pHook != nullptr && *m_pHook)
            (*m_pHook)();
        // False means a closed pool, not a bad frame: a frame that fails is put as an empty one
        // and the loop goes on.
        if (!ReadFrame(i))
            break;
    }
    return 0;
}

bool UUDcmFrames2DIBList_ReadThread::PutEmpty(int index)
{
    UImageFrame empty{index, nullptr, nullptr};
    return m_pPool->PutImageFrame(empty);
}

bool UUDcmFrames2DIBList_ReadThread::PutUnread(int index)
{
    if (m_pFailures != nullptr)
    {
        // The reason is noted before the empty frame is put, so whoever takes that frame already
        // finds it.
        const std::string& refusal = m_pFile->FrameRefusal();
        m_pFailures->Note(index, m_pFile->FrameShortOfResources(),
                          refusal.empty() ? "frame " + std::to_string(index) + " could not be read" : refusal);
    }
    return PutEmpty(index);
}

bool UUDcmFrames2DIBList_ReadThread::PutUnplaced(int index, const char* why)
{
    if (m_pFailures != nullptr)
        m_pFailures->Note(index, false, "frame " + std::to_string(index) + " " + why);
    return PutEmpty(index);
}

bool UUDcmFrames2DIBList_ReadThread::ReadFrame(int index)
{
    // Without a frame size no block can hold anything.
    if (m_nFrameSize <= 0)
        return PutUnplaced(index, "has no size");
    const uint64_t frameSize = static_cast<uint64_t>(m_nFrameSize);
    // Branches off before the allocation below, because ReadDecodedFrame takes a block of its own.
    if (m_eSource == kDecodedByFile)
        return ReadDecodedFrame(index);
    char* block = m_pPool->AllocateMemBlock(frameSize);
    if (block == nullptr)
        return m_pPool->IsClosed() ? false : PutUnplaced(index, "does not fit in the conversion's buffers");
    int length = 0;
    const bool fits = m_pFile->GetFrameRawData(index, m_nFrameSize, reinterpret_cast<unsigned char*>(block), length);
    // A refusal by the machine is sorted out first, or it would pass for an overlong frame and be
    // read again.
    if (!fits && m_pFile->FrameShortOfResources())
    {
        m_pPool->FreeMemBlock(block);
        return PutUnread(index);
    }
    // Only a compressed frame may be longer than F; a length outside 0 to F would put the frame's
    // end outside its block.
    if ((!fits && m_eSource != kStoredCompressed) || (fits && (length < 0 || length > m_nFrameSize)))
    {
        m_pPool->FreeMemBlock(block);
        return PutUnread(index);
    }
    if (!fits)
    {
        // A compressed frame longer than its block (the reader refuses a
        // buffer too small for the whole frame): read it again into room for
        // the largest block the pool holds.
        const uint64_t room = m_pPool->GetCapacity();
        // The reader takes the buffer size as an int.
        if (room > static_cast<uint64_t>(INT_MAX))
        {
            m_pPool->FreeMemBlock(block);
            return PutUnplaced(index, "does not fit in the conversion's buffers");
        }
        m_vecLongFrame.resize(static_cast<size_t>(room));
        int whole = 0;
        // The first read failed for lack of room, so a length of F or less contradicts it and
        // counts as unread. With F = 1000, a frame of 1300 bytes passes and gets a 1300-byte
        // block.
        if (!m_pFile->GetFrameRawData(index, static_cast<int>(room), m_vecLongFrame.data(), whole) ||
            whole <= m_nFrameSize || static_cast<uint64_t>(whole) > room)
        {
            m_pPool->FreeMemBlock(block);
            return PutUnread(index);
        }
        // Given back before the larger request: that one may need the pool's whole capacity, which
        // can't come free while this block is held.
        m_pPool->FreeMemBlock(block);
        block = m_pPool->AllocateMemBlock(static_cast<uint64_t>(whole));
        if (block == nullptr)
            return m_pPool->IsClosed() ? false : PutUnplaced(index, "does not fit in the conversion's buffers");
        std::memcpy(block, m_vecLongFrame.data(), static_cast<size_t>(whole));
        length = whole;
    }
    else if (length < m_nFrameSize)
    {
        // A result of 0 leaves the stored length in force.
        const uint64_t shortened = m_pPool->ShrinkMemBlock(block, static_cast<uint64_t>(length));
        if (shortened != 0)
            length = static_cast<int>(shortened);
    }
    UImageFrame frame{index, block, block + length};
    if (!m_pPool->PutImageFrame(frame))
    {
        m_pPool->FreeMemBlock(block);
        return false;
    }
    return true;
}

// The block is either filled with exactly F bytes or given back, so there is no shrinking and no
// second read.
bool UUDcmFrames2DIBList_ReadThread::ReadDecodedFrame(int index)
{
    char* block = m_pPool->AllocateMemBlock(static_cast<uint64_t>(m_nFrameSize));
    if (block == nullptr)
        return m_pPool->IsClosed() ? false : PutUnplaced(index, "does not fit in the conversion's buffers");
    int length = 0;
    // A frame shorter than F would leave the rest of the decoded frame unset.
    if (!m_pFile->GetFrame(index, m_nFrameSize, reinterpret_cast<unsigned char*>(block), length) ||
        length != m_nFrameSize)
    {
        m_pPool->FreeMemBlock(block);
        return PutUnread(index);
    }
    UImageFrame frame{index, block, block + length};
    if (!m_pPool->PutImageFrame(frame))
    {
        m_pPool->FreeMemBlock(block);
        return false;
    }
    return true;
}
