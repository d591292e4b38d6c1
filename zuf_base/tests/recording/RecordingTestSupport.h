#pragma once

// The emulated recorder of the driver program installed in the test's own
// process behind drive letter E, with a log of every command it was sent,
// and the process-wide state of the disc code put back after each test.

#include "DiscDevice.h"
#include "DiscReadiness.h"
#include "DiscUnitReady.h"
#include "EmulatedRecorder.h"
#include "InProcessDrive.h"
#include "ScsiMMC.h"
#include "UDrvSymbol.h"
#include "UISOFile.h"

#include "../opticaldisc/ISOImageTestSupport.h"
#include "../support/FileTestSupport.h"
#include "../support/RunProgram.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

// Passes every command on to the emulator and keeps its CDB.
class LoggingBackend : public OstrefelBackend
{
public:
    explicit LoggingBackend(EmulatedRecorder& emulator) : m_Emulator(emulator) {}

    uint32_t AdapterCount() override { return m_Emulator.AdapterCount(); }
    uint8_t TargetCount(uint8_t adapter) override { return m_Emulator.TargetCount(adapter); }
    bool Rescan() override { return m_Emulator.Rescan(); }
    DeviceOutcome Execute(uint32_t deviceId, const DeviceCommand& command) override
    {
        if (command.cdb != nullptr && command.cdbLength > 0 && command.cdb[0] != 0x03)
            cdbs.emplace_back(command.cdb, command.cdb + command.cdbLength);
        if (command.cdb != nullptr && command.cdbLength > 0 && command.cdb[0] == 0x55 && command.data != nullptr)
            modeSelects.emplace_back(command.data, command.data + command.dataLength);
        const DeviceOutcome outcome = m_Emulator.Execute(deviceId, command);
        if (editReply && outcome.delivered && outcome.status == 0 && command.data != nullptr)
            editReply(command.cdb, command.data, outcome.transferred);
        return outcome;
    }

    size_t CountOf(uint8_t opcode) const
    {
        size_t n = 0;
        for (const auto& cdb : cdbs)
            n += cdb[0] == opcode;
        return n;
    }
    // The CDBs of one command, in order.
    std::vector<std::vector<uint8_t>> Of(uint8_t opcode) const
    {
        std::vector<std::vector<uint8_t>> out;
        for (const auto& cdb : cdbs)
            if (cdb[0] == opcode)
                out.push_back(cdb);
        return out;
    }

    std::vector<std::vector<uint8_t>> cdbs;
    // Changes a good reply (the command's CDB, data, bytes transferred)
    // before it goes back: a drive or disc that answers otherwise than the
    // emulator.
    std::function<void(const uint8_t* cdb, uint8_t* data, uint32_t length)> editReply;
    std::vector<std::vector<uint8_t>> modeSelects; // the mode data each MODE SELECT carried

private:
    EmulatedRecorder& m_Emulator;
};

inline std::vector<uint32_t>& RecordedPauses()
{
    static std::vector<uint32_t> pauses;
    return pauses;
}

inline void RecordPause(uint32_t ms)
{
    RecordedPauses().push_back(ms);
}

// The device functions' polls of a drive that is not ready pass at once.
inline void SkipPoll(uint32_t) {}

class EmulatedDiscTest : public ISOBuildTest
{
protected:
    static constexpr char kLetter = 'E';

    void SetUp() override
    {
        ISOBuildTest::SetUp();
        RecordedPauses().clear();
        DiscSetPauseForTesting(&RecordPause);
        DiscUnitReadySetSleepForTesting(&RecordPause);
        discDeviceSetSleepForTesting(&SkipPoll);
        UDrvSymbol::Instance()->SetDiscDrvId(kLetter, 0);
        UDrvSymbol::Instance()->SetMediumType(kLetter, MEDIUM_CDR);
        UDrvSymbol::Instance()->SetDrvActive(kLetter, true);
    }
    void TearDown() override
    {
        m_Drive.reset();
        m_Log.reset();
        m_Emulator.reset();
        scsiResetForTesting();
        UISOFile::ResetForTesting();
        DiscSetPauseForTesting(nullptr);
        DiscUnitReadySetSleepForTesting(nullptr);
        discDeviceSetSleepForTesting(nullptr);
        ISOBuildTest::TearDown();
    }

    // A disc of the profile in the emulated drive; prerecorded blocks make a
    // disc that already holds one closed session.
    EmulatedRecorder& Insert(uint16_t profile, bool formatted = true, const std::string& image = "")
    {
        EmulatedRecorder::Config config;
        config.imagePath = image.empty() ? Image() : image;
        config.profile = profile;
        config.formatted = formatted;
        config.capacityBlocks = 200000;
        m_Drive.reset();
        m_Log.reset();
        m_Emulator = std::make_unique<EmulatedRecorder>(config);
        EXPECT_TRUE(m_Emulator->IsOpen());
        m_Log = std::make_unique<LoggingBackend>(*m_Emulator);
        m_Drive = std::make_unique<ostrefel::InProcessDrive>(*m_Log);
        return *m_Emulator;
    }

    std::string Image() const { return m_Dir / "disc.img"; }
    LoggingBackend& Log() { return *m_Log; }
    EmulatedRecorder& Emulator() { return *m_Emulator; }

    ScopedTempDir m_Dir;

private:
    ScopedDriveTable m_Table;
    std::unique_ptr<EmulatedRecorder> m_Emulator;
    std::unique_ptr<LoggingBackend> m_Log;
    std::unique_ptr<ostrefel::InProcessDrive> m_Drive;
};
