#pragma once

#include "ZufBaseExport.h"

#include "ScsiMMC.h"

#include <cstdint>

// The connection to the disc driver program "ostrefel", which does the device
// input and output for the command layer. Library and program share one
// block of memory and two semaphores, all named machine-wide, and exchange
// one request at a time: the library fills the request, posts the request
// semaphore and waits for the reply semaphore.
//
// The hosting program calls InitOstrefel and DeInitOstrefel; nothing in the
// library does.

// The shared block: 32-bit little-endian words, then the data phase.
namespace ostrefel_mapping
{
constexpr const char* kMappingName = "/dvdrw_filemapping";
constexpr const char* kRequestName = "/dvdrw_event_name1";
constexpr const char* kReplyName = "/dvdrw_event_name2";
constexpr uint32_t kMappingSize = 66625;
constexpr uint32_t kCommand = 0;
constexpr uint32_t kArgument = 4; // adapter byte (command 1) or device id (command 4)
constexpr uint32_t kCdb = 8;
constexpr uint32_t kCdbMax = 16;
constexpr uint32_t kCdbLength = 24;
constexpr uint32_t kDirection = 28;
constexpr uint32_t kDataLength = 32;
constexpr uint32_t kTransferred = 36;
constexpr uint32_t kResult = 40;
constexpr uint32_t kData = 44;
constexpr uint32_t kDataMax = kMappingSize - kData;
static_assert(kDataMax == 66581, "the data phase fills the rest of the block");

enum : uint32_t
{
    kQuit = 0,
    kTargetCount = 1,
    kAdapterCount = 2,
    kRescan = 3,
    kExecute = 4,
    kStatus = 5,
};
} // namespace ostrefel_mapping

extern "C" {
// Creates the shared objects, finds a running driver program (by process
// name) or starts one from the library's own folder, and installs the
// driver-program entry table. Already connected: only installs the table
// again. Any failure leaves the entry table as it was.
ZUF_BASE_EXPORT void InitOstrefel();
// Tells the driver program to quit (without waiting for it), releases the
// shared objects and installs the idle table. Not connected: does nothing.
ZUF_BASE_EXPORT void DeInitOstrefel();
}

// The driver-program entries, for tests that call them directly.
ZUF_BASE_EXPORT const MMCDrvEntry* GetOstrefelDrvEntry();
// Process id of a running process named "ostrefel" (zombies excluded), or 0.
ZUF_BASE_EXPORT int32_t FindRunningOstrefel();
// How long an exchange waits for the reply (500 s unless a test shortens it);
// 0 restores the default.
ZUF_BASE_EXPORT void OstrefelSetReplyTimeoutForTesting(uint32_t milliseconds);
