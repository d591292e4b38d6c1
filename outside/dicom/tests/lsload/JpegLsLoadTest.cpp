// Eight threads decode sound JPEG-LS frames through the decoder program for a
// minute while six others allocate and free as fast as they can, so that the
// allocator's locks are taken at every moment a decoder process is started:
// every frame decodes, to the samples it decoded to at first (and, for the
// 16-bit frame, to its uncompressed twin's). A decoder forked from the
// process would inherit a lock another thread held and wait on it forever.

#include <gtest/gtest.h>

#include "DcmJpegLsDecoder.h"
#include "DicomTestSupport.h"
#include "FileTestSupport.h"
#include "PixelDataElement.h"

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <random>
#include <string>
#include <thread>
#include <vector>

namespace
{
using LoadBytes = std::vector<std::uint8_t>;

constexpr auto kLoadDuration = std::chrono::seconds(60);
constexpr int kDecodingThreads = 8;
constexpr int kAllocatingThreads = 6;

// The list of these is filled before the threads start and only read after that, so the threads
// share it without a lock.
struct LoadFrame
{
    std::string name;
    LoadBytes stream;
    LoadBytes samples;
};

// Empty when the stream decodes, with its samples, else why not.
std::string LoadDecode(const LoadBytes& stream, LoadBytes& samples)
{
    // Each call makes its own decoder, so threads calling this at once share nothing but the
    // stream they read.
    DcmJpegLsDecoder decoder;
    if (!decoder.ReadHeader(stream.data(), stream.size()))
        return "header: " + decoder.Error();
    // The size is asked for once the header has been read. The caller's buffer is used again from
    // frame to frame, and the zero fill keeps samples of the frame before from passing for this
    // one's.
    samples.assign(static_cast<std::size_t>(decoder.DecodedBytes()), 0);
    return decoder.Decode(samples.data(), samples.size()) ? std::string() : decoder.Error();
}

// Frame 0 of a file as stored, or its 16-bit samples.
bool StoredFrame(const std::string& path, LoadBytes& bytes, bool decoded)
{
    dicom_test::Parsed parsed = dicom_test::Parse(path);
    if (!parsed.ok)
        return false;
    DcmFrmDataStruct::PixelDataElement* pixels = parsed.dataset->FindElement(0x7FE00010)->ToPixelData();
    if (pixels == nullptr || !pixels->Bind(parsed.dataset, nullptr))
        return false;
    // 4 MiB, ample for the 163840 bytes of the 16-bit frame; the buffer is cut to the reported
    // length after the read.
    bytes.assign(4 << 20, 0);
    int length = 0;
    std::vector<unsigned char> scratch;
    const bool read = decoded ? pixels->GetFrame16(0, bytes.data(), static_cast<int>(bytes.size()), length)
                              : pixels->GetStoredFrame(0, bytes.data(), static_cast<int>(bytes.size()), length,
                                                       nullptr, nullptr, scratch);
    bytes.resize(static_cast<std::size_t>(length));
    return read;
}

TEST(JpegLsLoadTest, EveryFrameDecodesWhileOtherThreadsAllocateForAMinute)
{
    ScopedTempDir dir;
    // Both files are made from these same options, seed included, so the uncompressed one holds
    // the samples that the JPEG-LS one must decode to.
    const std::vector<std::string> options = {"--rows", "256", "--columns", "320", "--bits", "16", "--pattern",
                                              "random", "--seed", "11"};
    std::vector<std::string> compressed = options;
    compressed.insert(compressed.end(), {"--compress", "jpeg-ls"});
    ASSERT_TRUE(dicom_test::MakeDicoms(dir / "list.txt",
                                       {{dir / "native.dcm", options}, {dir / "jpegls.dcm", compressed}}));
    std::vector<LoadFrame> frames;
    LoadFrame wide{"16-bit 320 x 256", {}, {}};
    ASSERT_TRUE(StoredFrame(dir / "jpegls.dcm", wide.stream, false));
    ASSERT_TRUE(StoredFrame(dir / "native.dcm", wide.samples, true));
    ASSERT_EQ(wide.samples.size(), 256u * 320u * 2u);
    frames.push_back(wide);
    const std::string corpus = std::string(TEST_DATA_DIR) + "/../../fuzz/corpus/JpegLsDecodeFuzz/";
    for (const char* name : {"gradient.jls", "rgb_sample_interleaved.jls", "rgb_uninterleaved.jls",
                             "twelve_bits_custom_presets.jls"})
    {
        const std::string bytes = dicom_test::ReadAll(corpus + name);
        LoadFrame frame{name, LoadBytes(bytes.begin(), bytes.end()), {}};
        // These streams have no uncompressed twin: what they decode to here, before there is any
        // load, is what the threads compare with.
        ASSERT_EQ(LoadDecode(frame.stream, frame.samples), "") << name;
        frames.push_back(frame);
    }
    LoadBytes first;
    ASSERT_EQ(LoadDecode(frames[0].stream, first), "");
    ASSERT_EQ(first, frames[0].samples) << "the 16-bit frame decodes to its uncompressed twin";

    const auto end = std::chrono::steady_clock::now() + kLoadDuration;
    std::atomic<bool> stop{false};
    std::atomic<long> decoded{0};
    // One slot per decoding thread, written by that thread alone and read after it is joined, so
    // neither array needs a lock.
    std::vector<std::string> faults[kDecodingThreads];
    long perThread[kDecodingThreads] = {};
    std::vector<std::thread> threads;
    for (int t = 0; t < kAllocatingThreads; ++t)
        threads.emplace_back([&stop, t] {
            std::mt19937 random(static_cast<unsigned>(t) + 1);
            std::vector<void*> held(64, nullptr);
            while (!stop.load(std::memory_order_relaxed))
            {
                // A reference, so that the new block replaces the freed one in the table. A slot
                // still null, at first or after a failed malloc, is harmless to free.
                void*& slot = held[random() % held.size()];
                std::free(slot);
                // About one block in 16 is 1 MiB, the others 16 to 4111 bytes, so that small and
                // large requests are mixed.
                const std::size_t size = random() % 16 == 0 ? (1u << 20) : 16 + random() % 4096;
                slot = std::malloc(size);
                if (slot != nullptr)
                    static_cast<char*>(slot)[0] = 1;
            }
            for (void* block : held)
                std::free(block);
        });
    for (int t = 0; t < kDecodingThreads; ++t)
        threads.emplace_back([&, t] {
            LoadBytes samples;
            // Thread t starts at frame t mod 5 and goes round the list, so that different streams
            // are decoded side by side. The clock is read between decodes only: one begun before
            // the end still runs to its finish.
            for (std::size_t n = static_cast<std::size_t>(t); std::chrono::steady_clock::now() < end; ++n)
            {
                const LoadFrame& frame = frames[n % frames.size()];
                const std::string reason = LoadDecode(frame.stream, samples);
                // A fault is noted and the thread goes on, so one bad decode doesn't lighten the
                // load for the others.
                if (!reason.empty())
                    faults[t].push_back(frame.name + " refused: " + reason);
                else if (samples != frame.samples)
                    faults[t].push_back(frame.name + " decoded to other samples");
                // Counts rounds, with a fault or without; the faults are judged apart.
                ++perThread[t];
                decoded.fetch_add(1, std::memory_order_relaxed);
            }
        });
    // The decoding threads end with the minute, then the allocating ones.
    for (std::size_t i = kAllocatingThreads; i < threads.size(); ++i)
        threads[i].join();
    // Set only once threads 6 to 13, the decoding ones, are joined, so the allocating ones keep up
    // the load until the last decode ends.
    stop = true;
    for (int i = 0; i < kAllocatingThreads; ++i)
        threads[static_cast<std::size_t>(i)].join();
    for (int t = 0; t < kDecodingThreads; ++t)
    {
        EXPECT_TRUE(faults[t].empty()) << faults[t].size() << " faults on thread " << t << ", the first: "
                                       << faults[t].front();
        // A thread that hardly ran would have no faults to show, so its rounds are checked too.
        EXPECT_GT(perThread[t], 10) << "thread " << t;
    }
    std::printf("%ld frames decoded in %lld s\n", decoded.load(),
                static_cast<long long>(std::chrono::duration_cast<std::chrono::seconds>(kLoadDuration).count()));
}
} // namespace
