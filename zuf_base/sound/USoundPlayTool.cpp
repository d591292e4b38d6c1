/*
 * Streams sound into a single buffer that the constructor takes from UDirectSoundMng and the
 * destructor deletes. When no buffer could be created the playback calls do nothing. The shared
 * instance is built on first use, under the lock that dropping it takes too.
 */
#include "USoundPlayTool.h"

#include "UDirectSound.h"
#include "UDirectSoundMng.h"

#include <memory>
#include <mutex>

namespace
{
std::mutex gInstanceLock;
std::unique_ptr<USoundPlayTool> gInstance;

// Play flags of the buffer: bit 1 loops, the other bit only asks for any
// mixing place, which this device does not distinguish.
constexpr uint32_t kFlagsOnce = 2;
constexpr uint32_t kFlagsLoop = 1;
} // namespace

USoundPlayTool::USoundPlayTool()
{
    m_pSound = UDirectSoundMng::GetInstance()->CreateDirectSoundBuffer();
    if (m_pSound)
    {
        m_pSound->Init(-1, 2, 22050, 16);
        m_Ready = true;
    }
}

USoundPlayTool::~USoundPlayTool()
{
    delete m_pSound;
}

USoundPlayTool* USoundPlayTool::GetInstance()
{
    std::lock_guard<std::mutex> guard(gInstanceLock);
    if (!gInstance)
        gInstance = std::make_unique<USoundPlayTool>();
    return gInstance.get();
}

void USoundPlayTool::ResetForTesting()
{
    std::lock_guard<std::mutex> guard(gInstanceLock);
    // Deletes the instance and its buffer, so pointers handed out by GetInstance before this must
    // not be used again.
    gInstance.reset();
}

void USoundPlayTool::Play(int mode)
{
    // Mode 1 passes flag 2, whose loop bit is clear; modes such as 0 or 2 pass flag 1 and loop.
    if (m_pSound)
        m_pSound->Play(mode == kModeOnce ? kFlagsOnce : kFlagsLoop);
}

void USoundPlayTool::Stop()
{
    if (m_pSound)
        m_pSound->Stop();
}

void USoundPlayTool::SetSoundFreq(int frequency)
{
    if (m_pSound)
        m_pSound->SetFrequency(static_cast<uint32_t>(frequency));
}

void USoundPlayTool::WriteToBuffer(const void* data, int len, int offset, int& written)
{
    if (m_pSound)
        m_pSound->Write(data, len, offset);
    written = len;
}

unsigned USoundPlayTool::GetCurrentPosi()
{
    if (!m_pSound || !IsNeedToGetCurrentPosi())
        return 1;
    uint32_t play = 0;
    m_pSound->GetCurrentPosition(&play, nullptr);
    return play;
}
