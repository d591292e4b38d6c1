#pragma once

// One fuzz input for the JPEG-LS decoder program's own request handling, in
// this process: the bytes are a stored frame. The library reads its frame
// header as it does before it hands a frame over; then the request it would
// send is handled as the program handles it, through a memory file laid
// out as the library lays it out, with a guard area after the samples.
// Whatever the bytes, the reply says success or why not, CharLS never
// writes past the frame's samples, and a second request over the same
// bytes gives the same reply and samples.

#include "DcmJpegLsDecoder.h"
#include "JpegLsWorkerServe.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <sys/mman.h>
#include <unistd.h>
#include <vector>

namespace dicom_fuzz
{
constexpr std::uint64_t kMaxProgramFuzzBytes = std::uint64_t{1} << 24;
constexpr std::size_t kProgramGuard = 64;

inline void RequireProgram(bool condition, const char* what)
{
    if (!condition)
    {
        std::fprintf(stderr, "JPEG-LS program request: %s\n", what);
        std::abort();
    }
}

struct ProgramAnswer
{
    jpegls_worker::Reply reply;
    std::vector<std::uint8_t> samples;
};

// The request over `stream` for `samplesBytes` of samples, handled in a
// memory file of its own.
inline ProgramAnswer HandleProgramRequest(const std::vector<std::uint8_t>& stream, std::uint64_t samplesBytes)
{
    jpegls_worker::Request request{};
    request.magic = jpegls_worker::kRequestMagic;
    request.cpuSeconds = 5;
    request.streamBytes = stream.size();
    request.samplesAt = (stream.size() + jpegls_worker::kSamplesAlignment - 1) / jpegls_worker::kSamplesAlignment *
                        jpegls_worker::kSamplesAlignment;
    request.samplesBytes = samplesBytes;
    request.mapped = request.samplesAt + samplesBytes;
    const std::size_t fileBytes = static_cast<std::size_t>(request.mapped) + kProgramGuard;
    const int shared = ::memfd_create("jpegls-fuzz", MFD_CLOEXEC);
    RequireProgram(shared >= 0 && ::ftruncate(shared, static_cast<off_t>(fileBytes)) == 0, "no memory file");
    void* mapping = ::mmap(nullptr, fileBytes, PROT_READ | PROT_WRITE, MAP_SHARED, shared, 0);
    RequireProgram(mapping != MAP_FAILED, "no mapping of the memory file");
    auto* bytes = static_cast<std::uint8_t*>(mapping);
    std::memcpy(bytes, stream.data(), stream.size());
    std::memset(bytes + request.mapped, 0xA5, kProgramGuard);

    ProgramAnswer answer{};
    jpegls_worker::HandleRequest(request, shared, answer.reply);
    for (std::size_t i = 0; i < kProgramGuard; ++i)
        RequireProgram(bytes[request.mapped + i] == 0xA5, "a write past the frame's samples");
    RequireProgram(std::memcmp(bytes, stream.data(), stream.size()) == 0, "a write into the stream");
    RequireProgram(answer.reply.magic == jpegls_worker::kReplyMagic, "a reply of another kind");
    RequireProgram(std::memchr(answer.reply.message, 0, sizeof(answer.reply.message)) != nullptr,
                   "a reply's words without their end");
    RequireProgram(answer.reply.error == 0 || answer.reply.message[0] != '\0', "a refusal without a reason");
    if (answer.reply.error == 0)
        answer.samples.assign(bytes + request.samplesAt, bytes + request.samplesAt + samplesBytes);
    ::munmap(mapping, fileBytes);
    ::close(shared);
    return answer;
}

inline void RunJpegLsProgramInput(const std::uint8_t* data, std::size_t size)
{
    const std::vector<std::uint8_t> stored(data, data + size);
    DcmJpegLsDecoder header;
    if (!header.ReadHeader(stored.data(), stored.size()))
    {
        RequireProgram(!header.Error().empty(), "a header refused without a reason");
        return;
    }
    const std::uint64_t bytes = header.DecodedBytes();
    if (bytes == 0 || bytes > kMaxProgramFuzzBytes)
        return;
    // The library hands over the stream up to its last end-of-image
    // marker, as ReadHeader found it.
    std::size_t end = stored.size();
    while (end >= 2 && !(stored[end - 2] == 0xFF && stored[end - 1] == 0xD9))
        --end;
    const std::vector<std::uint8_t> stream(stored.begin(), stored.begin() + static_cast<std::ptrdiff_t>(end));
    const ProgramAnswer first = HandleProgramRequest(stream, bytes);
    const ProgramAnswer second = HandleProgramRequest(stream, bytes);
    RequireProgram(first.reply.error == second.reply.error, "the same request answered two ways");
    RequireProgram(first.reply.width == second.reply.width && first.reply.height == second.reply.height &&
                       first.reply.bits == second.reply.bits && first.reply.components == second.reply.components,
                   "the same request read as two frame headers");
    RequireProgram(first.samples == second.samples, "the same request decoded to two frames");
}
} // namespace dicom_fuzz
