#pragma once

#include "UThread.h"
#include "VelmoraPlatformExport.h"

#include <cstdint>
#include <functional>
#include <vector>

class UDcmFrameFailures;
class UDicomFile;
class UImageFrameBufferPool;

// The first stage of a frame conversion: copies the stored bytes of every
// frame, in frame order, into blocks of the read pool. A block starts F
// bytes long (the decoded frame size) and is shortened to the stored length;
// a stored frame longer than F gets a block of its own length when the pool
// can hold it. Frames the decode threads have no coder for are decoded here
// instead, by the file's own frame reader, into blocks of F bytes. A frame it
// cannot read, or one the pool could never hold, goes on as an empty frame
// (index, null bytes), and why is noted in the conversion's failures: the
// machine's where the reader says the machine refused the read. It ends
// after the last frame, or when the pool is closed.
class VELMORA_PLATFORM_EXPORT UUDcmFrames2DIBList_ReadThread : public UThread
{
public:
    enum Source
    {
        kStoredNative,     // the stored bytes of native pixel data
        kStoredCompressed, // the stored bytes of compressed frames, maybe longer than F
        kDecodedByFile,    // the frames as the file's frame reader decodes them
    };

    // `hook`, when set, is called before each frame (tests use it to vary the
    // threads' timing); it and `failures` (when given) must outlive the
    // thread.
    UUDcmFrames2DIBList_ReadThread(UDicomFile* file, UImageFrameBufferPool* pool, int frameCount, int frameSize,
                                   Source source, const std::function<void()>* hook,
                                   UDcmFrameFailures* failures = nullptr);
    ~UUDcmFrames2DIBList_ReadThread() override;

protected:
    int Run() override;

private:
    // Puts frame `index` into the pool; false when the pool is closed.
    bool ReadFrame(int index);
    bool ReadDecodedFrame(int index);
    bool PutEmpty(int index);
    // The same for a frame the file's reader could not read: why is noted.
    bool PutUnread(int index);
    // The same for a frame of the file that no block could take.
    bool PutUnplaced(int index, const char* why);

    UDicomFile* m_pFile;
    UImageFrameBufferPool* m_pPool;
    int m_nFrameCount;
    int m_nFrameSize;
    Source m_eSource;
    const std::function<void()>* m_pHook;
    UDcmFrameFailures* m_pFailures;
    // Where a frame that fills its first block is read again whole.
    std::vector<unsigned char> m_vecLongFrame;
};
