#pragma once

#include "UISOWriter.h"
#include "ZufBaseExport.h"

#include <cstdint>

// The drive commands the disc writer sends, by the drive's device id
// (adapter << 16 | target). The command layer installs its own; until then
// every command fails, so no image reaches a drive by accident. Tests put a
// fake drive in their place.
struct ISOWriterDriveCommands
{
    // WRITE(10) of `count` blocks of `blockSize` bytes at `lba`.
    bool (*Write10)(uint32_t device, uint32_t lba, uint32_t count, uint32_t blockSize, const uint8_t* data);
    bool (*TestUnitReady)(uint32_t device);
    // Sense key and additional sense code of the last failed command.
    void (*LastSense)(uint8_t* senseKey, uint8_t* asc);
    // READ TRACK INFORMATION of a track number into 48 bytes.
    bool (*ReadTrackInformation)(uint32_t device, uint32_t track, uint8_t* info);
    // Waits while the drive becomes ready.
    void (*Pause)(uint32_t milliseconds);
};

// Sends the image to the disc in the burner: the sectors it is handed are
// gathered into a buffer of m_buff_max_sec sectors, each full buffer is
// written with one WRITE(10) at the next sector, and the last buffer of the
// image is filled up with zeros.
class ZUF_BASE_EXPORT UOpticalISOWriter : public UISOWriter
{
public:
    UOpticalISOWriter(char driveLetter, uint32_t startSector, uint32_t sectorSize, BurnProgressNotice* notice,
                      int32_t range);
    ~UOpticalISOWriter() override;

    bool Write(const uint8_t* data, int32_t length) override;

    // Sectors per write command for writers made afterwards (16 at start).
    static void SetNumberSecForWrite(int32_t sectors);
    static int32_t GetNumberSecForWrite();

    static void SetDriveCommands(const ISOWriterDriveCommands& commands);
    static ISOWriterDriveCommands GetDriveCommands();

    // For test programs: 16 sectors per command and commands that fail, as
    // in a new process.
    static void ResetForTesting();

private:
    friend class UOpticalISOWriterTestAccess;

    bool WriteBuff();
    // The next writable address of the invisible track.
    bool get_next_wr_add(uint32_t* address);
    uint32_t DeviceId() const;

    char m_cDriveLetter;
    uint32_t m_nStartSector;
    uint32_t m_nSectorSize;
    uint32_t m_nNextSector;
    uint8_t* m_pBuffer;
    int32_t m_nBufferedSectors;
    int32_t m_nMaxSectors;

    static int32_t m_buff_max_sec;
};
