/*
 * Reads and sets the system volume in percent through a SoundControl made for each call, so
 * nothing is remembered in between.
 */
#include "USoundController.h"

#include "SoundControl.h"

#include <algorithm>

USoundController* USoundController::Instance()
{
    // Holds nothing, so one that is never destroyed costs nothing.
    static USoundController* instance = new USoundController();
    return instance;
}

int USoundController::GetVolume()
{
    // The clamp works on long, before the cast to int: a reading of -1 comes back as 0.
    return static_cast<int>(std::clamp(SoundControl().GetVolume(SoundControl::SPEAKERS), 0L, 100L));
}

bool USoundController::SetVolume(int volume)
{
    SoundControl control;
    control.SetMute(SoundControl::SPEAKERS, false);
    volume = std::clamp(volume, 0, 100);
    control.SetVolume(SoundControl::SPEAKERS, volume);
    control.SetMute(SoundControl::WAVE_OUTPUT, false);
    control.SetVolume(SoundControl::WAVE_OUTPUT, volume);
    return true;
}
