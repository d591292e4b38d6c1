#pragma once

// The driver program's emulated recorder installed in-process as the command
// layer's driver, over an image file: device 0 (adapter 0, target 0). A test
// or benchmark holds one at a time; the destructor leaves the command layer
// as in a new process.
//
// Besides the recorder's own faults it can fail every READ(10) or READ CD
// that touches a block from a chosen one on, as a damaged disc's unreadable
// sectors do.

#include "EmulatedRecorder.h"
#include "ScsiMMC.h"

#include <cstdint>
#include <memory>
#include <string>

class InProcessDiscDrive
{
public:
    // profile 10h (DVD-ROM) reads an image as one closed session; a
    // recordable profile with an empty image file is a blank disc.
    explicit InProcessDiscDrive(const std::string& imagePath, uint16_t profile = 0x10)
    {
        EmulatedRecorder::Config config;
        config.imagePath = imagePath;
        config.profile = profile;
        m_Recorder = std::make_unique<EmulatedRecorder>(config);
        s_Current = this;
        const MMCDrvEntry table{&GetDevPath, &RescanBus, &ResetBus, &Rezero,
                                &GetHANum,   &GetTargetNum, &ExecCmd, &GetStatus};
        RegistMMCDrvEntry(&table);
    }
    ~InProcessDiscDrive()
    {
        scsiResetForTesting();
        s_Current = nullptr;
    }
    InProcessDiscDrive(const InProcessDiscDrive&) = delete;
    InProcessDiscDrive& operator=(const InProcessDiscDrive&) = delete;

    EmulatedRecorder& Recorder() { return *m_Recorder; }
    bool IsOpen() const { return m_Recorder->IsOpen(); }

    // Reads touching this block or a later one fail with a medium error.
    void FailReadsFrom(uint32_t block) { m_FailReadsFrom = block; }
    // READ(10) and READ CD commands run, and the blocks they asked for.
    uint64_t ReadCommands() const { return m_ReadCommands; }
    uint64_t ReadBlocks() const { return m_ReadBlocks; }
    uint64_t Commands() const { return m_Commands; }

private:
    static int32_t GetDevPath(uint32_t, char*, int32_t) { return 0; }
    static int32_t RescanBus() { return 1; }
    static int32_t ResetBus(uint32_t) { return 1; }
    static int32_t Rezero(uint32_t) { return 1; }
    static int32_t GetHANum(uint32_t* count)
    {
        *count = 1;
        return 1;
    }
    static int32_t GetTargetNum(uint8_t adapter, uint8_t* count)
    {
        *count = adapter == 0 ? 1 : 0;
        return 1;
    }
    static int32_t GetStatus() { return s_Current->m_Status; }

    static int32_t ExecCmd(uint32_t id, const uint8_t* cdb, uint32_t cdbLength, uint32_t, uint32_t direction,
                           void* data, uint32_t dataLength, uint32_t* transferred)
    {
        InProcessDiscDrive& self = *s_Current;
        ++self.m_Commands;
        *transferred = 0;
        if (cdbLength >= 10 && (cdb[0] == 0x28 || cdb[0] == 0xBE))
        {
            const uint32_t address = static_cast<uint32_t>(cdb[2]) << 24 | cdb[3] << 16 | cdb[4] << 8 | cdb[5];
            const uint32_t count = cdb[0] == 0x28 ? static_cast<uint32_t>(cdb[7] << 8 | cdb[8])
                                                  : static_cast<uint32_t>(cdb[6] << 16 | cdb[7] << 8 | cdb[8]);
            ++self.m_ReadCommands;
            self.m_ReadBlocks += count;
            if (static_cast<uint64_t>(address) + count > self.m_FailReadsFrom)
            {
                self.m_Status = 2;
                return 0;
            }
        }
        DeviceCommand command;
        command.cdb = cdb;
        command.cdbLength = cdbLength;
        command.direction = direction;
        command.data = static_cast<uint8_t*>(data);
        command.dataLength = data != nullptr ? dataLength : 0;
        const DeviceOutcome outcome = self.m_Recorder->Execute(id, command);
        self.m_Status = outcome.delivered ? outcome.status : 2;
        if (!outcome.delivered || outcome.status != 0)
            return 0;
        *transferred = outcome.transferred;
        return 1;
    }

    static inline InProcessDiscDrive* s_Current = nullptr;
    std::unique_ptr<EmulatedRecorder> m_Recorder;
    int32_t m_Status = 0;
    uint32_t m_FailReadsFrom = UINT32_MAX;
    uint64_t m_ReadCommands = 0;
    uint64_t m_ReadBlocks = 0;
    uint64_t m_Commands = 0;
};
