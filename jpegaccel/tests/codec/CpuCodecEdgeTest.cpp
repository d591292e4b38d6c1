// The interface's edge cases and failure rules on the CPU path, with the
// standard error stream captured, and bad input under the sanitizers.

#include "JpegPeer.h"
#include "jpegaccel.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <jpeglib.h>

#include <cstdlib>
#include <cstring>
#include <string>
#include <thread>
#include <vector>

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/lsan_interface.h>

// A failed allocation must end a call cleanly, so this program lets malloc
// report failure instead of stopping, and treats anything above 4 GiB as a
// failed allocation, which keeps a huge claimed image from being decoded.
extern "C" __attribute__((visibility("default"))) const char* __asan_default_options()
{
    // The address sanitizer's run time asks for these options at start-up, so they hold without
    // any environment variable. A 65500 x 65500 image of 4-byte words needs 17,161,000,000 bytes,
    // far above the 4096 MiB limit, so malloc returns null for it.
    return "allocator_may_return_null=1:max_allocation_size_mb=4096";
}
#endif

namespace
{
using jpeg_peer::Pattern;

// A view of the string's own storage, nothing is copied: the string must outlive the pointer and
// stay unchanged meanwhile.
const unsigned char* Bytes(const std::string& s)
{
    return reinterpret_cast<const unsigned char*>(s.data());
}

// The same view for pixel words. On a little-endian host the word 0xAARRGGBB lies in memory as
// blue, green, red, alpha, the order the interface reads.
const unsigned char* Bytes(const std::vector<uint32_t>& pixels)
{
    return reinterpret_cast<const unsigned char*>(pixels.data());
}

std::string Encode(const std::vector<uint32_t>& pixels, int width, int height)
{
    // Null and zero together ask the library to allocate, so the buffer has to go back through
    // release(), and only after the copy into bytes is made.
    unsigned char* stream = nullptr;
    uint32_t size = 0;
    rgb2jpeg(Bytes(pixels), width, height, &stream, &size);
    std::string bytes(reinterpret_cast<const char*>(stream), size);
    release(stream);
    return bytes;
}

// An 8 x 8 CMYK stream, written by libjpeg itself.
std::string MakeCmykStream()
{
    jpeg_compress_struct cinfo;
    jpeg_error_mgr err;
    // The error manager has to be in place before jpeg_create_compress, which may already report
    // an error through it.
    cinfo.err = jpeg_std_error(&err);
    jpeg_create_compress(&cinfo);
    // A null buffer and a zero size make jpeg_mem_dest allocate with malloc. That is why the
    // buffer ends in std::free below and not in the library's release().
    unsigned char* buffer = nullptr;
    unsigned long size = 0;
    jpeg_mem_dest(&cinfo, &buffer, &size);
    cinfo.image_width = 8;
    cinfo.image_height = 8;
    cinfo.input_components = 4;
    // jpeg_set_defaults derives the stream's colour space from this field, so it must be set
    // first. CMYK input gives a CMYK stream.
    cinfo.in_color_space = JCS_CMYK;
    jpeg_set_defaults(&cinfo);
    jpeg_start_compress(&cinfo, TRUE);
    // One row of 8 pixels with 4 samples each, 32 bytes. The same row is written eight times, as
    // next_scanline runs from 0 to 7.
    unsigned char row[8 * 4];
    std::memset(row, 0x40, sizeof(row));
    JSAMPROW rows[1] = {row};
    while (cinfo.next_scanline < cinfo.image_height)
        jpeg_write_scanlines(&cinfo, rows, 1);
    // Finishing flushes the last bytes and stores the final buffer and size, so neither may be
    // read earlier.
    jpeg_finish_compress(&cinfo);
    jpeg_destroy_compress(&cinfo);
    std::string bytes(reinterpret_cast<const char*>(buffer), size);
    std::free(buffer);
    return bytes;
}

// True when no allocation of the process is unreachable (only under ASan;
// elsewhere it cannot tell and says true).
bool NoLeaks()
{
#if defined(__SANITIZE_ADDRESS__)
    // The recoverable check returns nonzero on a leak and lets the process go on, so a test can
    // call it after every case of a loop.
    return __lsan_do_recoverable_leak_check() == 0;
#else
    return true;
#endif
}

// No allocator can hand out the address of this static object, so a pixel pointer still equal to
// it proves that the decoder stored nothing there.
unsigned char g_sentinel;

// The caller owns pixels and must release it, but only when Untouched() is false; otherwise it
// still designates the static sentinel.
struct DecodeOutcome
{
    unsigned char* pixels;
    uint32_t width;
    uint32_t height;
};

// Decodes with out-parameters set to recognisable values beforehand.
DecodeOutcome Decode(const unsigned char* data, uint32_t size)
{
    DecodeOutcome out{&g_sentinel, 12345, 54321};
    jpeg2rgb(data, size, &out.pixels, &out.width, &out.height);
    return out;
}

// All three values must be as passed. A decoder that stored the width and then failed would count
// as having touched its out-parameters.
bool Untouched(const DecodeOutcome& out)
{
    return out.pixels == &g_sentinel && out.width == 12345 && out.height == 54321;
}

TEST(CpuCodecEdgeTest, OnePixelRoundTripGivesOpaqueAlpha)
{
    // The input's alpha is 0x12, so the 0xFF expected in byte 3 can only come from the decoder.
    // The colours are not compared, since JPEG does not keep them exactly.
    const std::vector<uint32_t> pixel{0x12345678};
    const std::string stream = Encode(pixel, 1, 1);
    unsigned char* decoded = nullptr;
    uint32_t width = 0;
    uint32_t height = 0;
    jpeg2rgb(Bytes(stream), static_cast<uint32_t>(stream.size()), &decoded, &width, &height);
    ASSERT_NE(decoded, nullptr);
    EXPECT_EQ(width, 1u);
    EXPECT_EQ(height, 1u);
    EXPECT_EQ(decoded[3], 0xFF);
    release(decoded);
}

TEST(CpuCodecEdgeTest, AlphaIsNotEncoded)
{
    // An odd size, so the padding at the right and lower edges is part of the comparison too.
    auto pixels = jpeg_peer::MakeImage(37, 21, Pattern::Noise, 3);
    const std::string first = Encode(pixels, 37, 21);
    for (uint32_t& word : pixels)
        word ^= 0xA5000000u;
    // Compared inside EXPECT_TRUE, so that a failure does not print two binary streams.
    EXPECT_TRUE(Encode(pixels, 37, 21) == first);
}

TEST(CpuCodecEdgeTest, OutputBufferChoices)
{
    const auto pixels = jpeg_peer::MakeImage(64, 48, Pattern::Noise, 5);
    const std::string expected = Encode(pixels, 64, 48);
    // Makes sure the 100-byte buffer below is really too small and that the size less one is a
    // usable capacity.
    ASSERT_GT(expected.size(), 4096u);

    struct Case
    {
        const char* name;
        size_t callerBytes; // 0: the library allocates
        bool keepsCallerBuffer;
    };
    // The third case lacks a single byte, the tightest buffer that still forces the move into
    // library memory. The last has 1000 bytes to spare and must be kept.
    const Case cases[] = {
        {"library allocates", 0, false},
        {"caller buffer too small", 100, false},
        {"caller buffer just too small", expected.size() - 1, false},
        {"caller buffer large enough", expected.size() + 1000, true},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        std::vector<unsigned char> callerBuffer(c.callerBytes, 0xEE);
        // An empty vector's data() need not be null, so the request for a library buffer is made
        // with an explicit nullptr.
        unsigned char* stream = c.callerBytes ? callerBuffer.data() : nullptr;
        // On entry this is the capacity of the caller's buffer, on return the length of the
        // stream, whichever buffer holds it.
        uint32_t size = static_cast<uint32_t>(c.callerBytes);
        testing::internal::CaptureStderr();
        rgb2jpeg(Bytes(pixels), 64, 48, &stream, &size);
        // Outgrowing the caller's buffer is a normal course of events, so nothing may be written
        // to the error stream.
        EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
        ASSERT_NE(stream, nullptr);
        ASSERT_EQ(size, expected.size());
        EXPECT_EQ(std::memcmp(stream, expected.data(), size), 0);
        EXPECT_EQ(stream == callerBuffer.data(), c.keepsCallerBuffer);
        // Only a library buffer may go to release(). The caller's memory belongs to the vector,
        // which frees it itself.
        if (stream != callerBuffer.data())
            release(stream);
    }
}

TEST(CpuCodecEdgeTest, FailedEncodingLeavesTheOutParametersAsPassed)
{
    // Four words are far fewer than a 65501 x 1 image would need, so the encoder has to refuse the
    // size before it reads a row.
    const std::vector<uint32_t> pixels(4, 0xFF808080u);
    unsigned char callerBuffer[64];
    struct Case
    {
        const char* name;
        uint32_t width;
        uint32_t height;
        bool callerOwnsBuffer;
        const char* message;
    };
    // 65501 is the first side past the limit and is tried as width and as height. The cases with a
    // caller buffer check that its pointer and capacity survive the failure as well.
    const Case cases[] = {
        {"zero width", 0, 2, false, "Empty JPEG image (DNL not supported)\n"},
        {"zero height", 2, 0, false, "Empty JPEG image (DNL not supported)\n"},
        {"zero width into a caller buffer", 0, 2, true, "Empty JPEG image (DNL not supported)\n"},
        {"side above 65500", 65501, 1, false, "Maximum supported image dimension is 65500 pixels\n"},
        {"height above 65500", 1, 65501, true, "Maximum supported image dimension is 65500 pixels\n"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        unsigned char* stream = c.callerOwnsBuffer ? callerBuffer : nullptr;
        // For a null pointer the size must be zero too, the pair that asks the library to
        // allocate.
        uint32_t size = c.callerOwnsBuffer ? sizeof(callerBuffer) : 0;
        testing::internal::CaptureStderr();
        rgb2jpeg(Bytes(pixels), c.width, c.height, &stream, &size);
        EXPECT_EQ(testing::internal::GetCapturedStderr(), c.message);
        EXPECT_EQ(stream, c.callerOwnsBuffer ? callerBuffer : nullptr);
        EXPECT_EQ(size, c.callerOwnsBuffer ? sizeof(callerBuffer) : 0u);
        // The memory destination's first buffer must not be left behind.
        EXPECT_TRUE(NoLeaks());
    }
}

TEST(CpuCodecEdgeTest, FailedDecodingLeavesTheOutParametersAsTheyWere)
{
    const auto pixels = jpeg_peer::MakeImage(40, 24, Pattern::Gradient, 2);
    const std::string good = Encode(pixels, 40, 24);
    // A second frame header after the scan fails in the last step, after the
    // pixel buffer exists.
    std::string lateError = good.substr(0, good.size() - 2);
    // FF C0 is the marker of a baseline frame header; the first hit is taken.
    const size_t sof = good.find("\xFF\xC0");
    ASSERT_NE(sof, std::string::npos);
    // The segment is 19 bytes: 2 for the marker, 8 for length, precision, height, width and
    // component count, and 3 for each of 3 components. The old end marker was cut off above, so a
    // new one closes the stream.
    lateError += good.substr(sof, 19) + "\xFF\xD9";
    const std::string cmyk = MakeCmykStream();

    // The cases hold bare pointers into good, lateError and cmyk, so those strings must live until
    // the loop is done.
    struct Case
    {
        const char* name;
        const unsigned char* data;
        uint32_t size;
        const char* message;
    };
    // The null input comes with a length of 100 and the zero length with a valid pointer, so each
    // of the two checks is tried alone. The two-byte stream gives a warning first and then the
    // error, hence two lines.
    const Case cases[] = {
        {"null input", nullptr, 100, "Empty input file\n"},
        {"zero length", Bytes(good), 0, "Empty input file\n"},
        {"start of image only", Bytes(good), 2, "Premature end of JPEG file\nJPEG datastream contains no image\n"},
        {"second frame after the scan", Bytes(lateError), static_cast<uint32_t>(lateError.size()),
         "Invalid JPEG file structure: two SOF markers\n"},
        {"CMYK", Bytes(cmyk), static_cast<uint32_t>(cmyk.size()), "Unsupported color conversion request\n"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        testing::internal::CaptureStderr();
        const DecodeOutcome out = Decode(c.data, c.size);
        const std::string text = testing::internal::GetCapturedStderr();
        if (c.message)
        {
            EXPECT_EQ(text, c.message);
        }
        EXPECT_TRUE(Untouched(out));
        // The pixel buffer of a call that failed late must not be left behind.
        EXPECT_TRUE(NoLeaks());
    }
}

TEST(CpuCodecEdgeTest, HugeClaimedImageEndsCleanly)
{
#if !defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << "needs the sanitised build, whose allocator refuses the 16 GiB buffer instead of handing it out";
#else
    std::string stream = Encode(jpeg_peer::MakeImage(16, 16, Pattern::Gradient), 16, 16);
    // Marker, length and precision take the first 5 bytes of the segment. The height follows at
    // offsets 5 and 6 and the width at 7 and 8, high byte first.
    const size_t sof = stream.find("\xFF\xC0");
    ASSERT_NE(sof, std::string::npos);
    // 65500 = 0xFFDC for both sides.
    stream[sof + 5] = static_cast<char>(0xFF);
    stream[sof + 6] = static_cast<char>(0xDC);
    stream[sof + 7] = static_cast<char>(0xFF);
    stream[sof + 8] = static_cast<char>(0xDC);
    testing::internal::CaptureStderr();
    const DecodeOutcome out = Decode(Bytes(stream), static_cast<uint32_t>(stream.size()));
    const std::string text = testing::internal::GetCapturedStderr();
    EXPECT_TRUE(Untouched(out));
    // Only part of the text is looked for, as other messages may stand around it.
    EXPECT_NE(text.find("Insufficient memory"), std::string::npos) << text;
    // Reached even when the expectations above fail, so an image that was decoded after all is
    // given back.
    if (!Untouched(out))
        release(out.pixels);
#endif
}

TEST(CpuCodecEdgeTest, BadInputGivesAnImageOrUntouchedOutParameters)
{
    const std::string good = Encode(jpeg_peer::MakeImage(24, 16, Pattern::Edges, 9), 24, 16);
    std::vector<std::string> inputs;
    // The upper bound is included: the inputs run from the empty string to the whole, undamaged
    // stream.
    for (size_t n = 0; n <= good.size(); ++n)
        inputs.push_back(good.substr(0, n));
    for (size_t i = 0; i < good.size(); ++i)
    {
        std::string flipped = good;
        // XOR with a nonzero value changes the byte whatever it was, and each input has exactly
        // one damaged byte. With the prefixes this makes 2 * size + 1 inputs.
        flipped[i] = static_cast<char>(flipped[i] ^ 0x5A);
        inputs.push_back(flipped);
    }
    // One capture spans the whole loop. The messages depend on the damage, so they are dropped and
    // not compared.
    testing::internal::CaptureStderr();
    int decoded = 0;
    for (const std::string& input : inputs)
    {
        DecodeOutcome out = Decode(Bytes(input), static_cast<uint32_t>(input.size()));
        if (Untouched(out))
            continue;
        ++decoded;
        // Every pixel is readable and opaque.
        unsigned opaque = 0;
        // Widened to size_t before multiplying, since damaged headers can claim sides whose
        // product does not fit 32 bits. Reading byte 3 of every pixel also shows a buffer shorter
        // than the reported size under the sanitizer.
        for (size_t p = 0; p < static_cast<size_t>(out.width) * out.height; ++p)
            opaque += out.pixels[4 * p + 3] == 0xFF;
        EXPECT_EQ(opaque, out.width * out.height);
        release(out.pixels);
    }
    testing::internal::GetCapturedStderr();
    // The undamaged stream is among the inputs, so zero would mean that the loop checked no image
    // at all.
    EXPECT_GT(decoded, 0);
    EXPECT_TRUE(NoLeaks());
}

TEST(CpuCodecEdgeTest, EightThreadsGiveTheSingleThreadBytes)
{
    const auto pixels = jpeg_peer::MakeImage(300, 200, Pattern::Noise, 11);
    const std::string expected = Encode(pixels, 300, 200);
    // Each thread writes only the slot of its own index, and both vectors have their full length
    // before the first thread starts, so no lock is needed.
    std::vector<std::string> streams(8);
    std::vector<std::vector<unsigned char>> decoded(8);
    std::vector<std::thread> threads;
    for (int t = 0; t < 8; ++t)
    {
        // t is captured by value because the loop goes on changing it while the threads run. The
        // rest is shared by reference and outlives them, as they are joined below.
        threads.emplace_back([&, t] {
            for (int round = 0; round < 3; ++round)
            {
                streams[t] = Encode(pixels, 300, 200);
                unsigned char* out = nullptr;
                uint32_t width = 0;
                uint32_t height = 0;
                jpeg2rgb(Bytes(streams[t]), static_cast<uint32_t>(streams[t].size()), &out, &width, &height);
                if (out)
                    decoded[t].assign(out, out + 4 * static_cast<size_t>(width) * height);
                // Called without a null check: release() accepts null.
                release(out);
            }
        });
    }
    // The slots may be read only after the joins.
    for (auto& thread : threads)
        thread.join();
    const DecodeOutcome single = Decode(Bytes(expected), static_cast<uint32_t>(expected.size()));
    ASSERT_FALSE(Untouched(single));
    // 4 * 300 * 200 = 240,000 bytes, copied so that the library buffer can be released before the
    // comparisons.
    const std::vector<unsigned char> expectedPixels(single.pixels, single.pixels + 4 * 300 * 200);
    release(single.pixels);
    for (int t = 0; t < 8; ++t)
    {
        EXPECT_TRUE(streams[t] == expected) << "thread " << t;
        EXPECT_TRUE(decoded[t] == expectedPixels) << "thread " << t;
    }
}

// Neither handler is ever called here; the two only supply different addresses to tell apart.
void FirstHandler(const CodecErrorInfo*) {}
void SecondHandler(const CodecErrorInfo*) {}

TEST(CpuCodecEdgeTest, ErrorHandlerSequenceAndNullRelease)
{
    // The handler outlasts a single call, so the one found here is put back at the end. Each call
    // returns the handler installed before it, which the next lines follow through the chain null,
    // FirstHandler, SecondHandler, null.
    const CodecErrorHandler before = set_error_handler(nullptr);
    EXPECT_EQ(set_error_handler(&FirstHandler), nullptr);
    EXPECT_EQ(set_error_handler(&SecondHandler), &FirstHandler);
    EXPECT_EQ(set_error_handler(nullptr), &SecondHandler);
    EXPECT_EQ(set_error_handler(nullptr), nullptr);
    set_error_handler(before);
    // Must simply return.
    release(nullptr);
}

#if !defined(JPEGACCEL_WITH_NPP)
TEST(CpuCodecEdgeTest, GpuExportsWithoutTheGpuPathSayGoAndTouchNothing)
{
    const std::vector<uint32_t> pixels(16 * 16, 0xFF336699u);
    // A made-up address that is never dereferenced here: the refused call must neither write
    // through it nor free it.
    unsigned char* stream = reinterpret_cast<unsigned char*>(0x10);
    int32_t size = 77;
    testing::internal::CaptureStderr();
    rgb2jpeg_cu(Bytes(pixels), 16, 16, &stream, &size);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "rgb2jpeg_cu: the GPU path is not built into this library\n");
    EXPECT_EQ(stream, reinterpret_cast<unsigned char*>(0x10));
    EXPECT_EQ(size, 77);

    // A good stream from the CPU path, so the refusal below cannot be due to the input.
    const std::string jpeg = Encode(pixels, 16, 16);
    unsigned char* decoded = nullptr;
    // Two different values, so that a swap of the two would show as well as a write.
    int32_t width = -1;
    int32_t height = -2;
    testing::internal::CaptureStderr();
    jpeg2rgb_cu(Bytes(jpeg), static_cast<int32_t>(jpeg.size()), &decoded, &width, &height);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "jpeg2rgb_cu: the GPU path is not built into this library\n");
    EXPECT_EQ(decoded, nullptr);
    EXPECT_EQ(width, -1);
    EXPECT_EQ(height, -2);
}
#endif
} // namespace
