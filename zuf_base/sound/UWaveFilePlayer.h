#pragma once

#include "ZufBaseExport.h"

#include <cstdint>
#include <string>
#include <vector>

class CWaveFile;
class UDirectSound;

// Plays a short WAV file (under five seconds) once through the process's
// sound device, with the volume set beforehand.
class ZUF_BASE_EXPORT UWaveFilePlayer
{
public:
    static constexpr unsigned long kFileRate = static_cast<unsigned long>(-1);
    static constexpr uint32_t kMaxSeconds = 5;

    UWaveFilePlayer();
    ~UWaveFilePlayer();
    UWaveFilePlayer(const UWaveFilePlayer&) = delete;
    UWaveFilePlayer& operator=(const UWaveFilePlayer&) = delete;

    // Loads the file anew and plays it once; false when it cannot be played.
    bool Play(const char* path);
    // Stops and rewinds; false when nothing is loaded.
    bool Stop();
    // Hundredths of a decibel, applied at the next Play.
    bool SetVolume(int volume);

private:
    void SetPan(long pan) { m_Pan = pan; }
    void SetFrequency(unsigned long frequency) { m_Frequency = frequency; }
    bool Init();
    void Deinit();

    bool m_Initialised = false;
    std::string m_Path;
    UDirectSound* m_pSound = nullptr;
    CWaveFile* m_pWave = nullptr;
    std::vector<uint8_t> m_Data;
    long m_Volume = 0;
    long m_Pan = 0;
    unsigned long m_Frequency = kFileRate;
};
