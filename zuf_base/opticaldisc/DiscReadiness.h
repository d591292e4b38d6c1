#pragma once

// What the recorder and the disc utility share besides the readiness wait
// (DiscUnitReady.h), by drive letter: the letter's device address comes from
// the drive table.

#include "ScsiMMC.h"
#include "ZufBaseExport.h"

#include <cstdint>

// The device address of an optical drive letter (adapter FFFFh, target FFFFh
// when the letter has none).
ZUF_BASE_EXPORT ScsiImpUse DiscDeviceOfLetter(char letter);

// GET CONFIGURATION with the refinement of a DVD-ROM profile by book type.
// True when GET CONFIGURATION succeeded.
ZUF_BASE_EXPORT bool DiscReadProfile(char letter, uint16_t* profile);

// The recorder's settling waits after formatting and before closing a
// track, and the image writer's pause while the drive catches up.
ZUF_BASE_EXPORT void DiscPause(uint32_t milliseconds);

// For test programs: replaces the pause (null restores the real one).
ZUF_BASE_EXPORT void DiscSetPauseForTesting(void (*pause)(uint32_t milliseconds));
