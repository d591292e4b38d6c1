#pragma once

#include "ZufBaseExport.h"

class UDirectSound;

// The system's audio output: one looping buffer of 16-bit stereo at
// 22050 Hz that callers stream into by offset, following the play cursor.
// Without a sound device (the manager not yet initialised) it does nothing.
class ZUF_BASE_EXPORT USoundPlayTool
{
public:
    static constexpr int kModeOnce = 1;

    USoundPlayTool();
    ~USoundPlayTool();
    USoundPlayTool(const USoundPlayTool&) = delete;
    USoundPlayTool& operator=(const USoundPlayTool&) = delete;

    static USoundPlayTool* GetInstance();
    // Drops the process-wide instance, so the next GetInstance builds one on
    // the device as it is then.
    static void ResetForTesting();

    // Mode kModeOnce plays the buffer once; any other mode loops.
    void Play(int mode);
    void Stop();
    void SetSoundFreq(int frequency);
    // Reports `len` as written even without a buffer.
    void WriteToBuffer(const void* data, int len, int offset, int& written);
    // The play cursor, or 1 without a buffer.
    unsigned GetCurrentPosi();
    bool IsReady() const { return m_Ready; }

private:
    bool IsNeedToGetCurrentPosi() { return true; }

    UDirectSound* m_pSound = nullptr;
    bool m_Ready = false;
};
