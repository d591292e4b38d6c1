#include "UDcmFrames2DIBList.h"

#include "StringToColorType.h"
#include "UDicomFile.h"
#include "UImageFrameBufferPool.h"
#include "UThreadStarts.h"
#include "UUDcmFrames2DIBList_DecodeThread.h"
#include "UUDcmFrames2DIBList_OutputThread.h"
#include "UUDcmFrames2DIBList_ReadThread.h"

#include <cerrno>
#include <cstdint>
#include <cstring>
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
    m_strStartFailure.clear();
    m_bStartFailedForMachine = false;
    if (file == nullptr)
    {
        m_strStartFailure = "no file to convert";
        return false;
    }
    Reset();
    m_pFile = file;
    m_pOutputThread.reset(output);

    const UFileBasicInfoDcm& info = file->GetDcmFileBasicInfo();
    // A compressed frame may claim any size in a few bytes: the pools, made
    // from the image's frame size, are made only once the first frame is
    // held to its image and to the one bound of a decoded frame (the reader
    // logs a refusal).
    if (!file->MayBufferFrames())
        return FailStart(file->FrameShortOfResources(),
                         file->FrameRefusal().empty() ? "its first frame was refused" : file->FrameRefusal());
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
        return FailStart(true, "the memory for the frames being converted (" +
                                   std::to_string(m_pReadPool->GetCapacity() + m_pDecodedPool->GetCapacity()) +
                                   " bytes) could not be had: " + std::strerror(ENOMEM));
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
    m_Failures.Clear();
    m_pReadThread = std::make_unique<UUDcmFrames2DIBList_ReadThread>(file, m_pReadPool.get(), frameCount, frameSize,
                                                                     source, &m_FrameHook, &m_Failures);
    for (auto& thread : m_pDecodeThreads)
    {
        thread = std::make_unique<UUDcmFrames2DIBList_DecodeThread>(
            frameSize, frameCount, m_pReadPool.get(), m_pDecodedPool.get(), &m_Claims, decoder, option,
            skipGui ? skipGuiPath.c_str() : nullptr, &m_FrameHook);
    }
    if (m_pOutputThread)
        m_pOutputThread->setSourceInfo(frameCount, m_pDecodedPool.get(), &m_Failures);

    bool started = StartThread(*m_pReadThread, "UUDcmFrames2DIBList_ReadThread");
    for (int i = 0; i < DECODE_THREAD_NUM && started; ++i)
    {
        const std::string name = "UUDcmFrames2DIBList_DecodeThread" + std::to_string(i);
        started = StartThread(*m_pDecodeThreads[i], name.c_str());
    }
    if (started && m_pOutputThread)
        started = StartThread(*m_pOutputThread, outputName != nullptr ? outputName : "");
    if (!started)
    {
        Reset();
        return false;
    }
    return true;
}

bool UDcmFrames2DIBList::FailStart(bool machine, const std::string& why)
{
    Reset();
    m_strStartFailure = why;
    m_bStartFailedForMachine = machine;
    return false;
}

bool UDcmFrames2DIBList::StartThread(UThread& thread, const char* name)
{
    errno = 0;
    if (UThreadStarts::Allowed(kThreadStartPlace))
    {
        if (thread.Start(name, 0))
            return true;
    }
    else
    {
        errno = EAGAIN;
    }
    // The system had no thread to give: a later try may have one. (The
    // thread's own line names it.)
    m_strStartFailure =
        std::string("a thread of the conversion could not be started: pthread_create: ") +
        std::strerror(errno != 0 ? errno : EAGAIN);
    m_bStartFailedForMachine = true;
    return false;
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
