#include "UDirectSound.h"

#include "SoundBuffer.h"
#include "SoundDevice.h"
#include "UException.h"

UDirectSound::UDirectSound(std::shared_ptr<SoundDevice> device) : m_pDS(std::move(device)) {}

// The buffer goes before the device it plays on.
UDirectSound::~UDirectSound()
{
    m_pBackBuffer.reset();
}

void UDirectSound::InitWaveFormatEx(WAVEFORMATEX& format, int channels, int rate, int bits) const
{
    format.wFormatTag = static_cast<uint16_t>(m_FormatTag);
    format.nChannels = static_cast<uint16_t>(channels);
    format.nSamplesPerSec = static_cast<uint32_t>(rate);
    format.wBitsPerSample = static_cast<uint16_t>(bits);
    format.nBlockAlign = static_cast<uint16_t>(bits * channels / 8);
    format.nAvgBytesPerSec = format.nSamplesPerSec * format.nBlockAlign;
    format.cbSize = 0;
}

bool UDirectSound::Init(int bufferBytes, int channels, int rate, int bits)
{
    WAVEFORMATEX format;
    InitWaveFormatEx(format, channels, rate, bits);
    const uint32_t bytes = bufferBytes == -1 ? MAX_SOUND_LEN * 2u : static_cast<uint32_t>(bufferBytes);
    // The device plays PCM only; anything else cannot make a buffer.
    if (!m_pDS || format.wFormatTag != WAVE_FORMAT_PCM || bufferBytes < -1 || channels <= 0 || rate <= 0)
        return false;
    SoundFormat layout;
    layout.channels = format.nChannels;
    layout.rate = format.nSamplesPerSec;
    layout.bits = format.wBitsPerSample;
    std::unique_ptr<SoundBuffer> buffer = m_pDS->CreateBuffer(bytes, layout);
    if (!buffer)
        return false;
    m_pBackBuffer = std::move(buffer);
    m_BufferBytes = bytes;
    ZUF_ASSERT(m_pDS && m_pBackBuffer);
    return true;
}

void UDirectSound::Write(const void* p_src, int len, int offset)
{
    ZUF_ASSERT(NULL != p_src);
    ZUF_ASSERT((static_cast<long>(len) + offset) <= MAX_SOUND_LEN * static_cast<long>(sizeof(uint16_t)));
    if (!m_pBackBuffer || !p_src || len <= 0 || offset < 0)
        return;
    m_pBackBuffer->Write(static_cast<uint32_t>(offset), p_src, static_cast<uint32_t>(len));
}

void UDirectSound::Play(uint32_t flags)
{
    if (!m_pBackBuffer)
        return;
    m_pBackBuffer->SetCurrentPosition(0);
    m_pBackBuffer->Play((flags & kPlayLooping) != 0);
}

void UDirectSound::Stop()
{
    if (!m_pBackBuffer)
        return;
    m_pBackBuffer->Stop();
    m_pBackBuffer->SetCurrentPosition(0);
}

void UDirectSound::SetVolume(long lVolume)
{
    ZUF_ASSERT(lVolume <= DSBVOLUME_MAX);
    ZUF_ASSERT(lVolume >= DSBVOLUME_MIN);
    if (m_pBackBuffer)
        m_pBackBuffer->SetVolume(lVolume);
}

long UDirectSound::GetVolume() const
{
    return m_pBackBuffer ? m_pBackBuffer->GetVolume() : 0;
}

void UDirectSound::SetPan(long lPan)
{
    ZUF_ASSERT(lPan <= DSBPAN_RIGHT);
    ZUF_ASSERT(lPan >= DSBPAN_LEFT);
    if (m_pBackBuffer)
        m_pBackBuffer->SetPan(lPan);
}

long UDirectSound::GetPan() const
{
    return m_pBackBuffer ? m_pBackBuffer->GetPan() : 0;
}

void UDirectSound::SetFrequency(uint32_t frequency)
{
    if (!m_pBackBuffer)
        return;
    m_pBackBuffer->Stop();
    m_pBackBuffer->SetFrequency(frequency);
}

void UDirectSound::GetFrequency(uint32_t* frequency) const
{
    if (frequency)
        *frequency = m_pBackBuffer ? m_pBackBuffer->GetFrequency() : 0;
}

void UDirectSound::GetCurrentPosition(uint32_t* play, uint32_t* write) const
{
    if (!m_pBackBuffer)
    {
        if (play)
            *play = 0;
        if (write)
            *write = 0;
        return;
    }
    m_pBackBuffer->GetCurrentPosition(play, write);
}

uint32_t UDirectSound::GetStatus() const
{
    return m_pBackBuffer ? m_pBackBuffer->GetStatus() : 0;
}
