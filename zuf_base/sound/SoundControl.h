#pragma once

#include "ZufBaseExport.h"

#include <cstdint>

class SoundMixer;

// Volume and mute of the mixer lines: the speakers, the wave output (this
// process's playback), the line input and the microphone. Each call opens
// the mixer and closes it again; a missing mixer or line reads as volume 0
// and not muted, and refuses every change.
class ZUF_BASE_EXPORT SoundControl
{
public:
    // Any other value names no line.
    enum SOUND_DEVICE : int
    {
        SPEAKERS = 0,
        WAVE_OUTPUT = 1,
        LINE_INPUT = 2,
        MICROPHONE = 3
    };

    // The lines' component types, and the two control types used.
    static constexpr long kComponentSpeakers = 4;
    static constexpr long kComponentWaveOutput = 0x1008;
    static constexpr long kComponentLineInput = 0x1002;
    static constexpr long kComponentMicrophone = 0x1003;
    static constexpr long kControlVolume = 0x50030001;
    static constexpr long kControlMute = 0x20010002;

    // Percent of the line's full volume (0 without the line).
    long GetVolume(SOUND_DEVICE device);
    // percent is 0 to 100; others are reported and held to that range.
    bool SetVolume(SOUND_DEVICE device, long percent);
    bool GetMute(SOUND_DEVICE device);
    bool SetMute(SOUND_DEVICE device, bool mute);
    // The wave output line is kept in the process: back to full volume, not muted.
    static void ResetForTesting();

    // The control found on a line.
    struct MixerControl
    {
        long componentType = 0;
        long controlType = 0;
        uint32_t maximum = 0;
    };

private:
    // The component type of the device's line, or -1.
    long GetDevice(SOUND_DEVICE device);
    bool GetVolumeControl(SoundMixer& mixer, long componentType, long controlType, MixerControl* control);
    // -1 when the value cannot be read.
    unsigned GetVolumeValue(SoundMixer& mixer, const MixerControl& control);
    long GetMuteValue(SoundMixer& mixer, const MixerControl& control);
    bool SetVolumeValue(SoundMixer& mixer, const MixerControl& control, long value);
    bool SetMuteValue(SoundMixer& mixer, const MixerControl& control, bool mute);
};
