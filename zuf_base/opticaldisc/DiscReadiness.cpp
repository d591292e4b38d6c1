/*
 * Turns a drive letter of either case into a device address for the profile query, and sends waits
 * through a pause function that tests can replace.
 */
#include "DiscReadiness.h"

#include "DiscDevice.h"
#include "UDrvSymbol.h"

#include <atomic>
#include <cctype>
#include <chrono>
#include <thread>

namespace
{
void RealPause(uint32_t milliseconds)
{
    std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds));
}

std::atomic<void (*)(uint32_t)> g_Pause{&RealPause};
} // namespace

ScsiImpUse DiscDeviceOfLetter(char letter)
{
    uint32_t id = 0xFFFFFFFFu;
    // toupper is undefined for a negative char, so the letter goes through unsigned char before
    // the table lookup.
    UDrvSymbol::Instance()->GetDiscDrvId(static_cast<char>(std::toupper(static_cast<unsigned char>(letter))), &id);
    return ScsiImpUse{static_cast<int32_t>(id >> 16), static_cast<int32_t>(id & 0xFFFF)};
}

bool DiscReadProfile(char letter, uint16_t* profile)
{
    return readProfile(DiscDeviceOfLetter(letter), profile) != 0;
}

void DiscPause(uint32_t milliseconds)
{
    g_Pause.load()(milliseconds);
}

void DiscSetPauseForTesting(void (*pause)(uint32_t milliseconds))
{
    g_Pause = pause != nullptr ? pause : &RealPause;
}
