#pragma once

// A disc's volume as outside input: any bytes as the sectors of a disc that
// the disc reader opens, lists (the root and the folders in it) and reads
// every file of. The input holds the disc from sector 16 on (the system area
// before it is never read and reads as zeros); its last sector is filled up
// with zeros. The drive is a driver entry table of this harness that answers
// with one complete session of one track over those sectors. The address
// sanitiser is the main judge: no volume descriptor, path table or directory
// record may make the reader read or write outside a buffer.

#include "ScsiMMC.h"
#include "UDrvSymbol.h"
#include "UISOCacheMng.h"
#include "UISOFile.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

namespace disc_image_fuzz
{
constexpr uint32_t kSector = 2048;
constexpr uint32_t kSystemArea = 16;
constexpr char kDrive = 'Z';

struct Disc
{
    const uint8_t* data = nullptr;
    size_t size = 0;
    uint32_t Blocks() const { return kSystemArea + static_cast<uint32_t>((size + kSector - 1) / kSector); }
};

inline Disc g_Disc;

inline void PutBE32(uint8_t* p, uint32_t v)
{
    p[0] = static_cast<uint8_t>(v >> 24);
    p[1] = static_cast<uint8_t>(v >> 16);
    p[2] = static_cast<uint8_t>(v >> 8);
    p[3] = static_cast<uint8_t>(v);
}

inline uint32_t GetBE32(const uint8_t* p)
{
    return static_cast<uint32_t>(p[0]) << 24 | static_cast<uint32_t>(p[1]) << 16 | static_cast<uint32_t>(p[2]) << 8 |
           p[3];
}

inline int32_t ExecCmd(uint32_t, const uint8_t* cdb, uint32_t cdbLength, uint32_t, uint32_t, void* buffer,
                       uint32_t dataLength, uint32_t* transferred)
{
    *transferred = 0;
    uint8_t* out = static_cast<uint8_t*>(buffer);
    if (cdbLength == 0)
        return 0;
    if (out != nullptr)
        std::memset(out, 0, dataLength);
    switch (cdb[0])
    {
    case 0x00: // TEST UNIT READY
        return 1;
    case 0x03: // REQUEST SENSE: nothing to report
        if (out != nullptr && dataLength >= 18)
        {
            out[0] = 0x70;
            out[7] = 10;
        }
        *transferred = std::min<uint32_t>(dataLength, 18);
        return 1;
    case 0x51: // READ DISC INFORMATION: a complete disc of one session
        if (out == nullptr || dataLength < 32)
            return 0;
        out[1] = 30;
        out[2] = 0x0E;
        out[3] = 1;
        out[4] = 1;
        out[5] = 1;
        out[6] = 1;
        *transferred = 32;
        return 1;
    case 0x52: // READ TRACK INFORMATION of track 1
        if (out == nullptr || dataLength < 48 || cdbLength < 10 || GetBE32(cdb + 2) != 1)
            return 0;
        out[1] = 46;
        out[2] = 1;
        out[3] = 1;
        PutBE32(out + 24, g_Disc.Blocks());
        *transferred = 48;
        return 1;
    case 0x28: { // READ(10)
        if (out == nullptr || cdbLength < 10)
            return 0;
        const uint32_t address = GetBE32(cdb + 2);
        const uint32_t count = static_cast<uint32_t>(cdb[7] << 8 | cdb[8]);
        if (static_cast<uint64_t>(address) + count > g_Disc.Blocks() ||
            static_cast<uint64_t>(count) * kSector > dataLength)
            return 0;
        for (uint32_t i = 0; i < count; ++i)
        {
            const uint32_t block = address + i;
            if (block < kSystemArea)
                continue;
            const size_t at = static_cast<size_t>(block - kSystemArea) * kSector;
            if (at < g_Disc.size)
                std::memcpy(out + static_cast<size_t>(i) * kSector, g_Disc.data + at,
                            std::min<size_t>(kSector, g_Disc.size - at));
        }
        *transferred = count * kSector;
        return 1;
    }
    default:
        return 0;
    }
}

inline int32_t GetStatus()
{
    return 0;
}

inline int32_t Idle()
{
    return 0;
}

inline int32_t IdleId(uint32_t)
{
    return 0;
}

// Reads a whole open file (at most 1 MiB of it); false when a read gives
// more than it was asked for.
inline bool ReadFile(UISOFile& file)
{
    std::vector<unsigned char> buffer(65536);
    for (int chunk = 0; chunk < 16; ++chunk)
    {
        const int32_t got = file.Read(buffer.data(), static_cast<int32_t>(buffer.size()));
        if (got > static_cast<int32_t>(buffer.size()))
            return false;
        if (got <= 0)
            break;
    }
    return true;
}

// Lists a folder ("Z:\" or "Z:\NAME\"), reads its files and, when `descend`,
// does the same for its folders. False when an entry breaks its bounds.
inline bool Walk(const std::string& folder, bool descend)
{
    std::vector<FS_NODE_DATA> entries;
    {
        UISOFile lister;
        FS_NODE_DATA entry{};
        for (bool more = lister.GetFirst((folder + "*.*").c_str(), &entry); more && entries.size() < 64;
             more = lister.GetNext(&entry))
        {
            if (std::memchr(entry.name, 0, sizeof entry.name) == nullptr ||
                std::memchr(entry.shortName, 0, sizeof entry.shortName) == nullptr ||
                std::memchr(entry.extension, 0, sizeof entry.extension) == nullptr)
                return false;
            entries.push_back(entry);
        }
        lister.GetDone();
    }
    for (const FS_NODE_DATA& entry : entries)
    {
        if (std::strcmp(entry.name, "..") == 0 || std::strchr(entry.name, '\\') != nullptr)
            continue;
        const std::string path = folder + entry.name;
        if (path.size() > 250)
            continue;
        UISOFile probe;
        if ((entry.attributes & FS_ATTR_DIRECTORY) != 0)
        {
            probe.IsDirExist(path.c_str());
            if (descend && !Walk(path + "\\", false))
                return false;
            continue;
        }
        if (probe.Open(path.c_str(), 0))
        {
            if (probe.GetLength() < 0 || !ReadFile(probe))
                return false;
            probe.Seek(-1, 2);
            probe.Close();
        }
    }
    return true;
}

// One input: false when the reader broke a bound that the sanitiser does not
// see.
inline bool RunOne(const uint8_t* data, size_t size)
{
    g_Disc = Disc{data, size};
    const MMCDrvEntry table{nullptr, &Idle, &IdleId, &IdleId, nullptr, nullptr, &ExecCmd, &GetStatus};
    RegistMMCDrvEntry(&table);
    uint32_t savedId = 0;
    UDrvSymbol::Instance()->GetDiscDrvId(kDrive, &savedId);
    UDrvSymbol::Instance()->SetDiscDrvId(kDrive, 0);

    bool ok = true;
    UISOFile disc;
    if (disc.OpenDisk("Z:\\"))
    {
        ok = Walk("Z:\\", true);
        disc.CloseDisk("Z:\\");
    }

    UISOFile::ResetForTesting();
    UISOCacheMng::ResetForTesting();
    UDrvSymbol::Instance()->SetDiscDrvId(kDrive, savedId);
    scsiResetForTesting();
    g_Disc = Disc{};
    return ok;
}
} // namespace disc_image_fuzz
