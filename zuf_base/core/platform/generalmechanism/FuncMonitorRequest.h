#pragma once

// The requests a process hands the function monitor through the shared
// block. The monitor is a separate program that reads these bytes, so the
// layout is fixed: little-endian, each field at the offset asserted below.
// This header is shared with the monitor program and needs nothing else.

#include <cstddef>
#include <cstdint>

namespace FuncMonitor
{
// The shared block, and the longest text any field holds (with its zero).
constexpr std::size_t kBlockSize = 1025;
constexpr std::size_t kTextSize = 256;

enum Command : std::uint32_t
{
    DumpStack = 1,             // call stacks, no exception information
    DumpStackWithContext = 2,  // call stacks and the failing thread's context
    StartPerf = 4,             // watch the named functions
    StopPerf = 5,
};

// Command, record size and process id open every request.
struct RequestHeader
{
    std::uint32_t command;
    std::uint32_t recordSize;
    std::uint32_t processId;
};

struct DumpStackRequest
{
    RequestHeader header;
    char reportPath[kTextSize];
};

struct DumpStackWithContextRequest
{
    RequestHeader header;
    std::uint32_t padding;
    // Where the failing thread's context record lies in the requesting process.
    std::uint64_t contextAddress;
    char reportPath[kTextSize];
};

// Followed in the block by `functionCount` slots of kTextSize bytes.
struct StartPerfRequest
{
    RequestHeader header;
    char text[kTextSize];
    std::uint32_t functionCount;
};

struct StopPerfRequest
{
    RequestHeader header;
};

// The fixed part of a start request, before its first function name.
constexpr std::size_t kStartPerfNamesOffset = 272;
// Two names fill the block as far as whole slots go.
constexpr std::size_t kMaxPerfFunctions = (kBlockSize - kStartPerfNamesOffset) / kTextSize;

constexpr std::uint32_t StartPerfRecordSize(std::size_t functionCount)
{
    return static_cast<std::uint32_t>(kStartPerfNamesOffset + kTextSize * functionCount);
}

static_assert(sizeof(RequestHeader) == 12);
static_assert(offsetof(RequestHeader, command) == 0);
static_assert(offsetof(RequestHeader, recordSize) == 4);
static_assert(offsetof(RequestHeader, processId) == 8);

static_assert(sizeof(DumpStackRequest) == 268);
static_assert(offsetof(DumpStackRequest, reportPath) == 12);

static_assert(sizeof(DumpStackWithContextRequest) == 280);
static_assert(offsetof(DumpStackWithContextRequest, padding) == 12);
static_assert(offsetof(DumpStackWithContextRequest, contextAddress) == 16);
static_assert(offsetof(DumpStackWithContextRequest, reportPath) == 24);

static_assert(offsetof(StartPerfRequest, text) == 12);
static_assert(offsetof(StartPerfRequest, functionCount) == 268);
static_assert(sizeof(StartPerfRequest) == kStartPerfNamesOffset);
static_assert(kMaxPerfFunctions == 2);
static_assert(StartPerfRecordSize(2) == 784);

static_assert(sizeof(StopPerfRequest) == 12);
} // namespace FuncMonitor
