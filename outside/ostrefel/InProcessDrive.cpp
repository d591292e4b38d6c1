/*
 * Connects a table of plain functions to one OstrefelBackend. Plain functions carry no object, so
 * the back end and the last status are process-wide atomics. ExecCmd packs its arguments into a
 * DeviceCommand, runs it and leaves the status for GetStatus; the other entries report 1 for
 * success and 0 for failure. The back end must outlive the InProcessDrive, which keeps only its
 * address.
 */
#include "InProcessDrive.h"

#include <algorithm>
#include <atomic>
#include <cstdio>

namespace ostrefel
{
namespace
{
std::atomic<OstrefelBackend*> g_Backend{nullptr};
std::atomic<int32_t> g_LastStatus{0};

int32_t GetDevPath(uint32_t deviceId, char* buffer, int32_t size)
{
    if (g_Backend.load() == nullptr || buffer == nullptr || size <= 0)
        return 0;
    const int written = std::snprintf(buffer, static_cast<size_t>(size), "emulated:%u", deviceId);
    // snprintf returns the length it needed, so a cut-off path counts as failure: "emulated:0"
    // needs a buffer of 11 bytes.
    return written > 0 && written < size ? 1 : 0;
}

int32_t RescanBus()
{
    OstrefelBackend* backend = g_Backend.load();
    return backend != nullptr && backend->Rescan() ? 1 : 0;
}

// Nothing is passed to the back end: this and Rezero succeed whenever one is installed.
int32_t ResetBus(uint32_t)
{
    return g_Backend.load() != nullptr ? 1 : 0;
}

int32_t Rezero(uint32_t)
{
    return g_Backend.load() != nullptr ? 1 : 0;
}

int32_t GetHANum(uint32_t* adapterCount)
{
    OstrefelBackend* backend = g_Backend.load();
    if (backend == nullptr || adapterCount == nullptr)
        return 0;
    *adapterCount = backend->AdapterCount();
    return 1;
}

int32_t GetTargetNum(uint8_t adapter, uint8_t* targetCount)
{
    OstrefelBackend* backend = g_Backend.load();
    if (backend == nullptr || targetCount == nullptr)
        return 0;
    *targetCount = backend->TargetCount(adapter);
    return 1;
}

int32_t ExecCmd(uint32_t deviceId, const uint8_t* cdb, uint32_t cdbLength, uint32_t, uint32_t direction, void* data,
                uint32_t dataLength, uint32_t* transferred)
{
    if (transferred != nullptr)
        *transferred = 0;
    OstrefelBackend* backend = g_Backend.load();
    // The program refuses what does not fit its shared block; so does this.
    if (backend == nullptr || cdb == nullptr || cdbLength == 0 || cdbLength > 16 ||
        (data == nullptr && dataLength != 0))
    {
        g_LastStatus = 2;
        return 0;
    }
    DeviceCommand command;
    command.cdb = cdb;
    command.cdbLength = cdbLength;
    command.direction = direction;
    command.data = static_cast<uint8_t*>(data);
    command.dataLength = dataLength;
    const DeviceOutcome outcome = backend->Execute(deviceId, command);
    // A command that was not delivered has no SCSI status, so it is reported as 2, like a check
    // condition.
    g_LastStatus = outcome.delivered ? outcome.status : 2;
    const bool good = outcome.delivered && outcome.status == 0;
    if (good && transferred != nullptr)
        *transferred = std::min(outcome.transferred, dataLength);
    return good ? 1 : 0;
}

int32_t GetStatus()
{
    return g_LastStatus.load();
}
} // namespace

InProcessDrive::InProcessDrive(OstrefelBackend& backend)
{
    // Set before the table is registered, so an entry called right away finds its back end. The
    // destructor goes the opposite way.
    g_Backend = &backend;
    g_LastStatus = 0;
    const MMCDrvEntry table = Entries();
    RegistMMCDrvEntry(&table);
}

InProcessDrive::~InProcessDrive()
{
    UnregistMMCDrvEntry();
    g_Backend = nullptr;
    g_LastStatus = 0;
}

MMCDrvEntry InProcessDrive::Entries()
{
    return MMCDrvEntry{&GetDevPath, &RescanBus, &ResetBus, &Rezero, &GetHANum, &GetTargetNum, &ExecCmd, &GetStatus};
}
} // namespace ostrefel
