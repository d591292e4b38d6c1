// JPEG-LS frames decoded through the library's decoder program (the frame
// header read in this process, the stream and samples through the memory
// the program shares) against CharLS decoding the same stream in this
// process, in the same iterations, from a process that holds 4 GB of
// touched memory, every thread of it (and so the program it starts) pinned
// to one core: a 512 x 512 8-bit frame and a 4096 x 4096 16-bit one, each a
// gradient with a little noise, as CharLS encodes it.
//
// "ratio" is CharLS's time in the process over ours. What the program adds
// is a copy of the stream into the shared memory, the clearing of the
// samples the kept process is to write there (so that one that does not
// write them never gives the last frame's), a request and a reply on its
// socket, the mapping and the copy of the samples out: per frame, not
// per byte of the host, as the program is started once (posix_spawn, no
// copy of the host's page tables) and kept. Goals: 0.7 for the small frame,
// where those fixed costs weigh most, 0.95 for the large one.

#include "DcmJpegLsDecoder.h"
#include "PairedBench.h"

#include <charls/charls.h>

#include <benchmark/benchmark.h>

#include <sched.h>
#include <sys/mman.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <algorithm>
#include <cstring>
#include <filesystem>
#include <random>
#include <string>
#include <vector>

namespace
{
[[noreturn]] void ProgramBenchFail(const std::string& what)
{
    std::fprintf(stderr, "JpegLsProgramBench: %s\n", what.c_str());
    std::abort();
}

// 4 GB mapped and written once, held for the program's life: the host's
// size must not be what a frame costs.
void HoldFourGigabytes()
{
    static const bool held = [] {
        const std::size_t bytes = std::size_t{4} << 30;
        void* memory = ::mmap(nullptr, bytes, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
        if (memory == MAP_FAILED)
            ProgramBenchFail("no 4 GB to hold");
        const long page = ::sysconf(_SC_PAGESIZE);
        for (std::size_t at = 0; at < bytes; at += static_cast<std::size_t>(page))
            static_cast<volatile char*>(memory)[at] = 1;
        return true;
    }();
    (void)held;
}

// Every thread of the process on the highest core it may use, before the
// library starts its program (which takes the core from the thread that
// starts it).
void PinToOneCore()
{
    static const bool pinned = [] {
        cpu_set_t allowed;
        if (::sched_getaffinity(0, sizeof(allowed), &allowed) != 0)
            ProgramBenchFail("no affinity to read");
        int core = -1;
        for (int c = 0; c < CPU_SETSIZE; ++c)
            if (CPU_ISSET(c, &allowed))
                core = c;
        cpu_set_t one;
        CPU_ZERO(&one);
        CPU_SET(core, &one);
        for (const auto& task : std::filesystem::directory_iterator("/proc/self/task"))
            ::sched_setaffinity(std::stoi(task.path().filename().string()), sizeof(one), &one);
        return true;
    }();
    (void)pinned;
}

struct ProgramBenchFrame
{
    std::vector<std::uint8_t> stream;
    std::size_t samplesBytes = 0;
};

// A gradient with noise of a few levels, coded by CharLS.
ProgramBenchFrame MakeFrame(std::uint32_t size, int bits)
{
    const std::size_t sampleBytes = bits > 8 ? 2 : 1;
    const std::uint32_t top = (1u << bits) - 1;
    std::vector<std::uint8_t> samples(std::size_t{size} * size * sampleBytes);
    std::mt19937 random(size);
    for (std::uint32_t y = 0; y < size; ++y)
        for (std::uint32_t x = 0; x < size; ++x)
        {
            const std::uint32_t value = std::min<std::uint32_t>(top, (x * 3 + y * 5) % (top - 7) + random() % 8);
            const std::size_t at = (std::size_t{y} * size + x) * sampleBytes;
            if (sampleBytes == 1)
                samples[at] = static_cast<std::uint8_t>(value);
            else
            {
                const std::uint16_t wide = static_cast<std::uint16_t>(value);
                std::memcpy(&samples[at], &wide, 2);
            }
        }
    charls_jpegls_encoder* encoder = charls_jpegls_encoder_create();
    const charls_frame_info info{size, size, bits, 1};
    std::size_t estimated = 0;
    if (encoder == nullptr || charls_jpegls_encoder_set_frame_info(encoder, &info) != charls::jpegls_errc::success ||
        charls_jpegls_encoder_get_estimated_destination_size(encoder, &estimated) != charls::jpegls_errc::success)
        ProgramBenchFail("CharLS takes no frame to code");
    ProgramBenchFrame frame;
    frame.stream.resize(estimated);
    std::size_t written = 0;
    if (charls_jpegls_encoder_set_destination_buffer(encoder, frame.stream.data(), frame.stream.size()) !=
            charls::jpegls_errc::success ||
        charls_jpegls_encoder_encode_from_buffer(encoder, samples.data(), samples.size(), 0) !=
            charls::jpegls_errc::success ||
        charls_jpegls_encoder_get_bytes_written(encoder, &written) != charls::jpegls_errc::success)
        ProgramBenchFail("CharLS does not code the frame");
    charls_jpegls_encoder_destroy(encoder);
    frame.stream.resize(written);
    frame.samplesBytes = samples.size();
    return frame;
}

// A figure of the samples both sides give: every 61st byte summed (a sum of
// every byte would cost both sides alike and hide the difference).
std::int64_t ProgramBenchSum(const std::vector<std::uint8_t>& samples)
{
    std::int64_t sum = 0;
    for (std::size_t i = 0; i < samples.size(); i += 61)
        sum += samples[i];
    return sum;
}

void DecodeThroughTheProgramAgainstCharLsInProcess(benchmark::State& state)
{
    HoldFourGigabytes();
    PinToOneCore();
    const bool large = state.range(0) == 1;
    const ProgramBenchFrame frame = large ? MakeFrame(4096, 16) : MakeFrame(512, 8);
    std::vector<std::uint8_t> ours(frame.samplesBytes);
    std::vector<std::uint8_t> peer(frame.samplesBytes);
    // Both sides agree on every byte once before they are timed.
    {
        DcmJpegLsDecoder decoder;
        if (!decoder.ReadHeader(frame.stream.data(), frame.stream.size()) ||
            !decoder.Decode(ours.data(), ours.size()))
            ProgramBenchFail("the program does not decode the frame: " + decoder.Error());
    }
    // A decoder for each frame, as the program makes one for each request.
    const auto charlsDecode = [&] {
        charls_jpegls_decoder* charls = charls_jpegls_decoder_create();
        if (charls == nullptr ||
            charls_jpegls_decoder_set_source_buffer(charls, frame.stream.data(), frame.stream.size()) !=
                charls::jpegls_errc::success ||
            charls_jpegls_decoder_read_header(charls) != charls::jpegls_errc::success ||
            charls_jpegls_decoder_decode_to_buffer(charls, peer.data(), peer.size(), 0) !=
                charls::jpegls_errc::success)
            ProgramBenchFail("CharLS does not decode the frame");
        charls_jpegls_decoder_destroy(charls);
        return ProgramBenchSum(peer);
    };
    charlsDecode();
    if (ours != peer)
        ProgramBenchFail("the program and CharLS decode the frame to other samples");
    paired_bench::Compare(
        state, "program",
        [&] {
            DcmJpegLsDecoder decoder;
            if (!decoder.ReadHeader(frame.stream.data(), frame.stream.size()) ||
                !decoder.Decode(ours.data(), ours.size()))
                return std::int64_t{-1};
            return ProgramBenchSum(ours);
        },
        "charls", [&] { return charlsDecode(); }, large ? 0.95 : 0.7);
}
} // namespace

// 0: 512 x 512, 8 bits; 1: 4096 x 4096, 16 bits.
BENCHMARK(DecodeThroughTheProgramAgainstCharLsInProcess)
    ->Arg(0)
    ->Arg(1)
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime();
