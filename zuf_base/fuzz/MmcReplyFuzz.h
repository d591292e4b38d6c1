#pragma once

// Drive replies as outside input: the command layer's commands whose replies
// size later requests or buffers (MODE SENSE, GET PERFORMANCE, READ TRACK
// INFORMATION, the read retries, the sense data) and the sector cache's
// track ranges, all answered from the input by a driver entry table of this
// harness. The address sanitiser is the main judge: no reply may make the
// layer read or write outside a buffer.

#include "ScsiMMC.h"
#include "UDrvSymbol.h"
#include "UISOCacheMng.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace mmc_fuzz
{
// The input is a list of replies, one per command in the order the layer
// sends them (REQUEST SENSE included): one byte of flags (bit 0: the command
// succeeds; bit 1: the reported transferred count is the reply's own length
// rather than the one asked for), two bytes of length (big-endian), then
// that many bytes of data. A command after the last reply fails.
struct Replies
{
    const uint8_t* data = nullptr;
    size_t size = 0;
    size_t at = 0;
};

inline Replies g_Replies;

inline int32_t ExecCmd(uint32_t, const uint8_t*, uint32_t, uint32_t, uint32_t direction, void* buffer,
                       uint32_t dataLength, uint32_t* transferred)
{
    Replies& r = g_Replies;
    *transferred = 0;
    if (r.at + 3 > r.size)
        return 0;
    const uint8_t flags = r.data[r.at];
    size_t length = (size_t(r.data[r.at + 1]) << 8) | r.data[r.at + 2];
    r.at += 3;
    if (length > r.size - r.at)
        length = r.size - r.at;
    if (direction == SCSI_DIR_IN && buffer != nullptr)
        std::memcpy(buffer, r.data + r.at, length < dataLength ? length : dataLength);
    r.at += length;
    if ((flags & 1) == 0)
        return 0;
    *transferred = (flags & 2) ? static_cast<uint32_t>(length) : dataLength;
    return 1;
}

inline int32_t GetStatus()
{
    return 2;
}

// Touches every byte of a block so that the sanitiser sees a block that is
// smaller than it should be.
inline uint32_t Sum(const uint8_t* bytes, size_t size)
{
    uint32_t sum = 0;
    for (size_t i = 0; i < size; ++i)
        sum += bytes[i];
    return sum;
}

// False when a result breaks what the layer promises its callers.
inline bool RunOne(const uint8_t* data, size_t size)
{
    g_Replies = Replies{data, size, 0};
    const MMCDrvEntry table{nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, &ExecCmd, &GetStatus};
    RegistMMCDrvEntry(&table);
    const ScsiImpUse device{1, 2};
    bool holds = true;
    volatile uint32_t sink = 0;

    uint8_t* modeData = nullptr;
    uint8_t* page = nullptr;
    if (scsiModeSense10(device, &modeData, &page, 0x2A, 0))
    {
        // The page lies in the block, after its 8-byte header. Compared as
        // addresses: the optimizer may carry the comparison past the free
        // below, where the freed pointer's value is no longer to be used.
        const std::uintptr_t block = reinterpret_cast<std::uintptr_t>(modeData);
        holds = holds && block != 0 && reinterpret_cast<std::uintptr_t>(page) >= block + 8;
        sink = sink + page[0] + page[1];
        std::free(modeData);
    }

    uint8_t* performance = nullptr;
    if (scsiGetPerformance(device, 3, &performance))
    {
        holds = holds && performance != nullptr;
        const uint32_t length = (uint32_t(performance[0]) << 24) | (uint32_t(performance[1]) << 16) |
                                (uint32_t(performance[2]) << 8) | performance[3];
        sink = sink + Sum(performance, size_t(length) + 4);
        std::free(performance);
    }

    uint8_t track[48];
    if (scsiReadTrackInformation(device, 1, track))
        sink = sink + Sum(track, sizeof(track));

    std::vector<uint8_t> blocks(4 * 2048);
    sink = sink + static_cast<uint32_t>(scsiRead(device, 10, 4, 2048, blocks.data()));
    sink = sink + static_cast<uint32_t>(scsiTestUnitReady(device));
    ScsiLastError error;
    scsiGetLastError(&error);
    if (error.desc != nullptr)
        holds = holds && error.desc->asc == error.asc && error.desc->ascq == error.ascq;

    // The cache over the same replies: its track ranges come from them.
    const char letter = 'Z';
    uint32_t savedId = 0;
    UDrvSymbol::Instance()->GetDiscDrvId(letter, &savedId);
    UDrvSymbol::Instance()->SetDiscDrvId(letter, 0x00010002);
    UISOCacheMng* cache = UISOCacheMng::instance();
    if (cache->SetDrv(static_cast<uint8_t>(letter)))
    {
        for (uint32_t sector : {0u, 16u, 17u, 100u, 0xFFFFFFFFu})
        {
            uint8_t* bytes = nullptr;
            if (cache->ReadSector(static_cast<uint8_t>(letter), sector, &bytes))
            {
                holds = holds && bytes != nullptr;
                sink = sink + Sum(bytes, UISOCacheMng::kSectorSize);
            }
        }
    }
    UISOCacheMng::ResetForTesting();
    UDrvSymbol::Instance()->SetDiscDrvId(letter, savedId);
    scsiResetForTesting();
    (void)sink;
    return holds;
}
} // namespace mmc_fuzz
