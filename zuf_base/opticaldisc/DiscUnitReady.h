#pragma once

#include "ZufBaseExport.h"

#include <cstdint>

// Waiting for an optical drive to become ready, shared by the disc reader,
// the recorder and the disc utility. The drive is addressed by its letter;
// its device comes from the drive-letter table.
//
// Up to `tries` times: TEST UNIT READY; ready gives true. A drive that says
// it is busy (status 2) or on its way to ready (ASC 04h becoming ready, 28h
// medium changed, 29h reset) is given a second and asked again; any other
// failure gives false at once, as does the last try.
ZUF_BASE_EXPORT bool DiscTestUnitReady(char driveLetter, int32_t tries);

// For test programs: replaces the one-second pause between tries (null
// restores the real pause).
ZUF_BASE_EXPORT void DiscUnitReadySetSleepForTesting(void (*sleepMs)(uint32_t));
