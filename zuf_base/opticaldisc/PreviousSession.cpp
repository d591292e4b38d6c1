#include "PreviousSession.h"

#include "DiscReadiness.h"
#include "ISO9660Image.h"
#include "ScsiMMC.h"

#include <cstring>
#include <vector>

namespace previous_session
{
namespace
{
constexpr uint32_t kBlock = 2048;
constexpr uint32_t kFirstDescriptor = 16;
constexpr uint32_t kMaxDescriptors = 64;

Volume g_Current;
bool g_Open = false;

uint32_t Le32(const uint8_t* p)
{
    return p[0] | p[1] << 8 | p[2] << 16 | static_cast<uint32_t>(p[3]) << 24;
}

bool TrackStart(ScsiImpUse device, uint16_t track, uint32_t* start)
{
    uint8_t info[48] = {};
    if (!scsiReadTrackInformation(device, track, info))
        return false;
    *start = static_cast<uint32_t>(info[8]) << 24 | static_cast<uint32_t>(info[9]) << 16 |
             static_cast<uint32_t>(info[10]) << 8 | info[11];
    return true;
}
} // namespace

bool ReadVolume(char letter, uint16_t track, Volume* out)
{
    const ScsiImpUse device = DiscDeviceOfLetter(letter);
    uint32_t start = 0;
    if (!TrackStart(device, track, &start))
        return false;
    // The primary descriptor gives the root and the volume size; the walk
    // ends at the terminator.
    std::vector<uint8_t> sector(kBlock);
    bool primary = false;
    for (uint32_t i = 0; i < kMaxDescriptors; ++i)
    {
        if (!scsiRead(device, start + kFirstDescriptor + i, 1, kBlock, sector.data()) ||
            std::memcmp(sector.data() + 1, "CD001", 5) != 0)
            return false;
        if (sector[0] == 1)
        {
            out->volumeBlocks = Le32(sector.data() + 80);
            out->rootExtent = Le32(sector.data() + 158);
            primary = true;
        }
        if (sector[0] == 0xFF)
            return primary;
    }
    return false;
}

bool Open(char letter, uint16_t track)
{
    Close();
    Volume volume;
    if (!ReadVolume(letter, track, &volume))
        return false;
    g_Current = volume;
    g_Open = true;
    return true;
}

const Volume& Current()
{
    return g_Current;
}

void Close()
{
    if (g_Open)
        isoimage::set_previous_session(nullptr, nullptr);
    g_Current = Volume{};
    g_Open = false;
}
} // namespace previous_session
