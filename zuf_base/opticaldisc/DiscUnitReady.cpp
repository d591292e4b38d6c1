/*
 * Polls a drive with TEST UNIT READY and sorts each failure by its sense data into worth a wait or
 * final.
 */
#include "DiscUnitReady.h"

#include "DiscDriveAddress.h"
#include "ScsiMMC.h"

#include <chrono>
#include <thread>

namespace
{
constexpr uint32_t kPauseMs = 1000;

void RealSleep(uint32_t ms)
{
    std::this_thread::sleep_for(std::chrono::milliseconds(ms));
}

void (*g_Sleep)(uint32_t) = &RealSleep;

bool BecomingReady(const ScsiLastError& error)
{
    return error.status == 2 || error.asc == 0x04 || error.asc == 0x28 || error.asc == 0x29;
}
} // namespace

bool DiscTestUnitReady(char driveLetter, int32_t tries)
{
    const ScsiImpUse device = DiscDeviceOf(driveLetter);
    // The last try returns without sleeping, so 3 tries pause at most twice; zero or fewer tries
    // ask the drive nothing and give false.
    for (int32_t attempt = 1; attempt <= tries; ++attempt)
    {
        if (scsiTestUnitReady(device))
            return true;
        ScsiLastError error{};
        scsiGetLastError(&error);
        if (!BecomingReady(error) || attempt == tries)
            return false;
        g_Sleep(kPauseMs);
    }
    return false;
}

void DiscUnitReadySetSleepForTesting(void (*sleepMs)(uint32_t))
{
    g_Sleep = sleepMs != nullptr ? sleepMs : &RealSleep;
}
