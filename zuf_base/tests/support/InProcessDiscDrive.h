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
#include "InProcessDrive.h"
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
        m_Counting = std::make_unique<CountingBackend>(*m_Recorder);
        m_Drive = std::make_unique<ostrefel::InProcessDrive>(*m_Counting);
    }
    ~InProcessDiscDrive()
    {
        m_Drive.reset();
        scsiResetForTesting();
    }
    InProcessDiscDrive(const InProcessDiscDrive&) = delete;
    InProcessDiscDrive& operator=(const InProcessDiscDrive&) = delete;

    EmulatedRecorder& Recorder() { return *m_Recorder; }
    bool IsOpen() const { return m_Recorder->IsOpen(); }

    // Reads touching this block or a later one fail with a medium error.
    void FailReadsFrom(uint32_t block) { m_Counting->failReadsFrom = block; }
    // READ(10) and READ CD commands run, and the blocks they asked for.
    uint64_t ReadCommands() const { return m_Counting->readCommands; }
    uint64_t ReadBlocks() const { return m_Counting->readBlocks; }
    uint64_t Commands() const { return m_Counting->commands; }

private:
    // Counts what reaches the recorder and fails the reads of bad blocks.
    class CountingBackend : public OstrefelBackend
    {
    public:
        explicit CountingBackend(EmulatedRecorder& recorder) : m_Recorder(recorder) {}
        uint32_t AdapterCount() override { return m_Recorder.AdapterCount(); }
        uint8_t TargetCount(uint8_t adapter) override { return m_Recorder.TargetCount(adapter); }
        bool Rescan() override { return m_Recorder.Rescan(); }
        DeviceOutcome Execute(uint32_t deviceId, const DeviceCommand& command) override
        {
            ++commands;
            const uint8_t* cdb = command.cdb;
            if (command.cdbLength >= 10 && (cdb[0] == 0x28 || cdb[0] == 0xBE))
            {
                const uint32_t address = static_cast<uint32_t>(cdb[2]) << 24 | cdb[3] << 16 | cdb[4] << 8 | cdb[5];
                const uint32_t count = cdb[0] == 0x28 ? static_cast<uint32_t>(cdb[7] << 8 | cdb[8])
                                                      : static_cast<uint32_t>(cdb[6] << 16 | cdb[7] << 8 | cdb[8]);
                ++readCommands;
                readBlocks += count;
                if (static_cast<uint64_t>(address) + count > failReadsFrom)
                    return DeviceOutcome{true, 2, 0};
            }
            return m_Recorder.Execute(deviceId, command);
        }

        uint32_t failReadsFrom = UINT32_MAX;
        uint64_t readCommands = 0;
        uint64_t readBlocks = 0;
        uint64_t commands = 0;

    private:
        EmulatedRecorder& m_Recorder;
    };

    std::unique_ptr<EmulatedRecorder> m_Recorder;
    std::unique_ptr<CountingBackend> m_Counting;
    std::unique_ptr<ostrefel::InProcessDrive> m_Drive;
};
