#include "UDirectSoundMng.h"

#include "CSound.h"
#include "SoundBuffer.h"
#include "SoundDevice.h"
#include "UDirectSound.h"
#include "UStrLogItem.h"
#include "USysLog.h"
#include "CWaveFile.h"

#include <chrono>
#include <mutex>
#include <thread>

namespace
{
std::mutex gSleepLock;
std::function<void(unsigned)> gSleep;

void SleepMs(unsigned ms)
{
    std::function<void(unsigned)> sleep;
    {
        std::lock_guard<std::mutex> guard(gSleepLock);
        sleep = gSleep;
    }
    if (sleep)
        sleep(ms);
    else
        std::this_thread::sleep_for(std::chrono::milliseconds(ms));
}
} // namespace

UDirectSoundMng::UDirectSoundMng() = default;
UDirectSoundMng::~UDirectSoundMng() = default;

UDirectSoundMng* UDirectSoundMng::GetInstance()
{
    // Never destroyed: a device released at process exit could race the
    // client library's own teardown.
    static UDirectSoundMng* instance = new UDirectSoundMng();
    return instance;
}

void UDirectSoundMng::ResetForTesting()
{
    GetInstance()->Deinit();
}

void UDirectSoundMng::SetSleepForTesting(std::function<void(unsigned ms)> sleep)
{
    std::lock_guard<std::mutex> guard(gSleepLock);
    gSleep = std::move(sleep);
}

bool UDirectSoundMng::Init(void* window)
{
    m_pDS.reset();
    int failures = 0;
    while (!(m_pDS = SoundDevice::Create()))
    {
        ++failures;
        SleepMs(kInitRetryMs);
        if (failures >= kInitAttempts)
        {
            USysLog::Instance()->Info("zuvavir.image",
                                      UStrLogItem("UDirectSoundMng::Init-DirectSoundCreate8 = false"));
            return false;
        }
    }
    USysLog::Instance()->Info(
        "zuvavir.image",
        UStrLogItem("UDirectSoundMng::Init-DirectSoundCreate8 = success, init count = %d", failures));
    return true;
}

bool UDirectSoundMng::Deinit()
{
    ReleaseDevice();
    return true;
}

void UDirectSoundMng::ReleaseDevice()
{
    m_pDS.reset();
}

int UDirectSoundMng::Reinitialize(void* window, int level)
{
    m_pDS = SoundDevice::Create();
    return m_pDS ? 0 : -1;
}

int32_t UDirectSoundMng::SetPrimaryFormat(int channels, int rate, int bits)
{
    if (!m_pDS)
        return CWaveFile::kNotInitialized;
    if (channels < 1 || channels > 2 || rate <= 0 || (bits != 8 && bits != 16))
        return -1;
    SoundFormat format;
    format.channels = static_cast<uint16_t>(channels);
    format.rate = static_cast<uint32_t>(rate);
    format.bits = static_cast<uint16_t>(bits);
    m_pDS->SetPrimaryFormat(format);
    return 0;
}

UDirectSound* UDirectSoundMng::CreateDirectSoundBuffer()
{
    if (!m_pDS)
        return nullptr;
    return new UDirectSound(m_pDS);
}

int32_t UDirectSoundMng::LoadSound(CSound** out, const char16_t* path, uint32_t flags, const void* algorithm3d,
                                   uint32_t count)
{
    if (!m_pDS)
        return CWaveFile::kNotInitialized;
    if (!path || !out || count == 0)
        return CWaveFile::kInvalidArg;
    auto wave = std::make_unique<CWaveFile>();
    wave->OpenWide(path, nullptr, CWaveFile::kModeRead);
    const WAVEFORMATEX* format = wave->GetFormat();
    if (wave->GetSize() == 0 || !format)
        return CWaveFile::kFail;
    if (format->wFormatTag != WAVE_FORMAT_PCM)
        return CWaveFile::kFail;
    SoundFormat layout;
    layout.channels = format->nChannels;
    layout.rate = format->nSamplesPerSec;
    layout.bits = format->wBitsPerSample;

    std::vector<std::unique_ptr<SoundBuffer>> buffers;
    for (uint32_t i = 0; i < count; ++i)
    {
        std::unique_ptr<SoundBuffer> buffer = (i == 0 || (flags & CSound::kCtrlEffects))
                                                  ? m_pDS->CreateBuffer(wave->GetSize(), layout)
                                                  : buffers.front()->Duplicate();
        if (!buffer)
            return CWaveFile::kFail;
        buffers.push_back(std::move(buffer));
    }
    const uint32_t bytes = wave->GetSize();
    *out = new CSound(std::move(buffers), bytes, wave.release(), flags);
    return CWaveFile::kOk;
}
