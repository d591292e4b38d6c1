#pragma once

#include "ZufBaseExport.h"

#include <cstdint>
#include <functional>
#include <memory>

class CSound;
class SoundDevice;
class UDirectSound;

// The process's sound device. Window handles are accepted and ignored: the
// sound server plays for every program alike, so there is no focus to set.
class ZUF_BASE_EXPORT UDirectSoundMng
{
public:
    static constexpr int kInitAttempts = 30;
    static constexpr unsigned kInitRetryMs = 500;
    static constexpr int kLevelPriority = 2;

    UDirectSoundMng();
    ~UDirectSoundMng();
    UDirectSoundMng(const UDirectSoundMng&) = delete;
    UDirectSoundMng& operator=(const UDirectSoundMng&) = delete;

    static UDirectSoundMng* GetInstance();
    // Releases the instance's device, so the next test starts without one.
    static void ResetForTesting();
    // Replaces the sleep between connection attempts (null: the real one).
    static void SetSleepForTesting(std::function<void(unsigned ms)> sleep);

    bool Init(void* window);
    bool Deinit();
    void ReleaseDevice();
    // 0, or -1 when no device could be made.
    int Reinitialize(void* window, int level);
    // 0, -1 for an unusable format, CO_E_NOTINITIALIZED without a device.
    int32_t SetPrimaryFormat(int channels, int rate, int bits);
    // Loads a WAV file into `count` buffers of a new CSound (the caller
    // deletes it). With CSound::kCtrlEffects each buffer is made on its own,
    // otherwise the further ones duplicate the first. The 3-D algorithm is
    // ignored: the device plays no 3-D sound. 0, or CO_E_NOTINITIALIZED,
    // E_INVALIDARG, E_OUTOFMEMORY, E_FAIL.
    int32_t LoadSound(CSound** out, const char16_t* path, uint32_t flags, const void* algorithm3d, uint32_t count);
    // A new buffer object sharing the device (the caller deletes it), or null.
    UDirectSound* CreateDirectSoundBuffer();

    bool HasDevice() const { return m_pDS != nullptr; }

private:
    std::shared_ptr<SoundDevice> m_pDS;
};
