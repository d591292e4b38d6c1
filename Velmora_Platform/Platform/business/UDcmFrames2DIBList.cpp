#include "UDcmFrames2DIBList.h"

#include "StringToColorType.h"
#include "UDicomFile.h"
#include "UImageFrameBufferPool.h"
#include "UUDcmFrames2DIBList_DecodeThread.h"
#include "UUDcmFrames2DIBList_OutputThread.h"
#include "UUDcmFrames2DIBList_ReadThread.h"

#include <cstdint>
#include <string>

namespace
{
constexpr int kPoolBlockLimit = 10;
constexpr uint64_t kReadPoolFrames = 5;
constexpr uint64_t kDecodedPoolFrames = 10;
constexpr uint64_t kSkipGuiDecodedPoolFrames = 20;

// What the coders are told: the file's samples as the source half, and as
// the output half RGB by pixel for colour frames, the same samples for the
// others.
UCODER_OPTION MakeCoderOption(const UFileBasicInfoDcm& info)
{
    UCODER_OPTION option;
    option.eCodedColor = StringToColorType(info.m_strPhotometric.c_str());
    option.bCodedByPlane = info.m_nPlanarConfig == 1;
    option.nColumns = info.m_nWidth;
    option.nRows = info.m_nHeight;
    option.nBitsAllocated = info.m_nBitsAllocated;
    option.nBitsStored = info.m_nBitsAllocated;
    const bool colour = info.m_nBitsAllocated > 0 && info.m_nBitCount / info.m_nBitsAllocated == 3;
    option.eRawColor = colour ? COLOR_RGB : option.eCodedColor;
    option.bRawByPlane = false;
    return option;
}
} // namespace

bool UDcmFrames2DIBList::DecodedByFile(const UFileBasicInfoDcm& info)
{
    const DcmTransferSyntax& syntax = info.m_TransferSyntax;
    // The coders of the decode threads take every frame stored in full
    // samples in the compressions they name; the rest (JPEG-LS, native
    // colour with its chroma shared by two pixels) is decoded by the file's
    // reader, which decodes every transfer syntax a file is filed in.
    if (syntax.GetCompressionKind() == DcmTransferSyntax::kCompressionOther)
        return DcmTransferSyntax::IsDecodable(syntax.GetUID().c_str());
    return syntax.GetCompressionKind() == DcmTransferSyntax::kUncompressed &&
           StringToColorType(info.m_strPhotometric.c_str()) == COLOR_YBR_FULL_422 && info.m_nBitCount == 24;
}

UDcmFrames2DIBList::UDcmFrames2DIBList() = default;

UDcmFrames2DIBList::~UDcmFrames2DIBList()
{
    Reset();
}

bool UDcmFrames2DIBList::SaveDIBList(UDicomFile* file, UUDcmFrames2DIBList_OutputThread* output,
                                     const char* outputName)
{
    if (file == nullptr)
        return false;
    Reset();
    m_pFile = file;
    m_pOutputThread.reset(output);

    const UFileBasicInfoDcm& info = file->GetDcmFileBasicInfo();
    // A compressed frame may claim any size in a few bytes: the pools, made
    // from the image's frame size, are made only once the first frame is
    // held to its image and to the one bound of a decoded frame (the reader
    // logs a refusal).
    if (!file->MayBufferFrames())
    {
        Reset();
        return false;
    }
    const int frameSize = info.m_nFrameSize;
    const int frameCount = info.m_nFrameNum;
    const bool skipGui = file->IsSkipGuiDataValid();
    // In 64 bits: 20 x F passes 32 bits for large frames. Without a frame
    // size no block is ever made.
    const uint64_t unit = frameSize > 0 ? static_cast<uint64_t>(frameSize) : 0;
    m_pReadPool = std::make_unique<UImageFrameBufferPool>(kReadPoolFrames * unit, kPoolBlockLimit);
    m_pDecodedPool = std::make_unique<UImageFrameBufferPool>(
        (skipGui ? kSkipGuiDecodedPoolFrames : kDecodedPoolFrames) * unit, kPoolBlockLimit);
    if (!m_pReadPool->IsValid() || !m_pDecodedPool->IsValid())
    {
        Reset();
        return false;
    }
    UCODER_OPTION option = MakeCoderOption(info);
    const int kind = info.m_TransferSyntax.GetCompressionKind();
    UUDcmFrames2DIBList_DecodeThread::Decoder decoder =
        UUDcmFrames2DIBList_DecodeThread::ChooseDecoder(kind, info.m_TransferSyntax.GetPrecision());
    UUDcmFrames2DIBList_ReadThread::Source source = kind != DcmTransferSyntax::kUncompressed
                                                        ? UUDcmFrames2DIBList_ReadThread::kStoredCompressed
                                                        : UUDcmFrames2DIBList_ReadThread::kStoredNative;
    if (DecodedByFile(info))
    {
        // Already in the output's samples: the decode threads only copy.
        source = UUDcmFrames2DIBList_ReadThread::kDecodedByFile;
        decoder = UUDcmFrames2DIBList_DecodeThread::kCopy;
        option.eCodedColor = option.eRawColor;
        option.bCodedByPlane = option.bRawByPlane;
    }

    std::string skipGuiPath;
    if (skipGui)
    {
        // A file that cannot be extracted fails each frame's GUI-free part.
        file->InitSkipGuiInfoFile();
        skipGuiPath = file->GetSkipGuiFile();
    }

    m_Claims.Reset();
    m_pReadThread = std::make_unique<UUDcmFrames2DIBList_ReadThread>(file, m_pReadPool.get(), frameCount, frameSize,
                                                                     source, &m_FrameHook);
    for (auto& thread : m_pDecodeThreads)
    {
        thread = std::make_unique<UUDcmFrames2DIBList_DecodeThread>(
            frameSize, frameCount, m_pReadPool.get(), m_pDecodedPool.get(), &m_Claims, decoder, option,
            skipGui ? skipGuiPath.c_str() : nullptr, &m_FrameHook);
    }
    if (m_pOutputThread)
        m_pOutputThread->setSourceInfo(frameCount, m_pDecodedPool.get());

    bool started = m_pReadThread->Start("UUDcmFrames2DIBList_ReadThread", 0);
    for (int i = 0; i < DECODE_THREAD_NUM && started; ++i)
    {
        const std::string name = "UUDcmFrames2DIBList_DecodeThread" + std::to_string(i);
        started = m_pDecodeThreads[i]->Start(name.c_str(), 0);
    }
    if (started && m_pOutputThread)
        started = m_pOutputThread->Start(outputName != nullptr ? outputName : "", 0);
    if (!started)
    {
        Reset();
        return false;
    }
    return true;
}

void UDcmFrames2DIBList::Reset()
{
    if (m_pOutputThread)
    {
        if (m_pOutputThread->IsRunning())
            m_pOutputThread->End();
        m_pOutputThread.reset();
    }
    // With the output thread gone nothing takes decoded frames any more:
    // closing the pools wakes every stage that waits for room or for input.
    if (m_pReadPool)
        m_pReadPool->Close();
    if (m_pDecodedPool)
        m_pDecodedPool->Close();
    for (auto& thread : m_pDecodeThreads)
    {
        if (thread)
        {
            if (thread->IsRunning())
                thread->End();
            thread.reset();
        }
    }
    if (m_pReadThread)
    {
        if (m_pReadThread->IsRunning())
            m_pReadThread->End();
        m_pReadThread.reset();
    }
    m_pDecodedPool.reset();
    m_Claims.Reset();
    m_pReadPool.reset();
    m_pFile = nullptr;
}
