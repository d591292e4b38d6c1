#pragma once

#include "WaveFormat.h"
#include "ZufBaseExport.h"

#include <cstdint>
#include <memory>

class SoundDevice;
class SoundBuffer;

// One sound buffer with volume, pan and frequency control into which the
// caller writes PCM at byte offsets. Every operation does nothing (getters
// give 0) until Init has made the buffer.
class ZUF_BASE_EXPORT UDirectSound
{
public:
    static constexpr int MAX_SOUND_LEN = 233472;
    static constexpr uint32_t kPlayLooping = 1;
    static constexpr long DSBVOLUME_MAX = 0;
    static constexpr long DSBVOLUME_MIN = -10000;
    static constexpr long DSBPAN_LEFT = -10000;
    static constexpr long DSBPAN_RIGHT = 10000;

    explicit UDirectSound(std::shared_ptr<SoundDevice> device);
    ~UDirectSound();
    UDirectSound(const UDirectSound&) = delete;
    UDirectSound& operator=(const UDirectSound&) = delete;

    // bufferBytes -1 gives MAX_SOUND_LEN 16-bit words.
    bool Init(int bufferBytes, int channels, int rate, int bits);
    void InitWaveFormatEx(WAVEFORMATEX& format, int channels, int rate, int bits) const;
    void SetFormatTag(int32_t tag) { m_FormatTag = tag; }

    void Write(const void* data, int len, int offset);
    void Play(uint32_t flags);
    void Stop();
    void SetVolume(long volume);
    long GetVolume() const;
    void SetPan(long pan);
    void SetFrequency(uint32_t frequency);
    void GetFrequency(uint32_t* frequency) const;
    void GetCurrentPosition(uint32_t* play, uint32_t* write) const;
    uint32_t GetBufferBytes() const { return m_BufferBytes; }
    // Bit 1 while the buffer plays; 0 without a buffer.
    uint32_t GetStatus() const;

private:
    long GetPan() const;

    std::shared_ptr<SoundDevice> m_pDS;
    std::unique_ptr<SoundBuffer> m_pBackBuffer;
    uint32_t m_BufferBytes = 0;
    int32_t m_FormatTag = WAVE_FORMAT_PCM;
};
