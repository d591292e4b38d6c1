#pragma once

#include "OstrefelBackend.h"

#include <semaphore.h>

#include <cstdint>

// The driver program's side of the shared block. Its layout: 32-bit
// little-endian words at 0 command, 4 argument, 8 the CDB (16 bytes), 24 CDB
// length, 28 direction, 32 data length, 36 bytes transferred, 40 result, and
// the data phase from 44 to the end (66581 bytes).
namespace ostrefel
{
constexpr const char* kMappingName = "/dvdrw_filemapping";
constexpr const char* kRequestName = "/dvdrw_event_name1";
constexpr const char* kReplyName = "/dvdrw_event_name2";
constexpr uint32_t kMappingSize = 66625;
constexpr uint32_t kData = 44;
constexpr uint32_t kDataMax = kMappingSize - kData;

// Carries out the request in the block and writes the reply into it. False
// for the quit command (no reply is due then).
bool HandleRequest(uint8_t* block, OstrefelBackend& backend, uint8_t& lastStatus);

// Opens (or creates) the shared objects and serves requests until the quit
// command, or until the block's name stops naming the block this program
// serves (the library ended the connection without a quit reaching us).
// Returns the program's exit code.
int Serve(OstrefelBackend& backend);
} // namespace ostrefel
