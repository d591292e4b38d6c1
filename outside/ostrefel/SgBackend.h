#pragma once

#include "OstrefelBackend.h"

#include <scsi/sg.h>

#include <cstdint>
#include <map>
#include <string>
#include <vector>

// Real drives through the Linux SCSI generic driver: every /dev/sg* device of
// SCSI type 5 (CD/DVD), addressed as adapter = SCSI host, target = SCSI
// target. Commands go through SG_IO.
//
// The kernel fetches the sense data of a failed command itself, so a later
// REQUEST SENSE would find none: the back end keeps each device's last sense
// data and answers REQUEST SENSE from it.
class SgBackend : public OstrefelBackend
{
public:
    SgBackend();
    ~SgBackend() override;
    SgBackend(const SgBackend&) = delete;
    SgBackend& operator=(const SgBackend&) = delete;

    uint32_t AdapterCount() override;
    uint8_t TargetCount(uint8_t adapter) override;
    bool Rescan() override;
    DeviceOutcome Execute(uint32_t deviceId, const DeviceCommand& command) override;

    // "host:channel:target:lun" as sysfs names a SCSI device; false when the
    // text is not of that form.
    static bool ParseScsiAddress(const std::string& text, uint32_t& host, uint32_t& target);
    // The SG_IO request for a command. A command without data is sent as
    // without data whatever its direction says.
    static sg_io_hdr_t BuildRequest(const DeviceCommand& command, uint8_t* sense, uint8_t senseLength,
                                    uint32_t timeoutMs);
    // The outcome of a finished request: delivered unless the host adapter or
    // the driver failed; transferred is what was asked less the residue.
    static DeviceOutcome ReadOutcome(const sg_io_hdr_t& request);

private:
    struct Device
    {
        std::string path;
        int fd = -1;
        std::vector<uint8_t> sense;
    };
    void Close();

    std::map<uint32_t, Device> m_Devices; // by adapter << 16 | target
};
