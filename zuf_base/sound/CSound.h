#pragma once

#include "ZufBaseExport.h"

#include <cstdint>
#include <memory>
#include <vector>

class CWaveFile;
class SoundBuffer;

// A WAV file loaded into one or more sound buffers, so that the same sound
// can be started again while it still plays. Made by UDirectSoundMng::LoadSound.
class ZUF_BASE_EXPORT CSound
{
public:
    // Creation flags that allow the matching Start argument to take effect.
    static constexpr uint32_t kCtrlFrequency = 0x20;
    static constexpr uint32_t kCtrlPan = 0x40;
    static constexpr uint32_t kCtrlVolume = 0x80;
    static constexpr uint32_t kCtrlEffects = 0x200;
    static constexpr uint32_t kPlayLooping = 1;
    static constexpr uint32_t kStatusPlaying = 1;

    // Takes the buffers and the wave file; loads the file into the first
    // buffer (the others are duplicates of it or loaded when started).
    CSound(std::vector<std::unique_ptr<SoundBuffer>> buffers, uint32_t bufferBytes, CWaveFile* wave,
           uint32_t creationFlags);
    virtual ~CSound();
    CSound(const CSound&) = delete;
    CSound& operator=(const CSound&) = delete;

    int32_t Start(uint32_t priority, uint32_t flags, long volume, long frequency, long pan);
    int32_t StopAll();
    int32_t Rewind();
    bool AnyPlaying() const;

private:
    int32_t Load(SoundBuffer& buffer);

    std::vector<std::unique_ptr<SoundBuffer>> m_Buffers;
    std::unique_ptr<CWaveFile> m_pWaveFile;
    uint32_t m_CreationFlags;
};
