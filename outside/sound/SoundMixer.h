#pragma once

#include "SoundDevice.h"

#include <cstdint>
#include <memory>

// The mixer lines of the sound server: the speakers are the default sink,
// the wave output is this process's playback streams (see SoundWaveOutput),
// the microphone and the line input are the sources the capture devices of
// those names record from. Volumes run from 0 to kVolumeMax, the server's
// full (unamplified) volume, in hundredths of a percent: a whole percent
// set is read back as the same percent. A line's volume is that of its
// loudest channel, and setting it keeps the balance between channels.
class ZUF_SOUND_EXPORT SoundMixer
{
public:
    enum class Line
    {
        Speakers,
        WaveOutput,
        LineInput,
        Microphone
    };
    static constexpr uint32_t kVolumeMax = 10000;

    // A connection to the server; null without one.
    static std::unique_ptr<SoundMixer> Open();
    ~SoundMixer();
    SoundMixer(const SoundMixer&) = delete;
    SoundMixer& operator=(const SoundMixer&) = delete;

    // Whether the server has the line now.
    bool HasLine(Line line);
    // False when the line is missing or the server does not answer.
    bool GetVolume(Line line, uint32_t& value);
    bool SetVolume(Line line, uint32_t value);
    bool GetMute(Line line, bool& mute);
    bool SetMute(Line line, bool mute);

    // Puts the wave output line back to full volume, not muted.
    static void ResetForTesting();

private:
    explicit SoundMixer(std::shared_ptr<SoundDevice> device);
    struct LineState;
    bool Find(Line line, LineState& state);

    std::shared_ptr<SoundDevice> m_Device;
};
