// Compressed frames held to what they can hold before any buffer of their
// image's size is made: RLE, JPEG-LS, JPEG 2000 and deflated objects of a few
// kilobytes whose image claims 268 MB to 2 GB are refused with a line that
// says why, and no allocation of the claimed size is ever asked for. And an
// 8-bit lossless JPEG stream in an image of 16 bits allocated, read sample for
// sample as DCMTK's dcmdjpeg decodes it.

#include "BoundedChild.h"
#include "CaptureLogOutput.h"
#include "DcmJpegLsDecoder.h"
#include "DicomTestSupport.h"
#include "FrameTestSupport.h"
#include "HeapLimit.h"
#include "HostileJpegFrames.h"
#include "JpegLsProgramForTest.h"
#include "LargestAllocation.h"
#include "OversizedFrames.h"
#include "PixelDataElement.h"

#include <sys/mman.h>

#include <cstring>

using namespace dicom_test;
using namespace DcmFrmDataStruct;

namespace
{
// A few times the decoded bound: the child ends at an allocation past it.
constexpr size_t kOversizedHeapBound = size_t{3} * (size_t{512} << 20);
// Far below any claimed frame: the largest single block the reads may ask
// for (the frame's stream and the decoder's tables).
constexpr size_t kLargestBlockOfARefusal = size_t{1} << 20;

// Address space of a frame's size that no byte of may be touched: a read
// that wrote into it before refusing the frame ends the child.
class UntouchableBuffer
{
public:
    explicit UntouchableBuffer(size_t size)
        : m_nSize(size), m_pStart(::mmap(nullptr, size, PROT_NONE, MAP_PRIVATE | MAP_ANONYMOUS | MAP_NORESERVE, -1, 0))
    {
    }
    ~UntouchableBuffer()
    {
        if (m_pStart != MAP_FAILED)
            ::munmap(m_pStart, m_nSize);
    }
    UntouchableBuffer(const UntouchableBuffer&) = delete;
    UntouchableBuffer& operator=(const UntouchableBuffer&) = delete;

    unsigned char* Data() const { return m_pStart == MAP_FAILED ? nullptr : static_cast<unsigned char*>(m_pStart); }

private:
    size_t m_nSize;
    void* m_pStart;
};

class FrameBoundTest : public ::testing::Test
{
protected:
    ScopedTempDir m_Dir;
};

// Each object is read in a child under a heap bound of a few times 512 MB,
// with the largest allocation watched: the parse, CheckFrame and a frame read
// into a buffer of the claimed size refuse it with one line each and never
// ask for a block of that size, the stored bytes still read, and a sound
// object of the same kind read right after it decodes (JPEG 2000: passes the
// check; the reader keeps no decoder for it, and its read says so).
TEST_F(FrameBoundTest, ObjectsThatClaimMoreThanTheirFramesHoldAreRefusedBeforeAnyBufferOfTheirSize)
{
    const std::vector<oversized_frames::Case>& cases = oversized_frames::Cases();
    std::vector<Fixture> fixtures;
    for (size_t i = 0; i < cases.size(); ++i)
    {
        std::vector<std::string> options = {"--pattern", "random", "--sop-uid", "1.2.3.9." + std::to_string(i + 1)};
        std::vector<std::string> sound = options;
        options.insert(options.end(), cases[i].options.begin(), cases[i].options.end());
        sound.insert(sound.end(), cases[i].sound.begin(), cases[i].sound.end());
        fixtures.push_back({m_Dir / (std::string(cases[i].name) + ".dcm"), options});
        fixtures.push_back({m_Dir / (std::string(cases[i].name) + "_sound.dcm"), sound});
    }
    ASSERT_TRUE(MakeDicoms(m_Dir / "list.txt", fixtures));

    for (size_t i = 0; i < cases.size(); ++i)
    {
        const oversized_frames::Case& c = cases[i];
        const std::string& path = fixtures[2 * i].path;
        // Small: what was written is what a peer sends.
        EXPECT_LT(std::filesystem::file_size(path), size_t{700} << 10) << c.name;
        const auto refusedThenTheSoundOneReads = [&] {
            ScopedCaptureLog log;
            const heap_limit::Bound bound(kOversizedHeapBound);
            largest_allocation::Watch watch;
            const std::string expected = oversized_frames::Refusal(c, "1.2.3.9." + std::to_string(i + 1));
            Parsed file = Parse(path);
            PixelDataElement* pixels = BoundPixels(file);
            if (c.kind == nullptr)
                EXPECT_FALSE(file.ok);
            else if (std::string(c.kind) == "native pixel data")
                EXPECT_EQ(pixels, nullptr);
            else
            {
                ASSERT_NE(pixels, nullptr);
                EXPECT_FALSE(pixels->CheckFrame(0));
                const uint64_t bytes = c.rows * c.columns * 3;
                UntouchableBuffer frame(static_cast<size_t>(bytes));
                ASSERT_NE(frame.Data(), nullptr);
                int length = -1;
                EXPECT_FALSE(pixels->GetFrame24(0, frame.Data(), static_cast<int>(bytes), length));
                EXPECT_EQ(length, 0);
                std::vector<unsigned char> stored(1 << 16);
                std::vector<unsigned char> scratch;
                EXPECT_TRUE(pixels->GetStoredFrame(0, stored.data(), static_cast<int>(stored.size()), length,
                                                   nullptr, DcmFileHandle(), scratch));
                EXPECT_GT(length, 0);
            }
            const std::vector<CapturedLine> lines = log.LinesOf("zuvavir.dicom");
            // The frame refused by the check and by the read.
            ASSERT_EQ(lines.size(), c.kind == nullptr || std::string(c.kind) == "native pixel data" ? 1u : 2u);
            for (const CapturedLine& line : lines)
            {
                EXPECT_EQ(line.level, "Error");
                if (c.kind == nullptr)
                    EXPECT_EQ(line.text, "DcmtkFileParse, " + path + expected);
                else
                    EXPECT_EQ(line.text.substr(0, expected.size()), expected);
            }

            Parsed soundFile = Parse(fixtures[2 * i + 1].path);
            PixelDataElement* soundPixels = BoundPixels(soundFile);
            ASSERT_NE(soundPixels, nullptr);
            EXPECT_TRUE(soundPixels->CheckFrame(0));
            std::vector<unsigned char> rgb(16 * 16 * 3);
            int length = 0;
            const bool jpeg2000 = std::string(c.kind != nullptr ? c.kind : "") == "JPEG 2000";
            EXPECT_EQ(soundPixels->GetFrame24(0, rgb.data(), static_cast<int>(rgb.size()), length), !jpeg2000);
            // A JPEG 2000 frame's read is refused with a line that says so.
            const std::vector<CapturedLine> after = log.LinesOf("zuvavir.dicom");
            ASSERT_EQ(after.size(), lines.size() + (jpeg2000 ? 1 : 0));
            if (jpeg2000)
            {
                EXPECT_EQ(after.back().text, "DcmtkPixelDataElement, JPEG 2000 frame 0 of 1.2.3.9." +
                                                 std::to_string(i + 1) +
                                                 " refused: JPEG 2000 frames are not decoded by this reader");
            }
            EXPECT_EQ(soundPixels->FrameRefusal(), jpeg2000 ? "JPEG 2000 frames are not decoded by this reader" : "");
            if (watch.Watching())
            {
                EXPECT_LT(watch.Largest(), kLargestBlockOfARefusal);
            }
        };
        EXPECT_TRUE(bounded_child::Returns(refusedThenTheSoundOneReads)) << c.name;
    }
}

// An RLE frame needs 2 bytes of segment for every 128 samples: a frame of
// 128 x 128 samples in exactly that many passes, one byte fewer is refused.
TEST_F(FrameBoundTest, AnRleSegmentCodesAtMost128SamplesInTwoBytes)
{
    // A constant grey frame of 128 x 128 is coded in 128 replicate runs of
    // 128 samples: 256 bytes, the least a segment of it can take.
    const std::string path = m_Dir / "runs.dcm";
    ASSERT_TRUE(MakeDicoms(m_Dir / "list.txt",
                           {{path, {"--rows", "128", "--columns", "128", "--pattern", "constant", "--compress", "rle",
                                    "--sop-uid", "1.2.3.9.50"}},
                            {m_Dir / "short.dcm", {"--rows", "128", "--columns", "128", "--pattern", "constant",
                                                   "--compress", "rle", "--override", "00280011=US:129",
                                                   "--sop-uid", "1.2.3.9.51"}}}));
    ScopedCaptureLog log;
    Parsed file = Parse(path);
    PixelDataElement* pixels = BoundPixels(file);
    ASSERT_NE(pixels, nullptr);
    std::vector<unsigned char> stored(4096);
    std::vector<unsigned char> scratch;
    int length = 0;
    ASSERT_TRUE(pixels->GetStoredFrame(0, stored.data(), static_cast<int>(stored.size()), length, nullptr,
                                       DcmFileHandle(), scratch));
    // The header, then the one segment of the fewest bytes.
    ASSERT_EQ(length, 64 + 256);
    EXPECT_TRUE(pixels->CheckFrame(0));
    std::vector<unsigned char> grey(128 * 128);
    ASSERT_TRUE(pixels->GetFrame8(0, grey.data(), static_cast<int>(grey.size()), length));
    EXPECT_EQ(std::count(grey.begin(), grey.end(), 0x5A), 128 * 128);

    // The same runs for an image one column wider: 129 x 128 samples need
    // 258 bytes.
    Parsed wider = Parse(m_Dir / "short.dcm");
    PixelDataElement* widerPixels = BoundPixels(wider);
    ASSERT_NE(widerPixels, nullptr);
    EXPECT_FALSE(widerPixels->CheckFrame(0));
    ASSERT_EQ(log.LinesOf("zuvavir.dicom").size(), 1u);
    EXPECT_EQ(log.LinesOf("zuvavir.dicom")[0].text,
              "DcmtkPixelDataElement, RLE frame 0 of 1.2.3.9.51 refused: its RLE segment 0 holds 256 bytes, fewer "
              "than the 258 that code its 16512 samples at the least");
}

// An 8-bit lossless stream in an image of 16 bits allocated (samples of 8
// bits, in images of several sizes and predictors, a loop of two frames
// among them) reads through GetFrame16 as DCMTK's dcmdjpeg decodes the
// object: the same sample values, each in 16 bits, with no line. An 8-bit
// lossy stream there is still refused: the players' decoder for it writes a
// byte a sample.
TEST_F(FrameBoundTest, AnEightBitLosslessStreamInSixteenBitsAllocatedReadsAsDcmdjpegDecodesIt)
{
    struct Case
    {
        const char* name;
        // The 8-bit object whose frame the 16-bit one takes.
        std::vector<std::string> eightBit;
        int rows, columns;
        bool decodes;
    };
    const std::vector<Case> cases = {
        {"random_first_order", {"--rows", "64", "--columns", "64", "--pattern", "random", "--compress",
                                "jpeg-lossless"},
         64, 64, true},
        {"gradient_odd_size", {"--rows", "37", "--columns", "51", "--compress", "jpeg-lossless"}, 37, 51, true},
        {"random_any_predictor", {"--rows", "40", "--columns", "24", "--pattern", "random", "--seed", "3",
                                  "--compress", "jpeg-lossless-any"},
         40, 24, true},
        {"baseline", {"--rows", "64", "--columns", "64", "--compress", "jpeg-baseline"}, 64, 64, false},
    };
    std::vector<Fixture> fixtures;
    for (const Case& c : cases)
        fixtures.push_back({m_Dir / (std::string(c.name) + "_8.dcm"), c.eightBit});
    for (size_t i = 0; i < cases.size(); ++i)
        fixtures.push_back({m_Dir / (std::string(cases[i].name) + "_16.dcm"),
                            {"--rows", std::to_string(cases[i].rows), "--columns", std::to_string(cases[i].columns),
                             "--bits", "16", "--compress", "jpeg-lossless", "--sop-uid",
                             "1.2.3.9.7" + std::to_string(i), "--jpeg-stream-of", fixtures[i].path}});
    ASSERT_TRUE(MakeDicoms(m_Dir / "list.txt", fixtures));

    for (size_t i = 0; i < cases.size(); ++i)
    {
        const Case& c = cases[i];
        SCOPED_TRACE(c.name);
        const std::string& path = fixtures[cases.size() + i].path;
        ScopedCaptureLog log;
        Parsed file = Parse(path);
        PixelDataElement* pixels = BoundPixels(file);
        ASSERT_NE(pixels, nullptr);
        const size_t samples = static_cast<size_t>(c.rows) * static_cast<size_t>(c.columns);
        std::vector<unsigned char> frame(samples * 2, 0xEE);
        int length = -1;
        EXPECT_EQ(pixels->CheckFrame(0), c.decodes);
        ASSERT_EQ(pixels->GetFrame16(0, frame.data(), static_cast<int>(frame.size()), length), c.decodes);
        if (!c.decodes)
        {
            ASSERT_EQ(log.LinesOf("zuvavir.dicom").size(), 2u);
            EXPECT_EQ(log.LinesOf("zuvavir.dicom")[0].text,
                      "DcmtkPixelDataElement, JPEG frame 0 of 1.2.3.9.7" + std::to_string(i) + " refused: " +
                          hostile_jpeg::FrameHeaderSays(c.rows, c.columns, 1, 8, c.rows, c.columns, 1, 16));
            continue;
        }
        EXPECT_EQ(static_cast<size_t>(length), frame.size());
        EXPECT_TRUE(log.LinesOf("zuvavir.dicom").empty());

        // dcmdjpeg writes the object as 8 bits allocated; its samples, each
        // as a 16-bit value of this machine's order.
        const std::string decompressed = m_Dir / (std::string(c.name) + "_dcmdjpeg.dcm");
        ASSERT_EQ(RunProgram({"dcmdjpeg", path, decompressed}), 0);
        std::string peer;
        ASSERT_TRUE(RunPython("import sys, numpy, pydicom\n"
                              "d = pydicom.dcmread(sys.argv[1])\n"
                              "assert d.BitsAllocated == 8, d.BitsAllocated\n"
                              "sys.stdout.write(d.pixel_array.astype(numpy.uint16).tobytes().hex())\n",
                              {decompressed}, peer));
        EXPECT_EQ(HexOf(std::string(frame.begin(), frame.end())), peer);
        // And all of them are the 8-bit object's own samples.
        Parsed eight = Parse(fixtures[i].path);
        PixelDataElement* eightPixels = BoundPixels(eight);
        ASSERT_NE(eightPixels, nullptr);
        std::vector<unsigned char> bytes(samples);
        ASSERT_TRUE(eightPixels->GetFrame8(0, bytes.data(), static_cast<int>(bytes.size()), length));
        for (size_t k = 0; k < samples; ++k)
        {
            uint16_t sample = 0;
            std::memcpy(&sample, frame.data() + 2 * k, 2);
            ASSERT_EQ(sample, bytes[k]) << k;
        }
    }
}

// The reader tells its caller why it did not read the last frame it was
// asked for, as its line says, from the check before the decoder and from
// the decoder (here the JPEG-LS decoder program, missing: the machine's
// want, not the frame's, told as a want of resources); a check or read that
// passes leaves nothing to tell.
TEST_F(FrameBoundTest, TheLastRefusalIsToldInTheWordsOfItsLine)
{
    const std::string path = m_Dir / "jpegls.dcm";
    ASSERT_TRUE(MakeDicoms(m_Dir / "list.txt", {{path, {"--compress", "jpeg-ls", "--sop-uid", "1.2.3.9.60"}}}));
    const std::string missing = m_Dir / "no-such-decoder";
    ScopedCaptureLog log;
    Parsed file = Parse(path);
    PixelDataElement* pixels = BoundPixels(file);
    ASSERT_NE(pixels, nullptr);
    std::vector<unsigned char> grey(16 * 16);
    int length = -1;
    EXPECT_EQ(pixels->FrameRefusal(), "");
    const dicom_test::JpegLsProgramForTest putBack(missing);
    // The header reads in this process: the check passes.
    EXPECT_TRUE(pixels->CheckFrame(0));
    EXPECT_EQ(pixels->FrameRefusal(), "");
    EXPECT_FALSE(pixels->GetFrame8(0, grey.data(), static_cast<int>(grey.size()), length));
    const std::string why = "the JPEG-LS decoder program " + missing + " could not be started: No such file or directory";
    EXPECT_EQ(pixels->FrameRefusal(), why);
    EXPECT_TRUE(pixels->FrameShortOfResources());
    ASSERT_EQ(log.LinesOf("zuvavir.dicom").size(), 1u);
    EXPECT_EQ(log.LinesOf("zuvavir.dicom")[0].text,
              "DcmtkPixelDataElement, JPEG-LS frame 0 of 1.2.3.9.60 is not read now, for want of resources: " + why);
    // A refusal for the arguments alone says nothing of the frame.
    EXPECT_FALSE(pixels->GetFrame8(0, grey.data(), 3, length));
    EXPECT_EQ(pixels->FrameRefusal(), "");
    EXPECT_FALSE(pixels->GetFrame8(0, grey.data(), static_cast<int>(grey.size()), length));
    EXPECT_EQ(pixels->FrameRefusal(), why);
    DcmJpegLsDecoder::SetProgramForTests("");
    EXPECT_TRUE(pixels->GetFrame8(0, grey.data(), static_cast<int>(grey.size()), length));
    EXPECT_EQ(pixels->FrameRefusal(), "");
}
} // namespace
