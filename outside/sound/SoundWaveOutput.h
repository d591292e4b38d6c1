#pragma once

#include <pulse/volume.h>

#include <cstdint>

class SoundBuffer;

// The mixer's wave output line: one volume and mute over every playback
// stream of this process, on top of each buffer's own volume and pan. The
// server has no such line, so it is kept here and applied to the streams,
// those playing now and those started later.
class SoundWaveOutput
{
public:
    static constexpr uint32_t kVolumeMax = 10000;

    static uint32_t GetVolume();
    static bool GetMute();
    // Applied to every playing stream; false when the server refused one.
    static bool SetVolume(uint32_t value);
    static bool SetMute(bool mute);
    // The factor each stream's volume is multiplied by.
    static pa_volume_t Factor();

    static void Register(SoundBuffer* buffer);
    static void Unregister(SoundBuffer* buffer);
    // Full volume, not muted.
    static void Reset();

private:
    static bool ApplyAll();
};
