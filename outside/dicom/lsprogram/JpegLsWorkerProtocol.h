#pragma once

// What the DICOM library and its JPEG-LS decoder program say to each other.
//
// The library starts the program with an argument vector ("--serve" and its
// own process id) and three descriptors of its making: the requests come in
// on standard input, the replies go out on standard output, and descriptor
// 3 is a memory file that holds each frame's stream and, after it, the
// samples the program decodes. A request names where both lie; the program
// maps the file, decodes, unmaps it and answers with one reply, which fits
// in one atomic pipe write. Both records have a fixed layout, as the two
// sides are separate builds (the program is never sanitised).

#include <cstddef>
#include <cstdint>

namespace jpegls_worker
{
constexpr int kRequestFd = 0;
constexpr int kReplyFd = 1;
constexpr int kSharedFd = 3;

constexpr std::uint32_t kRequestMagic = 0x4A4C5351; // "JLSQ"
constexpr std::uint32_t kReplyMagic = 0x4A4C5341;   // "JLSA"
constexpr std::uint32_t kSignalMagic = 0x4A4C5344;  // "JLSD"

// The decoded frame the library takes at most (its decoders' bound), and the
// longest stream it hands over: a frame coded in more bytes than its samples
// take is no stream an encoder writes.
constexpr std::uint64_t kMaxSampleBytes = 512ull * 1024 * 1024;
constexpr std::uint64_t kMaxStreamBytes = kMaxSampleBytes;
// What the program may take beside a request's own memory file: its code,
// its libraries and CharLS's line buffers (a few rows of the widest image).
constexpr std::uint64_t kWorkingBytes = 128ull * 1024 * 1024;
// The samples start at this alignment after the stream.
constexpr std::uint64_t kSamplesAlignment = 64;

// The program's reply codes beside CharLS's own (which are 0 for success and
// positive for its errors). kNoMemory: the program's address space had no
// room for the frame (its mapping, or CharLS's buffers), which says nothing
// of the stream.
constexpr std::int32_t kBadRequest = -1;
constexpr std::int32_t kNoMapping = -2;
constexpr std::int32_t kNoMemory = -3;

struct Request
{
    std::uint32_t magic;
    // Whole seconds of processor time the frame may take, counted from the
    // request: the program holds itself to them, the library to the exact
    // budget.
    std::uint32_t cpuSeconds;
    // Bytes of the memory file to map; the stream starts at 0.
    std::uint64_t mapped;
    std::uint64_t streamBytes;
    std::uint64_t samplesAt;
    std::uint64_t samplesBytes;
};
static_assert(sizeof(Request) == 40, "a request is 40 bytes");
static_assert(offsetof(Request, cpuSeconds) == 4 && offsetof(Request, mapped) == 8 &&
                  offsetof(Request, streamBytes) == 16 && offsetof(Request, samplesAt) == 24 &&
                  offsetof(Request, samplesBytes) == 32,
              "the request's fields lie where both sides read them");

struct Reply
{
    std::uint32_t magic;
    // 0: the samples are written. Else CharLS's error code, or kBadRequest,
    // kNoMapping or kNoMemory, with `message` saying why.
    std::int32_t error;
    // The frame header CharLS read (0 where it read none).
    std::uint32_t width;
    std::uint32_t height;
    std::uint32_t bits;
    std::uint32_t components;
    // CharLS's interleave mode: 0 when each scan held one component, so the
    // samples lie plane after plane.
    std::int32_t interleave;
    std::uint32_t padding;
    // NUL-terminated.
    char message[224];
};
static_assert(sizeof(Reply) == 256, "a reply is 256 bytes, one atomic pipe write");
static_assert(offsetof(Reply, error) == 4 && offsetof(Reply, width) == 8 && offsetof(Reply, height) == 12 &&
                  offsetof(Reply, bits) == 16 && offsetof(Reply, components) == 20 &&
                  offsetof(Reply, interleave) == 24 && offsetof(Reply, padding) == 28 &&
                  offsetof(Reply, message) == 32,
              "the reply's fields lie where both sides read them");
// What the program says, in place of a reply, as it dies on a fatal signal
// (a fault of its own, an abort, its processor limit): the signal and where
// it came from, so that the library tells a death the frame caused (the
// kernel raised it for the program's own fault, or the program raised it
// itself) from one another process caused (a person's or a program's kill:
// nothing of the frame's). The same size as a reply, which the library
// reads whole.
struct SignalNote
{
    std::uint32_t magic;
    std::int32_t signal;
    // The signal's si_code: above 0 where the kernel raised it, 0 or below
    // where a process sent it (sender names it).
    std::int32_t code;
    std::int32_t sender;
    char padding[240];
};
static_assert(sizeof(SignalNote) == sizeof(Reply), "a signal note is read as a reply is");
static_assert(offsetof(SignalNote, signal) == 4 && offsetof(SignalNote, code) == 8 &&
                  offsetof(SignalNote, sender) == 12,
              "the note's fields lie where both sides read them");
} // namespace jpegls_worker
