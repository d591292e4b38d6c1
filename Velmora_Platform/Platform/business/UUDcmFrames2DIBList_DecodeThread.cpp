#include "UUDcmFrames2DIBList_DecodeThread.h"

#include "DcmJpegStreamWalk.h"
#include "DcmTransferSyntax.h"
#include "UDIB.h"
#include "UDcmFrameClaimCounter.h"
#include "UDcmJpeg2000Coder.h"
#include "UDcmJpegLosslessCoder.h"
#include "UDcmNativeFrameCoder.h"
#include "UDcmRLECoder.h"
#include "UDcmTurboJpegCoder.h"
#include "UException.h"
#include "UImageFrameBufferPool.h"
#include "UScreenCapFile.h"

#include <cstring>
#include <string>

UUDcmFrames2DIBList_DecodeThread::UUDcmFrames2DIBList_DecodeThread(
    int frameSize, int frameCount, UImageFrameBufferPool* readPool, UImageFrameBufferPool* decodedPool,
    UDcmFrameClaimCounter* claims, Decoder decoder, const UCODER_OPTION& option,
    const char* skipGuiPath, const std::function<void()>* hook)
    : m_nFrameSize(frameSize), m_nFrameCount(frameCount), m_pReadPool(readPool), m_pDecodedPool(decodedPool),
      m_pClaims(claims), m_eDecoder(decoder), m_Option(option), m_bSkipGui(skipGuiPath != nullptr), m_pHook(hook)
{
    if (m_eDecoder == kBaselineJpeg)
    {
        m_pBaselineCoder = std::make_unique<UDcmTurboJpegCoder>();
        m_pBaselineCoder->SetOption(&m_Option);
    }
    if (m_bSkipGui)
    {
        m_pScreenCapFile = std::make_unique<UScreenCapFile>();
        // A file that does not open fails each frame's GUI-free part.
        m_bScreenCapOpen = m_pScreenCapFile->OpenFile(skipGuiPath);
    }
}

UUDcmFrames2DIBList_DecodeThread::~UUDcmFrames2DIBList_DecodeThread()
{
    JoinBeforeDestruction([this] {
        m_pReadPool->Close();
        m_pDecodedPool->Close();
    });
}

UUDcmFrames2DIBList_DecodeThread::Decoder UUDcmFrames2DIBList_DecodeThread::ChooseDecoder(int compressionKind,
                                                                                         int precision)
{
    switch (compressionKind)
    {
    case DcmTransferSyntax::kUncompressed:
        return kCopy;
    case DcmTransferSyntax::kJpegLossy:
        return precision == 8 ? kBaselineJpeg : kJpegLossless;
    case DcmTransferSyntax::kJpegLossless:
        return kJpegLossless;
    case DcmTransferSyntax::kRle:
        return kRle;
    case DcmTransferSyntax::kJpeg2000Lossless:
    case DcmTransferSyntax::kJpeg2000:
        return kJpeg2000;
    default:
        return kBaselineJpeg;
    }
}

int UUDcmFrames2DIBList_DecodeThread::Run()
{
    while (DecodeOne())
    {
    }
    return 0;
}

bool UUDcmFrames2DIBList_DecodeThread::DecodeOne()
{
    if (m_pHook != nullptr && *m_pHook)
        (*m_pHook)();
    if (!m_pClaims->Claim(m_nFrameCount))
        return false;
    // The decoded frame's slot and block come first: the frame this thread
    // takes next then always has a place, whatever the output thread waits
    // for. The slot matters on its own: a failed frame holds no block, so
    // without it the decoders could fill every slot with failed frames past
    // the one the output thread waits for while that one waits for a slot.
    if (!m_pDecodedPool->ReserveFrameSlot())
        return false; // closed: the conversion is being taken down
    const uint64_t outSize = m_nFrameSize > 0 ? static_cast<uint64_t>(m_nFrameSize) * (m_bSkipGui ? 2 : 1) : 0;
    char* out = nullptr;
    if (outSize > 0)
    {
        out = m_pDecodedPool->AllocateMemBlock(outSize);
        if (out == nullptr)
        {
            m_pDecodedPool->CancelFrameSlot();
            return false;
        }
    }
    UImageFrame stored = m_pReadPool->GetImageFrame(-1);
    if (stored.nIndex < 0)
    {
        if (out != nullptr)
            m_pDecodedPool->FreeMemBlock(out);
        m_pDecodedPool->CancelFrameSlot();
        return false;
    }
    if (m_pHook != nullptr && *m_pHook)
        (*m_pHook)();
    bool decoded = out != nullptr && stored.pStart != nullptr && DecodeFrame(stored, out);
    if (decoded && m_bSkipGui)
        decoded = CopyGuiFreeFrame(stored.nIndex, out + m_nFrameSize);
    if (stored.pStart != nullptr)
        m_pReadPool->FreeMemBlock(stored.pStart);
    if (!decoded && out != nullptr)
    {
        m_pDecodedPool->FreeMemBlock(out);
        out = nullptr;
    }
    UImageFrame result{stored.nIndex, out, out != nullptr ? out + outSize : nullptr};
    if (!m_pDecodedPool->PutReservedImageFrame(result))
    {
        if (out != nullptr)
            m_pDecodedPool->FreeMemBlock(out);
        return false;
    }
    return true;
}

bool UUDcmFrames2DIBList_DecodeThread::DecodeFrame(const UImageFrame& stored, char* out)
{
    const int length = static_cast<int>(stored.pEnd - stored.pStart);
    const unsigned char* data = reinterpret_cast<const unsigned char*>(stored.pStart);
    unsigned char* target = reinterpret_cast<unsigned char*>(out);
    const uint32_t capacity = static_cast<uint32_t>(m_nFrameSize);
    if (m_eDecoder == kCopy)
    {
        if (length != m_nFrameSize)
        {
            ZUF_ASSERT(false);
            return false;
        }
        // A frame that needs no conversion is only copied.
        if (m_Option.eRawColor == m_Option.eCodedColor && m_Option.bRawByPlane == m_Option.bCodedByPlane)
        {
            std::memcpy(target, data, static_cast<size_t>(length));
            return true;
        }
        UDcmNativeFrameCoder coder;
        coder.SetOption(&m_Option);
        coder.Read(data, length);
        return coder.DecodeInto(target, capacity) != 0;
    }
    if (m_eDecoder == kBaselineJpeg || m_eDecoder == kJpegLossless)
    {
        // The JPEG decoders take only streams the DICOM library's marker
        // walk lets through, as the library's own frame reader does; a
        // refused frame is logged with the walk's reason.
        const DcmJpegStreamWalk::Result walk = DcmJpegStreamWalk::Walk(data, static_cast<size_t>(length));
        if (!walk.Sound())
        {
            const std::string frame = "UUDcmFrames2DIBList_DecodeThread, JPEG frame " + std::to_string(stored.nIndex);
            DcmJpegStreamWalk::LogRefusal(walk, frame.c_str());
            return false;
        }
    }
    if (m_eDecoder == kBaselineJpeg)
    {
        int written = -1;
        return m_pBaselineCoder->Decode(data, length, target, m_nFrameSize, written) != 0 && written == m_nFrameSize;
    }
    std::unique_ptr<UCoder> coder;
    if (m_eDecoder == kJpegLossless)
        coder = std::make_unique<UDcmJpegLosslessCoder>();
    else if (m_eDecoder == kRle)
        coder = std::make_unique<UDcmRLECoder>();
    else
        coder = std::make_unique<UDcmJpeg2000Coder>();
    coder->SetOption(&m_Option);
    coder->Read(data, length);
    // A shorter result would leave the rest of the frame unset.
    if (coder->Decode() == 0 || coder->Size() != capacity)
        return false;
    return coder->Write(target, capacity) != 0;
}

bool UUDcmFrames2DIBList_DecodeThread::CopyGuiFreeFrame(int index, char* out)
{
    if (!m_bScreenCapOpen)
        return false;
    UDIB dib(m_pScreenCapFile->GetFrameHeight(), m_pScreenCapFile->GetFrameWidth(), 24, nullptr);
    if (!m_pScreenCapFile->GetFrameImage(index, dib))
        return false;
    const int rgb_frame_len = m_nFrameSize;
    if (rgb_frame_len != dib.GetImageLen())
    {
        ZUF_ASSERT(rgb_frame_len == dib.GetImageLen());
        return false;
    }
    std::memcpy(out, dib.GetConstImageData(), static_cast<size_t>(rgb_frame_len));
    return true;
}
