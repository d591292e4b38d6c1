#pragma once

#include "OstrefelBackend.h"

#include <cstdint>
#include <mutex>
#include <string>
#include <vector>

// An MMC recorder emulated over an image file of 2048-byte blocks: adapter 0,
// target 0. It answers what the disc code sends: inquiry, test unit ready,
// request sense, read capacity, READ(10), READ TOC, disc and track
// information, the configuration's current profile, mode pages 05h and 2Ah,
// the write speed performance list, format capacities, FORMAT UNIT, BLANK,
// WRITE(10), SYNCHRONIZE CACHE, CLOSE TRACK/SESSION, and accepts the
// commands that only set drive state. Anything else fails with ILLEGAL
// REQUEST, as a drive that lacks the command would.
//
// Recorded blocks are kept in the image file; tracks and sessions in memory,
// rebuilt from the file's size when it opens (one closed session of one track
// when the file holds blocks, a blank disc when it is empty).
class EmulatedRecorder : public OstrefelBackend
{
public:
    struct Config
    {
        std::string imagePath;
        uint16_t profile = 0x1A; // 0: no medium
        uint32_t capacityBlocks = 2295104; // a single-layer DVD
        // Overwritable media (DVD+RW, DVD-RW restricted overwrite): whether
        // the disc has been formatted. An unformatted one refuses writes.
        bool formatted = true;
    };

    explicit EmulatedRecorder(Config config);

    // False when the image file cannot be opened or created.
    bool IsOpen() const { return m_Fd >= 0; }
    ~EmulatedRecorder() override;
    EmulatedRecorder(const EmulatedRecorder&) = delete;
    EmulatedRecorder& operator=(const EmulatedRecorder&) = delete;

    uint32_t AdapterCount() override { return 1; }
    uint8_t TargetCount(uint8_t adapter) override { return adapter == 0 ? 1 : 0; }
    bool Rescan() override { return true; }
    DeviceOutcome Execute(uint32_t deviceId, const DeviceCommand& command) override;

    // Faults for tests: the next polls report "becoming ready"; the writes
    // from a block on fail with a write error.
    void InjectNotReady(uint32_t polls);
    void InjectWriteFailureFrom(uint32_t block);

    struct Track
    {
        uint32_t start = 0;
        uint32_t length = 0;
        uint16_t session = 1;
    };
    const std::vector<Track>& Tracks() const { return m_Tracks; }
    uint32_t NextWritable() const { return m_NextWritable; }
    uint16_t Profile() const { return m_Config.profile; }
    bool Formatted() const { return m_Config.formatted; }

private:
    bool Sequential() const;
    bool Rewritable() const;
    // Written anywhere, like a hard disc, once formatted.
    bool Overwritable() const;
    // Takes BLANK or a rewrite of its start.
    bool Erasable() const;
    bool Blank() const { return m_Tracks.empty() && m_NextWritable == m_OpenTrackStart; }
    uint32_t RecordedEnd() const;
    uint8_t DiscStatus() const;

    DeviceOutcome Good(uint32_t transferred);
    DeviceOutcome Fail(uint8_t key, uint8_t asc, uint8_t ascq);
    DeviceOutcome Reply(const DeviceCommand& command, const std::vector<uint8_t>& reply);

    DeviceOutcome Inquiry(const DeviceCommand& command);
    DeviceOutcome RequestSense(const DeviceCommand& command);
    DeviceOutcome ReadCapacity(const DeviceCommand& command);
    DeviceOutcome Read10(const DeviceCommand& command);
    DeviceOutcome Write10(const DeviceCommand& command);
    DeviceOutcome ReadToc(const DeviceCommand& command);
    DeviceOutcome DiscInformation(const DeviceCommand& command);
    DeviceOutcome TrackInformation(const DeviceCommand& command);
    DeviceOutcome Configuration(const DeviceCommand& command);
    DeviceOutcome ModeSense(const DeviceCommand& command);
    DeviceOutcome CloseTrackSession(const DeviceCommand& command);
    DeviceOutcome FormatCapacities(const DeviceCommand& command);
    DeviceOutcome FormatUnit(const DeviceCommand& command);
    DeviceOutcome Performance(const DeviceCommand& command);
    DeviceOutcome Blank(const DeviceCommand& command);

    std::mutex m_Lock;
    Config m_Config;
    int m_Fd = -1;
    std::vector<Track> m_Tracks;    // closed tracks
    uint32_t m_OpenTrackStart = 0;  // where the open (invisible) track starts
    uint32_t m_NextWritable = 0;
    bool m_SessionOpen = false;     // blocks written since the last closed session
    uint16_t m_Session = 1;         // the session being written
    bool m_Finalized = false;
    uint8_t m_Sense[3] = {};        // key, ASC, ASCQ of the last failure
    uint32_t m_NotReadyPolls = 0;
    uint32_t m_FailWritesFrom = UINT32_MAX;
};
