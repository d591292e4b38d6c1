#pragma once

#include "UCoderOption.h"
#include "UThread.h"
#include "VelmoraPlatformExport.h"

#include <cstdint>
#include <functional>
#include <memory>

class UDcmFrameClaimCounter;
class UDcmTurboJpegCoder;
class UImageFrameBufferPool;
class UScreenCapFile;
struct UImageFrame;

// A middle stage of a frame conversion; several run side by side. Each
// round claims one frame of the conversion, takes an output block from the
// decoded pool (F bytes, 2 x F with skip-GUI data), takes the stored frame
// with the lowest index from the read pool, decodes it into the block (and
// puts the GUI-free frame of the same index behind it), gives the stored
// block back and puts the result into the decoded pool. A frame it cannot
// decode goes on as an empty frame (index, null bytes) with its block given
// back. It ends once every frame is claimed, or when a pool is closed.
class VELMORA_PLATFORM_EXPORT UUDcmFrames2DIBList_DecodeThread : public UThread
{
public:
    // How the stored frames are turned into pixels.
    enum Decoder
    {
        kCopy,         // uncompressed: copied (and converted where the option asks)
        kBaselineJpeg, // 8-bit baseline JPEG: one coder per thread
        kJpegLossless, // JPEG lossless and 12-bit JPEG: a coder per frame
        kRle,          // RLE: a coder per frame
        kJpeg2000,     // JPEG 2000: a coder per frame
    };

    // The pools, the claim counter and the hook must outlive the thread.
    // skipGuiPath is the extracted skip-GUI file; null without skip-GUI data.
    UUDcmFrames2DIBList_DecodeThread(int frameSize, int frameCount, UImageFrameBufferPool* readPool,
                                     UImageFrameBufferPool* decodedPool, UDcmFrameClaimCounter* claims,
                                     Decoder decoder, const UCODER_OPTION& option, const char* skipGuiPath, const std::function<void()>* hook);
    ~UUDcmFrames2DIBList_DecodeThread() override;

    // Which decoder a compression kind (and JPEG sample precision) takes.
    static Decoder ChooseDecoder(int compressionKind, int precision);

protected:
    int Run() override;

private:
    // One round; false when the thread is to end.
    bool DecodeOne();
    bool DecodeFrame(const UImageFrame& stored, char* out);
    bool CopyGuiFreeFrame(int index, char* out);

    int m_nFrameSize;
    int m_nFrameCount;
    UImageFrameBufferPool* m_pReadPool;
    UImageFrameBufferPool* m_pDecodedPool;
    UDcmFrameClaimCounter* m_pClaims;
    Decoder m_eDecoder;
    UCODER_OPTION m_Option;
    bool m_bSkipGui;
    const std::function<void()>* m_pHook;
    std::unique_ptr<UScreenCapFile> m_pScreenCapFile;
    bool m_bScreenCapOpen = false;
    std::unique_ptr<UDcmTurboJpegCoder> m_pBaselineCoder;
};
