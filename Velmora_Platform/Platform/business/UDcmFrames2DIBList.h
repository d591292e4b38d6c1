#pragma once

#include "UDcmFrameClaimCounter.h"
#include "UDcmFrameFailures.h"
#include "VelmoraPlatformExport.h"

#include <functional>
#include <memory>
#include <string>

class UDicomFile;
class UFileBasicInfoDcm;
class UImageFrameBufferPool;
class UThread;
class UUDcmFrames2DIBList_DecodeThread;
class UUDcmFrames2DIBList_OutputThread;
class UUDcmFrames2DIBList_ReadThread;

// Turns every frame of an open DICOM file into decoded pixels on a pipeline
// of threads: a read thread copies the stored frames into a read pool, four
// decode threads decode them into a decoded pool, and the program's output
// thread takes them in frame order (see UUDcmFrames2DIBList_OutputThread).
// Memory is bounded by the two pools: 5 x F bytes and 10 frames for the
// stored frames, 10 x F (20 x F with skip-GUI data) bytes and 10 frames for
// the decoded ones, F being the decoded frame size.
//
// Decoded frames are F bytes: colour frames as R, G, B by pixel, whatever
// their stored colour and layout; other frames keep their samples. With
// skip-GUI data the GUI-free 24-bit frame follows, F bytes more.
//
// One conversion runs per object, from SaveDIBList until the next
// SaveDIBList or the destructor, which wait for the output thread to end.
class VELMORA_PLATFORM_EXPORT UDcmFrames2DIBList
{
public:
    static constexpr int DECODE_THREAD_NUM = 4;

    UDcmFrames2DIBList();
    ~UDcmFrames2DIBList();

    UDcmFrames2DIBList(const UDcmFrames2DIBList&) = delete;
    UDcmFrames2DIBList& operator=(const UDcmFrames2DIBList&) = delete;

    // Starts the conversion of the whole file, ending the one before. With a
    // null file: false, and the output thread stays the caller's. Otherwise
    // the object owns the output thread from now on (and deletes it when the
    // conversion ends); false, with everything taken down again, when the
    // pools cannot be allocated, a thread cannot start or the first frame of
    // a compressed image cannot be buffered (StartFailure says why). The
    // output thread learns why a frame came out empty from FrameFailures.
    bool SaveDIBList(UDicomFile* file, UUDcmFrames2DIBList_OutputThread* output, const char* outputName);

    // Why the last SaveDIBList returned false, in the reader's or the
    // system's words, and whether the machine refused what it needed
    // (memory, a thread, a read of the file): a later try may start it.
    // Empty after one that started.
    const std::string& StartFailure() const { return m_strStartFailure; }
    bool StartFailedForMachine() const { return m_bStartFailedForMachine; }
    // Why frames of the running conversion came out empty.
    const UDcmFrameFailures& FrameFailures() const { return m_Failures; }

    // The place (UThreadStarts) where a test makes the conversion's threads
    // not had.
    static constexpr const char* kThreadStartPlace = "frame conversion threads";

    // Whether the file's frames are decoded by its own frame reader on the
    // read thread (transfer syntaxes and layouts the decode threads have no
    // coder for) rather than by the decode threads.
    static bool DecodedByFile(const UFileBasicInfoDcm& info);

    // Called by the read and decode threads before each frame they handle;
    // set before SaveDIBList. Tests vary the threads' timing with it.
    void SetFrameHookForTesting(std::function<void()> hook) { m_FrameHook = std::move(hook); }

private:
    // Ends and frees the conversion.
    void Reset();
    // Takes the conversion down after a failed start: false.
    bool FailStart(bool machine, const std::string& why);
    // Starts one of the conversion's threads; false with the cause kept.
    bool StartThread(UThread& thread, const char* name);

    UDicomFile* m_pFile = nullptr;
    std::unique_ptr<UImageFrameBufferPool> m_pReadPool;
    std::unique_ptr<UImageFrameBufferPool> m_pDecodedPool;
    std::unique_ptr<UUDcmFrames2DIBList_ReadThread> m_pReadThread;
    std::unique_ptr<UUDcmFrames2DIBList_DecodeThread> m_pDecodeThreads[DECODE_THREAD_NUM];
    std::unique_ptr<UUDcmFrames2DIBList_OutputThread> m_pOutputThread;
    UDcmFrameClaimCounter m_Claims;
    UDcmFrameFailures m_Failures;
    std::function<void()> m_FrameHook;
    std::string m_strStartFailure;
    bool m_bStartFailedForMachine = false;
};
