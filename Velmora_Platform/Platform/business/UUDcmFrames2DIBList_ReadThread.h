#pragma once

#include "UThread.h"
#include "VelmoraPlatformExport.h"

#include <cstdint>
#include <functional>
#include <vector>

class UDicomFile;
class UImageFrameBufferPool;

// The first stage of a frame conversion: copies the stored bytes of every
// frame, in frame order, into blocks of the read pool. A block starts F
// bytes long (the decoded frame size) and is shortened to the stored length;
// a stored frame longer than F gets a block of its own length when the pool
// can hold it. A frame it cannot read, or one the pool could never hold,
// goes on as an empty frame (index, null bytes). It ends after the last
// frame, or when the pool is closed.
class VELMORA_PLATFORM_EXPORT UUDcmFrames2DIBList_ReadThread : public UThread
{
public:
    // `compressed`: the frames are stored compressed, so they may be longer
    // than F. `hook`, when set, is called before each frame (tests use it to
    // vary the threads' timing); it must outlive the thread.
    UUDcmFrames2DIBList_ReadThread(UDicomFile* file, UImageFrameBufferPool* pool, int frameCount, int frameSize,
                                   bool compressed, const std::function<void()>* hook);
    ~UUDcmFrames2DIBList_ReadThread() override;

protected:
    int Run() override;

private:
    // Puts frame `index` into the pool; false when the pool is closed.
    bool ReadFrame(int index);
    bool PutEmpty(int index);

    UDicomFile* m_pFile;
    UImageFrameBufferPool* m_pPool;
    int m_nFrameCount;
    int m_nFrameSize;
    bool m_bCompressed;
    const std::function<void()>* m_pHook;
    // Where a frame that fills its first block is read again whole.
    std::vector<unsigned char> m_vecLongFrame;
};
