/*
 * Stores what Run will work on; setSourceInfo belongs before the thread starts, since the fields
 * are set without a lock.
 */
#include "UUDcmFrames2DIBList_OutputThread.h"

UUDcmFrames2DIBList_OutputThread::~UUDcmFrames2DIBList_OutputThread() = default;

void UUDcmFrames2DIBList_OutputThread::setSourceInfo(int frameCount, UImageFrameBufferPool* pool,
                                                     const UDcmFrameFailures* failures)
{
    m_nFrameCount = frameCount;
    m_pFramePool = pool;
    m_pFrameFailures = failures;
}
