#pragma once

#include <cstdint>

// One command for a device as the driver program receives it: the CDB, the
// direction of the data phase (1 from the device or none, 0 to the device)
// and a buffer of dataLength bytes.
struct DeviceCommand
{
    const uint8_t* cdb = nullptr;
    uint32_t cdbLength = 0;
    uint32_t direction = 1;
    uint8_t* data = nullptr;
    uint32_t dataLength = 0;
};

// The outcome of one command: whether it ran at all, the SCSI status byte
// (0 good, 2 check condition) and the bytes moved.
struct DeviceOutcome
{
    bool delivered = false;
    uint8_t status = 0;
    uint32_t transferred = 0;
};

// Where the driver program's commands go: real drives or an emulated one.
// Device ids are adapter << 16 | target.
class OstrefelBackend
{
public:
    virtual ~OstrefelBackend() = default;
    virtual uint32_t AdapterCount() = 0;
    virtual uint8_t TargetCount(uint8_t adapter) = 0;
    virtual bool Rescan() = 0;
    virtual DeviceOutcome Execute(uint32_t deviceId, const DeviceCommand& command) = 0;
};
