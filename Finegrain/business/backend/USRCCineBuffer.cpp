/*
 * Loads an exam in stages: its files are unpacked from DICOM into a folder, then the image memory
 * and the parameter pack are read from there. On success the back end receives pointers to the
 * pack and the VM info, and its chief controller is messaged. The frame getters pass the current
 * index on to the image memory and return null before a load.
 */
#include "USRCCineBuffer.h"

#include "UBackEndSystem.h"
#include "UDicomFile.h"
#include "UDicomFileVistor_SRCInfo.h"
#include "UException.h"
#include "UImgFinegrainVelmoraMem.h"
#include "UObject.h"

namespace {
void SendToChief(int message)
{
    UObject sender(nullptr, 0);
    sender.SendSyncMessage(USRCCineBuffer::kChiefControllerId, message, 0, 0);
}
} // namespace

USRCCineBuffer::USRCCineBuffer() = default;

// Defined here because deleting the unique_ptr's target needs the complete
// UImgFinegrainVelmoraMem, which the header just forward declares.
USRCCineBuffer::~USRCCineBuffer() = default;

bool USRCCineBuffer::LoadFromDicom(const char* folder, UDicomFile& file)
{
    if (mpSRCImgDataMem != nullptr)
        UException::Assert("nullptr == mpSRCImgDataMem", "", __FILE__, __LINE__);
    const std::string target = folder != nullptr ? folder : "";
    UDicomFileVistor_SRCInfo visitor(target);
    // Drops an earlier reason, so a failure in the later load steps leaves the text empty.
    m_strWhyNotLoaded.clear();
    if (!file.Visit(visitor))
    {
        m_strWhyNotLoaded = visitor.Refusal();
        return false;
    }
    mpSRCImgDataMem = std::make_unique<UImgFinegrainVelmoraMem>();
    // An image memory that found no files reads as success but holds no
    // frames: that exam is not loaded.
    const bool memLoaded = mpSRCImgDataMem->Load(target) && mpSRCImgDataMem->GetInfo().nTotalImageFrames > 0;
    // The pack is read even when the image memory failed; the results are judged together below.
    const bool packLoaded = LoadFinegrainVelmoraParamPack(target.c_str(), m_ParamPack);
    if (!memLoaded || !packLoaded)
        return false;
    // The source is set before the message goes out, so whoever handles the message already finds
    // the new exam.
    if (UBackEndSystem* backEnd = UBackEndSystem::GetInstance())
        backEnd->SetParamSource(&m_ParamPack, mpSRCImgDataMem->GetVMInfo());
    SendToChief(UBackEndSystem::kCmdImageDataLoaded);
    m_strFolder = target;
    return true;
}

bool USRCCineBuffer::SetCurFrameIndex(int index)
{
    if (index == m_nCurFrameIndex)
        return false;
    // The index starts at -1, so a first call with 0 counts as a change.
    m_nCurFrameIndex = index;
    return true;
}

std::uint32_t* USRCCineBuffer::GetFrameImage(int& width, int& height)
{
    return mpSRCImgDataMem != nullptr ? mpSRCImgDataMem->GetBFrame(m_nCurFrameIndex, width, height) : nullptr;
}

std::uint32_t* USRCCineBuffer::GetBlendedFrameImage(int& width, int& height)
{
    return mpSRCImgDataMem != nullptr ? mpSRCImgDataMem->GetFusedFrame(m_nCurFrameIndex, width, height) : nullptr;
}

std::uint32_t* USRCCineBuffer::GetOverlayFrameImage(int& width, int& height)
{
    return mpSRCImgDataMem != nullptr ? mpSRCImgDataMem->GetFinegrainFrame(m_nCurFrameIndex, width, height) : nullptr;
}

void USRCCineBuffer::GetFrameRange(int& begin, int& end) const
{
    // Before a load begin and end keep the caller's values, so set them beforehand.
    if (mpSRCImgDataMem != nullptr)
        mpSRCImgDataMem->GetFrameRange(begin, end);
}

UFinegrainVMInfo* USRCCineBuffer::GetVMInfo()
{
    return mpSRCImgDataMem != nullptr ? mpSRCImgDataMem->GetVMInfo() : nullptr;
}

bool USRCCineBuffer::ReleaseImageData()
{
    SendToChief(UBackEndSystem::kCmdImageDataReleased);
    return true;
}
