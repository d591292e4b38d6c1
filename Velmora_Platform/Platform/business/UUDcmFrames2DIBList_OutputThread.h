#pragma once

#include "UThread.h"
#include "VelmoraPlatformExport.h"

class UDcmFrameFailures;
class UImageFrameBufferPool;

// The last stage of a frame conversion, written by the program: its Run
// takes the frames 0, 1, ..., m_nFrameCount - 1 in this order with
// GetImageFrame of that index from m_pFramePool, uses the bytes from start
// to end (the decoded frame, followed by the GUI-free RGB frame when the
// file holds skip-GUI data), gives each block back with FreeMemBlock of its
// start, and ends after the last frame.
//
// A frame that could not be read or decoded still arrives, in its place, as
// an empty frame: its index with null start and end. There is nothing to
// give back for it; m_pFrameFailures (when set) says why it is empty, and
// whether the machine refused what it needed. A Run that ends early is
// allowed: the conversion then
// closes its pools and ends too, and waits on a closed pool fail at once
// (GetImageFrame gives a record of index -1).
class VELMORA_PLATFORM_EXPORT UUDcmFrames2DIBList_OutputThread : public UThread
{
public:
    UUDcmFrames2DIBList_OutputThread() = default;
    ~UUDcmFrames2DIBList_OutputThread() override;

    void setSourceInfo(int frameCount, UImageFrameBufferPool* pool, const UDcmFrameFailures* failures = nullptr);

protected:
    int m_nFrameCount = 0;
    UImageFrameBufferPool* m_pFramePool = nullptr;
    const UDcmFrameFailures* m_pFrameFailures = nullptr;
};
