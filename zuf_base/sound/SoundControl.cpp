#include "SoundControl.h"

#include "SoundMixer.h"
#include "UException.h"

#include <algorithm>
#include <memory>

namespace
{
bool LineOf(long componentType, SoundMixer::Line& line)
{
    switch (componentType)
    {
    case SoundControl::kComponentSpeakers:
        line = SoundMixer::Line::Speakers;
        return true;
    case SoundControl::kComponentWaveOutput:
        line = SoundMixer::Line::WaveOutput;
        return true;
    case SoundControl::kComponentLineInput:
        line = SoundMixer::Line::LineInput;
        return true;
    case SoundControl::kComponentMicrophone:
        line = SoundMixer::Line::Microphone;
        return true;
    default:
        return false;
    }
}
} // namespace

void SoundControl::ResetForTesting()
{
    SoundMixer::ResetForTesting();
}

long SoundControl::GetDevice(SOUND_DEVICE device)
{
    switch (device)
    {
    case SPEAKERS:
        return kComponentSpeakers;
    case WAVE_OUTPUT:
        return kComponentWaveOutput;
    case LINE_INPUT:
        return kComponentLineInput;
    case MICROPHONE:
        return kComponentMicrophone;
    default:
        return -1;
    }
}

bool SoundControl::GetVolumeControl(SoundMixer& mixer, long componentType, long controlType, MixerControl* control)
{
    SoundMixer::Line line;
    if (!control || !LineOf(componentType, line) || (controlType != kControlVolume && controlType != kControlMute))
        return false;
    if (!mixer.HasLine(line))
        return false;
    control->componentType = componentType;
    control->controlType = controlType;
    control->maximum = controlType == kControlVolume ? SoundMixer::kVolumeMax : 1;
    return true;
}

unsigned SoundControl::GetVolumeValue(SoundMixer& mixer, const MixerControl& control)
{
    SoundMixer::Line line;
    uint32_t value = 0;
    if (!LineOf(control.componentType, line) || !mixer.GetVolume(line, value))
        return static_cast<unsigned>(-1);
    return value;
}

long SoundControl::GetMuteValue(SoundMixer& mixer, const MixerControl& control)
{
    SoundMixer::Line line;
    bool mute = false;
    if (!LineOf(control.componentType, line) || !mixer.GetMute(line, mute))
        return -1;
    return mute ? 1 : 0;
}

bool SoundControl::SetVolumeValue(SoundMixer& mixer, const MixerControl& control, long value)
{
    SoundMixer::Line line;
    return LineOf(control.componentType, line) && value >= 0 &&
           mixer.SetVolume(line, static_cast<uint32_t>(value));
}

bool SoundControl::SetMuteValue(SoundMixer& mixer, const MixerControl& control, bool mute)
{
    SoundMixer::Line line;
    return LineOf(control.componentType, line) && mixer.SetMute(line, mute);
}

long SoundControl::GetVolume(SOUND_DEVICE device)
{
    std::unique_ptr<SoundMixer> mixer = SoundMixer::Open();
    MixerControl control;
    if (!mixer || !GetVolumeControl(*mixer, GetDevice(device), kControlVolume, &control))
        return 0;
    const unsigned value = GetVolumeValue(*mixer, control);
    // A line that vanished between finding and reading has no volume to tell.
    if (value == static_cast<unsigned>(-1) || control.maximum == 0)
        return 0;
    return static_cast<long>(static_cast<uint64_t>(value) * 100 / control.maximum);
}

bool SoundControl::SetVolume(SOUND_DEVICE device, long percent)
{
    ZUF_ASSERT(percent >= 0 && percent <= 100);
    percent = std::clamp(percent, 0L, 100L);
    std::unique_ptr<SoundMixer> mixer = SoundMixer::Open();
    MixerControl control;
    if (!mixer || !GetVolumeControl(*mixer, GetDevice(device), kControlVolume, &control))
        return false;
    return SetVolumeValue(*mixer, control, static_cast<long>(percent * static_cast<long>(control.maximum) / 100));
}

bool SoundControl::GetMute(SOUND_DEVICE device)
{
    std::unique_ptr<SoundMixer> mixer = SoundMixer::Open();
    MixerControl control;
    if (!mixer || !GetVolumeControl(*mixer, GetDevice(device), kControlMute, &control))
        return false;
    return GetMuteValue(*mixer, control) != 0;
}

bool SoundControl::SetMute(SOUND_DEVICE device, bool mute)
{
    std::unique_ptr<SoundMixer> mixer = SoundMixer::Open();
    MixerControl control;
    if (!mixer || !GetVolumeControl(*mixer, GetDevice(device), kControlMute, &control))
        return false;
    return SetMuteValue(*mixer, control, mute);
}
