#pragma once

#include "ZufBaseExport.h"

class CSound;
class UDirectSoundMng;

// Plays one WAV file on a device of its own, with pause and resume: Play
// after PausePlay goes on where the sound stopped; any other Play starts
// the file from its beginning.
class ZUF_BASE_EXPORT CSoundPlay
{
public:
    // The file name is kept, not copied: it must outlive the player.
    explicit CSoundPlay(const char* fileName);
    ~CSoundPlay();
    CSoundPlay(const CSoundPlay&) = delete;
    CSoundPlay& operator=(const CSoundPlay&) = delete;

    // `window` points at a window handle; the device plays for every window alike.
    void init(void* window);
    void SetFile(const char* fileName) { m_pFileName = fileName; }
    void Play(bool loop);
    void PausePlay();
    void StopPlay();
    bool IsSoundPlaying() const;
    // Applies nothing; logs the gain when the configuration held
    // "DEBUG_SOUND_GAIN" at the first call in the process.
    void SetGain(float gain);
    // Forgets that first look at the configuration.
    static void ResetForTesting();

private:
    UDirectSoundMng* m_pMng = nullptr;
    CSound* m_pSound = nullptr;
    bool m_Paused = true;
    const char* m_pFileName;
};
