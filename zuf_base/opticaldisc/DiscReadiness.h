#pragma once

// The readiness wait and the profile reading that the recorder, the disc
// utility and the disc reader share, by drive letter: the letter's device
// address comes from the drive table.

#include "ScsiMMC.h"
#include "ZufBaseExport.h"

#include <cstdint>

// The device address of an optical drive letter (adapter FFFFh, target FFFFh
// when the letter has none).
ZUF_BASE_EXPORT ScsiImpUse DiscDeviceOfLetter(char letter);

// Up to `tries` TEST UNIT READY commands: true at the first that finds the
// drive ready. A drive that is busy (status 2) or reports itself becoming
// ready or changed (ASC 04h, 28h, 29h) is given a second before the next
// try; any other failure ends the wait at once.
ZUF_BASE_EXPORT bool DiscWaitReady(char letter, int32_t tries);

// GET CONFIGURATION with the refinement of a DVD-ROM profile by book type.
// True when GET CONFIGURATION succeeded.
ZUF_BASE_EXPORT bool DiscReadProfile(char letter, uint16_t* profile);

// The pause between readiness tries and the recorder's settling waits.
ZUF_BASE_EXPORT void DiscPause(uint32_t milliseconds);

// For test programs: replaces the pause (null restores the real one).
ZUF_BASE_EXPORT void DiscSetPauseForTesting(void (*pause)(uint32_t milliseconds));
