#include "DiscReadiness.h"

#include "DiscDevice.h"
#include "UDrvSymbol.h"

#include <atomic>
#include <cctype>
#include <chrono>
#include <thread>

namespace
{
constexpr uint32_t kRetryPauseMs = 1000;
constexpr uint8_t kStatusBusy = 2;
constexpr uint8_t kAscBecomingReady = 0x04;
constexpr uint8_t kAscMediumChanged = 0x28;
constexpr uint8_t kAscReset = 0x29;

void RealPause(uint32_t milliseconds)
{
    std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds));
}

std::atomic<void (*)(uint32_t)> g_Pause{&RealPause};
} // namespace

ScsiImpUse DiscDeviceOfLetter(char letter)
{
    uint32_t id = 0xFFFFFFFFu;
    UDrvSymbol::Instance()->GetDiscDrvId(static_cast<char>(std::toupper(static_cast<unsigned char>(letter))), &id);
    return ScsiImpUse{static_cast<int32_t>(id >> 16), static_cast<int32_t>(id & 0xFFFF)};
}

bool DiscWaitReady(char letter, int32_t tries)
{
    const ScsiImpUse device = DiscDeviceOfLetter(letter);
    for (int32_t i = 0; i < tries; ++i)
    {
        if (scsiTestUnitReady(device))
            return true;
        ScsiLastError error{};
        scsiGetLastError(&error);
        const bool worthWaiting = error.status == kStatusBusy || error.asc == kAscBecomingReady ||
                                  error.asc == kAscMediumChanged || error.asc == kAscReset;
        if (!worthWaiting)
            return false;
        DiscPause(kRetryPauseMs);
    }
    return false;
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
