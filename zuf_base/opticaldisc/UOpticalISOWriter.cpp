/*
 * Burns an image by gathering its sectors in a buffer and sending full buffers to the drive with
 * WRITE(10). Write copies the sectors in, and WriteBuff sends them, retries while the drive is not
 * ready and counts progress through Step. The drive is reached through one process-wide table of
 * functions, which fail until SetDriveCommands installs others. SetTotalSize must come before the
 * first Write, because the total decides when a partly filled buffer is padded and sent.
 */
#include "UOpticalISOWriter.h"

#include "FsErrorCode.h"
#include "UDrvSymbol.h"
#include "UException.h"

#include <chrono>
#include <cstring>
#include <new>
#include <thread>

namespace
{
// Not ready, becoming ready or a long write in progress: worth waiting for.
constexpr uint8_t kSenseNotReady = 2;
constexpr uint8_t kAscNotReady = 4;
// With 5 polls of 100 ms per attempt, the pauses for one buffer add up to 50 seconds at most.
constexpr int kMaxAttempts = 100;
constexpr int kReadyPolls = 5;
constexpr uint32_t kReadyPauseMs = 100;
constexpr int32_t kDefaultSectorsPerWrite = 16;

bool NoWrite10(uint32_t, uint32_t, uint32_t, uint32_t, const uint8_t*)
{
    return false;
}

bool NoTestUnitReady(uint32_t)
{
    return false;
}

void NoSense(uint8_t* senseKey, uint8_t* asc)
{
    *senseKey = 0;
    *asc = 0;
}

bool NoTrackInformation(uint32_t, uint32_t, uint8_t*)
{
    return false;
}

void SleepPause(uint32_t milliseconds)
{
    std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds));
}

const ISOWriterDriveCommands kNoDrive = {&NoWrite10, &NoTestUnitReady, &NoSense, &NoTrackInformation, &SleepPause};

ISOWriterDriveCommands& Commands()
{
    static ISOWriterDriveCommands commands = kNoDrive;
    return commands;
}
} // namespace

// Each writer copies this when it is built and sizes its buffer by it, so a change affects only
// writers made later.
int32_t UOpticalISOWriter::m_buff_max_sec = kDefaultSectorsPerWrite;

UOpticalISOWriter::UOpticalISOWriter(char driveLetter, uint32_t startSector, uint32_t sectorSize,
                                     BurnProgressNotice* notice, int32_t range)
    : UISOWriter(notice, range), m_cDriveLetter(driveLetter), m_nStartSector(startSector),
      m_nSectorSize(sectorSize), m_nNextSector(startSector), m_pBuffer(nullptr), m_nBufferedSectors(0),
      m_nMaxSectors(m_buff_max_sec)
{
    ZUF_ASSERT(sectorSize > 0);
    // Write divides by the sector size, so it must not stay 0.
    if (m_nSectorSize == 0)
        m_nSectorSize = 2048;
    // A failed allocation leaves null, which Write turns into an I/O error.
    m_pBuffer = new (std::nothrow) uint8_t[static_cast<size_t>(m_nSectorSize) * static_cast<size_t>(m_nMaxSectors)];
}

UOpticalISOWriter::~UOpticalISOWriter()
{
    delete[] m_pBuffer;
    m_pNotice = nullptr;
}

void UOpticalISOWriter::SetNumberSecForWrite(int32_t sectors)
{
    ZUF_ASSERT_MSG(sectors > 0 && sectors <= 65535, "a WRITE(10) carries 1 to 65535 blocks");
    if (sectors > 0 && sectors <= 65535)
        m_buff_max_sec = sectors;
}

int32_t UOpticalISOWriter::GetNumberSecForWrite()
{
    return m_buff_max_sec;
}

void UOpticalISOWriter::SetDriveCommands(const ISOWriterDriveCommands& commands)
{
    // Gaps are filled in a copy that is then stored whole, so callers can use each entry without a
    // null check.
    ISOWriterDriveCommands merged = commands;
    // An entry left out fails like a drive that is not there.
    if (merged.Write10 == nullptr)
        merged.Write10 = kNoDrive.Write10;
    if (merged.TestUnitReady == nullptr)
        merged.TestUnitReady = kNoDrive.TestUnitReady;
    if (merged.LastSense == nullptr)
        merged.LastSense = kNoDrive.LastSense;
    if (merged.ReadTrackInformation == nullptr)
        merged.ReadTrackInformation = kNoDrive.ReadTrackInformation;
    if (merged.Pause == nullptr)
        merged.Pause = kNoDrive.Pause;
    Commands() = merged;
}

ISOWriterDriveCommands UOpticalISOWriter::GetDriveCommands()
{
    return Commands();
}

void UOpticalISOWriter::ResetForTesting()
{
    m_buff_max_sec = kDefaultSectorsPerWrite;
    Commands() = kNoDrive;
}

uint32_t UOpticalISOWriter::DeviceId() const
{
    uint32_t id = 0xFFFFFFFFu;
    UDrvSymbol::Instance()->GetDiscDrvId(m_cDriveLetter, &id);
    return id;
}

bool UOpticalISOWriter::Write(const uint8_t* data, int32_t length)
{
    if (m_pBuffer == nullptr || (data == nullptr && length > 0) || length < 0)
    {
        m_nError = FS_ERR_IO_FAULT;
        return false;
    }
    // Only whole sectors are taken: at 2048 bytes a sector, 5000 bytes count as 2 sectors and the
    // last 904 are not copied.
    const int32_t sectors = length / static_cast<int32_t>(m_nSectorSize);
    for (int32_t i = 0; i < sectors; ++i)
    {
        std::memcpy(m_pBuffer + static_cast<size_t>(m_nBufferedSectors) * m_nSectorSize,
                    data + static_cast<size_t>(i) * m_nSectorSize, m_nSectorSize);
        if (++m_nBufferedSectors == m_nMaxSectors && !WriteBuff())
            return false;
    }
    // The last data of the image: the drive still gets a whole buffer.
    if (m_nBufferedSectors > 0 &&
        static_cast<uint64_t>(m_nNextSector) + m_nBufferedSectors - m_nStartSector >= GetTotalSize())
    {
        // With a total of 20 sectors and 16 per write, the first 16 go out when the buffer fills;
        // the other 4 reach the total and go out with 12 sectors of zeros.
        std::memset(m_pBuffer + static_cast<size_t>(m_nBufferedSectors) * m_nSectorSize, 0,
                    static_cast<size_t>(m_nMaxSectors - m_nBufferedSectors) * m_nSectorSize);
        m_nBufferedSectors = m_nMaxSectors;
        if (!WriteBuff())
            return false;
    }
    return true;
}

bool UOpticalISOWriter::WriteBuff()
{
    const ISOWriterDriveCommands commands = Commands();
    const uint32_t device = DeviceId();
    // The count is always a whole buffer, so callers must have filled or padded it.
    const uint32_t count = static_cast<uint32_t>(m_nMaxSectors);
    bool written = false;
    for (int attempt = 0; attempt < kMaxAttempts && !written; ++attempt)
    {
        written = commands.Write10(device, m_nNextSector, count, m_nSectorSize, m_pBuffer);
        if (written)
            break;
        uint8_t senseKey = 0;
        uint8_t asc = 0;
        commands.LastSense(&senseKey, &asc);
        // Other errors will not pass by waiting and end the loop. A retry repeats the same
        // address, since m_nNextSector moves only after a success.
        if (senseKey != kSenseNotReady || asc != kAscNotReady)
            break;
        for (int poll = 0; poll < kReadyPolls; ++poll)
        {
            commands.Pause(kReadyPauseMs);
            if (commands.TestUnitReady(device))
                break;
        }
    }
    if (!written)
    {
        m_nError = FS_ERR_IO_FAULT;
        return false;
    }
    // Position and buffer move on before Step, so they match what is on the disc even if the
    // notice then cancels.
    m_nNextSector += count;
    m_nBufferedSectors = 0;
    if (!Step(count * m_nSectorSize))
    {
        m_nError = FS_ERR_CANCELLED;
        return false;
    }
    return true;
}

bool UOpticalISOWriter::get_next_wr_add(uint32_t* address)
{
    // Bytes 12 to 15 of the answer hold the next writable address, high byte first: 00 00 40 00 is
    // sector 16384. A null pointer fails before the drive is asked.
    uint8_t info[48] = {};
    if (address == nullptr || !Commands().ReadTrackInformation(DeviceId(), 255, info))
    {
        m_nError = FS_ERR_IO_FAULT;
        return false;
    }
    *address = static_cast<uint32_t>(info[12]) << 24 | static_cast<uint32_t>(info[13]) << 16 |
               static_cast<uint32_t>(info[14]) << 8 | info[15];
    return true;
}
